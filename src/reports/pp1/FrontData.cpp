/*
 * Gathers in one pass what the front pages print, so that layout afterwards works from a filled
 * FrontRun. ReadFront settles the curriculum and the selection of students first, since both shape
 * the statements that follow. It then reads the result rows together with the histories and the
 * repeated years, drops rows below the wanted classes, and walks the rest once to create each
 * student's entry and add up the sums. ReadStudents comes last, because it takes its ids from the
 * remaining rows and fills entries that already exist.
 */
#include "reports/pp1/FrontData.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"

namespace pelorin {
namespace {

// The text names :Year and :TermID only for a bounded range; ReadFront binds them under the
// matching condition, so the two must change together.
QString FrontSql(const FrontRun& run, const Selection& selection, bool grades46, Connection& db)
{
    QString sql = QString("SELECT v.*") + (grades46 ? ", cf.ClassID" : "") + " FROM VRegPP1 v" + selection.Join;
    // The years from ป.4 on: a placement's from its class, a former school's from the class its codes name (below).
    if (grades46)
        sql += " LEFT JOIN RegTClassRoom cf ON v.PersonID = cf.PersonID AND v.AcademicYear = cf.AcademicYear";
    // Activities belong to the back of the record.
    sql += " WHERE v.SubjectTypeID <> 9 AND " + selection.Where;
    // Both bounds include the chosen term, and the term counts only within the chosen year. With
    // year 2551 and term 2, UpTo keeps 2550 whole and 2551/1 and 2551/2, but not 2552/1.
    if (run.Params.Range == PP1Params::Years::UpTo)
        sql += " AND (v.AcademicYear < :Year OR (v.AcademicYear = :Year AND v.TermID <= :TermID))";
    else if (run.Params.Range == PP1Params::Years::From)
        sql += " AND (v.AcademicYear > :Year OR (v.AcademicYear = :Year AND v.TermID >= :TermID))";
    // The left join gives NULL for a year without a placement. Such rows must pass here, as
    // ReadFront judges them later by the former school's class.
    if (grades46)
        sql += " AND (cf.ClassID IS NULL OR cf.ClassID >= 7)";
    // The alias r is not joined in this function, so selection.Join has to supply it whenever the
    // order goes by room.
    sql +=
        run.Params.ByPerson ? QString(" ORDER BY ") : " " + RoomOrder("r", "v", SortsByGender(db)) + ", v.PersonID, ";
    return sql + "v.AcademicYear, v.TermID, v.SubjectTypeID, v.SubjectGroupID, v.ReportSubjectCode";
}

/// The read of the students' histories.
std::pair<QString, NamedValues> HistoriesRead(const Connection& db, int curriculum, const std::vector<int>& personIds)
{
    const PersonCondition persons = PersonsIn(db, "PersonID", personIds);
    return {"SELECT * FROM VRegPP1StudentHistory WHERE CurriculumID = :CurriculumID AND " + persons.Sql,
            NamedValues{{"CurriculumID", curriculum}} + persons.Values};
}

/// What each student of the rows reads besides them, a statement a source for all of them; their histories are
/// `historyRows` (HistoriesRead), which may hold other students' too.
void ReadStudents(FrontRun& run, Records historyRows, Connection& db)
{
    const std::vector<int> ids = PersonIds(run.Rows);
    // Grouped by id so that the loop below picks out just the run's students; histories of others
    // are never looked up.
    auto histories = ByPerson(std::move(historyRows));
    const PersonCondition placed = PersonsIn(db, "r.PersonID", ids);
    const auto classes =
        ByPerson(db.Select("SELECT r.PersonID, r.AcademicYear, c.ClassName, c.ClassSName FROM RegTClassRoom r "
                           "INNER JOIN RegBClass c ON r.ClassID = c.ClassID WHERE " +
                               placed.Sql,
                           placed.Values));
    std::map<int, QImage> photos;
    if (run.Params.Picture)
        photos = PhotosOf(db, ids);
    std::map<int, YearTermStart> starts;
    if (run.Params.AtSchoolOnly)
        starts = StartsOf(db, ids, run.Curriculum);
    // A student missing from one of these maps keeps that field's default, such as a null photo.
    for (auto& [personId, student] : run.Students) {
        if (auto found = histories.find(personId); found != histories.end())
            student.History = std::move(found->second.front());
        if (auto found = photos.find(personId); found != photos.end())
            student.Photo = found->second;
        if (auto found = starts.find(personId); found != starts.end())
            student.Start = found->second;
        // This call is made per student, so the cheap tests stand first and spare it for other
        // curricula and the arts form.
        student.EarlyPrimary = run.Curriculum == 1 && run.Form != FrontForm::Arts &&
                               EarlyPrimary(run.Params, run.Curriculum, personId, db);
        // The map holds one class a year: a further row for the same year replaces the one before.
        if (auto found = classes.find(personId); found != classes.end())
            for (const Record& row : found->second)
                student.ClassOfYear[row["AcademicYear"].AsInt()] = {row["ClassName"].AsString(),
                                                                    row["ClassSName"].AsString()};
    }
}

} // namespace

FrontRun ReadFront(const PP1Params& params, Connection& db, FrontForm form)
{
    FrontRun run{params, form};
    run.Curriculum = RunCurriculum(params, db);
    run.School = ReadSchool(db);
    run.Areas = AreaNames(db);
    // This one flag governs the class join, the filling of `former` and the dropping of rows
    // below, which depend on each other.
    const bool grades46 = form != FrontForm::Arts && run.Curriculum == 1 && params.Primary46;
    const Selection selection = SelectStudents(params, run.Curriculum, "v", db);
    NamedValues values = selection.Values;
    if (params.Range != PP1Params::Years::All) {
        values.push_back({"Year", params.Year});
        values.push_back({"TermID", params.TermID});
    }
    // The rows, the histories of the students named and their replaced years, which the totals below leave out, are
    // read at once.
    FormerClasses former;
    // The results come back in the order of the statements: read[0] holds the rows, read[1] the
    // histories.
    std::vector<Records> read = db.QueryEach(
        {{FrontSql(run, selection, grades46, db), values}, HistoriesRead(db, run.Curriculum, selection.Persons)}, [&] {
            const std::optional<int> upTo =
                params.Range == PP1Params::Years::UpTo ? std::optional(params.Year) : std::nullopt;
            run.Repeated = grades46 ? ReadRepeatedYears(db, selection.Persons, upTo, former)
                                    : ReadRepeatedYears(db, selection.Persons, upTo);
        });
    run.Rows = std::move(read[0]);
    // A row whose class cannot be told counts as 0 and goes, as does class 6, while 7 stays. This
    // runs before the test for no rows, so a selection emptied here is explained as well.
    if (grades46)
        std::erase_if(run.Rows, [&](const Record& row) { return ClassOfYear(row, former).value_or(0) < 7; });
    if (run.Rows.empty())
        ExplainNothingToPrint(params.ByPerson ? params.PersonID : -1, run.Curriculum, db,
                              "ไม่มีผลการเรียนในหลักสูตรและช่วงปีการศึกษาที่เลือก: "
                              "เลือกหลักสูตรหรือช่วงปีการศึกษาที่นักเรียนมีผลการเรียน แล้วสั่งแสดงรายงานอีกครั้ง");

    const bool arts = form == FrontForm::Arts;
    for (const Record& row : run.Rows) {
        auto [entry, added] = run.Students.try_emplace(row["PersonID"].AsInt());
        FrontStudent& student = entry->second;
        const int year = row["AcademicYear"].AsInt();
        // The defaults 0 and 9999 would win every min and max below, so the first row replaces
        // them. Rows of 2550 and 2552 then give FirstYear 2550 and MaxYear 2552.
        if (added)
            student.FirstYear = year, student.MaxYear = 0;
        student.FirstYear = std::min(student.FirstYear, year);
        student.MaxYear = std::max(student.MaxYear, year);
        // A repeated class's earlier year stays on the front as the student's history, outside the totals.
        if (IsRepeated(run.Repeated, row))
            continue;
        // Primary records weigh their results by hours, secondary ones by credits.
        const double weight = run.Secondary() || arts ? row["Credits"].AsFloat() : row["CreditsHours"].AsFloat();
        // Only the arts form can have a subject studied but not earned, or the reverse; elsewhere
        // both flags come from CalCreditStatus and agree.
        const int studied = arts ? row["CalCreditStudyStatus"].AsInt() : row["CalCreditStatus"].AsInt();
        student.Sums.Add({row["SubjectGroupID"].AsInt(), row["SubjectTypeID"].AsInt(), weight, row["XCredit"].AsFloat(),
                          studied == 1, row["CalCreditStatus"].AsInt() == 1, row["CalGPAStatus"].AsInt() == 1});
    }
    ReadStudents(run, std::move(read[1]), db);
    return run;
}

} // namespace pelorin
