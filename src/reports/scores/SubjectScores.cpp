#include "reports/scores/SubjectRecord.h"

#include "assessment/ScoreColumns.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/SchoolList.h"
#include "reports/scores/SubjectPages.h"

#include <algorithm>

namespace pelorin {
namespace {

// The record's table, in millimetres from the left margin of a landscape legal page (335.6 wide inside).
constexpr double NumberWidth = 8;
constexpr double NameRight = 61.6;
constexpr double GridLeft = NameRight;
constexpr double Pitch = 5.6;
/// The positions of the grid: objectives, remedial scores and section sums, left to right.
constexpr int GridPositions = 38;
constexpr double GridRight = GridLeft + Pitch * GridPositions;
constexpr double Fixed[] = {11, 11, 9, 8, 9}; // in-term total, final, total, grade, number; the notes take the rest
constexpr double TableTop = 17;
constexpr double CaptionRow = 10, NumberRow = 7, FullRow = 7;
constexpr double TableBottom = TableTop + CaptionRow + NumberRow + FullRow;
constexpr double RowHeight = 6;

/// The grid's columns: the screen's own map of the objectives, with the remedial columns shown whenever remedial
/// work was ever set up (status 1 or 2, though only 1 sums them), and without the final section's sum, which is a
/// fixed column of the form.
std::vector<ScoreColumn> GridColumns(const PP5Group& group)
{
    const bool shown = !group.Teach.IsBlank() && group.Teach["RepairStatus"].AsInt() != 0;
    std::vector<ScoreColumn> columns;
    for (const ScoreColumn& column : MapScoreColumns(group.Setup.Counts, shown))
        if (column.Kind == ScoreColumnKind::Score || column.Kind == ScoreColumnKind::Remedial ||
            column.Kind == ScoreColumnKind::RemedialSum ||
            (column.Kind == ScoreColumnKind::SectionSum && column.Section != ScoreSection::Final))
            columns.push_back(column);
    return columns;
}

QString PartCaption(ScoreSection section)
{
    switch (section) {
    case ScoreSection::Before: return "ก่อนวัดผลระหว่างภาค";
    case ScoreSection::Middle: return "วัดผลกลางภาค";
    case ScoreSection::After: return "หลังวัดผลกลางภาค";
    default: return "วัดผลปลายภาค";
    }
}

/// Where the fixed columns on the right begin.
double FixedLeft(int index)
{
    double x = GridRight;
    for (int i = 0; i < index; ++i)
        x += Fixed[i];
    return x;
}

Item Small(QRectF box, QString text, double points)
{
    return Label(box, std::move(text)).Size(points).Aligned(Qt::AlignCenter);
}

Item Upright(QRectF box, QString text)
{
    return Label(box, std::move(text)).Size(10).Turned(90).Aligned(Qt::AlignCenter);
}

constexpr double NumbersTop = TableTop + CaptionRow, FullsTop = NumbersTop + NumberRow;

/// The student of the row that prints.
struct StudentOf {
    const PP5Group* Group;
    const PP5Student& operator()(const Printing& p) const { return Group->Students[p.RowNumber() - 1]; }
};

QString RowNumberText(const Printing& p)
{
    return QString::number(p.RowNumber());
}

/// The table's frame and the captions of its number, name and fixed columns at the right.
void TableHeading(Band& header)
{
    const double top = TableTop;
    header.Add(HLine(0, top, RecordWidth)).Add(HLine(0, TableBottom, RecordWidth));
    header.Add(HLine(GridLeft - 16, NumbersTop, GridRight - GridLeft + 16))
        .Add(HLine(GridLeft - 16, FullsTop, GridRight - GridLeft + 16));
    header.Add(VLine(0, top, TableBottom - top)).Add(VLine(NumberWidth, top, TableBottom - top));
    header.Add(VLine(GridLeft - 16, NumbersTop, TableBottom - NumbersTop));
    header.Add(Small({0, top, NumberWidth, TableBottom - top}, "เลขที่", 12));
    header.Add(Small({NumberWidth, top, GridLeft - 16 - NumberWidth, TableBottom - top}, "ชื่อ-นามสกุล", 14));
    header.Add(Small({GridLeft - 16, NumbersTop, 16, NumberRow}, "ข้อที่", 12));
    header.Add(Small({GridLeft - 16, FullsTop, 16, FullRow}, "คะแนนเต็ม", 12));
    for (double x = GridRight, i = 0; i <= 5; x += i < 5 ? Fixed[int(i)] : 0, ++i)
        header.Add(VLine(x, top, TableBottom - top));
    header.Add(VLine(RecordWidth, top, TableBottom - top));
    header.Add(Upright({FixedLeft(0), top, Fixed[0], TableBottom - top}, "รวมคะแนนประเมินผล\nระหว่างภาคเรียน"));
    header.Add(Upright({FixedLeft(1), top, Fixed[1], TableBottom - top}, "คะแนนประเมินผล\nปลายภาคเรียน"));
    header.Add(Small({FixedLeft(2), top, Fixed[2], TableBottom - top}, "รวม", 12).Bold());
    header.Add(Upright({FixedLeft(3), top, Fixed[3], TableBottom - top}, "ระดับผลการเรียน"));
    header.Add(Small({FixedLeft(4), top, Fixed[4], TableBottom - top}, "เลขที่", 12).Bold());
    header.Add(Small({FixedLeft(5), top, RecordWidth - FixedLeft(5), TableBottom - top}, "หมายเหตุ", 12).Bold());
}

/// A row's rules, its number, and the first and last name sharing the name column.
void NumberAndName(Band& detail, StudentOf student, const Font& font)
{
    detail.Add(VLine(0, 0, RowHeight)).Add(VLine(NumberWidth, 0, RowHeight)).Add(HLine(0, RowHeight, RecordWidth));
    detail.Add(VLine(GridLeft, 0, RowHeight));
    for (double x = GridRight, i = 0; i <= 5; x += i < 5 ? Fixed[int(i)] : 0, ++i)
        detail.Add(VLine(x, 0, RowHeight));
    detail.Add(VLine(RecordWidth, 0, RowHeight));
    detail.Add(Computed({0, 0, NumberWidth, RowHeight}, RowNumberText).Aligned(Qt::AlignCenter));
    AddStudentNames(detail, *student.Group, NumberWidth + 1, 28, GridLeft - 1, RowHeight, font);
}

/// A section's sum or remedial sum at `x`, between tall rules: its turned caption and each student's sum.
void SumColumn(Band& header, Band& detail, const ScoreColumn& column, double x, StudentOf student)
{
    header.Add(VLine(x, TableTop, NumbersTop - TableTop));
    header.Add(Label({x, TableTop, Pitch, TableBottom - TableTop},
                     column.Kind == ScoreColumnKind::RemedialSum ? "รวมคะแนนซ่อม" : "รวมคะแนน")
                   .Size(10)
                   .Turned(90)
                   .Aligned(Qt::AlignCenter)
                   .Opaque());
    const ScoreSection s = column.Section;
    const bool remedial = column.Kind == ScoreColumnKind::RemedialSum;
    detail.Add(Computed({x, 0, Pitch, RowHeight},
                        [student, s, remedial](const Printing& p) {
                            const StudentSums& sums = student(p).Result.Sums;
                            if (remedial)
                                return sums.Remedial ? Trimmed(*sums.Remedial, 1) : QString();
                            const double value = s == ScoreSection::Before   ? sums.Sections.Before
                                                 : s == ScoreSection::Middle ? sums.Sections.Middle
                                                                             : sums.Sections.After;
                            return Trimmed(value, 1);
                        })
                   .Size(11)
                   .Aligned(Qt::AlignCenter));
}

/// An objective or remedial score at `x`: its number and full score, and each student's score.
void ObjectiveColumn(Band& header, Band& detail, const ScoreColumn& column, double x, const PP5Group& group,
                     StudentOf student)
{
    const QString caption = column.Kind == ScoreColumnKind::Remedial ? "ซ." + QString::number(column.Number)
                            : column.Section == ScoreSection::Middle && group.Teach["RepairStatus"].AsInt() != 0
                                ? "ส." + QString::number(column.Number)
                                : QString::number(column.Number);
    header.Add(Small({x, NumbersTop, Pitch, NumberRow}, caption, 10));
    const int slot = column.Slot;
    // The remedial score is held against its objective's full score; the form prints the slot's own.
    header.Add(Small({x, FullsTop, Pitch, FullRow},
                     ScoreText(group.Setup.FullSlots[slot - 1] ? Value(*group.Setup.FullSlots[slot - 1]) : Value()),
                     10));
    detail.Add(
        Computed({x, 0, Pitch, RowHeight},
                 [student, slot](const Printing& p) { return ScoreText(student(p).Row["SC" + QString::number(slot)]); })
            .Size(11)
            .Aligned(Qt::AlignCenter)
            .Fitted(8));
}

/// The caption of a section over its `objectives` from grid position `first`, not over its sums. Set smaller to fit,
/// it breaks into lines as it needs; where even those stand taller than its row, as over one objective, it is
/// written small.
void SectionCaption(Band& header, ScoreSection section, int first, int objectives, const Font& reportFont)
{
    const QRectF box(GridLeft + Pitch * first, TableTop, Pitch * objectives, CaptionRow);
    Item caption = Label(box, PartCaption(section)).Aligned(Qt::AlignCenter);
    const Font font{reportFont.Family, 12};
    const TextFit fit = FitText(caption.Text, font, LegiblePoints(font), box.size());
    if (fit.Wrap && fit.Size.height() > box.height())
        caption.Size(9).Wrapped();
    else
        caption.Size(12).Fitted(LegiblePoints(font));
    header.Add(std::move(caption));
}

/// The grid: section captions over their objectives, each section's sum between tall rules.
void Grid(Band& header, Band& detail, const std::vector<ScoreColumn>& grid, const PP5Group& group, StudentOf student,
          const Font& font)
{
    int position = 0;
    for (size_t index = 0; index < grid.size();) {
        const ScoreSection section = grid[index].Section;
        const int first = position;
        int objectives = 0;
        for (; index < grid.size() && grid[index].Section == section; ++index, ++position) {
            const ScoreColumn& column = grid[index];
            const double x = GridLeft + Pitch * position;
            const bool sum = column.Kind == ScoreColumnKind::SectionSum || column.Kind == ScoreColumnKind::RemedialSum;
            const bool tall = sum || index + 1 == grid.size() || grid[index + 1].Section != section ||
                              grid[index + 1].Kind == ScoreColumnKind::SectionSum;
            header.Add(VLine(x + Pitch, tall ? TableTop : NumbersTop, TableBottom - (sum ? TableTop : NumbersTop)));
            detail.Add(VLine(x + Pitch, 0, RowHeight));
            if (sum) {
                SumColumn(header, detail, column, x, student);
                continue;
            }
            ++objectives;
            ObjectiveColumn(header, detail, column, x, group, student);
        }
        if (objectives > 0)
            SectionCaption(header, section, first, objectives, font);
    }
}

/// The in-term total, the final, the total, the grade and the number again, at the right of the grid.
void FixedColumns(Band& detail, StudentOf student)
{
    const auto fixedText = [&detail](int column, double points, TextSource source) {
        const double width = column < 5 ? Fixed[column] : RecordWidth - FixedLeft(column);
        detail.Add(Computed({FixedLeft(column), 0, width, RowHeight}, std::move(source))
                       .Size(points)
                       .Aligned(Qt::AlignCenter));
    };
    fixedText(0, 11, [student](const Printing& p) {
        const StudentSums& sums = student(p).Result.Sums;
        return Trimmed(sums.Total - sums.Sections.Final, 0);
    });
    fixedText(1, 11, [student](const Printing& p) { return Trimmed(student(p).Result.Sums.Sections.Final, 1); });
    fixedText(2, 11, [student](const Printing& p) { return Trimmed(student(p).Result.Sums.Total, 0); });
    fixedText(3, 12, [student](const Printing& p) { return student(p).GradeText; });
    fixedText(4, 12, RowNumberText);
}

} // namespace

Pages PP5Record(const PP5Params& params, Connection& db)
{
    const PP5Group group = ReadPP5Group(params, db);
    const std::vector<ScoreColumn> all = GridColumns(group);
    const int shownCount = std::min<int>(int(all.size()), GridPositions);
    const std::vector<ScoreColumn> grid(all.begin(), all.begin() + shownCount);

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Font = {"AngsanaUPC", 12};

    Band& header = report.PageHeader;
    AddHeading(header, group, params, report.Font);
    header.Height = TableBottom;
    TableHeading(header);
    Band& detail = report.Detail;
    detail.Height = RowHeight;
    const StudentOf student{&group};
    NumberAndName(detail, student, report.Font);
    Grid(header, detail, grid, group, student, report.Font);
    FixedColumns(detail, student);

    // What the grid cannot hold is said, not silently dropped.
    if (int(all.size()) > shownCount)
        header.Add(Label({GridLeft, TableBottom + 0.5, GridRight - GridLeft, 5},
                         QString("แสดงได้ %1 ช่อง ไม่ได้พิมพ์อีก %2 ช่องของการตั้งค่าคะแนน")
                             .arg(GridPositions)
                             .arg(int(all.size()) - shownCount))
                       .Size(11)),
            header.Height += 6;

    report.Summary = SignatureBlock(params, db, RecordWidth);
    GrowWithTexts(report.Detail, report.Font);
    KeepLastRowWithSignatures(report);
    return Prepare(report, Rows(int(group.Students.size()), [&group](int row) { return group.Students[row].Row; }));
}

} // namespace pelorin
