#include "reports/statistics/AreaGpaList.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/AreaGpa.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolList.h"
#include "reports/framework/TranscriptSelection.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace pelorin {
namespace {

const ListSource ClassWithName{Named::Class, {"CurriculumID", "ClassName"}};

const char* const AreaCaptions[] = {"ไทย", "คณิต", "วิทย์", "สังคม", "สุขศึกษา", "ศิลปะ", "การงานฯ", "ภาษาฯ"};

/// The two levels a student's results record, each counted for the levels 0 to 4.
const char* const LevelKinds[] = {"Literature", "Quality"};
constexpr int Levels = 5;

/// Choosing a year or term of the window chooses the window.
Reaction SelectsWindow(QString control)
{
    return {std::move(control), [](ParamChoices& c, Connection&) {
                c.Set("EditYearAll", 0);
                c.Set("EditYearSelect", 1);
            }};
}

QString TermText(int termId, Connection& db)
{
    return termId != 0 ? ShownText(db, "RegBTerm", "TermID", "TermName", termId) : QString();
}

} // namespace

int MostFrequentLevel(const std::array<int, 5>& counts)
{
    int best = -1;
    for (int level = 4; level >= 0; --level)
        if (counts[level] > 0 && (best < 0 || counts[level] > counts[best]))
            best = level;
    return best;
}

const ParamsFrame& ParamsGPASubjectGroup()
{
    static const ParamsFrame frame = [] {
        Control termBegin = Param::List("PanelWindow", "EditTermBegin", "ภาคเรียน", Lists::Term);
        Control termEnd = Param::List("PanelWindow", "EditTermEnd", "ภาคเรียน", Lists::Term);
        ParamsFrame f{"TFrameParamsGPASubjectGroup",
                      {Param::Year("PanelClass", "EditYear", "ปีการศึกษา"),
                       Param::List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term),
                       Param::List("PanelClass", "EditClass", "ชั้น", ClassWithName),
                       Param::List("PanelClass", "EditRoom", "ห้อง", Lists::Room),
                       Param::Radio("PanelWindow", "EditYearAll", "ทุกปีการศึกษา", true),
                       Param::Radio("PanelWindow", "EditYearSelect", "เริ่มปี"),
                       Param::Year("PanelWindow", "EditYearBegin", "ตั้งแต่ปี"), termBegin,
                       Param::Year("PanelWindow", "EditYearEnd", "ถึงปี"), termEnd,
                       Param::Radio("PanelExtend", "EditNotExtend", "ไม่แสดง", true),
                       Param::Radio("PanelExtend", "EditExtend", "แสดง")},
                      {{"PanelClass", "กำหนดข้อมูลรายห้อง"},
                       {"PanelWindow", "ช่วงปีการศึกษา"},
                       {"PanelExtend", "แสดงผลการอ่าน คิดฯ และคุณลักษณะ"}},
                      {},
                      {SelectsWindow("EditYearBegin"), SelectsWindow("EditYearEnd"), SelectsWindow("EditTermBegin"),
                       SelectsWindow("EditTermEnd")}};
        f.Forms = {"Plain", "WithLevels"};
        f.Form = FormBy({{{"EditExtend"}, "WithLevels"}, {{}, "Plain"}});
        return f;
    }();
    return frame;
}

AreaGpaParams ReadAreaGpaParams(const ParamChoices& c)
{
    return {ReadRoomTermParams(c),  c.On("EditYearSelect"), c.Int("EditYearBegin"),
            c.Int("EditTermBegin"), c.Int("EditYearEnd"),   c.Int("EditTermEnd")};
}

