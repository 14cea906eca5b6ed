#include "reports/pp1/RecordBack.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/pp1/BackData.h"
#include "reports/pp1/BackSummary.h"

#include <QTextDocument>
#include <QTextLayout>

namespace pelorin {
namespace {

// The grid's columns: name, hours and result cells, from the band's left.
const double GridLeft[] = {6_px, 245_px, 484_px};
const double GridHours[] = {198_px, 438_px, 676_px};
const double GridResult[] = {219_px, 458_px, 697_px};

QString CellName(const char* family, int column, int row)
{
    return QString("%1%2%3").arg(family).arg(column).arg(row);
}

/// A heading of two lines turned across its narrow cell.
struct TurnedHeading {
    const char* Lines[2];
};

const TurnedHeading HoursHeading{{"เวลา", "(ชั่วโมง)"}};
const TurnedHeading ResultHeading{{"ผลการ", "ประเมิน"}};

/// Reading upwards (90) the lines follow from left to right, their tops to the left; reading downwards (270) from
/// right to left. Each stands at the least legible size, centred along the heading row from `top`, `high` tall.
/// The face spaces its lines for marks that these words hardly have, so each line is a text of its own, placed by
/// its ink: the cell's width that the two inks leave is shared equally before, between and after them, so that
/// neither the marks above nor the tails below come near the cell's rules.
void AddTurned(Band& band, const TurnedHeading& heading, double left, double right, double top, double high, int angle)
{
    Font face{"EucrosiaUPC"};
    face.Points = LegiblePoints(face);
    face.Bold = true;
    const double line = TextSize(u"ก"_qs, face).height() * 2;
    // Each line's ink across the cell, from its box's top edge as laid out upright.
    double inkTop[2], inkHeight[2];
    for (int n = 0; n < 2; ++n) {
        TextMark mark{{0, 0, line, high}, heading.Lines[n], face};
        mark.Align = Qt::AlignHCenter | Qt::AlignTop;
        mark.Angle = std::int16_t(angle);
        QRectF ink;
        for (const QRectF& part : LineInks(ShapeText(mark)))
            ink |= part;
        inkTop[n] = ink.top(), inkHeight[n] = ink.height();
    }
    const double room = std::max(0.0, (right - left) - inkHeight[0] - inkHeight[1]) / 3;
    // Upwards the box's upright top lies on the page's left; downwards, on its right.
    double offset = room;
    for (int n = 0; n < 2; ++n) {
        const double x = angle == 90 ? left + offset - inkTop[n] : right - offset - line + inkTop[n];
        band.Add(Label({x, top, line, high}, heading.Lines[n]).Size(face.Points).Bold().Turned(angle).Centre());
        offset += inkHeight[n] + room;
    }
}

/// The grid with its title; on a sheet that continues it, the title says so.
void ActivityGrid(Band& band, const std::shared_ptr<const BackRun>& run, bool continued)
{
    const QString title = continued ? "ผลการประเมินกิจกรรมพัฒนาผู้เรียน (ต่อ)" : "ผลการประเมินกิจกรรมพัฒนาผู้เรียน";
    band.Add(Label({8_px, -1_px, 695_px, 28_px}, title).Size(14).Bold().Centre());
    band.Add(Rectangle({0, 22_px, 718_px, 288_px}));
    band.Add(HLine(0, 57_px, 718_px));
    // The headings over the hours and results read upwards, or downwards on the arts colleges' form.
    const int angle = run->Form == BackForm::Arts ? 270 : 90;
    for (int c = 0; c < 3; ++c) {
        // The last column's results close on the grid's frame.
        const double hours = GridHours[c] - 2_px, results = GridResult[c] - 2_px;
        const double end = c < 2 ? GridResult[c] + 19_px : 718_px;
        for (double x : {hours, results, end})
            if (x < 718_px)
                band.Add(VLine(x, 22_px, 288_px));
        band.Add(Label({GridLeft[c], 27_px, 186_px, 28_px}, "กิจกรรม").Size(12).Bold().Centre());
        AddTurned(band, HoursHeading, hours, results, 22_px, 35_px, angle);
        AddTurned(band, ResultHeading, results, end, 22_px, 35_px, angle);
        for (int r = 1; r <= 16; ++r) {
            const double y = 60_px + 15_px * (r - 1);
            band.Add(
                Label({GridLeft[c], y, GridName().Width, 23_px}, {}).Named(CellName("A", c + 1, r)).Size(10).Wrapped());
            band.Add(Label({GridHours[c], y, 20_px, 23_px}, {}).Named(CellName("C", c + 1, r)).Size(10).Centre());
            band.Add(Label({GridResult[c], y, 20_px, 23_px}, {}).Named(CellName("G", c + 1, r)).Size(10).Centre());
        }
    }
}

/// Empties every cell, then writes the student's lines of that sheet: no line of the page before stays.
void FillGrid(Band& band, const BackStudent& student, int sheet)
{
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 16; ++r) {
            band[CellName("A", c, r)].Text.clear();
            band[CellName("A", c, r)].Size(10).Bold(false).Box.setHeight(23_px);
            band[CellName("C", c, r)].Text.clear();
            band[CellName("G", c, r)].Text.clear();
        }
    for (const GridLine& line : student.Grid) {
        if (line.Sheet != sheet)
            continue;
        Item& name = band[CellName("A", line.Column, line.Row)];
        name.Text = line.Name;
        name.Size(line.Heading ? 11 : 10).Bold(line.Heading);
        name.Box.setHeight(23_px + 15_px * (line.Rows - 1));
        band[CellName("C", line.Column, line.Row)].Text = line.Hours;
        band[CellName("G", line.Column, line.Row)].Text = line.Result;
    }
}

Band PageHeader(const BackRun& run)
{
    Band band{62_px};
    if (run.Params.Genuine)
        return band;
    // The form's code and numbers print on the copy only.
    QString form = run.Form == BackForm::Arts ? "ปพ.1 : ป" : "ปพ.1 : ป";
    if (run.Curriculum == 2)
        form = "ปพ.1 : บ";
    else if (run.Curriculum == 3)
        form = "ปพ.1 : พ";
    band.Add(Label({148_px, 8_px, 60_px, 28_px}, form).Size(14).Bold().Named("Form"));
    band.Add(Label({236_px, 8_px, 27_px, 28_px}, "ชุดที่").Size(14).Bold());
    band.Add(HLine(262_px, 30_px, 165_px).Dotted());
    band.Add(Field({274_px, -4_px, 150_px, 40_px}, "PP1SET").Size(24));
    band.Add(Label({428_px, 8_px, 31_px, 28_px}, "เลขที่").Size(14).Bold());
    band.Add(HLine(456_px, 30_px, 147_px).Dotted());
    band.Add(Field({466_px, -4_px, 140_px, 40_px}, "PP1NO").Size(24));
    return band;
}

/// A sheet a row: the form's heading and the activity grid, on the back or on a sheet that continues it.
Report GridSheet(const std::shared_ptr<const BackRun>& run, bool continued)
{
    Report report;
    report.Font = {"EucrosiaUPC", 14};
    report.PageHeader = PageHeader(*run);
    report.PageFooter.Height = 12_px;
    report.Detail.Height = 973_px;
    ActivityGrid(report.Detail, run, continued);
    return report;
}

Report BackReport(const std::shared_ptr<const BackRun>& run)
{
    Report report = GridSheet(run, false);
    Band& detail = report.Detail;
    BackSummary(detail, run);
    detail.BeforePrint = [run](Band& band, Printing& p) {
        const BackStudent& student = run->Of(p.Row());
        FillGrid(band, student, 0);
        FillSummary(band, *run, student, p.Row());
    };
    return report;
}

/// A sheet of each row of `sheets` (the index of the student's row, and the sheet from 1): the form's heading, the
/// grid that goes on from the back, and under it the student, whom the back itself does not name.
Report ContinuedReport(const std::shared_ptr<const BackRun>& run,
                       const std::shared_ptr<const std::vector<std::pair<int, int>>>& sheets)
{
    Report report = GridSheet(run, true);
    Band& detail = report.Detail;
    const Font caption{"EucrosiaUPC", 14, true};
    const QString name = "ชื่อ-ชื่อสกุล", code = "เลขประจำตัวนักเรียน";
    const double nameAt = 8_px + TextSize(name, caption).width() + 2, codeLeft = 718_px - 190_px;
    const double codeAt = codeLeft + TextSize(code, caption).width() + 2;
    detail.Add(Label({8_px, 318_px, nameAt - 8_px, 28_px}, name).Bold());
    detail.Add(Computed({nameAt, 318_px, codeLeft - 2_mm - nameAt, 28_px}, [run](const Printing& p) {
                   return run->Of(p.Row()).Name;
               }).Fitted(LegiblePoints(report.Font)));
    detail.Add(Label({codeLeft, 318_px, codeAt - codeLeft, 28_px}, code).Bold());
    detail.Add(Field({codeAt, 318_px, 718_px - codeAt, 28_px}, "PersonCode"));
    detail.BeforePrint = [run, sheets](Band& band, Printing& p) {
        FillGrid(band, run->Of(p.Row()), (*sheets)[p.RowNumber() - 1].second);
    };
    return report;
}

} // namespace

Pages RecordBack(const PP1Params& params, Connection& db, BackForm form)
{
    const auto run = std::make_shared<const BackRun>(ReadBack(params, db, form));
    Pages backs = Prepare(BackReport(run), run->Rows);
    auto sheets = std::make_shared<std::vector<std::pair<int, int>>>();
    for (int index = 0; index < int(run->Rows.size()); ++index)
        for (int sheet = 1; sheet < run->Of(run->Rows[index]).Sheets; ++sheet)
            sheets->push_back({index, sheet});
    if (sheets->empty())
        return backs;
    Pages continued =
        Prepare(ContinuedReport(run, sheets),
                Rows(int(sheets->size()), [run, sheets](int n) { return run->Rows[(*sheets)[n].first]; }));
    // A back is one page: the sheets that continue a student's grid follow that student's back.
    Pages pages;
    pages.reserve(backs.size() + continued.size());
    std::size_t next = 0;
    for (std::size_t index = 0; index < backs.size(); ++index) {
        pages.push_back(std::move(backs[index]));
        for (; next < sheets->size() && (*sheets)[next].first == int(index); ++next)
            pages.push_back(std::move(continued[next]));
    }
    return pages;
}

} // namespace pelorin
