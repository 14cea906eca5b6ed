/*
 * Reads a room's registrations for one term into two grids of equal size, stored and shown, and
 * writes back just the cells where they differ. Load empties everything, then Read fetches the
 * students, the subject columns and the stored groups, and copies the stored grid to the shown
 * one. Edits touch the shown grid alone; Losses and Save later compare the two cell by cell, so
 * both depend on a Load before them. A cell is addressed by position, at s * StudentCount() + p.
 */
#include "academic/PlanMatrix.h"

#include "academic/HeldResults.h"
#include "core/frames/RoomOrder.h"
#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace pelorin {
namespace {

// Spliced into both queries below as a subquery, so running either needs AcademicYear, ClassID and
// RoomID bound besides its own names.
const QString Placed = "SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID "
                       "AND RoomID = :RoomID";

// The plan's subjects and those the room studies already in the term, each once: grouped, since PostgreSQL orders
// a DISTINCT only by what it selects, and the code is ordered by its collation.
const QString Columns =
    "SELECT SubjectTypeID, SubjectGroupID, SubjectID, SubjectCode FROM (SELECT RegTTranscript.SubjectID, "
    "RegMSubject.SubjectCode, RegMSubject.SubjectTypeID, RegMSubject.SubjectGroupID FROM RegTTranscript INNER JOIN "
    "RegMSubject ON RegTTranscript.SubjectID = RegMSubject.SubjectID WHERE RegTTranscript.AcademicYear = "
    ":AcademicYear AND RegTTranscript.TermID = :TermID AND RegTTranscript.PersonID IN (" +
    Placed +
    ") UNION ALL SELECT RegMSubject.SubjectID, RegMSubject.SubjectCode, RegMSubject.SubjectTypeID, "
    "RegMSubject.SubjectGroupID FROM RegMSubject INNER JOIN RegTCourseDetail ON RegMSubject.SubjectID = "
    "RegTCourseDetail.SubjectID WHERE RegTCourseDetail.CourseID = :CourseID) AS Subject GROUP BY SubjectTypeID, "
    "SubjectGroupID, SubjectID, SubjectCode ORDER BY SubjectTypeID, SubjectGroupID, SubjectCode COLLATE Thai";

// A registration whose group is unknown is not read, so that its cell shows none.
const QString Registered = "SELECT RegTTranscript.PersonID, RegTTranscript.SubjectID, RegTTranscript.StudyGroupID "
                           "FROM RegTTranscript INNER JOIN RegBStudyGroup ON RegTTranscript.StudyGroupID = "
                           "RegBStudyGroup.StudyGroupID WHERE RegTTranscript.AcademicYear = :AcademicYear AND "
                           "RegTTranscript.TermID = :TermID AND RegTTranscript.PersonID IN (" +
                           Placed + ")";

// A subject's registrations of the term for a list of students.
const QString Among = " WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND SubjectID = :SubjectID AND %1";

// Seven parameters a row: well within what either engine binds to one statement.
constexpr size_t RowsAnInsert = 100;

} // namespace

// The lists go together: Index multiplies by the present number of students, so groups kept from a
// room of another size would be read at the wrong cells.
void PlanMatrix::Clear()
{
    Students_.clear();
    Subjects_.clear();
    Shown_.clear();
    Stored_.clear();
}

int PlanMatrix::Load(Connection& db, const PlanChoice& choice)
{
    Clear();
    try {
        return Read(db, choice);
    } catch (...) {
        // Half a matrix would pair the wrong students and subjects.
        Clear();
        throw;
    }
}

