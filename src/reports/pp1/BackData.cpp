#include "reports/pp1/BackData.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/TranscriptSelection.h"

namespace pelorin {
namespace {

constexpr int GridRows = 16;
constexpr int GridColumns = 3;

/// The window of years and terms as a condition on `alias`, with its values.
QString Window(PP1Params::Years range, const QString& alias)
{
    if (range == PP1Params::Years::UpTo)
        return QString(" AND (%1.AcademicYear < :Year OR (%1.AcademicYear = :Year AND %1.TermID <= :TermID))")
            .arg(alias);
    if (range == PP1Params::Years::From)
        return QString(" AND (%1.AcademicYear > :Year OR (%1.AcademicYear = :Year AND %1.TermID >= :TermID))")
            .arg(alias);
    return {};
}

/// Whether a result's year and term lie at or after the start; unknown years and terms compare as SQL's do.
bool FromStart(const Record& row, const YearTermStart& start)
{
    const Value& year = row["AcademicYear"];
    const Value& term = row["TermID"];
    if (year.IsNull())
        return false;
    if (year.AsInt() != start.Year)
        return year.AsInt() > start.Year;
    return !term.IsNull() && term.AsInt() >= start.Term;
}

/// The read of the students' activities, in the order of the grid.
std::pair<QString, NamedValues> ActivitiesRead(const Connection& db, const BackRun& run, const std::vector<int>& ids)
{
    const PersonCondition persons = PersonsIn(db, "v.PersonID", ids);
    QString sql = "SELECT v.PersonID, v.AcademicYear, v.TermID, v.SubjectName, v.SubjectHours, v.GradeName "
                  "FROM VRegPP1 v INNER JOIN RegTClassRoom r ON v.PersonID = r.PersonID "
                  "AND v.AcademicYear = r.AcademicYear WHERE v.CurriculumID = :CurriculumID AND v.SubjectTypeID = 9 "
                  "AND " +
                  persons.Sql;
    NamedValues values = NamedValues{{"CurriculumID", run.Curriculum}} + persons.Values;
    // Only what each student studied here, from the start term on, is sorted out below; otherwise the window of
    // the run holds for all.
    if (!run.Params.AtSchoolOnly && run.Params.Range != PP1Params::Years::All) {
        sql += Window(run.Params.Range, "v");
        values.push_back({"Year", run.Params.Year}), values.push_back({"TermID", run.Params.TermID});
    }
    if (run.Form != BackForm::Arts && run.Params.Primary46)
        sql += " AND r.ClassID >= 7";
    sql += " ORDER BY v.PersonID, v.AcademicYear, v.TermID, v.SubjectGroupID, v.ReportSubjectCode";
    return {sql, values};
}

/// Each student's activities of `read` (ActivitiesRead).
std::map<int, Records> Activities(const BackRun& run, const std::vector<int>& ids, Records read, Connection& db)
{
    std::map<int, Records> activities = ByPerson(std::move(read));
    if (run.Params.AtSchoolOnly) {
        const std::map<int, YearTermStart> starts = StartsOf(db, ids, run.Curriculum);
        for (auto& [personId, rows] : activities) {
            const auto found = starts.find(personId);
            const YearTermStart start = found == starts.end() ? YearTermStart{} : found->second;
            std::erase_if(rows, [&](const Record& row) { return !FromStart(row, start); });
        }
    }
    return activities;
}

/// Whether the credit sums take only the years from the fourth primary class on: the primary records but the arts
/// programme's.
bool FromGrade4(const BackRun& run)
{
    return run.Form != BackForm::Arts && run.Curriculum == 1;
}

/// The read of the results that the credit sums take in.
std::pair<QString, NamedValues> SumsRead(const Connection& db, const BackRun& run, const std::vector<int>& ids)
{
    // The credit rule of the back: the curriculum's subjects but learning area 9 and a repeated class's earlier
    // year; up to a year and term when the window is so bound; on a primary record only the years from the fourth
    // grade on, each result weighed as the views weigh it, by its hours where it carries no credits. A year's class
    // is its placement's, or a former school's year's as its codes name it (Sums): a transfer's former ป.4 and ป.5
    // count as the other records count them.
    const PersonCondition persons = PersonsIn(db, "t.PersonID", ids);
    QString sql =
        "SELECT t.PersonID, t.AcademicYear, s.SubjectGroupID, s.SubjectTypeID, s.Credits, s.SubjectHours, g.XCredit, "
        "g.CalCreditStudyStatus, g.CalCreditStatus, g.CalGPAStatus" +
        QString(FromGrade4(run) ? ", cf.ClassID" : "") +
        " FROM VRegTTranscript t "
        "INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID INNER JOIN RegBGrade g ON g.GradeID = t.GradeID";
    if (FromGrade4(run))
        sql += " LEFT JOIN RegTClassRoom cf ON t.PersonID = cf.PersonID AND t.AcademicYear = cf.AcademicYear";
    sql += " WHERE s.SubjectGroupID <> 9 AND " + persons.Sql + " AND s.CurriculumID = :CurriculumID";
    NamedValues values = NamedValues{{"CurriculumID", run.Curriculum}} + persons.Values;
    if (run.Params.Range == PP1Params::Years::UpTo) {
        sql += Window(PP1Params::Years::UpTo, "t");
        values.push_back({"Year", run.Params.Year}), values.push_back({"TermID", run.Params.TermID});
    }
    if (FromGrade4(run))
        sql += " AND (cf.ClassID IS NULL OR cf.ClassID >= 7)";
    return {sql, values};
}

/// Each student's credit sums over `read` (SumsRead), less the years that run.Repeated names; on a primary record
/// less the years of a class below the fourth, or of none that `former` settles.
std::map<int, CreditSums> Sums(const BackRun& run, const Records& read, const FormerClasses& former)
{
    std::map<int, CreditSums> sums;
    for (const Record& row : read)
        if (!IsRepeated(run.Repeated, row) && (!FromGrade4(run) || ClassOfYear(row, former).value_or(0) >= 7))
            sums[row["PersonID"].AsInt()].Add(
                {row["SubjectGroupID"].AsInt(), row["SubjectTypeID"].AsInt(),
                 ResultWeight(run.Curriculum, row["Credits"].AsFloat(), row["SubjectHours"].AsFloat()),
                 row["XCredit"].AsFloat(), row["CalCreditStudyStatus"].AsInt() == 1,
                 row["CalCreditStatus"].AsInt() == 1, row["CalGPAStatus"].AsInt() == 1});
    return sums;
}

} // namespace

GridNameCell GridName()
{
    // The cell runs 190 px from its column's left to the hours' rule; a line keeps half a millimetre off the rule.
    return {{"EucrosiaUPC", 10}, 190_px - 0.5_mm};
}

namespace {

/// A line of the grid before it is placed, and whether the year it opens asks for a column of its own.
struct GridEntry {
    QString Name, Hours, Result;
    bool Heading = false;
    int Rows = 1;
    bool OpensColumn = false;
};

/// Places the lines down the columns of as many sheets as `sheets` allows (0: as many as they take). A year that
/// asks for a column of its own gets one while the rest of the record still fits the columns left after it (on
/// sheets without end, always); otherwise it goes on below the year before, so that the last column takes what is
/// left. Headings keep with the line that follows them: none stands alone at a column's foot. Lines past the last
/// column are counted in `dropped`.
std::vector<GridLine> PlaceGrid(const std::vector<GridEntry>& entries, bool yearColumns, int sheets, int& dropped)
{
    std::vector<GridLine> lines;
    const int columns = sheets * GridColumns;
    int column = 1, row = 1, rest = 0;
    for (const GridEntry& entry : entries)
        rest += entry.Rows;
    // A column just filled by the rows before stays the one the next year opens: a year never skips a column.
    bool fresh = true;
    const auto nextColumn = [&] { ++column, row = 1, fresh = true; };
    dropped = 0;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const GridEntry& entry = entries[n];
        if (yearColumns && entry.OpensColumn && !fresh &&
            (sheets == 0 || (column < columns && rest <= (columns - column) * GridRows)))
            nextColumn();
        // The rows that must stand together: a heading, the headings under it, and the first line they head.
        int together = entry.Rows;
        if (entry.Heading && (n == 0 || !entries[n - 1].Heading))
            for (std::size_t next = n + 1; next < entries.size(); ++next) {
                together += entries[next].Rows;
                if (!entries[next].Heading)
                    break;
            }
        if (row + std::min(together, GridRows) - 1 > GridRows)
            nextColumn();
        if (sheets == 0 || column <= columns)
            lines.push_back({(column - 1) % GridColumns + 1, row, entry.Name, entry.Hours, entry.Result, entry.Heading,
                             entry.Rows, (column - 1) / GridColumns});
        else
            ++dropped;
        fresh = false;
        rest -= entry.Rows;
        if ((row += entry.Rows) > GridRows)
            nextColumn();
    }
    return lines;
}

} // namespace

