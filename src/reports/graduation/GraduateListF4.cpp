#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/graduation/GraduateList.h"
#include "rules/Calendar.h"

namespace pelorin {
namespace {

// The form drawn whole on Legal paper, landscape. Places are millimetres from the top left corner of their band.
// An item whose name begins "f." prints on fronts only (odd pages), "b." on backs only; any other on both.

/// The rows of 9.5 mm that a back holds: an empty back asked for after the list has that many empty rows.
constexpr int BackRows = 14;
constexpr double FrontHeading = 52.9, BackHeading = 44.2, FrontFoot = 44.2, BackFoot = 15.0, RowHeight = 9.5;
/// The column rules of heading and rows; the one at 83.6 is the secondary levels' only.
constexpr double ColumnRules[] = {0.0, 11.1, 42.6, 66.4, 83.6, 124.1, 156.4, 214.6, 240.5, 261.7, 282.6, 303.2, 323.9};
/// How much higher a back's column captions stand than a front's.
constexpr double BackRaise = 8.7;

/// Where a value of a row stands: on its upper line, its lower one, or across the two.
enum class RowLine { Upper, Lower, Across };
/// The levels a value serves.
enum class Serves { Every, Primary, Secondary };

/// A value of a row, centred between `From` and `To` or written from `From` on, on the levels it serves. The row
/// prints its upper line at -0.3, its lower one at 4.0 and the values across both at 1.9.
struct RowValue {
    const char* Name;
    double From, To;
    RowLine Line;
    bool Centred;
    Serves Levels = Serves::Every;
};
constexpr RowValue RowValues[] = {
    {"LD1", 0.8, 9.8, RowLine::Across, true},
    {"PersonCode", 12.4, 42.6, RowLine::Upper, true},
    {"PIDF", 12.4, 42.6, RowLine::Lower, true},
    {"PP1SET", 43.7, 66.2, RowLine::Upper, true},
    {"PP1NO", 43.7, 66.2, RowLine::Lower, true},
    {"LD4", 67.2, 83.3, RowLine::Across, true, Serves::Secondary},
    {"FirstName", 68.0, 123.8, RowLine::Upper, false, Serves::Primary},
    {"LastName", 68.0, 123.8, RowLine::Lower, false, Serves::Primary},
    {"FirstName", 85.7, 123.8, RowLine::Upper, false, Serves::Secondary},
    {"LastName", 85.7, 123.8, RowLine::Lower, false, Serves::Secondary},
    {"BirthDay", 125.4, 156.1, RowLine::Upper, true},
    {"BirthYear", 125.4, 156.1, RowLine::Lower, true},
    {"FatherName", 157.7, 214.3, RowLine::Upper, false},
    {"MotherName", 157.7, 214.3, RowLine::Lower, false},
    {"LD8C", 215.4, 239.7, RowLine::Across, true, Serves::Primary},
    {"Credits", 215.9, 240.5, RowLine::Upper, true, Serves::Secondary},
    {"GPA", 215.4, 240.0, RowLine::Lower, true, Serves::Secondary},
    {"LAssessName", 241.6, 260.1, RowLine::Across, true},
    {"QAssessName", 263.0, 282.6, RowLine::Across, true},
    {"AAssessName", 284.2, 303.5, RowLine::Across, true},
};

/// The three levels print their own captions; the primary has no certificate number and no credits.
struct Level {
    const char16_t* Name;
    const char16_t* Letter;
    const char16_t* Approval;
};
constexpr Level Primary{u"ระดับประถมศึกษา", u"ป", u"อนุมัติการจบการศึกษา"};
constexpr Level Lower{u"ระดับมัธยมศึกษาตอนต้น", u"บ", u"อนุมัติการจบการศึกษา"};
constexpr Level Upper{u"ระดับมัธยมศึกษาตอนปลาย", u"พ", u"อนุมัติการจบหลักสูตร"};

/// A caption followed by dots up to `width` millimetres from its left, the writing line of a value; right-aligned
/// ones end at their box's right edge.
QString WithDots(const QString& caption, double width, const Font& font)
{
    const double dot = TextSize(QString(20, '.'), font).width() / 20;
    const double room = width - TextSize(caption, font).width();
    return dot > 0 && room > 0 ? caption + QString(int(room / dot), '.') : caption;
}

/// The remark of a row on at most three lines, as its line feeds break it; what a third line feed leaves joins the
/// last line.
QString RemarkText(const QString& remark)
{
    QStringList parts = remark.split('\n');
    for (QString& part : parts)
        part = part.trimmed();
    if (parts.size() > 3)
        parts = QStringList{parts[0], parts[1], parts.mid(2).join(' ')};
    return parts.join('\n');
}

/// The director's position on two lines: the words up to the first space on the first, the rest on the second.
std::pair<QString, QString> PositionLines(const QString& position)
{
    const qsizetype space = position.indexOf(' ');
    if (space < 0)
        return {position, QString()};
    return {position.left(space + 1), position.mid(space + 1)};
}

Item Text(const QString& name, double left, double top, double width, double points, const QString& text = {})
{
    const double height = points >= 14 ? 7.4 : points >= 12 ? 7.1 : points >= 11 ? 6.4 : 5.3;
    Item item = Label({left, top, width, height}, text).Named(name);
    if (points != 14)
        item.Size(points);
    return item;
}

Item Centred(const QString& name, double from, double to, double top, double points, const QString& text = {})
{
    return Text(name, from, top, to - from, points, text).Centre();
}

/// A caption and the dots of its writing line after it, up to `dotsRight`. The caption keeps to its room, from
/// `left` to `captionRight`, set smaller if it must; a right-aligned one ends where the dots begin.
void AddDotted(Band& band, const QString& name, double left, double top, double captionRight, double dotsRight,
               const QString& caption, const Font& font, bool rightAligned = false)
{
    Item text = Text(name, left, top, captionRight - left, 14, caption).Fitted(10);
    band.Add(rightAligned ? text.Right() : text);
    const double end =
        rightAligned ? captionRight : left + std::min(TextSize(caption, font).width(), captionRight - left);
    band.Add(Text(name + "Dots", end, top, dotsRight - end, 14, WithDots({}, dotsRight - end, font)));
}

/// The column block of the heading: rules and captions, `dy` lower than a front's (a back's is raised).
void AddColumns(Band& head, const char* face, double dy, bool primary, const Level& level, double bottom)
{
    const auto name = [face](const char* item) { return QString(face) + item; };
    const double top = 37.6 + dy;
    head.Add(HLine(0, top, 323.9).Named(name("RuleTop")));
    head.Add(HLine(0, 52.4 + dy, 323.9).Named(name("RuleBottom")));
    head.Add(HLine(11.1, 45.2 + dy, (primary ? 83.9 : 66.4) - 11.1).Named(name("RuleCodes")));
    head.Add(HLine(83.6, 45.2 + dy, 214.6 - 83.6).Named(name("RuleNames")));
    if (!primary)
        head.Add(HLine(214.6, 45.2 + dy, 240.5 - 214.6).Named(name("RuleResult")));
    for (const double x : ColumnRules)
        if (!primary || x != 83.6)
            head.Add(VLine(x, top, bottom - top).Named(name("Rule")));

    const QString letter = QString::fromUtf16(level.Letter);
    struct Caption {
        double From, To, Top, Points;
        QString Text;
    };
    std::vector<Caption> captions = {
        {0.0, 11.1, 42.6, 14, u"ลำดับที่"_qs},
        {11.1, 42.6, 38.1, 14, u"เลขประจำตัวนักเรียน"_qs},
        {11.1, 42.6, 45.8, 14, u"เลขประจำตัวประชาชน"_qs},
        {42.6, 66.4, 38.1, 14, u"ชุดที่ ปพ.1 : "_qs + letter},
        {42.6, 66.4, 45.8, 14, u"เลขที่ ปพ.1 : "_qs + letter},
        {primary ? 68.0 : 84.7, 123.3, 38.1, 14, u"ชื่อนักเรียน"_qs},
        {primary ? 68.0 : 84.7, 123.3, 45.8, 14, u"ชื่อสกุลนักเรียน"_qs},
        {124.1, 156.4, 38.1, 14, u"วันที่ เดือน"_qs},
        {124.1, 156.4, 45.8, 14, u"ปีเกิด"_qs},
        {156.4, 214.6, 38.4, 14, u"ชื่อ-ชื่อสกุลบิดา"_qs},
        {156.4, 214.6, 45.8, 14, u"ชื่อ-ชื่อสกุลมารดา"_qs},
        {240.5, 261.7, 36.8, 13, u"ผลการประเมิน"_qs},
        {240.5, 261.7, 40.2, 13, u"การอ่าน"_qs},
        {240.5, 261.7, 43.9, 13, u"คิดวิเคราะห์"_qs},
        {240.5, 261.7, 47.6, 13, u"และเขียน"_qs},
        {261.7, 282.6, 37.6, 13, u"ผลการประเมิน"_qs},
        {261.7, 282.6, 42.1, 13, u"คุณลักษณะ"_qs},
        {261.7, 282.6, 46.8, 13, u"อันพึงประสงค์"_qs},
        {282.6, 303.2, 37.6, 13, u"ผลการประเมิน"_qs},
        {282.6, 303.2, 42.1, 13, u"กิจกรรมพัฒนา"_qs},
        {282.6, 303.2, 46.8, 13, u"ผู้เรียน"_qs},
        {303.2, 323.9, 42.6, 14, u"หมายเหตุ"_qs},
    };
    if (primary) {
        captions.push_back({214.6, 240.5, 39.4, 13, u"ผลการประเมิน"_qs});
        captions.push_back({214.6, 240.5, 44.2, 13, u"รายวิชาพื้นฐาน"_qs});
    } else {
        captions.push_back({66.4, 83.6, 38.1, 14, u"เลขที่"_qs});
        captions.push_back({66.4, 83.6, 45.2, 14, u"ปพ.2 : "_qs + letter});
        captions.push_back({214.6, 240.5, 37.3, 10, u"จำนวนหน่วยกิต"_qs});
        captions.push_back({214.6, 240.5, 41.0, 10, u"รายวิชาที่เรียน/ที่ได้"_qs});
        captions.push_back({214.6, 240.5, 45.2, 10, u"ผลการเรียนเฉลี่ย"_qs});
        captions.push_back({214.6, 240.5, 48.2, 10, u"ตลอดหลักสูตร"_qs});
    }
    for (const Caption& c : captions)
        head.Add(Centred(name("Caption"), c.From + 0.3, c.To - 0.3, c.Top + dy, c.Points, c.Text).Fitted(8));
}

/// The copy's titles: the emblem, the ministry, the form and its level, the form's code.
void CopyTitles(Band& head, const Level& level)
{
    head.Add(Picture({2.9, 9.0, 13.0, 15.3}, StateEmblem()).Named("f.Emblem"));
    head.Add(Text("f.Ministry", 18.5, 9.0, 34, 14, u"กระทรวงศึกษาธิการ"_qs).Bold());
    head.Add(Text("f.Title", 52.7, 9.0, 99, 14, u"แบบรายงานผู้สำเร็จการศึกษาตามหลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน"_qs).Bold());
    head.Add(Text("f.Level", 152.4, 9.0, 60, 14, QString::fromUtf16(level.Name)).Bold());
    head.Add(Text("FormCode", 304.8, 9.0, 19, 14, u"ปพ.3 : "_qs + QString::fromUtf16(level.Letter)).Bold());
}

/// The term and year of a front's and of a back's first line, the school and the page number. Values stand on the
/// dots of their captions, transparent.
void TermAndSchool(Band& head, const GraduateListParams& params, const Record& school, const Font& font)
{
    const QString term = !params.HasTerm      ? QString()
                         : params.TermID == 0 ? u"ตลอดปี"_qs
                                              : QString::number(params.TermID);
    // The terms' captions stand right-aligned before their dots, over which the term is written.
    AddDotted(head, "f.TermCaption", 18.5, 17.7, 52.4, 70.4, u"สำเร็จการศึกษาภาคเรียนที่"_qs, font, true);
    head.Add(Text("f.Term", 58.5, 17.2, 11, 14, term));
    AddDotted(head, "f.YearCaption", 70.4, 17.7, 87.3, 111.0, u"ปีการศึกษา"_qs, font);
    head.Add(Text("f.Year", 87.8, 17.2, 23, 14, params.Year));
    // Nothing else stands on a back's first line: its long caption may reach further left than the form drew it.
    AddDotted(head, "b.TermCaption", 90.0, 9.0, 158.4, 178.1, u"แบบรายงานผู้สำเร็จการศึกษา ภาคเรียนที่"_qs, font, true);
    head.Add(Text("b.Term", 165.1, 8.5, 12, 14, term));
    AddDotted(head, "b.YearCaption", 178.1, 9.0, 195.0, 218.7, u"ปีการศึกษา"_qs, font);
    head.Add(Text("b.Year", 195.5, 8.5, 23, 14, params.Year));
    AddDotted(head, "f.SchoolCaption", 111.4, 17.7, 124.4, 276.4, u"โรงเรียน"_qs, font);
    head.Add(Text("f.School", 124.9, 17.2, 150, 14, school["SchoolName"].AsString()).Fitted(10));
    AddDotted(head, "PageCaption", 304.8, 17.7, 312.8, 323.6, u"หน้า"_qs, font);
    head.Add(Text("Page", 313.3, 17.2, 10, 14));
    head["Page"].Source = [](const Printing& p) { return QString::number(p.PageNumber()); };
}

/// The school's tambon, district, province and educational service area.
void SchoolPlace(Band& head, const Record& school, const Font& font, const Font& least)
{
    AddDotted(head, "f.TambonCaption", 18.5, 24.6, 37.3, 81.9, u"ตำบล/แขวง"_qs, font);
    head.Add(Text("f.Tambon", 37.8, 23.8, 44, 14, school["TambonName"].AsString()).Fitted(10));
    AddDotted(head, "f.DistrictCaption", 82.3, 24.6, 98.7, 140.9, u"อำเภอ/เขต"_qs, font);
    head.Add(Text("f.District", 99.2, 23.8, 41.5, 14, school["DistrictName"].AsString()).Fitted(10));
    AddDotted(head, "f.ProvinceCaption", 141.3, 24.6, 153.2, 200.2, u"จังหวัด"_qs, font);
    head.Add(Text("f.Province", 153.7, 23.8, 46.5, 14, school["ProvinceName"].AsString()).Fitted(10));
    // An area that ends in a space is written whole in place of the office's caption, which then stands alone.
    // Otherwise the caption opens the line, and its dots start where it ends; an area that begins with the caption
    // follows it without it.
    const QString area = AreaAfterCaption(school["AcademicArea"].AsString());
    const double officeDots = AreaWrittenOut(area) ? 201.3 : 200.6 + TextSize(u"สำนักงานเขตพื้นที่การศึกษา"_qs, font).width();
    head.Add(Text("f.OfficeLine", officeDots, 24.6, 323.7 - officeDots, 14, WithDots({}, 323.7 - officeDots, font)));
    if (AreaWrittenOut(area)) {
        head.Add(Text("f.OfficeCaption", 200.6, 23.8, 123, 14, area).Fitted(10));
        head.Add(Text("f.Office", 240.2, 23.8, 83, 14));
    } else {
        head.Add(Text("f.OfficeCaption", 200.6, 24.6, 39, 14, u"สำนักงานเขตพื้นที่การศึกษา"_qs).Opaque().AutoSized());
        head.Add(Text("f.Office", 240.2, 23.8, 83, 14, area).Fitted(10));
    }
    // An area too long for its line wraps onto a second under it, above the table, rather than be set smaller than
    // the least size a shrunk text may take.
    Item& office = head["f.Office"];
    if (TextSize(office.Text, least).width() > office.Box.width()) {
        office.Fitted(least.Points);
        office.Box.setHeight(2 * TextSize(u"ก"_qs, least).height());
    }
}

/// The row's rules and the dots between its two lines, which run from rule to rule within the columns they serve,
/// stopping short of each column rule, which would otherwise run through them.
void RowRules(Band& row, const GraduateListParams& params, bool primary, const Font& small)
{
    row.Add(HLine(0, 9.0, 323.9));
    std::vector<double> uprights;
    for (const double x : ColumnRules)
        if (!primary || x != 83.6)
            uprights.push_back(x);
    for (const double x : uprights)
        row.Add(VLine(x, 0, RowHeight));
    struct Separator {
        const char* Name;
        double From, To;
        bool Shown;
    };
    const Separator separators[] = {{"QRLine1", 11.1, 66.4, params.Dotted},
                                    {"QRLine2", 66.4, 83.6, params.Dotted && primary},
                                    {"QRLine3", 83.6, 214.6, params.Dotted},
                                    {"QRLine4", 214.6, 240.5, params.Dotted && !primary}};
    constexpr double Inset = 0.3;
    for (std::size_t at = 0; at + 1 < uprights.size(); ++at) {
        const double from = uprights[at], to = uprights[at + 1];
        for (const Separator& s : separators)
            if (s.Shown && from >= s.From && from < s.To) {
                const double width = to - from - 2 * Inset;
                row.Add(Text(s.Name, from + Inset, 0.8, width, 12, WithDots({}, width, small)));
                break;
            }
    }
}

/// The row's values of the level, and the remark; what stands on each of its two lines.
TwoLines RowValuesOf(Band& row, const GraduateListParams& params, bool primary, const Font& small)
{
    TwoLines lines{.Between = {"QRLine1", "QRLine2", "QRLine3", "QRLine4"}, .CentreTheRest = true, .FootRule = 0.5};
    for (const RowValue& value : RowValues) {
        if (value.Levels == (primary ? Serves::Secondary : Serves::Primary))
            continue;
        const double top = value.Line == RowLine::Upper ? -0.3 : value.Line == RowLine::Lower ? 4.0 : 1.9;
        Item item = value.Centred ? Centred(value.Name, value.From, value.To, top, 12)
                                  : Text(value.Name, value.From, top, value.To - value.From, 12);
        // A name is written on the dots: a long one ends where they end, up to a dot's width short of the rule.
        for (const Item& dots : row.Items)
            if (!value.Centred && lines.Between.contains(dots.Name) && value.From >= dots.Box.left() &&
                value.From < dots.Box.right())
                item.Box.setRight(std::min(item.Box.right(), dots.Box.left() + TextSize(dots.Text, small).width()));
        if (value.Line != RowLine::Across)
            (value.Line == RowLine::Upper ? lines.Upper : lines.Lower).push_back(value.Name);
        row.Add(item);
    }
    // The remark, whose one line stands in the middle of the row and whose lines, when it takes more, from its top.
    const QColor remarkColour = params.RedRemarks ? QColor(Qt::red) : QColor(Qt::black);
    row.Add(Label({303.5, 1.9, 20.2, 5.6}, {}).Named("Remark").Size(10).Color(remarkColour).Wrapped());
    return lines;
}

/// Fills a row from its graduate; a padding row is told by its place after the graduates, never by an id: any id may
/// be a graduate's.
void FillRow(Band& b, const Printing& p, const GraduateListData& data)
{
    const Record& r = p.Row();
    const bool padding = p.RowNumber() > int(data.Graduates.size());
    for (const char* column : {"PersonCode", "PIDF", "PP1SET", "PP1NO", "FirstName", "LastName", "FatherName",
                               "MotherName", "LAssessName", "QAssessName", "AAssessName"})
        b[column].Text = padding ? QString() : r[column].AsString();
    Item& remark = b["Remark"];
    remark.Text = padding ? QString() : RemarkText(r["RemarkPP3"].AsString());
    const Font remarkFont = p.FontOf(remark);
    if (TextSize(remark.Text, remarkFont, remark.Box.width()).height() > 1.5 * TextSize(u"ก"_qs, remarkFont).height())
        remark.Box = QRectF(remark.Box.left(), -0.8, remark.Box.width(), 9.0 - -0.8);
    const QString number = padding ? QString() : QString::number(p.RowNumber());
    b["LD1"].Text = number;
    const QDate birth = padding || r["BirthDate"].IsNull() ? QDate() : r["BirthDate"].AsDate();
    b["BirthDay"].Text =
        birth.isValid() ? QString::number(birth.day()) + " " + ThaiMonthName(birth.month()) : QString();
    b["BirthYear"].Text = birth.isValid() ? QString::number(birth.year() + 543) : QString();
    const GraduateSums sums = padding ? GraduateSums{} : data.SumsOf(r);
    for (Item& item : b.Items) {
        if (item.Name == "LD4")
            item.Text = number;
        else if (item.Name == "LD8C")
            item.Text = padding                                                  ? QString()
                        : qFuzzyCompare(1 + sums.CreditAll, 1 + sums.CreditTrue) ? u"ผ่านทุกรายวิชา"_qs
                                                                                 : u"-"_qs;
        else if (item.Name == "Credits")
            item.Text =
                padding ? QString() : QString("%1/%2").arg(sums.CreditAll, 0, 'f', 1).arg(sums.CreditTrue, 0, 'f', 1);
        else if (item.Name == "GPA")
            item.Text = sums.Gpa;
    }
}

/// The counts of the front's foot: men, women and all.
void Counts(Band& foot, const GraduateListData& data)
{
    foot.Add(Text("f.CountCaption", 31.8, 10.3, 38, 14, u"จำนวนผู้สำเร็จการศึกษา"_qs));
    foot.Add(Rectangle({26.2, 18.0, 70.4 - 26.2, 35.2 - 18.0}).Named("f.CountBox"));
    foot.Add(Rectangle({40.7, 18.0, 55.5 - 40.7, 35.2 - 18.0}).Named("f.CountMiddle"));
    foot.Add(HLine(26.2, 26.2, 70.1 - 26.2).Named("f.CountRule"));
    const QString counts[] = {QString::number(data.Men), QString::number(data.Women),
                              QString::number(data.Graduates.size())};
    const char16_t* const headings[] = {u"ชาย", u"หญิง", u"รวม"};
    const double cells[][2] = {{26.2, 40.8}, {41.0, 55.6}, {55.8, 70.4}};
    for (int n = 0; n < 3; ++n) {
        foot.Add(Centred("f.CountHeading", cells[n][0], cells[n][1], 18.5, 14, QString::fromUtf16(headings[n])));
        foot.Add(Centred("f.Count", cells[n][0], cells[n][1], 26.5, 14, counts[n]));
    }
}

/// The sign-off lines of the writer, the checkers and the registrar.
void SignOff(Band& foot, const Font& font, bool sarabun)
{
    const double signOff[] = {8.5, 16.9, 25.4, 33.9};
    const char16_t* const signers[] = {u"ผู้เขียน/ผู้พิมพ์", u"ผู้ทาน", u"ผู้ตรวจ", u"นายทะเบียน"};
    const double signerLeft[] = {sarabun ? 147.9 : 148.7, 148.7, 147.9, 147.9};
    for (int n = 0; n < 4; ++n) {
        foot.Add(Text("f.SignOffLine", 99.2, signOff[n], 49, 14, WithDots({}, 48.6, font)));
        foot.Add(Text("f.SignOff", signerLeft[n], signOff[n], 30, 14, QString::fromUtf16(signers[n])));
    }
}

/// The director's approval: the level's words, the director's name and position, and the day.
void Approval(Band& foot, const GraduateListParams& params, const Level& level, const Record& school, const Font& font,
              const Font& least, bool sarabun)
{
    foot.Add(Text("f.Approval", 246.9, -0.3, 50, 14, QString::fromUtf16(level.Approval)));
    // The director's name on the bracketed line, whose dots run on under a long name; a name longer than the
    // line as drawn takes the width of the position's lines, set smaller as far as the least size a shrunk text
    // may take.
    const QString director = school["DirectorName"].AsString(), post = school["DirectorPostName"].AsString();
    const bool longName = TextSize(director, least).width() > 290.2 - 234.9;
    const TextFit name = FitText(director, font, least.Points, {100, 7.4});
    const double brackets = std::max(54.6, name.Size.width() + 4);
    foot.Add(
        Text("f.Signature", 263.5 - brackets / 2 - 1, 23.3, brackets + 2, 14, WithDots("(", brackets, font) + ")"));
    foot.Add((longName ? Centred("f.Director", 213.5, 313.5, 22.5, 14, director)
                       : Centred("f.Director", 234.9, 290.2, 22.5, 14, director))
                 .Fitted(longName ? least.Points : 10));
    // The position on two lines, split at its first space; one whose lines do not hold there wraps across both.
    const auto [position1, position2] = PositionLines(post);
    const bool wraps = TextSize(position1, least).width() > 100 || TextSize(position2, least).width() > 100;
    if (wraps) {
        foot.Add(Centred("f.Position1", 213.5, 313.5, 28.0, 14, post).Fitted(least.Points));
        foot["f.Position1"].Box.setHeight(2 * 5.1);
    } else {
        foot.Add(Centred("f.Position1", 213.5, 313.5, 28.0, 14, position1).Fitted(10));
        foot.Add(Centred("f.Position2", 213.5, 313.5, 33.1, 14, position2).Fitted(10));
    }
    // A position on one line raises the date to the line under it.
    const double raise = post.contains(' ') || wraps ? 0 : 5.3;
    AddDotted(foot, "f.DateCaption", sarabun ? 244.2 : 245.3, 38.6 - raise, 252.2, 284.3, u"วันที่"_qs, font);
    foot.Add(Text("f.Date", 252.7, 38.1 - raise, 32, 14, ApprovalText(params.PermitDate)));
}

/// A front's heading and foot on odd pages, a back's on even ones.
void FrontsAndBacks(Report& report)
{
    report.StartPage = [](Printing& p) {
        const bool isFront = p.PageNumber() % 2 == 1;
        Report& r = p.Layout();
        r.PageHeader.Height = isFront ? FrontHeading : BackHeading;
        r.PageFooter.Height = isFront ? FrontFoot : BackFoot;
        for (Band* band : {&r.PageHeader, &r.PageFooter})
            for (Item& item : band->Items)
                item.Visible = item.Name.startsWith("f.") ? isFront : !item.Name.startsWith("b.") || !isFront;
    };
}

/// The graduates' rows and the empty rows that fill the last page, which follow the graduates' rows as they were
/// laid out, grown ones included: as many as the room under the last graduate holds, and a whole empty back after a
/// list that ends on a front, when one is asked for.
Pages WithPadding(Report& report, const std::shared_ptr<const GraduateListData>& data, bool blankBack)
{
    const int graduates = int(data->Graduates.size());
    const auto rows = [data](int count) {
        return Rows(count,
                    [data](int n) { return n < int(data->Graduates.size()) ? data->Graduates[size_t(n)] : Record(); });
    };
    struct End {
        int Page = 0;
        double Room = 0;
    };
    const auto end = std::make_shared<End>();
    report.Detail.AfterPrint = [end, graduates](Printing& p) {
        if (p.RowNumber() == graduates)
            *end = {p.PageNumber(), p.SpaceLeft()};
    };
    Pages listed = Prepare(report, rows(graduates));
    if (graduates == 0)
        return listed;
    int padding = int((end->Room + 1e-6) / RowHeight);
    if (blankBack && end->Page % 2 == 1)
        padding += BackRows;
    return padding == 0 ? listed : Prepare(report, rows(graduates + padding));
}

} // namespace

Pages GraduateListF4(const GraduateListParams& params, Connection& db, GraduateListFace face)
{
    const auto data = std::make_shared<const GraduateListData>(ReadGraduateList(params, db));
    const Record& school = data->School;
    const bool primary = params.CurriculumID <= 1;
    const Level& level = primary ? Primary : params.CurriculumID == 2 ? Lower : Upper;
    const bool sarabun = face == GraduateListFace::Sarabun;

    Report report;
    report.Paper = Paper::Legal;
    report.Landscape = true;
    report.Margins = {20, 10, 10, 10};
    report.Font = {sarabun ? "TH SarabunPSK" : "AngsanaUPC", 14};
    report.Empty = WhenEmpty::OnePage;
    const Font& font = report.Font;
    const Font small{font.Family, 12};
    Font least = font;
    least.Points = LegiblePoints(font);

    Band& head = report.PageHeader;
    if (params.Copy)
        CopyTitles(head, level);
    TermAndSchool(head, params, school, font);
    SchoolPlace(head, school, font, least);
    AddColumns(head, "f.", 0, primary, level, FrontHeading);
    AddColumns(head, "b.", -BackRaise, primary, level, BackHeading);

    // The row: two-line columns print their upper line at -0.3 and the lower at 4.0, one-line ones at 1.9.
    Band& row = report.Detail;
    row.Height = RowHeight;
    RowRules(row, params, primary, small);
    const TwoLines lines = RowValuesOf(row, params, primary, small);
    row.BeforePrint = [data](Band& b, Printing& p) { FillRow(b, p, *data); };
    // A value too long for its line breaks into lines and the row grows to hold them: the lower line goes down with
    // the dots over it, and the values across both lines keep to the row's middle.
    GrowTwoLines(row, font, lines);

    // The foot of a front: the counts, the sign-off lines and the director's approval.
    Band& foot = report.PageFooter;
    Counts(foot, *data);
    SignOff(foot, font, sarabun);
    Approval(foot, params, level, school, font, least, sarabun);
    FrontsAndBacks(report);
    return WithPadding(report, data, params.BlankBack);
}

} // namespace pelorin
