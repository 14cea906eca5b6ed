/*
 * Turns the print parameters of a record book run into the curriculum, the student selection and
 * the lookup data that its pages share. The curriculum is settled first, because the selection,
 * the start dates and the early primary test all take it as an argument. The selection yields both
 * SQL pieces and a list of person ids, and such a list is what the start and photo lookups take.
 * Nothing is held between calls: each result is built from its arguments and the database.
 */
#include "reports/pp1/RecordData.h"

#include "reports/framework/SchoolHeading.h"

#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"
#include "rules/Calendar.h"

#include <QCoreApplication>
#include <QDir>

namespace pelorin {

int RunCurriculum(const PP1Params& params, Connection& db)
{
    if (!params.ByPerson)
        return db.Scalar("SELECT CurriculumID FROM RegBClass WHERE ClassID = :ClassID", {{"ClassID", params.ClassID}})
            .AsInt();
    return params.HighestCurriculum ? HighestCurriculum(params.PersonID, db) : params.CurriculumID;
}

// `view` is spliced into the SQL as a qualifier, so the caller's FROM must expose that same name.
// Join, Where and Values belong together: for a room, Where refers to the alias `r` that only Join
// introduces, while for one student Join stays empty.
Selection SelectStudents(const PP1Params& params, int curriculum, const QString& view, Connection& db)
{
    Selection s;
    if (params.ByPerson) {
        s.Where = QString("%1.PersonID = :PersonID AND %1.CurriculumID = :CurriculumID").arg(view);
        s.Values = {{"PersonID", params.PersonID}, {"CurriculumID", curriculum}};
        s.Persons = {params.PersonID};
        return s;
    }
    s.Join = QString(" INNER JOIN RegTClassRoom r ON %1.PersonID = r.PersonID").arg(view);
    s.Where = QString("%1.CurriculumID = :CurriculumID AND r.AcademicYear = :AcademicYear AND r.ClassID = :ClassID "
                      "AND r.RoomID = :RoomID")
                  .arg(view);
    s.Values = {{"CurriculumID", curriculum},
                {"AcademicYear", params.AcademicYear},
                {"ClassID", params.ClassID},
                {"RoomID", params.RoomID}};
    // The ids are read with the same year, class and room as the join, so the condition built from
    // them narrows the read without changing which students match.
    s.Persons = PersonIds(
        db.Select("SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID AND "
                  "RoomID = :RoomID",
                  {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}}));
    const PersonCondition room = PersonsIn(db, view + ".PersonID", s.Persons);
    s.Where += " AND " + room.Sql;
    // The id condition's text and its values come as a pair; adding one without the other would
    // leave the query's parameters unmatched.
    s.Values = s.Values + room.Values;
    return s;
}

QString RecordDate(const QDate& date, const QString& none)
{
    return date.isValid() ? ThaiDateText(date, "  ") : none;
}

bool EarlyPrimary(const PP1Params& params, int curriculum, int personId, Connection& db)
{
    if (!params.ByPerson)
        return params.ClassID <= 6;
    // Under `UpTo`, a student in classes 5, 6 and 7 in successive years, with the middle one as
    // the last year, gets 6 and counts as early primary; otherwise 9999 leaves the years open and
    // 7 does not.
    const Value last = db.Scalar("SELECT MAX(r.ClassID) FROM RegTClassRoom r INNER JOIN RegBClass c "
                                 "ON r.ClassID = c.ClassID WHERE r.PersonID = :PersonID AND c.CurriculumID = "
                                 ":CurriculumID AND r.AcademicYear <= :Year",
                                 {{"PersonID", personId},
                                  {"CurriculumID", curriculum},
                                  {"Year", params.Range == PP1Params::Years::UpTo ? params.Year : 9999}});
    // MAX over no rows gives NULL, so the null test comes before the number is compared.
    return !last.IsNull() && last.AsInt() <= 6;
}

std::map<int, YearTermStart> StartsOf(Connection& db, const std::vector<int>& personIds, int curriculum)
{
    std::map<int, YearTermStart> starts;
    const PersonCondition persons = PersonsIn(db, "PersonID", personIds);
    const Records rows = db.Select("SELECT PersonID, StartDate FROM RegTEducation WHERE CurriculumID = :CurriculumID "
                                   "AND StartDate IS NOT NULL AND " +
                                       persons.Sql,
                                   NamedValues{{"CurriculumID", curriculum}} + persons.Values);
    if (rows.empty())
        return starts;
    const Record school = db.First("SELECT Term1Date, Term2Date FROM ComMSchool ORDER BY SchoolID");
    for (const Record& row : rows) {
        const QDate start = row["StartDate"].AsDate();
        if (!start.isValid())
            continue;
        // The school's own term dates decide the term. With curriculum 2, a start in term 2 is
        // kept as 2; with curriculum 1 it becomes 0 and only the year counts. A person's first
        // valid row stands, as `try_emplace` does not overwrite.
        const YearTerm term = GetYearTerm(start, school["Term1Date"].AsString(), school["Term2Date"].AsString());
        // A primary record lists its whole start year.
        starts.try_emplace(row["PersonID"].AsInt(), YearTermStart{term.Year, curriculum <= 1 ? 0 : term.Term});
    }
    return starts;
}

std::map<int, QImage> PhotosOf(Connection& db, const std::vector<int>& personIds)
{
    std::map<int, QImage> photos;
    const PersonCondition persons = PersonsIn(db, "PersonID", personIds);
    for (const Record& row :
         db.Select("SELECT PersonID, Picture FROM ComMPersonPicture WHERE " + persons.Sql, persons.Values)) {
        const int personId = row["PersonID"].AsInt();
        if (photos.contains(personId))
            continue;
        const QByteArray bytes = row["Picture"].AsBytes();
        // Bytes that cannot be decoded give a null image and leave the person's place open, so a
        // later row may still supply the photo.
        if (const QImage photo = bytes.isEmpty() ? QImage() : QImage::fromData(bytes); !photo.isNull())
            photos.emplace(personId, photo);
    }
    return photos;
}

std::map<int, QString> AreaNames(Connection& db)
{
    std::map<int, QString> names;
    for (const Record& row : db.Select(
             "SELECT SubjectGroupID, SubjectGroupName FROM RegBSubjectGroup WHERE SubjectGroupID BETWEEN 1 AND 10"))
        names[row["SubjectGroupID"].AsInt()] = row["SubjectGroupName"].AsString();
    return names;
}

} // namespace pelorin
