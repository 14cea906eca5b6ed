#include "reports/pp1/RecordFront.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/pp1/FrontHeader.h"

namespace pelorin {
namespace {

constexpr double RowHeight = 15_px;

// The learning areas of the summary box, in the order of the form.
const QString AreaCaptions[] = {"ภาษาไทย",
                                "คณิตศาสตร์",
                                "วิทยาศาสตร์",
                                "สังคมศึกษา ศาสนา และวัฒนธรรม",
                                "สุขศึกษาและพลศึกษา",
                                "ศิลปะ",
                                "การงานอาชีพและเทคโนโลยี",
                                "ภาษาต่างประเทศ"};

/// The cells of a column: name, credit and grade, in millimetres from the column's left.
struct Cells {
    double Width, Name, Credit;
    double Grade() const { return Name + Credit; }
};

Cells CellsOf(FrontForm form)
{
    const int columns = form == FrontForm::FourColumns ? 4 : 3;
    const double width = 190_mm / columns;
    const double name = width * (columns == 4 ? 0.70 : 0.757);
    return {width, name, (width - name) / 2};
}

void Rules(Band& band, const Cells& cells, double height)
{
    for (double x : {0.0, cells.Name, cells.Grade(), cells.Width})
        band.Add(VLine(x, 0, height));
}

/// The run's own counts of the columns rule: none is kept from one run to the next.
struct Columns {
    int Year = 0;
    int YearCount = 0;
    int LastPerson = -1;
    int LastPage = 0;
};

void MoveToLast(Printing& p)
{
    const int last = p.Layout().Columns;
    while (p.Column() < last) {
        const int column = p.Column();
        p.NewColumn();
        // The top of an unused column is where the rows go on; moving from there would lose a column.
        if (p.Column() == column)
            break;
    }
}

/// Where a row's left rule stands. The four-column form draws it a pixel further left in the third column, and in
/// the foot of the second when the years run on, so that it meets the heading's rule above it.
double LeftRule(const FrontRun& run, Printing& p)
{
    if (run.Form != FrontForm::FourColumns)
        return 0;
    const Report& layout = p.Layout();
    const double foot = layout.PaperSize().height() - layout.Margins.bottom() - layout.PageFooter.Height;
    const double y = foot - p.SpaceLeft();
    const bool shifted = p.Column() == 3 || (p.Column() == 2 && !run.Params.NewColumnPerYear && y > 279);
    return shifted ? -1_px : 0;
}

bool Hidden(const FrontRun& run, const Record& row)
{
    if (!run.Params.AtSchoolOnly)
        return false;
    const YearTermStart start = run.Of(row).Start;
    const int year = row["AcademicYear"].AsInt();
    return year < start.Year || (year == start.Year && row["TermID"].AsInt() < start.Term);
}

QString ClassAfter(const FrontRun& run, const Record& row)
{
    if (!run.Params.ClassAfterYear)
        return {};
    const auto& classes = run.Of(row).ClassOfYear;
    const auto found = classes.find(row["AcademicYear"].AsInt());
    return found == classes.end() ? QString() : " " + found->second;
}

/// Before each year after the first on a page: a new column by the year rule, and the last year to the last column.
void YearColumns(const FrontRun& run, Columns& state, const Record& row, Printing& p)
{
    const int person = row["PersonID"].AsInt(), year = row["AcademicYear"].AsInt();
    const bool first = person != state.LastPerson || p.PageNumber() != state.LastPage;
    state.LastPerson = person;
    state.LastPage = p.PageNumber();
    if (first)
        return;
    const FrontStudent& student = run.Of(row);
    const int last = p.Layout().Columns;
    if (run.Params.NewColumnPerYear && p.Column() < last && (!run.Params.AtSchoolOnly || year >= student.Start.Year)) {
        const bool oneYearEach = run.Form == FrontForm::Arts
                                     ? run.Curriculum >= 2
                                     : run.Curriculum > 1 || run.Params.Primary46 || student.EarlyPrimary;
        if (oneYearEach) {
            p.NewColumn();
        } else if (state.Year != year) {
            // Primary years share a column two by two.
            if (state.YearCount % 2 == 1) {
                p.NewColumn();
                state.YearCount = 0;
            } else {
                ++state.YearCount;
            }
        }
        state.Year = year;
    }
    if (year >= student.MaxYear)
        MoveToLast(p);
}

Band Heading(const std::shared_ptr<const FrontRun>& run, const Cells& cells, TextSource text)
{
    Band band{RowHeight};
    Rules(band, cells, RowHeight);
    // A heading longer than the narrow columns' name cell is written smaller rather than over the credits, and
    // below the least legible size on a further line, the row growing with it as a subject's row does.
    band.Add(Computed({1.5_mm, 0, cells.Name - 2_mm, RowHeight}, std::move(text))
                 .Named("Heading")
                 .Family("AngsanaUPC")
                 .Size(12)
                 .Bold()
                 .Fitted(LegiblePoints({"AngsanaUPC"})));
    band.BeforePrint = [run](Band& b, Printing& p) {
        Item& heading = b["Heading"];
        heading.Box.setHeight(RowHeight);
        const TextFit fit = p.FitOf(heading);
        const double height = Hidden(*run, p.Row()) ? 0 : fit.Wrap ? std::max(RowHeight, fit.Size.height()) : RowHeight;
        b.Height = height;
        heading.Box.setHeight(std::max(RowHeight, height));
        for (int i = 0; i < 4; ++i)
            b.Items[i].Box.setHeight(height);
        b.Items[0].Box.moveLeft(LeftRule(*run, p));
    };
    return band;
}

Band Detail(const std::shared_ptr<const FrontRun>& run, const Cells& cells)
{
    Band band{RowHeight};
    Rules(band, cells, RowHeight);
    const bool arts = run->Form == FrontForm::Arts;
    const QString mask = arts ? "0.0" : run->Secondary() ? "0.0#" : "0";
    band.Add(Field({1_mm, 0, 14_mm, RowHeight}, "ReportSubjectCode").Family("AngsanaUPC").Size(11));
    if (arts)
        band.Add(Label({15_mm, 0, 2_mm, RowHeight}, ":").Family("AngsanaUPC").Size(11).Bold());
    band.Add(Field({16.5_mm, 0, cells.Name - 17_mm, RowHeight}, "SubjectName")
                 .Named("Name")
                 .Family("AngsanaUPC")
                 .Size(11)
                 .Fitted(LegiblePoints({"AngsanaUPC"}))
                 .Wrapped());
    band.Add(
        Field({cells.Name, 0, cells.Credit, RowHeight}, "CreditsHours", mask).Family("AngsanaUPC").Size(11).Centre());
    band.Add(Field({cells.Grade(), 0, cells.Credit, RowHeight}, "GradeName").Family("AngsanaUPC").Size(11).Centre());
    band.BeforePrint = [run, cells](Band& b, Printing& p) {
        const bool hidden = Hidden(*run, p.Row());
        // Rows stand at the form's pitch, though a line of the face is taller; a long name is set smaller, and one
        // that still wraps adds the height of its further lines, the rules following it.
        Item& name = b["Name"];
        name.Box.setHeight(RowHeight);
        const TextFit fit = p.FitOf(name);
        const double extra = fit.Wrap ? fit.Size.height() - TextSize(" ", fit.Font).height() : 0;
        const double height = hidden ? 0 : RowHeight + std::max(0.0, extra);
        b.Height = height;
        name.Box.setHeight(std::max(RowHeight, fit.Wrap ? fit.Size.height() : RowHeight));
        for (int i = 0; i < 4; ++i)
            b.Items[i].Box.setHeight(height);
        b.Items[0].Box.moveLeft(LeftRule(*run, p));
    };
    return band;
}

Band Signature(const std::shared_ptr<const FrontRun>& run, const Cells& cells, double top)
{
    Band band{top + 70_px};
    const bool names = !run->Params.Genuine || run->Params.DirectorNames;
    band.Add(HLine(cells.Width * 0.15, top + 20_px, cells.Width * 0.7).Dotted());
    // The registrar's name stands between its brackets, which close in on the dotted line's ends, inside the
    // column's rules; a long name is written smaller, down to the least legible size, and then on two lines.
    const double inner = cells.Width * 0.15, room = cells.Width - 2 * inner;
    band.Add(Label({1_mm, top + 22_px, inner - 1_mm, 7}, "(").Size(12).Right());
    band.Add(Label({inner + room, top + 22_px, inner - 1_mm, 7}, ")").Size(12));
    band.Add(Label({inner + 0.5_mm, top + 22_px, room - 1_mm, 7}, names ? run->School.Registrar : QString())
                 .Size(12)
                 .Centre()
                 .Fitted(LegiblePoints({"AngsanaUPC"})));
    band.Add(Label({0, top + 42_px, cells.Width, 7}, "นายทะเบียน").Size(12).Centre());
    // The band covers the cells' rules that the page header draws down the column, keeping the column's sides.
    band.Background = Qt::white;
    band.Add(VLine(0, 0, top + 70_px)).Add(VLine(cells.Width, 0, top + 70_px));
    band.AnchorBottom = true;
    return band;
}

Band Summary(const std::shared_ptr<const FrontRun>& run, const Cells& cells)
{
    const bool arts = run->Form == FrontForm::Arts;
    const bool named = run->Form != FrontForm::ThreeColumns;
    const bool hours = !run->Secondary() && !arts;
    const double line = 16_px, top = 46_px;
    Band band = Signature(run, cells, top + 9 * line + 8_px);
    const bool four = run->Form == FrontForm::FourColumns;
    const double size = four ? 10 : 11;
    // The four-column box writes its totals a point smaller still, to fit their narrower cells.
    const double totalSize = four ? 9 : 11;
    band.Add(Rectangle({0, 0, cells.Width, top + 9 * line}));
    band.Add(VLine(cells.Name, 0, top + 9 * line)).Add(VLine(cells.Grade(), 0, top + 9 * line));
    band.Add(HLine(0, top, cells.Width)).Add(HLine(0, top + 8 * line, cells.Width));
    band.Add(Label({0, 8_px, cells.Name, 7}, "ผลการเรียนเฉลี่ย").Size(12).Bold().Centre());
    band.Add(Label({0, 24_px, cells.Name, 7}, "รายกลุ่มสาระการเรียนรู้").Size(12).Bold().Centre());
    band.Add(Label({cells.Name, 0.5, cells.Credit, top - 1}, hours ? "ชั่วโมง\nรวม" : "หน่วยกิต\nรวม")
                 .Size(10)
                 .Bold()
                 .Turned(90)
                 .Centre());
    band.Add(Label({cells.Grade(), 0.5, cells.Credit, top - 1}, "ผลการเรียน\nเฉลี่ย").Size(10).Bold().Turned(90).Centre());
    const QString areaMask = hours ? "0" : "0.0";
    const QString totalMask = hours ? "0" : arts ? "0.0" : "0.0#";
    for (int area = 1; area <= 9; ++area) {
        const double y = top + (area - 1) * line;
        const bool total = area == 9;
        QString caption = total ? "ผลการเรียนเฉลี่ยตลอดหลักสูตร" : AreaCaptions[area - 1];
        if (named && !total)
            caption = run->Areas.contains(area) ? run->Areas.at(area) : QString();
        const int key = total ? 0 : area;
        band.Add(Label({1_mm, y, cells.Name - 1_mm, line}, caption).Size(size).Bold(!named || total));
        band.Add(Computed({cells.Name, y, cells.Credit, line},
                          [run, key, total, areaMask, totalMask](const Printing& p) {
                              return FormatNumber(run->Of(p.Row()).Sums.Studied(key), total ? totalMask : areaMask);
                          })
                     .Size(total ? totalSize : size)
                     .Centre());
        band.Add(Computed({cells.Grade(), y, cells.Credit, line},
                          [run, key](const Printing& p) { return run->Of(p.Row()).Sums.Gpa(key); })
                     .Size(total ? totalSize : size)
                     .Centre());
    }
    return band;
}

Report FrontReport(const std::shared_ptr<const FrontRun>& run)
{
    const Cells cells = CellsOf(run->Form);
    Report report;
    report.Columns = run->Form == FrontForm::FourColumns ? 4 : 3;
    report.Font = {"EucrosiaUPC", 12};
    report.PageHeader = FrontHeader(run);
    report.PageFooter.Height = 12_px;
    report.PageFooter.Add(HLine(0, 0, 190_mm));
    auto columns = std::make_shared<Columns>();
    report.StartPage = [columns](Printing&) { columns->Year = columns->YearCount = 0; };

    const bool arts = run->Form == FrontForm::Arts;
    const bool secondary = run->Secondary();
    // The summary box prints for secondary records and, on request, for primary ones, but not on the record
    // that goes with the national tests' back; the arts colleges always print it.
    const bool summary = arts || (!run->Params.ONetForm && (secondary || run->Params.PrimaryGpa));

    Group student{ByField("PersonID")};
    student.NewPage = true;
    student.Footer = summary ? Summary(run, cells) : Signature(run, cells, 0);
    student.Footer.BeforePrint = [](Band&, Printing& p) { MoveToLast(p); };

    Group year{ByField("AcademicYear")};
    if (arts) {
        year.Header.Height = RowHeight;
        Rules(year.Header, cells, RowHeight);
    } else {
        year.Header = Heading(run, cells, [run](const Printing& p) {
            return p.Row()["YearName"].AsString() + ClassAfter(*run, p.Row());
        });
    }
    auto hidden = year.Header.BeforePrint;
    year.Header.BeforePrint = [run, columns, hidden](Band& band, Printing& p) {
        YearColumns(*run, *columns, p.Row(), p);
        if (hidden)
            hidden(band, p);
        else
            band.Height = Hidden(*run, p.Row()) && run->Params.AtSchoolOnly ? 0 : RowHeight;
    };

    Group term{ByField("TermID")};
    if (arts)
        term.Header = Heading(run, cells, [run](const Printing& p) {
            return p.Row()["TermName"].AsString() + " / " + p.Row()["AcademicYear"].AsString() +
                   ClassAfter(*run, p.Row());
        });
    else if (secondary)
        term.Header = Heading(run, cells, [](const Printing& p) { return p.Row()["TermName"].AsString(); });
    Group type{ByField("SubjectTypeID")};
    if (arts || !secondary)
        type.Header = Heading(run, cells, [](const Printing& p) { return p.Row()["SubjectTypeName"].AsString(); });

    report.Groups = {student, year, term, type};
    report.Detail = Detail(run, cells);
    return report;
}

} // namespace

Pages RecordFront(const PP1Params& params, Connection& db, FrontForm form)
{
    const auto run = std::make_shared<const FrontRun>(ReadFront(params, db, form));
    return Prepare(FrontReport(run), run->Rows);
}

} // namespace pelorin