namespace {

using LevelTally = std::array<int, 2 * Levels>;

/// What the form with the levels reads of the room at once: each student's counts of the levels, the results of
/// the GPAs and the room's replaced years.
struct RoomLevels {
    std::optional<RepeatedYears> Replaced;
    std::map<int, LevelTally> Counts;
    std::optional<Records> GpaResults;
};

/// The condition of the results within the window, its bounds added to `values`; empty for all years.
QString WindowCondition(const AreaGpaParams& p, NamedValues& values)
{
    if (!p.Window)
        return {};
    values.push_back({"From", p.YearBegin * 10 + p.TermBegin});
    values.push_back({"To", p.YearEnd * 10 + p.TermEnd});
    return " AND t.AcademicYear * 10 + t.TermID >= :From AND t.AcademicYear * 10 + t.TermID <= :To";
}

/// The levels' counts, summed once over the room's results rather than in a subquery a count and a student. They
/// count the levels 0 to 4 as recorded: a result without one counts for none, as the view would read it as 0.
/// A repeated class's earlier year counts for none, as it stood by the window's end, as in the GPAs: the counts
/// are read by year, on a server beside the room's replaced years, and the replaced years' left out after. The
/// GPAs' results are those of the room's students, read at the same time, and summed for the students listed.
RoomLevels ReadLevels(const AreaGpaParams& p, Connection& db, const NamedValues& values, const QString& window,
                      const AreaGpaScope& scope)
{
    RoomLevels levels;
    QString sums;
    for (const char* kind : LevelKinds)
        for (int level = 0; level < Levels; ++level)
            sums += QString(", SUM(CASE WHEN t.Assess%1ID = %2 THEN 1 ELSE 0 END) AS %1%2").arg(kind).arg(level);
    const std::vector<int> placed = PlacedPersons(db, p.AcademicYear, p.ClassID, p.RoomID);
    std::vector<Records> read =
        db.QueryEach({{"SELECT t.PersonID, t.AcademicYear" + sums +
                           " FROM RegTTranscript t JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                           "WHERE s.CurriculumID = :CurriculumID" +
                           window +
                           " AND t.PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :AcademicYear "
                           "AND ClassID = :ClassID AND RoomID = :RoomID) GROUP BY t.PersonID, t.AcademicYear",
                       values},
                      AreaGpaRead(db, scope, placed)},
                     [&] {
                         // Read once for the levels and the GPAs.
                         levels.Replaced =
                             ReadRepeatedYears(db, placed, p.Window ? std::optional(p.YearEnd) : std::nullopt);
                     });
    levels.GpaResults = std::move(read[1]);
    for (const Record& year : read[0]) {
        // A student with a result of the window, a replaced year's too, has counts, of nothing at the least.
        LevelTally& counts = levels.Counts[year["PersonID"].AsInt()];
        if (IsRepeated(*levels.Replaced, year))
            continue;
        int at = 0;
        for (const char* kind : LevelKinds)
            for (int level = 0; level < Levels; ++level)
                counts[at++] += year[QString("%1%2").arg(kind).arg(level)].AsInt();
    }
    return levels;
}

/// The room's students of the year with a result of the curriculum within the window; by gender where the
/// school sorts so, then by the padded code, without their numbers. With the levels, the counts by year name the
/// students with a result in the window, which the plain list asks of each.
Records ReadStudents(Connection& db, const NamedValues& values, const QString& window, const RoomLevels* levels)
{
    const QString results = "FROM VRegTTranscriptFull t JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                            "WHERE t.PersonID = c.PersonID AND s.CurriculumID = :CurriculumID" +
                            window;
    const QString order = SortsByGender(db) ? "ComMPerson.GenderID, " + PaddedCode() : PaddedCode();
    Records rows = db.Select(
        "SELECT c.PersonID, ComMPerson.PersonCode, ComBPrefix.PrefixName, ComMPerson.FirstName, ComMPerson.LastName "
        "FROM RegTClassRoom c INNER JOIN ComMPerson ON ComMPerson.PersonID = c.PersonID "
        "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID "
        "WHERE c.AcademicYear = :AcademicYear AND c.ClassID = :ClassID AND c.RoomID = :RoomID" +
            (levels ? QString() : " AND EXISTS (SELECT 1 " + results + ")") + " ORDER BY " + order,
        values);
    if (levels)
        std::erase_if(rows, [&](const Record& row) { return !levels->Counts.contains(row["PersonID"].AsInt()); });
    return rows;
}

/// The number, the code and the name; the eight areas' GPAs and the whole; with the levels, the characteristics'
/// and the reading's most frequent level.
std::vector<Column> AreaGpaColumns(Connection& db, std::map<int, AreaGpa> areaGpas, std::map<int, LevelTally> levels,
                                   bool extended)
{
    auto gpas = std::make_shared<const std::map<int, AreaGpa>>(std::move(areaGpas));
    const auto gpa = [gpas](int area) {
        return [gpas, area](const Record& row) {
            const auto found = gpas->find(row["PersonID"].AsInt());
            return found == gpas->end() ? u"0.00"_qs : found->second.Text(area);
        };
    };
    // A level prints its score as the assessment table gives it; a student with no level counted prints "-".
    std::map<int, QString> scores;
    for (const Record& row : db.Select("SELECT AssessID, AssessScore FROM RegBAssess"))
        scores[row["AssessID"].AsInt()] = row["AssessScore"].AsString();
    auto counted = std::make_shared<const std::map<int, LevelTally>>(std::move(levels));
    const auto level = [scores, counted](int kind) {
        return [scores, counted, kind](const Record& row) {
            std::array<int, Levels> counts{};
            if (const auto of = counted->find(row["PersonID"].AsInt()); of != counted->end())
                std::copy_n(of->second.begin() + kind * Levels, Levels, counts.begin());
            const auto found = scores.find(MostFrequentLevel(counts));
            return found == scores.end() ? u"-"_qs : found->second;
        };
    };

    std::vector<Column> columns{
        {"ลำดับ", 9, RowNumber, Qt::AlignHCenter},
        // A code of 13 characters fits its cell at the least size that a fitted text takes.
        {"เลขประจำตัว", 19.6, "PersonCode", Qt::AlignHCenter},
        {"ชื่อ - สกุล",
         extended ? 25.7 : 31.0,
         [](const Record& row) { return row["PrefixName"].AsString() + row["FirstName"].AsString(); },
         Qt::AlignLeft,
         {},
         false},
        {"", extended ? 29 : 30.1, "LastName"}};
    // The eight areas, the whole and the two levels: the long captions have the wider columns.
    static constexpr double PlainWidths[] = {10.3, 10.1, 10.3, 10.3, 12.4, 10.4, 13.7, 11.4, 10.6};
    static constexpr double ExtendedWidths[] = {9, 9, 9, 9.3, 12.7, 9.3, 12.1, 8.8, 8.7, 10, 8};
    const double* widths = extended ? ExtendedWidths : PlainWidths;
    for (int area = 1; area <= 8; ++area)
        columns.push_back({AreaCaptions[area - 1], widths[area - 1], gpa(area), Qt::AlignHCenter});
    columns.push_back({"รวม", widths[8], gpa(0), Qt::AlignHCenter});
    if (extended) {
        columns.push_back({"คุณ-\nลักษณะ", widths[9], level(1), Qt::AlignHCenter});
        columns.push_back({"อ่าน\nคิดฯ", widths[10], level(0), Qt::AlignHCenter});
    }
    return columns;
}

/// The title, the room of the year and its term, and the window where one is chosen.
std::vector<Heading> AreaGpaHeadings(const AreaGpaParams& p, Connection& db)
{
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    const QString term = p.TermID != 0 ? "   " + TermText(p.TermID, db) : QString();
    std::vector<Heading> headings{{"รายงานระดับผลการเรียนเฉลี่ยสะสมรายกลุ่มสาระการเรียนรู้", 20},
                                  {"ของนักเรียนชั้น" + p.ClassName + spliter +
                                       ShownText(db, "RegBRoom", "RoomID", "RoomName", p.RoomID) + term +
                                       "   ปีการศึกษา " + QString::number(p.AcademicYear),
                                   16}};
    if (p.Window)
        headings.push_back({"เริ่มจาก" + TermText(p.TermBegin, db) + " ปีการศึกษา " + QString::number(p.YearBegin) +
                                "  ถึง" + TermText(p.TermEnd, db) + " ปีการศึกษา " + QString::number(p.YearEnd),
                            16, false});
    return headings;
}

/// The name's caption across its two columns, the captions' weights and sizes.
void SetCaptions(Report& report, const std::vector<Column>& columns, bool extended)
{
    report.ColumnHeader.Items[2].Box.setWidth(columns[2].Width + columns[3].Width - 2);
    for (Item& item : report.ColumnHeader.Items)
        if (item.Type == Item::Kind::Text)
            item.Bold(!extended && (&item == &report.ColumnHeader.Items[1] || &item == &report.ColumnHeader.Items[2]));
    // The captions of two lines, the levels', are set at 12 points; narrow captions go smaller rather than over
    // their rules, and onto two lines where that is not enough.
    for (Item& item : report.ColumnHeader.Items)
        if (item.Type == Item::Kind::Text)
            item.Size(item.Text.contains('\n') ? 12 : 14).Fitted(LegiblePoints(report.Font));
}

} // namespace

