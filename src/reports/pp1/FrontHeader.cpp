#include "reports/pp1/FrontHeader.h"

#include "platform/print/LayoutCheck.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"

#include <algorithm>
#include <array>

namespace pelorin {
namespace {

constexpr double Row = 21_px;
constexpr double Top = 58_px;
// A value too long for its field is written smaller, down to the least size still read easily on the printed form.
double MinPoints()
{
    return LegiblePoints({"AngsanaUPC"});
}

struct Level {
    int Curriculum;
    QString Name;
    QString Form;
};

// The level and the form's code by curriculum; any other curriculum prints neither.
const Level Levels[] = {
    {1, "ระดับประถมศึกษา", "ปพ.1 : ป"},
    {2, "ระดับมัธยมศึกษาตอนต้น", "ปพ.1 : บ"},
    {3, "ระดับมัธยมศึกษาตอนปลาย", "ปพ.1 : พ"},
};
const Level ArtLevels[] = {
    {2, "ระดับมัธยมศึกษาตอนต้น วิทยาลัยนาฏศิลป์", "ปพ.1 : บ"},
    {3, "ระดับมัธยมศึกษาตอนปลาย วิทยาลัยนาฏศิลป์", "ปพ.1 : พ"},
};

using Value_ = std::function<QString(const FrontRun&, const FrontStudent&)>;

/// A caption in bold and its value over a dotted line.
void Entry(Band& band, const std::shared_ptr<const FrontRun>& run, double x, double y, const QString& caption,
           double width, const Value_& value, bool dotted = true)
{
    Item label = Label({x, y, 10, 7}, caption).Size(12).Bold().AutoSized();
    band.Add(label);
    const double captionWidth = TextSize(caption, {"AngsanaUPC", 12, true}).width() + 1;
    if (dotted)
        band.Add(HLine(x + captionWidth, y + 5.6, width - captionWidth).Dotted());
    band.Add(Computed({x + captionWidth + 1, y - 0.2, width - captionWidth - 1, 7},
                      [run, value](const Printing& p) { return value(*run, run->Of(p.Row())); })
                 .Family("AngsanaUPC")
                 .Size(12)
                 .Fitted(MinPoints()));
}

/// Two captions and their values sharing one line of `width`, such as the first and the last name. The second
/// caption stands at `split` while both values fit their places at the form's size; otherwise it follows the
/// first value, and both values take the largest size, down to the floor, at which the line holds them. Only
/// what is still too long then is broken into lines (FitText): no value runs over a caption or past the line.
struct SharedLine {
    QString Key;
    double X, Y, Width, Split;
    QString First, Second;

    void Add(Band& band, const std::shared_ptr<const FrontRun>& run, const Value_& first, const Value_& second,
             bool dotted) const
    {
        Entry(band, run, X, Y, First, Split - 1_mm, first, dotted);
        Entry(band, run, X + Split, Y, Second, Width - Split, second, dotted);
        // Entry adds a caption, its dotted line when asked, and the value: name the last four or five.
        const int items = dotted ? 3 : 2;
        const QString names[] = {"Caption1", "Line1", "Value1", "Caption2", "Line2", "Value2"};
        for (int n = 0, at = int(band.Items.size()) - 2 * items; n < 6; ++n)
            if (dotted || (n != 1 && n != 4))
                band.Items[at++].Name = Key + names[n];
    }