namespace {

/// What a year's heading says of a repeated class's earlier year, as the front says it. The grid lists only the
/// years the student had a class here: a transfer's activities at the former school are not among them.
QString YearMark(const BackRun& run, const Record& activity)
{
    return RepeatedYearMark(IsRepeated(run.Repeated, activity));
}

} // namespace

std::vector<GridLine> ActivityGrid(const Records& activities, const BackRun& run, bool yearHeadings)
{
    std::vector<GridEntry> entries;
    int previousYear = 0, previousTerm = 1, pairs = 0;
    const GridNameCell cell = GridName();
    const auto add = [&](QString name, QString hours, QString result, bool heading, bool opens) {
        const int rows = heading ? 1 : std::clamp(int(WrapText(name, cell.Face, cell.Width).size()), 1, GridRows);
        entries.push_back({std::move(name), std::move(hours), std::move(result), heading, rows, opens});
    };
    const bool oneYearEach =
        run.Curriculum > 1 || (run.Form != BackForm::Arts && (run.Params.Primary46 || run.LastClassUpTo6));
    for (const Record& activity : activities) {
        const int year = activity["AcademicYear"].AsInt(), term = activity["TermID"].AsInt();
        bool opens = false;
        if (year != previousYear) {
            if (run.Params.NewColumnPerYear && previousYear != 0) {
                if (oneYearEach)
                    opens = true;
                else if (pairs % 2 == 1)
                    opens = true, pairs = 0;
                else
                    ++pairs;
            }
            previousYear = year;
            previousTerm = 0;
            if (yearHeadings)
                add("ปีการศึกษา " + QString::number(year) + YearMark(run, activity), {}, {}, true,
                    std::exchange(opens, false));
        }
        if (run.Curriculum > 1 && term != previousTerm) {
            previousTerm = term;
            add("ภาคเรียนที่  " + QString::number(term) +
                    (yearHeadings ? QString() : " / " + QString::number(year) + YearMark(run, activity)),
                {}, {}, true, std::exchange(opens, false));
        }
        add(activity["SubjectName"].AsString(), FormatNumber(activity["SubjectHours"].AsFloat(), "0"),
            activity["GradeName"].AsString(), false, opens);
    }
    // Where the columns by year would leave lines out, the lines run on down the columns; where even those do not
    // hold them, the grid goes on onto further sheets, by year as asked: every line is kept.
    int dropped = 0;
    std::vector<GridLine> lines = PlaceGrid(entries, run.Params.NewColumnPerYear, 1, dropped);
    if (dropped > 0 && run.Params.NewColumnPerYear)
        lines = PlaceGrid(entries, false, 1, dropped);
    if (dropped > 0)
        lines = PlaceGrid(entries, run.Params.NewColumnPerYear, 0, dropped);
    return lines;
}

