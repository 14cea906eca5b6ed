#include "reports/pp1/RecordFront.h"

#include "platform/print/LayoutCheck.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FormerSchool.h"
#include "reports/framework/TranscriptSelection.h"
#include "reports/pp1/FrontHeader.h"

#include <cmath>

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
    /// The height of the footer at the last column's foot.
    double Footer = 0;
    /// For the rows of the student's last year, by their index: the height from the row's headings, or from the
    /// row itself, to the year's end. Measured as the year begins.
    std::map<int, std::pair<double, double>> Rest;
    int RestPerson = -1;
    /// The height of the headings already printed over the row of `HeadedIndex`: the first of them places them all.
    int HeadedIndex = -1;
    double Headed = 0;
};

/// Counts a heading of `height` that prints over the row about to be printed.
void CountHeading(Columns& state, const Printing& p, double height)
{
    if (state.HeadedIndex != p.RowNumber())
        state.HeadedIndex = p.RowNumber(), state.Headed = 0;
    state.Headed += height;
}

/// A row's height, and its name's: a long name is set smaller, and one that still wraps adds the height of its
/// further lines.
std::pair<double, double> RowHeightOf(Item name, Printing& p)
{
    name.Box.setHeight(RowHeight);
    const TextFit fit = p.FitOf(name);
    const double extra = fit.Wrap ? fit.Size.height() - TextSize(" ", fit.Font).height() : 0;
    return {RowHeight + std::max(0.0, extra), std::max(RowHeight, fit.Wrap ? fit.Size.height() : RowHeight)};
}

/// A heading's height: one that does not fit its cell at the least legible size goes on on a further line.
double HeadingHeightOf(Item heading, Printing& p)
{
    heading.Box.setHeight(RowHeight);
    const TextFit fit = p.FitOf(heading);
    return fit.Wrap ? std::max(RowHeight, fit.Size.height()) : RowHeight;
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

/// Whether "only at this school" hides the row's band: a year heading goes with the years before the start year,
/// a term's heading and rows also with the terms of the start year before the start term.
bool Hidden(const FrontRun& run, const Record& row, bool yearHeading = false)
{
    if (!run.Params.AtSchoolOnly)
        return false;
    const YearTermStart start = run.Of(row).Start;
    const int year = row["AcademicYear"].AsInt();
    return year < start.Year || (!yearHeading && year == start.Year && row["TermID"].AsInt() < start.Term);
}

/// The class after a year's name, when asked for: by its name, or by its short name.
QString ClassAfter(const FrontRun& run, const Record& row, bool shortName)
{
    if (!run.Params.ClassAfterYear)
        return {};
    const auto& classes = run.Of(row).ClassOfYear;
    const auto found = classes.find(row["AcademicYear"].AsInt());
    if (found == classes.end())
        return {};
    return " " + (shortName && !found->second.second.isEmpty() ? found->second.second : found->second.first);
}

Item HeadingItem(const Cells& cells, TextSource text = {})
{
    // A heading longer than the narrow columns' name cell is written smaller rather than over the credits, and
    // below the least legible size on a further line, the row growing with it as a subject's row does.
    return Computed({1.5_mm, 0, cells.Name - 2_mm, RowHeight}, std::move(text))
        .Named("Heading")
        .Family("AngsanaUPC")
        .Size(12)
        .Bold()
        .Fitted(LegiblePoints({"AngsanaUPC"}));
}

Item NameItem(const Cells& cells)
{
    return Field({16.5_mm, 0, cells.Name - 17_mm, RowHeight}, "SubjectName")
        .Named("Name")
        .Family("AngsanaUPC")
        .Size(11)
        .Fitted(LegiblePoints({"AngsanaUPC"}))
        .Wrapped();
}

/// The height a heading of `text` takes in the column.
double HeadingHeight(const Cells& cells, const Printing& p, const QString& text)
{
    const TextFit fit = p.FitOf(HeadingItem(cells), text);
    return fit.Wrap ? std::max(RowHeight, fit.Size.height()) : RowHeight;
}

/// `before`, the year's class and what the heading says of the year beyond them: a repeated class's earlier year,
/// or the former school's year of a transfer, which has no class here. The mark takes no line of its own: the
/// heading keeps to the lines that the student's years here take with their classes, so that the term headings
/// below stand level across the columns. Where the whole leaves the mark no room, the class goes by its short name,
/// then the mark by its short form; where none of them fits, the whole goes on on a further line.
QString WithClass(const FrontRun& run, const Cells& cells, const Record& row, const Printing& p, const QString& before)
{
    const FrontStudent& student = run.Of(row);
    const bool repeated = IsRepeated(run.Repeated, row);
    const bool former = !repeated && !student.ClassOfYear.contains(row["AcademicYear"].AsInt());
    const auto heading = [&](bool shortClass, bool briefMark) {
        return before + ClassAfter(run, row, shortClass) +
               (repeated ? RepeatedYearMark(true, false, briefMark) : FormerSchoolMark(former, briefMark));
    };
    const QString whole = heading(false, false);
    if (!repeated && !former)
        return whole;
    double room = HeadingHeight(cells, p, before);
    if (run.Params.ClassAfterYear)
        for (const auto& [year, names] : student.ClassOfYear)
            room = std::max(room, HeadingHeight(cells, p, before + " " + names.first));
    for (const auto& [shortClass, briefMark] :
         std::initializer_list<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}, {true, true}})
        if (const QString text = heading(shortClass, briefMark); HeadingHeight(cells, p, text) <= room + 1e-6)
            return text;
    return whole;
}