    /// Places the second caption and sets both values for the row about to print.
    void Arrange(Band& band, const Printing& p, bool dotted) const
    {
        Item& first = band[Key + "Value1"];
        Item& caption = band[Key + "Caption2"];
        Item& second = band[Key + "Value2"];
        const Font captionFont{"AngsanaUPC", 12, true};
        const double firstStart = X + TextSize(First, captionFont).width() + 2;
        const double secondCaption = TextSize(Second, captionFont).width() + 1;
        // The second value's place, and between the two values two millimetres, the caption and its own.
        const double gap = 2_mm + secondCaption + 1;
        const SharedRoom room = ShareRoom(p.TextOf(first), p.TextOf(second), {"AngsanaUPC", 12}, MinPoints(),
                                          {firstStart, X + Split + secondCaption + 1, X + Width}, gap);
        const double points = room.Points;
        // Past the floor each is written smaller still, then on two lines within its row.
        first.MinPoints = second.MinPoints = room.Crowded ? 6.5 : MinPoints();
        const double height = room.Crowded ? Row + 0.4 : 7;
        const double split = room.Split - secondCaption - 1 - X;
        first.Box = {firstStart, first.Box.top(), X + split - 1_mm - firstStart, height};
        caption.Box.moveLeft(X + split);
        const double secondStart = room.Split;
        second.Box = {secondStart, second.Box.top(), X + Width - secondStart, height};
        first.Style.Points = second.Style.Points = points;
        if (dotted) {
            Item& line1 = band[Key + "Line1"];
            Item& line2 = band[Key + "Line2"];
            line1.Box.setWidth(X + split - 1_mm - line1.Box.left());
            line2.Box = {secondStart - 1, line2.Box.top(), X + Width - secondStart + 1, 0};
        }
    }
};

const SharedLine SchoolLine{"School", 0, Top, 95_mm, 46_mm, "โรงเรียน", "สังกัด"};

Value_ Field(const char* name)
{
    return [name](const FrontRun&, const FrontStudent& s) { return s.History[name].AsString(); };
}

QString BirthPart(const FrontStudent& s, int part)
{
    const QDate birth = s.History["BirthDate"].AsDate();
    if (!birth.isValid())
        return {};
    const QStringList parts = RecordDate(birth).split("  ");
    return parts.value(part);
}

struct PlaceEntry {
    QString Caption, Text;
    double X, Width, Points;
    /// 1 for an entry gone on onto the row below.
    int Line = 0;
};

/// Lays `entries` side by side from the row's left edge, by their lengths, at the largest size down to the legible
/// one at which the row holds them; past that each takes its part in proportion, and FitText breaks it into lines.
/// False when the row does not hold them at the legible size.
bool ShareByLength(std::span<PlaceEntry> entries, double row)
{
    // What an entry takes: its caption and the millimetre after it, the millimetre before its value, the value.
    const auto need = [](const PlaceEntry& entry, double points) {
        return TextSize(entry.Caption, {"AngsanaUPC", 12, true}).width() + 2 +
               TextSize(entry.Text, {"AngsanaUPC", points}).width();
    };
    constexpr double Between = 1_mm;
    const double width = row - Between * double(entries.size() - 1);
    const auto total = [&](double points) {
        double sum = 0;
        for (const PlaceEntry& entry : entries)
            sum += need(entry, points);
        return sum;
    };
    double points = 12;
    while (points > MinPoints() && total(points) > width)
        points = std::max(MinPoints(), points - 0.5);
    // The room left over goes to each in equal parts; a row too short is cut in proportion to what each takes.
    const double sum = total(points), spare = width - sum;
    double x = 0;
    for (PlaceEntry& entry : entries) {
        const double takes = need(entry, points);
        entry.X = x;
        entry.Width = spare >= 0 ? takes + spare / double(entries.size()) : takes * width / sum;
        entry.Points = points;
        x += entry.Width + Between;
    }
    return spare >= 0;
}

/// The school's tambon, district and province on their row, `width` across. Each keeps its place on the form while all
/// three fit there; otherwise they share the row by their lengths, and where even the legible size does not hold
/// them, the province goes on onto the row below, a row of its own.
std::array<PlaceEntry, 3> PlaceRow(const std::array<QString, 3>& texts, double width)
{
    std::array<PlaceEntry, 3> row{{{"ตำบล/แขวง", texts[0], 0, 32_mm, 12},
                                   {"อำเภอ/เขต", texts[1], 33_mm, 30_mm, 12},
                                   {"จังหวัด", texts[2], 64_mm, 31_mm, 12}}};
    // Each value fits the place that Entry gives it on the form, and ends within the row.
    const bool atPlaces = std::all_of(row.begin(), row.end(), [width](const PlaceEntry& e) {
        const double takes =
            TextSize(e.Caption, {"AngsanaUPC", 12, true}).width() + 2 + TextSize(e.Text, {"AngsanaUPC", 12}).width();
        return takes <= e.Width && e.X + takes <= width;
    });
    if (atPlaces || ShareByLength(row, width))
        return row;
    ShareByLength(std::span(row).first(2), width);
    ShareByLength(std::span(row).last(1), width);
    row[2].Line = 1;
    return row;
}

/// A turned heading of a cell `width` across and `length` along: its lines stacked across the cell, at the size at
/// which they fit its width; when that is below the least size set to be read, on one line along the cell.
std::pair<QString, double> Turned(const QString& text, double points, double width, double length)
{
    const auto size = [&](const QString& lines) { return TextSize(lines, {"EucrosiaUPC", points, true}); };
    const double start = points, least = LegiblePoints({"EucrosiaUPC"}, LayoutRules{}.LeastPoints);
    while (points > 7 && size(text).height() > width)
        points -= 0.5;
    if (points >= least || !text.contains('\n'))
        return {text, points};
    const QString line = QString(text).replace('\n', ' ');
    for (points = start; points > least && (size(line).height() > width || size(line).width() > length);)
        points -= 0.5;
    return {line, points};
}

void ColumnHeadings(Band& band, const FrontRun& run, double lower)
{
    const int columns = run.Form == FrontForm::FourColumns ? 4 : 3;
    const double width = 190_mm / columns;
    const double name = width * (columns == 4 ? 0.70 : 0.757);
    const double credit = (width - name) / 2;
    const double y = 258_px + lower, h = 81_px;
    const QString weight = run.Secondary() || run.Form == FrontForm::Arts ? "หน่วยกิต" : "เวลา\n(ชั่วโมง)";
    const QString result = run.Form == FrontForm::Arts ? "ผลการ\nประเมิน" : "ผลการ\nเรียน";
    band.Add(Label({0, y - 24_px, 190_mm, 7}, "ผลการเรียนรายวิชา").Size(14).Bold().Centre());
    for (int c = 0; c < columns; ++c) {
        const double x = c * width;
        band.Add(Rectangle({x, y, width, h}));
        band.Add(VLine(x + name, y, h));
        band.Add(VLine(x + name + credit, y, h));
        band.Add(Label({x, y + h / 2 - 3.5, name, 7}, "รหัส/รายวิชา").Size(12).Bold().Centre());
        for (const auto& [left, caption] : {std::pair{x + name, weight}, std::pair{x + name + credit, result}}) {
            const auto [text, points] = Turned(caption, 11, credit, h - 2);
            band.Add(Label({left, y + 1, credit, h - 2}, text).Size(points).Bold().Turned(90).Centre());
        }
        // The column's rules run down to the page's foot, as on the printed form, under rows or none.
        const double down = 277_mm - 339_px - 12_px - lower;
        for (double rule : {x, x + name, x + name + credit, x + width})
            band.Add(VLine(rule, y + h, down));
    }
}

/// The copy's titles: the emblem, the record and its level, the form's code, the set and the number.
void CopyTitles(Band& band, const std::shared_ptr<const FrontRun>& run)
{
    const bool arts = run->Form == FrontForm::Arts;
    const std::span<const Level> levels = arts ? std::span<const Level>(ArtLevels) : std::span<const Level>(Levels);
    QString level = arts ? ArtLevels[1].Name : QString(), form = arts ? QString() : Levels[0].Form;
    for (const Level& l : levels)
        if (l.Curriculum == run->Curriculum)
            level = l.Name, form = l.Form;
    // The state emblem is the school's to supply; without it its place stays empty.
    band.Add(Picture({0, 0, 15_mm, 16_mm}, StateEmblem()).Kept());
    const QString title = arts ? "ระเบียนแสดงผลการเรียนหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน พุทธศักราช 2551"
                               : "ระเบียนแสดงผลการเรียนหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน";
    band.Add(Label({20_mm, 0, 120_mm, 8}, title).Size(arts ? 13 : 16).Bold().Centre());
    band.Add(Label({20_mm, 7, 120_mm, 8}, level).Size(arts ? 13 : 16).Bold().Centre().Named("Level"));
    band.Add(Label({150_mm, 0, 40_mm, 7}, form).Size(14).Bold().Right().Named("Form"));
    Entry(band, run, 140_mm, 7, "ชุดที่", 22_mm, Field("PP1SET"));
    Entry(band, run, 163_mm, 7, "เลขที่", 27_mm, Field("PP1NO"));
}

/// What both columns of entries share as they are laid out: the band, the run, whether the form dots its values'
/// lines, and the faces a value is measured in.
struct Entries {
    Band& Out;
    const std::shared_ptr<const FrontRun>& Run;
    bool Dotted;
    Font Captions{"AngsanaUPC", 12, true};
    Font Least{"AngsanaUPC", LegiblePoints({"AngsanaUPC"})};

