/*
 * Lists the students of a class who miss a graduation rule, with the reasons in words.
 * RuleEndPersonFail reads the class's students of the year, then the rule rows of those students
 * under the class's curriculum, and matches the two by PersonID. RuleFailureText turns a rule row
 * into its reasons, and a student whose text comes out empty is left off. The Columns table then
 * drives captions, cells and upright rules together.
 */
#include "reports/results/RuleFailures.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolList.h"

#include <algorithm>

namespace pelorin {
namespace {

constexpr double Width = 277;
constexpr double Padding = 1;

struct RuleColumn {
    QString Caption;
    double Width;
    QString Field;
    Qt::Alignment Align = Qt::AlignHCenter;
};

// The widths have to add up to Width: 12 + 10 + 22 + 30 + 30 + 4 × 14 + 20 + 24 + 18 + 55 = 277.
// Horizontal rules are drawn to Width while the upright ones follow the running sum, so a change
// to one column must be made up in another.
const RuleColumn Columns[] = {
    {"ลำดับ", 12, ""},
    {"ห้อง", 10, "RoomName"},
    {"รหัส", 22, "PersonCode"},
    {"ชื่อ", 30, "FirstName", Qt::AlignLeft},
    {"ชื่อสกุล", 30, "LastName", Qt::AlignLeft},
    {"ที่เรียน\nพื้นฐาน", 14, "CreditT1All"},
    {"ที่เรียน\nเพิ่มเติม", 14, "CreditT2All"},
    {"ที่ได้\nพื้นฐาน", 14, "CreditT1True"},
    {"ที่ได้\nเพิ่มเติม", 14, "CreditT2True"},
    {"ผลอ่านคิดฯ", 20, "LiteratureName"},
    {"ผลคุณลักณะฯ", 24, "QualityName"},
    {"ผลกิจกรรม", 18, "ActivityName"},
    {"รายละเอียด", 55, "FailDetail", Qt::AlignLeft},
};

// Only a flag of exactly 1 meets the rule; a null flag counts as failed.
bool Fails(const Record& rules, const char* flag)
{
    return rules[flag].IsNull() || rules[flag].AsInt() != 1;
}

/// A level of the whole study: 1 is not passed, 0 not assessed at all.
QString LevelText(int level, const QString& what)
{
    return level == 1 ? what + "ไม่ผ่าน" : level == 0 ? "ยังไม่มีผล" + what : QString();
}

} // namespace

// The tests do not stop at the first failure, so the student gets the reasons together, joined by
// spaces. With RuleT1True 0, LiteratureID 1 and the rest met, the text is the sentence on basic
// credits earned followed by the one on reading not passed.
QString RuleFailureText(const Record& r)
{
    // A student without results gets this sentence alone, not a list of the rules that fail as a
    // consequence.
    if (r["ResultCount"].AsInt() == 0)
        return u"ยังไม่มีผลการเรียนในหลักสูตรนี้"_qs;
    QStringList missed;
    if (Fails(r, "RuleNotGrade"))
        missed << u"มีรายวิชาที่ยังไม่มีผลการเรียน หรือติด ร มส มผ"_qs;
    if (Fails(r, "RuleT1Equ"))
        missed << u"ได้หน่วยกิตรายวิชาพื้นฐานไม่ครบตามที่เรียน"_qs;
    if (Fails(r, "RuleT1All"))
        missed << u"เรียนรายวิชาพื้นฐานไม่ครบตามเกณฑ์"_qs;
    if (Fails(r, "RuleT1True"))
        missed << u"ได้หน่วยกิตรายวิชาพื้นฐานไม่ถึงเกณฑ์"_qs;
    if (Fails(r, "RuleT2All"))
        missed << u"เรียนรายวิชาเพิ่มเติมไม่ครบตามเกณฑ์"_qs;
    if (Fails(r, "RuleT2True"))
        missed << u"ได้หน่วยกิตรายวิชาเพิ่มเติมไม่ถึงเกณฑ์"_qs;
    for (const QString& level : {LevelText(r["LiteratureID"].AsInt(), u"การอ่าน คิดวิเคราะห์และเขียน"_qs),
                                 LevelText(r["QualityID"].AsInt(), u"คุณลักษณะอันพึงประสงค์"_qs)})
        if (!level.isEmpty())
            missed << level;
    // Only the value 2 is reported here; unlike the two levels above, 0 adds no sentence.
    if (r["ActivityID"].AsInt() == 2)
        missed << u"ไม่ผ่านกิจกรรมพัฒนาผู้เรียน"_qs;
    return missed.join(' ');
}

Pages RuleEndPersonFail(const YearListParams& p, Connection& db)
{
    const Record cls =
        db.First("SELECT ClassName, CurriculumID FROM RegBClass WHERE ClassID = :ClassID", {{"ClassID", p.ClassID}});
    // The class's students of the year, by the room's name as text, then the padded code.
    const Records students = db.Select("SELECT v.PersonID, v.CurriculumID, v.RoomName, v.PersonCode, v.FirstName, "
                                       "v.LastName FROM VRegClassRoom v "
                                       "WHERE v.AcademicYear = :AcademicYear AND v.ClassID = :ClassID "
                                       "ORDER BY v.RoomName, " +
                                           PaddedCode("v"),
                                       {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}});
    const std::vector<int> ids = PersonIds(students);
    // The rules of those students only: the grouped view filtered by its own grouping columns, in parts of the
    // class at once.
    QHash<int, Record> rules;
    if (!ids.empty()) {
        const auto statement = [](const QString& students) {
            // RoomName to FailDetail are not read from the view: they give the record the fields
            // that the loop over the students fills in.
            return "SELECT g.*, al.AssessName AS LiteratureName, aq.AssessName AS QualityName, "
                   "ad.DecisionName AS ActivityName, '' AS RoomName, '' AS PersonCode, '' AS FirstName, "
                   "'' AS LastName, '' AS FailDetail FROM VBaseRule g "
                   "LEFT JOIN RegBAssess al ON al.AssessID = g.LiteratureID "
                   "LEFT JOIN RegBAssess aq ON aq.AssessID = g.QualityID "
                   "LEFT JOIN RegBDecision ad ON ad.DecisionID = g.ActivityID "
                   "WHERE g.CurriculumID = :CurriculumID AND " +
                   students;
        };
        const Records rows = ReadForPersons(db, "g.PersonID", ids, statement, {{"CurriculumID", cls["CurriculumID"]}});
        // The first row read for a person is kept; a bare insert would let a later one replace it.
        for (const Record& row : rows)
            if (!rules.contains(row["PersonID"].AsInt()))
                rules.insert(row["PersonID"].AsInt(), row);
    }
    Records failed;
    for (const Record& student : students) {
        // A copy, so the fields set below leave the hash unchanged. A student without a rule row
        // gives a blank record and is passed over. Walking the students, not the hash, keeps the
        // order by room and code.
        Record row = rules.value(student["PersonID"].AsInt());
        if (row.IsBlank())
            continue;
        const QString detail = RuleFailureText(row);
        if (detail.isEmpty())
            continue;
        for (const char* field : {"RoomName", "PersonCode", "FirstName", "LastName"})
            row.Set(field, student[field]);
        row.Set("FailDetail", detail);
        failed.push_back(std::move(row));
    }