Pages AreaGpaList(const AreaGpaParams& p, Connection& db, AreaGpaForm form)
{
    const bool extended = form == AreaGpaForm::WithLevels;
    NamedValues values{{"AcademicYear", p.AcademicYear},
                       {"ClassID", p.ClassID},
                       {"RoomID", p.RoomID},
                       {"CurriculumID", p.CurriculumID}};
    const QString window = WindowCondition(p, values);
    const AreaGpaScope scope{.CurriculumID = p.CurriculumID,
                             .Window = p.Window,
                             .FromYear = p.YearBegin,
                             .FromTerm = p.TermBegin,
                             .ToYear = p.YearEnd,
                             .ToTerm = p.TermEnd};
    RoomLevels levels;
    if (extended)
        levels = ReadLevels(p, db, values, window, scope);
    const Records rows = ReadStudents(db, values, window, extended ? &levels : nullptr);

    std::vector<Value> ids;
    for (const Record& row : rows)
        ids.push_back(row["PersonID"]);
    AreaGpaScope gpaScope = scope;
    gpaScope.Repeated = levels.Replaced ? &*levels.Replaced : nullptr;
    std::map<int, AreaGpa> gpas =
        levels.GpaResults ? AreaGpasOf(db, gpaScope, *levels.GpaResults) : AreaGpas(db, gpaScope, ids);
    const std::vector<Column> columns = AreaGpaColumns(db, std::move(gpas), std::move(levels.Counts), extended);
    Report report = SchoolList(
        db,
        {.Options = {.CaptionHeight = extended ? 11.0 : 8.0}, .Columns = columns, .Headings = AreaGpaHeadings(p, db)});
    SetCaptions(report, columns, extended);
    FitStudentRows(report, 2);
    return Prepare(report, rows);
}

} // namespace pelorin