    /// The room a value has after its caption on a row `width` across.
    double Room(const QString& caption, double width) const { return width - TextSize(caption, Captions).width() - 2; }
};

/// Where a column's last row stands, and whether the two values that share a line at the form's place (the school and
/// its department, the first and last name) stand on a row each.
struct ColumnEnd {
    double Last;
    bool Apart;
};

/// The value just added to the left column, too long for its row at the least size, goes on onto the next row, over
/// its own dots: the rows below go down by one.
void Spill(Entries& e, double& y, const QString& text, const QString& caption, bool dots, double width = 95_mm)
{
    Band& band = e.Out;
    Item& value = band.Items.back();
    if (TextSize(text, e.Least).width() <= e.Room(caption, width))
        return;
    // Its first line a little lower than a single one, so that the marks over its letters clear the dots of the row
    // above.
    value.Fitted(e.Least.Points);
    value.Box = {value.Box.left(), value.Box.top() + 0.3, value.Box.width(), Row + 7};
    // The second line's dots under it as the first's are under the first.
    const Font set = FitText(text, {"AngsanaUPC", 12}, e.Least.Points, value.Box.size()).Font;
    const double line = TextSize(u"ก"_qs, set).height();
    if (dots)
        band.Add(HLine(0, y + 5.9 + line, 95_mm).Dotted());
    y += Row;
}

Value_ Fixed(QString text)
{
    return [text](const FrontRun&, const FrontStudent&) { return text; };
}

/// The values under another row's dots stand half a millimetre lower, on the line of the student's values beside
/// them, so that the marks over their letters clear those dots.
void Lowered(Band& band)
{
    band.Items.back().Box.translate(0, 0.5);
}

/// The school and its department from the heading's top: on one line, or on a row each (`apart`); on the arts
/// colleges' form the school alone.
void SchoolRows(Entries& e, double& y, bool apart)
{
    const std::shared_ptr<const FrontRun>& run = e.Run;
    const SchoolHeading& school = run->School;
    if (run->Form == FrontForm::Arts) {
        // The student's column starts nearer on this form: the school's name keeps left of it.
        Entry(e.Out, run, 0, y, "สถานศึกษา", 91_mm, Fixed(school.Prefix + school.Name), e.Dotted);
        Spill(e, y, school.Prefix + school.Name, "สถานศึกษา", e.Dotted, 91_mm);
    } else if (apart) {
        Entry(e.Out, run, 0, y, "โรงเรียน", 95_mm, Fixed(school.Name), e.Dotted);
        Spill(e, y, school.Name, "โรงเรียน", true);
        y += Row;
        Entry(e.Out, run, 0, y, "สังกัด", 95_mm, Fixed(school.Department), e.Dotted);
    } else {
        // The department is the longer text as a rule: "สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน".
        SchoolLine.Add(e.Out, run, Fixed(school.Name), Fixed(school.Department), true);
    }
}

/// The school's educational area on the row at `y`, and on the next when it needs one.
void AreaRow(Entries& e, double& y)
{
    Band& band = e.Out;
    const std::shared_ptr<const FrontRun>& run = e.Run;
    const bool four = run->Form == FrontForm::FourColumns;
    // A zone that ends in a blank is the whole caption of its row, written out by the school; one that begins with
    // the caption follows it without it.
    const QString area = AreaAfterCaption(run->School.AcademicArea);
    if (four)
        // The four-column form has no dotted line here and always names the zone after its caption.
        Entry(band, run, 0, y, "สำนักงานเขตพื้นที่การศึกษา", 95_mm, Fixed(area), false);
    else if (AreaWrittenOut(area))
        band.Add(Label({0, y, 95_mm, 7}, area).Size(12).Bold().Fitted(MinPoints()))
            .Add(HLine(0, y + 5.6, 95_mm).Dotted());
    else
        Entry(band, run, 0, y, "สำนักงานเขตพื้นที่การศึกษา", 95_mm, Fixed(area));
    // The row's caption and value stand a little lower than the others', so that the marks over their letters clear
    // the dots of the row above, which run over the long caption too.
    const bool captioned = four || !AreaWrittenOut(area);
    const std::size_t valueAt = band.Items.size() - (captioned ? 1 : 2);
    const double top = band.Items[valueAt].Box.top();
    if (!AreaWrittenOut(area))
        Spill(e, y, area, "สำนักงานเขตพื้นที่การศึกษา", !four);
    if (captioned)
        band.Items[valueAt - (four ? 1 : 2)].Box.translate(0, 0.3);
    // A value gone on onto the next row stands lower already.
    if (band.Items[valueAt].Box.top() == top)
        band.Items[valueAt].Box.translate(0, 0.3);
}

/// The left column, row by row from the heading's top: the school and its department, its place and area, the
/// student's entry, former school and last class.
ColumnEnd SchoolColumn(Entries& e)
{
    Band& band = e.Out;
    const std::shared_ptr<const FrontRun>& run = e.Run;
    const bool arts = run->Form == FrontForm::Arts, dotted = e.Dotted;
    const SchoolHeading& school = run->School;
    // The left column has a row or two to spare above the results: a school and department that cannot share
    // their line at the least size a shrunk text may take stand on a row each, and an area too long for its row
    // goes on onto the next.
    const bool apart = !arts && TextSize(school.Name, e.Least).width() + TextSize(school.Department, e.Least).width() >
                                    e.Room("โรงเรียน", 95_mm) - TextSize("สังกัด", e.Captions).width() - 4;
    double y = Top;
    SchoolRows(e, y, apart);
    y += Row;
    const std::array<PlaceEntry, 3> places =
        PlaceRow({school.Tambon, school.District, school.Province}, arts ? 91_mm : 95_mm);
    for (const PlaceEntry& entry : places) {
        Entry(band, run, entry.X, y + entry.Line * Row, entry.Caption, entry.Width, Fixed(entry.Text), dotted);
        Lowered(band);
        band.Items.back().Style.Points = entry.Points;
    }
    y += places.back().Line * Row;
    if (!arts) {
        y += Row;
        AreaRow(e, y);
    }
    y += Row;
    Entry(
        band, run, 0, y, arts ? "วันที่เข้าเรียน" : "วันเข้าเรียน", 95_mm,
        [](const FrontRun&, const FrontStudent& s) { return RecordDate(s.History["StartDate"].AsDate()); }, dotted);
    Lowered(band);
    y += Row;
    Entry(band, run, 0, y, "โรงเรียนเดิม", 60_mm, Field("OldSchoolName"), dotted);
    Lowered(band);
    Entry(band, run, 61_mm, y, "จังหวัด", 34_mm, Field("ProvinceName"), dotted);
    Lowered(band);
    y += Row;
    Entry(band, run, 0, y, "ชั้นเรียนสุดท้าย", 95_mm, Field("ClassName"), dotted);
    Lowered(band);
    return {y, apart};
}

/// The photo's place, under the line of the copy's number, which runs to the page's right edge.
QRectF PhotoBox(const FrontRun& run)
{
    return {160_mm, run.Form == FrontForm::Arts ? 70_px : 14_mm, 30_mm, 40_mm};
}

/// The right column's place: its left edge, its width beside the photo, and under the photo the page's right edge.
struct StudentPlace {
    double X, Width;
    QRectF Photo;