    Report report{.Landscape = true, .Font = {"AngsanaUPC", 14}};
    Band& header = report.PageHeader;
    header.Add(Label({0, 0, Width, 10}, SchoolName(db)).Size(20).Bold().Centre().Fitted(14));
    header.Add(
        Label({0, 10, Width, 9}, "รายชื่อผู้ไม่ผ่านเกณฑ์การจบ  ระดับชั้น" + cls["ClassName"].AsString()).Size(18).Centre());
    constexpr double top = 20, captions = 13, row = 7;
    // The left edge of the current column. Text keeps 1 mm clear of the rules on both sides, so
    // the 22 mm code column has a cell 20 mm wide.
    double x = 0;
    for (const RuleColumn& column : Columns) {
        header.Add(Label({x + Padding, top, column.Width - 2 * Padding, captions}, column.Caption)
                       .Aligned(Qt::AlignHCenter | Qt::AlignVCenter)
                       .Wrapped());
        Item cell = column.Field.isEmpty()
                        ? Computed({x + Padding, 0.5, column.Width - 2 * Padding, row - 0.5}, RowNumber)
                        : Field({x + Padding, 0.5, column.Width - 2 * Padding, row - 0.5}, column.Field);
        cell.Aligned(column.Align | Qt::AlignTop);
        // The detail and the names take the lines they need, and the row grows with them; the rest, codes and
        // figures, stand on one line, set smaller to fit as far as the least size a shrunk text may take.
        if (column.Field == u"FailDetail" || column.Field == u"FirstName" || column.Field == u"LastName")
            cell.Wrapped(true);
        else
            cell.Fitted(LegiblePoints(report.Font));
        report.Detail.Add(std::move(cell));
        x += column.Width;
    }
    header.Add(HLine(0, top, Width));
    header.Height = top + captions;
    report.Detail.Height = row;
    // Drawn at the row's top edge, so it stays in place however far the row grows downward.
    report.Detail.Add(HLine(0, 0, Width));

    // The column rules run from the captions down to the footer, whose top carries the closing rule; rows that
    // grow keep them whole.
    constexpr double footer = 8;
    // Header height less captions is the 20 mm above the table, so body is the printable height
    // less 8 and 20. With a printable height of 190 it is 162, reaching from the footer's top at
    // 182 up to 20, where the captions begin.
    const double body = report.PaperSize().height() - report.Margins.top() - report.Margins.bottom() - footer -
                        header.Height + captions;
    report.PageFooter.Height = footer;
    report.PageFooter.Add(HLine(0, 0, Width));
    x = 0;
    report.PageFooter.Add(VLine(0, -body, body));
    for (const RuleColumn& column : Columns) {
        x += column.Width;
        report.PageFooter.Add(VLine(x, -body, body));
    }
    report.PageFooter.Add(Label({Width - 30, 2, 22, 5}, "หน้า").Size(10).Right());
    report.PageFooter.Add(Computed({Width - 7.5, 2, 8, 5}, [](const Printing& printing) {
                              return QString::number(printing.PageNumber());
                          }).Size(10));
    return Prepare(report, failed);
}

} // namespace pelorin