int PlanMatrix::Read(Connection& db, const PlanChoice& choice)
{
    // Losses and Save bind the year and term from this copy, so they address the term that was
    // read even if the screen's selectors have moved on since.
    Choice_ = choice;
    const NamedValues room{{"AcademicYear", choice.Year}, {"ClassID", choice.ClassID}, {"RoomID", choice.RoomID}};
    for (const Record& row : db.Select("SELECT RegTClassRoom.PersonID, ComMPerson.PersonCode, ComMPerson.FirstName, "
                                       "ComMPerson.LastName FROM RegTClassRoom INNER JOIN ComMPerson ON "
                                       "RegTClassRoom.PersonID = ComMPerson.PersonID WHERE RegTClassRoom.AcademicYear "
                                       "= :AcademicYear AND RegTClassRoom.ClassID = :ClassID AND "
                                       "RegTClassRoom.RoomID = :RoomID " +
                                           RoomOrder(),
                                       room))
        Students_.push_back({row["PersonID"].AsInt(), row["PersonCode"].AsString(), row["FirstName"].AsString(),
                             row["LastName"].AsString()});
    // Taken before a lack of subjects empties the lists: 35 students and no subject give an empty
    // matrix but still return 35.
    const int placed = StudentCount();

    NamedValues term = room;
    term.push_back({"TermID", choice.TermID});
    NamedValues columns = term;
    // No plan contributes nothing; ids are bound whole, as plans are numbered past 32767 in later years.
    columns.push_back({"CourseID", choice.CourseID.IsNull() ? Value(0) : choice.CourseID});
    for (const Record& row : db.Select(Columns, columns))
        Subjects_.push_back({row["SubjectID"].AsInt(), row["SubjectCode"].AsString()});
    if (Students_.empty() || Subjects_.empty()) {
        Clear();
        return placed;
    }

    QHash<int, int> studentAt, subjectAt;
    for (int p = 0; p < StudentCount(); ++p)
        studentAt.insert(Students_[p].PersonID, p);
    // QHash::insert replaces the value of a key it already has, so going backwards lets the first
    // column win: were columns 2 and 5 the same subject, 5 would go in first and 2 then take its
    // place.
    for (int s = SubjectCount() - 1; s >= 0; --s)
        subjectAt.insert(Subjects_[s].SubjectID, s);
    // Cells start as None because the query returns rows just for registrations that exist. With
    // 40 students and 12 subjects there are 480 cells, and subject 2 of student 5 lies at 2 * 40 +
    // 5 = 85.
    Stored_.assign(size_t(StudentCount() * SubjectCount()), None);
    for (const Record& row : db.Select(Registered, term)) {
        // The registrations come from a query of their own, so one may name a student or subject
        // the earlier two did not return. It has no cell and is passed over.
        const auto student = studentAt.constFind(row["PersonID"].AsInt());
        const auto subject = subjectAt.constFind(row["SubjectID"].AsInt());
        if (student != studentAt.cend() && subject != subjectAt.cend())
            Stored_[size_t(Index(*subject, *student))] = row["StudyGroupID"].AsInt();
    }
    Shown_ = Stored_;
    return placed;
}

std::vector<PlanMatrix::Loss> PlanMatrix::Losses(Connection& db) const
{
    std::vector<Loss> losses;
    for (int s = 0; s < SubjectCount(); ++s) {
        // A pending withdrawal is a cell stored with a group, 0 included, and shown as None. A
        // move from one group to another is left out, since Save updates that row and its results
        // stay.
        std::vector<int> withdrawn;
        for (int p = 0; p < StudentCount(); ++p)
            if (Stored(s, p) != None && Shown(s, p) == None)
                withdrawn.push_back(Students_[p].PersonID);
        if (withdrawn.empty())
            continue;
        const BoundList among = BindList(db.Provider(), "PersonID", "P", withdrawn);
        const NamedValues bound = NamedValues{{"AcademicYear", Choice_.Year},
                                              {"TermID", Choice_.TermID},
                                              {"SubjectID", Subjects_[s].SubjectID}} +
                                  among.Values;
        // Counts rows and not withdrawals: three students withdrawn, of whom one has results, give
        // 1.
        const int held =
            db.Scalar("SELECT COUNT(*) FROM RegTTranscript" + Among.arg(among.Sql) + " AND " + HoldsResultsSql(), bound)
                .AsInt();
        if (held > 0)
            losses.push_back({Subjects_[s].Code,
                              db.Scalar("SELECT SubjectName FROM RegMSubject WHERE SubjectID = :SubjectID",
                                        {{"SubjectID", Subjects_[s].SubjectID}})
                                  .AsString(),
                              held});
    }
    return losses;
}