    double WidthAt(double top) const { return top + 1 >= Photo.bottom() ? 190_mm - X : Width; }
};

/// The widest value of a field among the run's students, at the least size.
QString Longest(const Entries& e, const char* field)
{
    QString out;
    for (const auto& [id, student] : e.Run->Students) {
        const QString text = student.History[field].AsString();
        if (TextSize(text, e.Least).width() > TextSize(out, e.Least).width())
            out = text;
    }
    return out;
}

/// A value of the right column with its caption on the row after `y`, over its dots, and on the next row too when
/// it needs one.
void StudentEntry(Entries& e, const StudentPlace& place, double& y, const QString& caption, const char* field)
{
    Band& band = e.Out;
    y += Row;
    const double width = place.WidthAt(y);
    Entry(band, e.Run, place.X, y, caption, width, Field(field), e.Dotted);
    // Half a millimetre lower than the left column's values, so that the marks over a name's letters clear the dots
    // of the row above.
    Item& value = band.Items.back();
    value.Box.translate(0, 0.5);
    const QString text = Longest(e, field);
    if (TextSize(text, e.Least).width() <= e.Room(caption, width))
        return;
    // Its lines close under each other, as a wrapped text is set, over one dotted line as far below the last as a
    // single value's is below its own.
    value.Fitted(e.Least.Points);
    value.Box.setHeight(Row + 7);
    // A text that takes three lines even so, such as a parent's rank before the names, has their height.
    value.Box.setHeight(std::max(value.Box.height(),
                                 FitText(text, {"AngsanaUPC", 12}, e.Least.Points, value.Box.size()).Size.height()));
    const TextFit fit = FitText(text, {"AngsanaUPC", 12}, e.Least.Points, value.Box.size());
    const double last = fit.Size.height() - TextSize(u"ก"_qs, fit.Font).height();
    const double dots = value.Box.top() + 6 + last;
    if (e.Dotted)
        band.Items[band.Items.size() - 2].Box = {place.X, dots, width, 0};
    // The next row's caption stands as far under these dots as a caption under the dots of a row of one line, clear
    // of the marks over its letters.
    y = std::max(y + Row, dots - 5.6);
}

/// The right column: the student beside the photo and below it. The first and last name share their line as the
/// page's student lets them: `Names` arranges them before each page.
struct StudentEnd : ColumnEnd {
    SharedLine Names;
};

StudentEnd StudentColumn(Entries& e)
{
    Band& band = e.Out;
    const std::shared_ptr<const FrontRun>& run = e.Run;
    const bool dotted = e.Dotted;
    const StudentPlace place{run->Form == FrontForm::Arts ? 92_mm : 98_mm, 60_mm, PhotoBox(*run)};
    const double x = place.X, w = place.Width;
    // A first and last name that cannot share their line at the least size stand on a row each, and a value too
    // long for its row goes on onto the next; under the photo a row runs on to the page's right edge.
    const bool apart =
        TextSize(Longest(e, "FirstName"), e.Least).width() + TextSize(Longest(e, "LastName"), e.Least).width() >
        e.Room("ชื่อ", w) - TextSize("ชื่อสกุล", e.Captions).width() - 4;
    double y = Top - Row;
    const SharedLine names{"Name", x, Top, w, 29_mm, "ชื่อ", "ชื่อสกุล"};
    if (apart) {
        StudentEntry(e, place, y, "ชื่อ", "FirstName");
        StudentEntry(e, place, y, "ชื่อสกุล", "LastName");
    } else {
        names.Add(band, run, Field("FirstName"), Field("LastName"), dotted);
        y += Row;
    }
    StudentEntry(e, place, y, "เลขประจำตัวนักเรียน", "PersonCode");
    StudentEntry(e, place, y, "เลขประจำตัวประชาชน", "PID");
    y += Row;
    Entry(
        band, run, x, y, "เกิดวันที่", 17_mm, [](const FrontRun&, const FrontStudent& s) { return BirthPart(s, 0); },
        dotted);
    Entry(
        band, run, x + 18_mm, y, "เดือน", 24_mm, [](const FrontRun&, const FrontStudent& s) { return BirthPart(s, 1); },
        dotted);
    Entry(
        band, run, x + 43_mm, y, "พ.ศ.", w - 43_mm,
        [](const FrontRun&, const FrontStudent& s) { return BirthPart(s, 2); }, dotted);
    y += Row;
    Entry(band, run, x, y, "เพศ", 15_mm, Field("GenderName"), dotted);
    Entry(band, run, x + 16_mm, y, "สัญชาติ", 20_mm, Field("NationName"), dotted);
    Entry(band, run, x + 37_mm, y, "ศาสนา", w - 37_mm, Field("ReligionName"), dotted);
    StudentEntry(e, place, y, "ชื่อ-ชื่อสกุลบิดา", "FatherName");
    StudentEntry(e, place, y, "ชื่อ-ชื่อสกุลมารดา", "MotherName");
    return {{y, apart}, names};
}

/// The photo's frame, and what each page sets before it prints: the student's photo or its empty place, and the
/// values that share a line.
void Photo(Band& band, const std::shared_ptr<const FrontRun>& run, bool schoolRows, const StudentEnd& student)
{
    const QRectF photo = PhotoBox(*run);
    band.Add(Rectangle(photo));
    band.Add(Label(photo, "3 x 4 ซม.").Size(12).Aligned(Qt::AlignCenter).Named("PhotoPlace"));
    band.Add(Picture(photo.adjusted(0.3, 0.3, -0.3, -0.3)).Kept().Named("Photo"));
    const bool dotted = run->Form != FrontForm::Arts, nameRows = student.Apart;
    band.BeforePrint = [run, names = student.Names, nameRows, dotted, schoolRows](Band& b, Printing& p) {
        if (!nameRows)
            names.Arrange(b, p, dotted);
        if (run->Form != FrontForm::Arts && !schoolRows)
            SchoolLine.Arrange(b, p, true);
        // Each page shows its own student's photo or the empty place, never the photo of the page before.
        const QImage& photo = run->Of(p.Row()).Photo;
        b["Photo"].Picture = photo;
        b["PhotoPlace"].Visible = photo.isNull();
    };
}

} // namespace

Band FrontHeader(const std::shared_ptr<const FrontRun>& run)
{
    Band band{339_px};
    if (!run->Params.Genuine)
        CopyTitles(band, run);
    Entries entries{band, run, run->Form != FrontForm::Arts};
    const ColumnEnd school = SchoolColumn(entries);
    const StudentEnd student = StudentColumn(entries);
    // The results' headings keep below both columns' last rows, lower than drawn when their values took more rows.
    const double lower = std::max(0.0, std::max(school.Last, student.Last) + Row + 1 - (258_px - 24_px));
    band.Height += lower;
    Photo(band, run, school.Apart, student);
    ColumnHeadings(band, *run, lower);
    return band;
}

} // namespace pelorin