QString YearText(const FrontRun& run, const Cells& cells, const Record& row, const Printing& p)
{
    return WithClass(run, cells, row, p, row["YearName"].AsString());
}

QString TermText(const FrontRun& run, const Cells& cells, const Record& row, const Printing& p)
{
    if (run.Form != FrontForm::Arts)
        return row["TermName"].AsString();
    return WithClass(run, cells, row, p, row["TermName"].AsString() + " / " + row["AcademicYear"].AsString());
}

/// The heights from each row of the student's rows from `index` on to their end, as the bands will print them.
void MeasureRest(const FrontRun& run, const Cells& cells, Columns& state, int index, Printing& p)
{
    const Records& rows = run.Rows;
    const int person = rows[index]["PersonID"].AsInt();
    state.RestPerson = person;
    state.Rest.clear();
    const bool arts = run.Form == FrontForm::Arts;
    const auto heading = [&](const QString& text, const Record& row, bool year) {
        Item item = HeadingItem(cells);
        item.Text = text;
        return Hidden(run, row, year) ? 0.0 : HeadingHeightOf(item, p);
    };
    int end = index;
    while (end + 1 < int(rows.size()) && rows[end + 1]["PersonID"].AsInt() == person)
        ++end;
    double rest = 0;
    for (int i = end; i >= index; --i) {
        const Record& row = rows[i];
        Item name = NameItem(cells);
        name.Source = {};
        name.Text = row["SubjectName"].AsString();
        rest += Hidden(run, row) ? 0 : RowHeightOf(name, p).first;
        const double fromRow = rest;
        // The headings that the row opens: those of every group from the first whose key changes.
        const Record* before = i > 0 && rows[i - 1]["PersonID"].AsInt() == person ? &rows[i - 1] : nullptr;
        const auto changed = [&](const char* field) { return !before || !((*before)[field] == row[field]); };
        const bool year = changed("AcademicYear"), term = year || changed("TermID");
        if (year)
            rest += arts ? (Hidden(run, row, true) ? 0 : RowHeight) : heading(YearText(run, cells, row, p), row, true);
        if (term && (arts || run.Secondary()))
            rest += heading(TermText(run, cells, row, p), row, false);
        if ((term || changed("SubjectTypeID")) && (arts || !run.Secondary()))
            rest += heading(row["SubjectTypeName"].AsString(), row, false);
        state.Rest[i] = {rest, fromRow};
    }
}