namespace {

/// The names, as the front prints them, of the students whose grid goes on onto a further sheet, which the sheet
/// carries: the back has none.
void NameContinued(BackRun& run, Connection& db)
{
    std::vector<int> ids;
    for (const auto& [personId, student] : run.Students)
        if (student.Sheets > 1)
            ids.push_back(personId);
    if (ids.empty())
        return;
    const PersonCondition persons = PersonsIn(db, "PersonID", ids);
    for (const Record& row : db.Select("SELECT PersonID, FirstName, LastName FROM VRegPP1StudentHistory "
                                       "WHERE CurriculumID = :CurriculumID AND " +
                                           persons.Sql,
                                       NamedValues{{"CurriculumID", run.Curriculum}} + persons.Values))
        run.Students[row["PersonID"].AsInt()].Name = row["FirstName"].AsString() + "  " + row["LastName"].AsString();
}

} // namespace

BackRun ReadBack(const PP1Params& params, Connection& db, BackForm form)
{
    BackRun run{params, form};
    run.Curriculum = RunCurriculum(params, db);
    run.School = ReadSchool(db);
    run.Areas = AreaNames(db);
    run.Requirements = db.Scalar("SELECT Requirments FROM RegBCurriculum WHERE CurriculumID = :CurriculumID",
                                 {{"CurriculumID", run.Curriculum}})
                           .AsString();
    run.LastClassUpTo6 =
        form != BackForm::Arts && run.Curriculum == 1 && EarlyPrimary(params, run.Curriculum, params.PersonID, db);
    const Selection selection = SelectStudents(params, run.Curriculum, "v", db);
    QString sql = "SELECT v.*, e.CauseID FROM RegTEducation e INNER JOIN VRegTEducation v "
                  "ON e.CurriculumID = v.CurriculumID AND e.PersonID = v.PersonID" +
                  selection.Join + " WHERE " + selection.Where;
    if (!params.ByPerson)
        sql += " " + RoomOrder("r", "v", SortsByGender(db)) + ", v.PersonID";
    run.Rows = db.Select(sql, selection.Values);
    if (run.Rows.empty())
        ExplainNothingToPrint(params.ByPerson ? params.PersonID : -1, run.Curriculum, db,
                              "ไม่มีประวัติการเรียนในหลักสูตรที่เลือก: เลือกหลักสูตรที่นักเรียนเรียน "
                              "แล้วสั่งแสดงรายงานอีกครั้ง");
    const std::vector<int> ids = PersonIds(run.Rows);
    // The activities, the results of the sums and the replaced years, which the sums leave out, are read at once;
    // on a primary record with the classes of the former school's years.
    FormerClasses former;
    std::vector<Records> read = db.QueryEach({ActivitiesRead(db, run, ids), SumsRead(db, run, ids)}, [&] {
        const std::optional<int> upTo =
            params.Range == PP1Params::Years::UpTo ? std::optional(params.Year) : std::nullopt;
        run.Repeated = FromGrade4(run) ? ReadRepeatedYears(db, ids, upTo, former) : ReadRepeatedYears(db, ids, upTo);
    });
    const std::map<int, Records> activities = Activities(run, ids, std::move(read[0]), db);
    const std::map<int, CreditSums> sums = Sums(run, read[1], former);
    const PersonCondition persons = PersonsIn(db, "PersonID", ids);
    const std::map<int, Records> onet = ByPerson(
        db.Select("SELECT PersonID, ONetGPA FROM RegTEducation WHERE CurriculumID = :CurriculumID AND " + persons.Sql,
                  NamedValues{{"CurriculumID", run.Curriculum}} + persons.Values));
    for (const int personId : ids) {
        BackStudent& student = run.Students[personId];
        const auto studied = activities.find(personId);
        student.Grid =
            ActivityGrid(studied == activities.end() ? Records{} : studied->second, run, form != BackForm::Arts);
        for (const GridLine& line : student.Grid)
            student.Sheets = std::max(student.Sheets, line.Sheet + 1);
        if (const auto found = sums.find(personId); found != sums.end())
            student.Sums = found->second;
        if (const auto found = onet.find(personId); found != onet.end())
            student.ONetGpa = found->second.front()["ONetGPA"];
    }
    NameContinued(run, db);
    return run;
}

} // namespace pelorin