int PlanMatrix::Save(Connection& db, const QString& version, int userId)
{
    // The differences gathered into few statements, as a server costs a round trip and a plan a statement: the new
    // rows in lists of VALUES, and the withdrawn and regrouped students of a subject as one list each.
    struct Cell {
        int PersonID, Group;
    };
    // An insert carries subject and group in each row, so one statement may mix subjects. A delete
    // binds one SubjectID and an update one StudyGroupID too, hence the map keys: moving five
    // students of a subject to group 2 and three to group 3 takes two updates.
    std::vector<std::pair<int, Cell>> inserts;               // by subject
    std::map<int, std::vector<int>> deletes;                 // subject: students
    std::map<std::pair<int, int>, std::vector<int>> updates; // subject and group: students
    for (int s = 0; s < SubjectCount(); ++s)
        for (int p = 0; p < StudentCount(); ++p) {
            // Stored -1 and shown 3 is an insert, stored 3 and shown -1 a delete, stored 3 and
            // shown 0 an update to group 0. A cell changed and then changed back is equal again
            // and writes nothing.
            const int shown = Shown(s, p), stored = Stored(s, p), subject = Subjects_[s].SubjectID,
                      person = Students_[p].PersonID;
            if (shown == stored)
                continue;
            if (stored == None)
                inserts.push_back({subject, {person, shown}});
            else if (shown == None)
                deletes[subject].push_back(person);
            else
                updates[{subject, shown}].push_back(person);
        }

    const NamedValues term{{"AcademicYear", Choice_.Year}, {"TermID", Choice_.TermID}};
    const NamedValues stamp{{"Version", version}, {"UserID", userId}};
    int statements = 0;
    db.Transaction([&] {
        for (size_t from = 0; from < inserts.size(); from += RowsAnInsert) {
            QStringList rows;
            NamedValues values = term + stamp;
            for (size_t at = from; at < std::min(inserts.size(), from + RowsAnInsert); ++at) {
                // Numbering restarts in each statement, so 250 new rows go out as 100, 100 and 50
                // with names from P0 to P99 at most. Year, term, version and user are bound once
                // under names the rows share: 3 * 100 + 4 = 304 values for a full statement.
                const QString n = QString::number(at - from);
                rows << QString("(:P%1, :AcademicYear, :TermID, :S%1, :G%1, :Version, :UserID)").arg(n);
                values.insert(values.end(), {{"P" + n, inserts[at].second.PersonID},
                                             {"S" + n, inserts[at].first},
                                             {"G" + n, inserts[at].second.Group}});
            }
            db.Execute("INSERT INTO RegTTranscript (PersonID, AcademicYear, TermID, SubjectID, StudyGroupID, Version, "
                       "UserID) VALUES " +
                           rows.join(", "),
                       values);
            ++statements;
        }
        for (const auto& [subject, students] : deletes) {
            const BoundList among = BindList(db.Provider(), "PersonID", "P", students);
            db.Execute("DELETE FROM RegTTranscript" + Among.arg(among.Sql),
                       term + NamedValues{{"SubjectID", subject}} + among.Values);
            ++statements;
        }
        for (const auto& [key, students] : updates) {
            const BoundList among = BindList(db.Provider(), "PersonID", "P", students);
            db.Execute("UPDATE RegTTranscript SET StudyGroupID = :StudyGroupID, Version = :Version, UserID = :UserID" +
                           Among.arg(among.Sql),
                       term + stamp + NamedValues{{"SubjectID", key.first}, {"StudyGroupID", key.second}} +
                           among.Values);
            ++statements;
        }
    });
    Stored_ = Shown_;
    return statements;
}

} // namespace pelorin