/// The student's last year ends in the last column, at whose foot the summary stands, on whichever page it
/// stands: it opens a column of its own, the last one when it fits there with the summary, else the one from which
/// it fills the columns up to the last, and goes on into each next column at a heading from which what remains of it
/// fits those that follow, or where the column is full. Rows that go on to a further page go on in the column from
/// which they end in the last. A heading in the last column whose rows do not fit there with the summary, but would on
/// a further page, takes them there, so that the summary does not go on under rows of a heading left behind. A student
/// of one year has it start in the first column.
void PlaceLastYear(const FrontRun& run, const Cells& cells, Columns& state, Printing& p, bool detail)
{
    const Record& row = p.Row();
    const FrontStudent& student = run.Of(row);
    const int year = row["AcademicYear"].AsInt(), last = p.Layout().Columns;
    if (year < student.MaxYear || year <= student.FirstYear)
        return;
    const Report& layout = p.Layout();
    const double column = layout.PaperSize().height() - layout.Margins.top() - layout.Margins.bottom() -
                          layout.PageHeader.Height - layout.PageFooter.Height;
    // A heading prints before its row is counted, the row after.
    const int index = detail ? p.RowNumber() - 1 : p.RowNumber();
    const bool starting = state.RestPerson != row["PersonID"].AsInt();
    if (starting)
        MeasureRest(run, cells, state, index, p);
    // The headings over one row go together: those after the first follow it, which a sheet or column of its own
    // would leave alone.
    if (!detail && state.HeadedIndex == index && state.Headed > 0)
        return;
    const auto [fromHeadings, fromRow] = state.Rest[index];
    const double rest = (detail ? fromRow : fromHeadings) + state.Footer;
    const int columns = std::max(1, int(std::ceil(rest / column - 1e-6)));
    if (p.Column() >= last) {
        if (!detail && rest > p.SpaceLeft() + 1e-6 && rest <= column + 1e-6) {
            p.NewPage();
            p.ToColumn(last);
        }
        // A row that does not fit the last column goes on in the further page's column from which the rest ends
        // in the last, not in its first.
        const auto next = state.Rest.find(index + 1);
        const double own = fromRow - (next == state.Rest.end() ? 0 : next->second.first);
        if (detail && own > p.SpaceLeft() + 1e-6 && std::abs(p.SpaceLeft() - column) > 1e-6) {
            p.NewPage();
            p.ToColumn(last + 1 - std::min(columns, last));
        }
        return;
    }
    // The year opens a column, unless the one it stands in holds nothing yet.
    const bool fresh = std::abs(p.SpaceLeft() - column) < 1e-6;
    // Within a column the rows fill it: the year goes on into the next at a heading, or where the column is full.
    if (detail && !fresh)
        return;
    const int least = starting && !fresh ? p.Column() + 1 : p.Column();
    p.ToColumn(std::max(least, last + 1 - columns));
}

/// Before each year after the student's first: a new column by the year rule, and the last year to its column.
void YearColumns(const FrontRun& run, const Cells& cells, Columns& state, Printing& p)
{
    // A year opens its column on a further page as on the first.
    const Record& row = p.Row();
    const int person = row["PersonID"].AsInt(), year = row["AcademicYear"].AsInt();
    const bool first = person != state.LastPerson;
    state.LastPerson = person;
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
    PlaceLastYear(run, cells, state, p, false);
}

using State = std::shared_ptr<Columns>;

Band Heading(const std::shared_ptr<const FrontRun>& run, const Cells& cells, const State& state, TextSource text,
             bool year = false)
{
    Band band{RowHeight};
    Rules(band, cells, RowHeight);
    band.Add(HeadingItem(cells, std::move(text)));
    band.BeforePrint = [run, cells, state, year](Band& b, Printing& p) {
        PlaceLastYear(*run, cells, *state, p, false);
        Item& heading = b["Heading"];
        const double height = Hidden(*run, p.Row(), year) ? 0 : HeadingHeightOf(heading, p);
        b.Height = height;
        CountHeading(*state, p, height);
        heading.Box.setHeight(std::max(RowHeight, height));
        for (int i = 0; i < 4; ++i)
            b.Items[i].Box.setHeight(height);
        b.Items[0].Box.moveLeft(LeftRule(*run, p));
    };
    return band;
}

