#include "reports/scores/ScoreRows.h"

#include "assessment/ScoreSetup.h"
#include "platform/data/BoundList.h"
#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace pelorin {
namespace {

/// The place of SC1 among the cells that ReadScoreRows selects.
constexpr int FirstSlot = 7;

/// The conditions of the scope on a table of `alias` that has its year, term and subject; the placement is `c`.
QString Where(const ScoreScope& scope, const QString& alias, bool placed)
{
    QString where = alias + ".AcademicYear = :AcademicYear";
    if (scope.TermID)
        where += " AND " + alias + ".TermID = :TermID";
    if (scope.SubjectID)
        where += " AND " + alias + ".SubjectID = :SubjectID";
    if (placed && scope.ClassID)
        where += " AND c.ClassID = :ClassID";
    if (placed && scope.RoomID)
        where += " AND c.RoomID = :RoomID";
    if (placed && scope.StudyGroupID)
        where += " AND COALESCE(t.StudyGroupID, 0) = :StudyGroupID";
    return where;
}

NamedValues Values(const ScoreScope& scope)
{
    NamedValues values{{"AcademicYear", scope.AcademicYear}};
    const std::pair<const char*, std::optional<int>> optional[] = {{"TermID", scope.TermID},
                                                                   {"SubjectID", scope.SubjectID},
                                                                   {"ClassID", scope.ClassID},
                                                                   {"RoomID", scope.RoomID},
                                                                   {"StudyGroupID", scope.StudyGroupID}};
    for (const auto& [name, value] : optional)
        if (value)
            values.push_back({name, *value});
    return values;
}

} // namespace

std::map<int, Record> SubjectsOf(const std::vector<ScoreRow>& rows, const QString& select, Connection& db)
{
    std::set<int> named;
    for (const ScoreRow& row : rows)
        named.insert(row.SubjectID);
    std::map<int, Record> subjects;
    if (named.empty())
        return subjects;
    for (const PersonCondition& part : PersonsInParts(db, "s.SubjectID", std::vector<int>(named.begin(), named.end())))
        for (Record& row : db.Select(select + " WHERE " + part.Sql, part.Values))
            subjects.emplace(row["SubjectID"].AsInt(), std::move(row));
    return subjects;
}

long long Exact(double value)
{
    return std::llround(value * 10000);
}