Band Detail(const std::shared_ptr<const FrontRun>& run, const Cells& cells, const State& state)
{
    Band band{RowHeight};
    Rules(band, cells, RowHeight);
    const bool arts = run->Form == FrontForm::Arts;
    const QString mask = arts ? "0.0" : run->Secondary() ? "0.0#" : "0";
    band.Add(Field({1_mm, 0, 14_mm, RowHeight}, "ReportSubjectCode").Family("AngsanaUPC").Size(11));
    if (arts)
        band.Add(Label({15_mm, 0, 2_mm, RowHeight}, ":").Family("AngsanaUPC").Size(11).Bold());
    band.Add(NameItem(cells));
    band.Add(
        Field({cells.Name, 0, cells.Credit, RowHeight}, "CreditsHours", mask).Family("AngsanaUPC").Size(11).Centre());
    band.Add(Field({cells.Grade(), 0, cells.Credit, RowHeight}, "GradeName").Family("AngsanaUPC").Size(11).Centre());
    band.BeforePrint = [run, cells, state](Band& b, Printing& p) {
        PlaceLastYear(*run, cells, *state, p, true);
        // Rows stand at the form's pitch, though a line of the face is taller; the rules follow a row that grows.
        Item& name = b["Name"];
        const auto [row, box] = RowHeightOf(name, p);
        const double height = Hidden(*run, p.Row()) ? 0 : row;
        b.Height = height;
        name.Box.setHeight(box);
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

/// The size at which a turned heading's lines keep a millimetre from the rules at both ends of its cell, `length`
/// along it, but never below the least size a heading of the form is printed at.
double TurnedPoints(const QString& text, double points, double length)
{
    const double least = LegiblePoints({"EucrosiaUPC"}, LayoutRules{}.LeastPoints);
    while (points - 0.5 >= least && TextSize(text, {"EucrosiaUPC", points, true}).width() > length)
        points -= 0.5;
    return points;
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
    for (const auto& [left, text] : {std::pair{cells.Name, QString(hours ? "ชั่วโมง\nรวม" : "หน่วยกิต\nรวม")},
                                     std::pair{cells.Grade(), QString("ผลการเรียน\nเฉลี่ย")}})
        band.Add(Label({left, 0.5, cells.Credit, top - 1}, text)
                     .Size(TurnedPoints(text, 10, top - 2))
                     .Bold()
                     .Turned(90)
                     .Centre());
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
    student.Footer.BeforePrint = [](Band&, Printing& p) { p.ToColumn(p.Layout().Columns); };
    columns->Footer = student.Footer.Height;

    Group year{ByField("AcademicYear")};
    if (arts) {
        year.Header.Height = RowHeight;
        Rules(year.Header, cells, RowHeight);
    } else {
        year.Header = Heading(
            run, cells, columns, [run, cells](const Printing& p) { return YearText(*run, cells, p.Row(), p); }, true);
    }
    auto hidden = year.Header.BeforePrint;
    year.Header.BeforePrint = [run, cells, columns, hidden](Band& band, Printing& p) {
        YearColumns(*run, cells, *columns, p);
        if (hidden) {
            hidden(band, p);
        } else {
            band.Height = Hidden(*run, p.Row(), true) ? 0 : RowHeight;
            CountHeading(*columns, p, band.Height);
        }
    };

    Group term{ByField("TermID")};
    if (arts || secondary)
        term.Header =
            Heading(run, cells, columns, [run, cells](const Printing& p) { return TermText(*run, cells, p.Row(), p); });
    Group type{ByField("SubjectTypeID")};
    if (arts || !secondary)
        type.Header =
            Heading(run, cells, columns, [](const Printing& p) { return p.Row()["SubjectTypeName"].AsString(); });

    report.Groups = {student, year, term, type};
    report.Detail = Detail(run, cells, columns);
    return report;
}

} // namespace

Pages RecordFront(const PP1Params& params, Connection& db, FrontForm form)
{
    const auto run = std::make_shared<const FrontRun>(ReadFront(params, db, form));
    return Prepare(FrontReport(run), run->Rows);
}

} // namespace pelorin