namespace {

/// The score set-ups that the results of a scope are summed by.
struct Setups {
    std::map<std::tuple<int, int, int>, ScoreSetup> OfGroup;     // term, subject, study group
    std::map<std::tuple<int, int, int, int>, ScoreSetup> OfRoom; // term, subject, class, room
};

/// The set-ups of the scope's subjects, the lowest first, so that the first one kept of each key is the one used. Of
/// a class or room only its own and those of its results' study groups can be used.
Setups ReadSetups(const ScoreScope& scope, const std::set<int>& groups, Connection& db)
{
    ScoreScope teachScope{scope.AcademicYear, scope.TermID, {}, {}, {}, scope.SubjectID};
    NamedValues teachValues = Values(teachScope);
    QString teachWhere = Where(teachScope, "h", false);
    if (scope.ClassID) {
        QString own = "h.ClassID = :ClassID";
        teachValues.push_back({"ClassID", *scope.ClassID});
        if (scope.RoomID) {
            own += " AND h.RoomID = :RoomID";
            teachValues.push_back({"RoomID", *scope.RoomID});
        }
        if (!groups.empty()) {
            const BoundList among = BindList(db.Provider(), "h.StudyGroupID", "G", groups);
            own = "(" + own + ") OR " + among.Sql;
            teachValues = teachValues + among.Values;
        }
        teachWhere += " AND (" + own + ")";
    }
    Setups setups;
    for (const Record& row :
         db.Select("SELECT * FROM RegTTeach h WHERE " + teachWhere + " ORDER BY StudyGroupID, ClassID, RoomID",
                   teachValues)) {
        const int term = row["TermID"].AsInt(), subject = row["SubjectID"].AsInt();
        const int group = row["StudyGroupID"].AsInt();
        if (group > 0 && setups.OfGroup.contains({term, subject, group}))
            continue;
        const std::tuple<int, int, int, int> room{term, subject, row["ClassID"].AsInt(), row["RoomID"].AsInt()};
        if (group == 0 && setups.OfRoom.contains(room))
            continue;
        ScoreSetup setup = ReadScoreSetup(row, 0, {}, false);
        if (group > 0)
            setups.OfGroup.emplace(std::tuple{term, subject, group}, setup);
        setups.OfRoom.try_emplace(room, std::move(setup));
    }
    return setups;
}

/// The result of a row of ReadScoreRows' statement, summed by its set-up; none for a result without one. A class's
/// rows are tens of thousands: their cells are read by their places in the statement.
std::optional<ScoreRow> Summed(const Record& row, const Setups& setups)
{
    const std::vector<Value>& cells = row.Values();
    ScoreRow score{cells[0].AsInt(), cells[1].AsInt(), cells[2].AsInt(),   cells[4].AsInt(),
                   cells[5].AsInt(), cells[3].AsInt(), cells[6].AsString()};
    const ScoreSetup* setup = nullptr;
    if (score.StudyGroupID > 0)
        if (const auto found = setups.OfGroup.find({score.TermID, score.SubjectID, score.StudyGroupID});
            found != setups.OfGroup.end())
            setup = &found->second;
    if (!setup)
        if (const auto found = setups.OfRoom.find({score.TermID, score.SubjectID, score.ClassID, score.RoomID});
            found != setups.OfRoom.end())
            setup = &found->second;
    if (!setup)
        return std::nullopt;
    ScoreSlots scores;
    for (int slot = 0; slot < ScoreSlotCount; ++slot)
        scores[slot] = cells[FirstSlot + slot].OptionalFloat();
    const StudentSums sums = SumStudentScores(scores, setup->Counts, setup->Full, setup->RemedialOpen);
    score.Sums = {sums.Sections.Before, sums.Middle, sums.Sections.After, sums.Sections.Final};
    const SectionSums& full = setup->Full.Sections;
    score.Full = {full.Before, full.Middle, full.After, full.Final};
    return score;
}

/// `bySubject`: SQLite reads the results through the index of their subjects, in the order a school enters them
/// (a teaching group at a time), so that each page of the table is read once; by the year's index of students it
/// takes every page again for each of the students on it, from the system's cache, which costs more a row as the
/// school grows.
QString SelectScores(const ScoreScope& scope, bool bySubject = false)
{
    QString slots;
    for (int n = 1; n <= ScoreSlotCount; ++n)
        slots += QString(", t.SC%1").arg(n);
    return "SELECT t.PersonID, t.SubjectID, t.TermID, COALESCE(t.StudyGroupID, 0) AS StudyGroupID, "
           "c.ClassID, c.RoomID, g.GradeName" +
           slots + " FROM (RegTTranscript t " + (bySubject ? "INDEXED BY RegTTranscript_Subject " : "") +
           "LEFT JOIN RegTClassRoom c ON c.PersonID = t.PersonID "
           "AND c.AcademicYear = t.AcademicYear) "
           "LEFT JOIN RegBGrade g ON g.GradeID = CASE WHEN t.ReStudyGradeID > 0 THEN t.ReStudyGradeID "
           "WHEN t.ReGradeID > 0 THEN t.ReGradeID ELSE COALESCE(t.GradeID, 0) END WHERE " +
           Where(scope, "t", true);
}

} // namespace

void ScanScoreRows(const ScoreScope& scope, Connection& db, const std::function<void(const ScoreRow&)>& each)
{
    const Setups setups = ReadSetups(scope, {}, db);
    const bool bySubject = db.Provider() == Engine::SQLite && !scope.SubjectID && !scope.ClassID;
    db.Scan(SelectScores(scope, bySubject), Values(scope), [&](const Record& row) {
        if (const std::optional<ScoreRow> score = Summed(row, setups))
            each(*score);
    });
}

std::vector<ScoreRow> ReadScoreRows(const ScoreScope& scope, Connection& db)
{
    std::vector<ScoreRow> out;
    if (!scope.ClassID) {
        ScanScoreRows(scope, db, [&out](const ScoreRow& row) { out.push_back(row); });
        return out;
    }
    const QString select = SelectScores(scope);
    // A class's or room's results are reached by its students, not by searching the whole term's.
    Records rows;
    const std::vector<int> placed = PlacedPersons(db, scope.AcademicYear, *scope.ClassID, scope.RoomID);
    for (const PersonCondition& part : PersonsInParts(db, "t.PersonID", placed))
        for (Record& row : db.Select(select + " AND " + part.Sql, Values(scope) + part.Values))
            rows.push_back(std::move(row));
    std::set<int> groups;
    for (const Record& row : rows)
        if (const int group = row.Values()[3].AsInt(); group > 0)
            groups.insert(group);
    const Setups setups = ReadSetups(scope, groups, db);
    out.reserve(rows.size());
    for (const Record& row : rows)
        if (std::optional<ScoreRow> score = Summed(row, setups))
            out.push_back(std::move(*score));
    return out;
}

} // namespace pelorin
