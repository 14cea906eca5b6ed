#include "reports/transcripts/EnglishTranscript.h"

#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "platform/rtf/Rtf.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "rules/Calendar.h"
#include "rules/CitizenId.h"
#include "rules/Credits.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextDocument>
#include <map>
#include <set>

namespace pelorin {
namespace {

// Millimetres of the A4 form: two columns of 95 under a front page's student record.
constexpr double ColumnWidth = 94.7;
const double RuleXs[] = {0.1, 15.5, 76.3, 85.9, 94.9};
// A subject's name takes a second line past 225 pixels of 12 points, and a third past twice that: the longest name
// a subject holds.
constexpr double NameLimit = 225_px;
constexpr int CourseLines = 3;

struct Layout {
    double HeaderHeight;
    double FrontRules, BackRules;
    double DirectorDateTop, DirectorDateLowered;
};
constexpr Layout PrimaryLayout{82.3, 193.4, 258.0, 237.3, 244.2};
constexpr Layout SecondaryLayout{87.8, 187.9, 259.3, 260.6, 267.0};

/// What a student's pages print beside the rows, worked out from them once before the pages are laid out.
struct Student {
    Record His;
    QString Name;
    QImage Photo;
    double Transfer = 0;
    double CommunityHours = 0;
    CreditSums Sums;
    /// The secondary credit table: the sums and the latest year of class levels 1 to 3.
    std::map<int, CreditSums> ByLevel;
    std::map<int, QString> LevelYear;
    /// The last year's rows: the names of its subjects and its terms, to tell the room the year takes.
    int LastYear = 0;
    QStringList LastNames;
    std::set<int> LastTerms;
};

struct EnglishRun {
    EnglishLevel Level = EnglishLevel::Primary;
    int Curriculum = 0;
    bool Primary46 = false;
    bool PrintPicture = false;
    Records Rows;
    std::map<int, Student> Students;
    // The page being laid out: whose sheet it belongs to, and which of its pages it is.
    int SheetPerson = -1;
    int SheetPage = 0;
    bool Closed = false;
    // The column flow of the student's years.
    int ColumnNo = 0, YearCount = 0, LastYear = 0;
    RepeatedYears Repeated;
    // The columns of the page that carry the course table's frame, as bits: column 1 is bit 1.
    unsigned Framed = 0;

    bool Back() const { return SheetPage % 2 == 0; }
    int SheetColumn(const Printing& p) const { return (SheetPage - 1) * 2 + p.Column(); }
    const Student& Current() const
    {
        static const Student none;
        const auto found = Students.find(SheetPerson);
        return found == Students.end() ? none : found->second;
    }
    QString His(const char* field) const { return Current().His[field].AsString(); }
};

/// The assessments' results by their stored id; an id the table does not know prints "-".
QString Assessed(const Value& id, bool activity)
{
    static const QString results[] = {"-", "Fail", "Pass", "Good", "Excellent"};
    static const QString activities[] = {"-", "Pass", "Fail"};
    const int i = id.AsInt();
    if (activity)
        return i >= 0 && i < 3 ? activities[i] : u"-"_qs;
    return i >= 0 && i < 5 ? results[i] : u"-"_qs;
}

/// A number as it stands, with no zeros after the point: 40, 1.5; nothing for 0.
QString Plain(double value)
{
    return value == 0 ? u" "_qs : QString::number(value, 'g', 10);
}

QImage Decoded(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

/// Moves each value named "Value..." to the right of the caption before it when the caption is wider than designed,
/// so that the two never overlap.
void KeepClear(Band& band, Printing& p)
{
    for (size_t i = 1; i < band.Items.size(); ++i) {
        Item& value = band.Items[i];
        if (!value.Name.startsWith(u"Value"))
            continue;
        Item& caption = band.Items[i - 1];
        const double designed = value.Box.left();
        const double clear = caption.Box.left() + p.TextWidth(caption) + 1;
        if (clear > designed)
            value.Box.setLeft(clear);
    }
}

/// Where a field's value stands, from the top of its caption: at its designed size it sits on the dots as designed;
/// set smaller or wrapped, as the fullest address or name that the record holds may be, it takes the room between
/// the dots above and its own, down to 6 points, and never reaches the next row.
constexpr double ValueTop = -0.5, ValueHeight = 7.9, RowTop = 0.9, RowHeight = 5.3;

/// A field of the student record: its caption, a dotted line from the value's place to the field's right end and
/// the value printed on the dots.
void DotField(Band& band, const QString& caption, double left, double top, double width, double valueLeft,
              std::function<QString()> value, double height = 7.9)
{
    band.Add(HLine(valueLeft, top + 6.4, left + width - valueLeft - 1).Dotted());
    band.Add(Label({left, top, valueLeft - left, height}, caption).Size(16));
    band.Add(Computed({valueLeft + 0.5, top + RowTop, left + width - valueLeft - 1.5, RowHeight},
                      [value = std::move(value)](const Printing&) { return value(); })
                 .Size(16)
                 .Fitted(LegiblePoints({"AngsanaUPC", 16}))
                 .Aligned(Qt::AlignLeft | Qt::AlignBottom)
                 .Named("ValueField"));
}

/// Sets each field's value in its place (see ValueTop): fitted to its row, a value set smaller or wrapped stays there,
/// on the dots; one of the designed size goes back to its designed box.
void SetOnDots(Band& band, Printing& p)
{
    for (size_t i = 1; i < band.Items.size(); ++i) {
        Item& value = band.Items[i];
        if (!value.Name.startsWith(u"ValueField"))
            continue;
        const double top = band.Items[i - 1].Box.top();
        value.Box.setTop(top + RowTop);
        value.Box.setHeight(RowHeight);
        value.Align = Qt::AlignLeft | Qt::AlignBottom;
        if (const TextFit fit = p.FitOf(value); !fit.Wrap && fit.Font.Points >= p.FontOf(value).Points) {
            value.Box.setTop(top + ValueTop);
            value.Box.setHeight(ValueHeight);
            value.Align = Qt::AlignLeft | Qt::AlignTop;
        }
    }
}

/// The rows of the student's record, by the tops of their captions.
const double RecordRows[] = {28.3, 34.1, 40.0, 45.8, 51.6, 57.4, 63.2, 69.1, 74.9, 80.4};
/// The rows beside the photograph's frame.
constexpr int RowsBesideFrame = 6;

/// The row of a caption, a value or a row's dots; -1 for what stands above the rows.
int RowOf(const Item& item)
{
    const double y = item.Type == Item::Kind::Line ? item.Box.top() - 6.4 : item.Box.top();
    int row = -1;
    for (int r = 0; r < int(std::size(RecordRows)); ++r)
        if (y >= RecordRows[r] - 0.6)
            row = r;
    return row;
}

/// A value that takes more lines at the least legible size than its row holds makes the row taller: its dots go
/// down by what it adds, the rows below with them, and the photograph's frame by what the rows beside it add.
/// Gives what the record grew by.
double GrowRows(Band& band, Printing& p)
{
    std::vector<int> rows;
    double extra[std::size(RecordRows)] = {};
    for (const Item& item : band.Items) {
        rows.push_back(item.Name.startsWith(u"Pic") || item.Name == u"Photo" ? -1 : RowOf(item));
        if (const TextFit fit = p.FitOf(item); item.Name.startsWith(u"ValueField") && rows.back() >= 0 && fit.Wrap)
            extra[rows.back()] = std::max(extra[rows.back()], fit.Size.height() - item.Box.height());
    }
    double above[std::size(RecordRows) + 1] = {};
    for (std::size_t r = 0; r < std::size(RecordRows); ++r)
        above[r + 1] = above[r] + extra[r];
    for (std::size_t i = 0; i < band.Items.size(); ++i) {
        Item& item = band.Items[i];
        const int row = rows[i];
        if (item.Type == Item::Kind::Rect && item.Box.top() < RecordRows[0])
            item.Box.setHeight(item.Box.height() + above[RowsBesideFrame]);
        if (row < 0)
            continue;
        item.Box.translate(0, above[row] + (item.Type == Item::Kind::Line ? extra[row] : 0));
        if (item.Name.startsWith(u"ValueField"))
            item.Box.setHeight(item.Box.height() + extra[row]);
    }
    return above[std::size(RecordRows)];
}

void AddPageHeader(Report& report, const std::shared_ptr<EnglishRun>& run, const Layout& layout, const Record& school,
                   const QImage& emblem)
{
    Band& header = report.PageHeader;
    header.Height = layout.HeaderHeight;
    header.Add(Picture({84.7, 0.5, 21.2, 21.2}, emblem).Kept());
    const bool primary = run->Level == EnglishLevel::Primary;
    QString title = "BASIC EDUCATION TRANSCRIPT (Primary Level)";
    if (!primary)
        title = run->Curriculum == 2 ? "BASIC EDUCATION TRANSCRIPT (Lower Secondary Level)"
                                     : "BASIC EDUCATION TRANSCRIPT (Upper Secondary Level)";
    header.Add(Label({1.1, 20.6, 187.6, 9.0}, title).Size(18).Bold().Centre());
    const auto his = [run](const char* field) { return [run, field] { return run->His(field); }; };
    const auto fixed = [](QString text) { return [text] { return text; }; };
    DotField(header, "School Name", 0.3, 28.3, 159.5, 25.7, fixed(school["SchoolNameEng"].AsString()));
    DotField(header, "School Address", 0.3, 34.1, 159.5, 25.7, fixed(school["SchoolAddressEng"].AsString()));
    DotField(header, "Student Name", 0.3, 40.0, 120.9, 25.7, [run] { return run->Current().Name; });
    DotField(header, "Sex", 121.2, 40.0, 38.4, 129.1, his("GenderNameEng"));
    DotField(header, "ID Number", 0.3, 45.8, 65.6, 25.7, [run] { return CitizenIdText(run->His("PID")); });
    DotField(header, "Nationality", 66.1, 45.8, 50.1, 84.7, his("NationNameEng"));
    DotField(header, "Religion", 116.2, 45.8, 43.4, 128.9, his("ReligionNameEng"));
    DotField(header, "Date of Birth", 0.3, 51.6, 65.8, 25.7,
             [run] { return EnglishDate(run->Current().His["BirthDate"].AsDate()); });
    DotField(header, "Place of Birth", 66.1, 51.6, 93.5, 88.9, his("BirthPlaceEng"));
    DotField(header, "Home Address", 0.3, 57.4, 159.3, 25.7, his("AddressEng"));
    DotField(header, "Name of Parents (or Guardian)", 0.3, 63.2, 187.9, 48.7, his("GuardianNameEng"));
    // The photograph's frame reaches down into this row: the name keeps clear of it, and one that must be set
    // smaller, standing low on its dots under the frame, runs on to the row's end.
    header.Items.back().Box.setRight(159.5);
    header.Items.back().Named("ValueFieldGuardian");
    DotField(header, "Date of Admission", 0.3, 69.1, 187.9, 38.6,
             [run] { return EnglishDate(run->Current().His["StartDate"].AsDate()); });
    DotField(header, "Name of Former School", 0.3, 74.9, 125.4, 38.6, his("OldSchoolNameEng"));
    DotField(header, "Grade (Former School)", 125.7, 74.9, 62.4, 162.5, his("OldClassNameEng"));
    if (!primary)
        DotField(header, "No. of Credit Earned (Former School)", 0.3, 80.4, 187.9, 61.4, his("CreditEarned"));
    // The photograph, or its placeholder in the frame when the student has none or it cannot be read.
    header.Add(Rectangle({159.8, 25.4, 29.9, 39.7}));
    header.Add(Picture({160.3, 25.9, 28.8, 38.6}).Kept().Named("Photo"));
    header.Add(Label({160.3, 40.0, 28.8, 7.9}, "Photograph").Size(12).Centre().Named("Pic1"));
    header.Add(Label({160.3, 44.2, 28.8, 7.9}, "3 x 4 cm.").Size(12).Centre().Named("Pic2"));
    std::vector<QRectF> designed;
    for (const Item& item : header.Items)
        designed.push_back(item.Box);
    header.BeforePrint = [run, layout, designed](Band& band, Printing& p) {
        for (std::size_t i = 0; i < designed.size(); ++i)
            band.Items[i].Box = designed[i];
        KeepClear(band, p);
        Item& guardian = band["ValueFieldGuardian"];
        guardian.Box.setRight(159.5);
        const bool under = p.FitOf(guardian).Font.Points < p.FontOf(guardian).Points;
        if (under)
            guardian.Box.setRight(186.9);
        SetOnDots(band, p);
        // Under the frame it stands right on its dots.
        if (under)
            guardian.Box.moveTop(guardian.Box.top() + 0.2);
        // The course table starts lower by what the record grew by, and its rules end where they did.
        const double grown = GrowRows(band, p);
        band.Height = layout.HeaderHeight + grown;
        for (int i = 0; i < 5; ++i)
            p.Layout().ColumnHeader[QString("Rule%1").arg(i)].Box.setHeight(layout.FrontRules - grown);
        const QImage& photo = run->Current().Photo;
        const bool shown = run->PrintPicture && !photo.isNull();
        band["Photo"].Picture = shown ? photo : QImage();
        band["Photo"].Visible = shown;
        band["Pic1"].Visible = band["Pic2"].Visible = !shown;
    };
}

void AddColumnHeader(Report& report, const std::shared_ptr<EnglishRun>& run, bool primary)
{
    Band& band = report.ColumnHeader;
    band.Height = 8.5;
    band.Add(Label({3.4, -0.8, 12, 5}, "Course").Size(12).Bold());
    band.Add(Label({4.8, 3.2, 10, 5}, "Code").Size(12).Bold());
    band.Add(Label({21.2, 0.8, 53.2, 5}, "Course").Size(12).Bold().Centre());
    band.Add(Label({76.3, 0.8, 9.6, 5}, primary ? "Hour" : "Credit").Size(12).Bold().Centre());
    band.Add(Label({85.9, 0.8, 9.0, 5}, primary ? "Result" : "Grade").Size(12).Bold().Centre());
    band.Add(HLine(0, 0.4, ColumnWidth)).Add(HLine(0, 8.3, ColumnWidth));
    for (int i = 0; i < 5; ++i)
        band.Add(VLine(RuleXs[i], 0.3, 193.4).Named(QString("Rule%1").arg(i)));
    band.BeforePrint = [run](Band&, Printing& p) { run->Framed |= 1u << p.Column(); };
}

void AddPageFooter(Report& report, const std::shared_ptr<EnglishRun>& run)
{
    Band& footer = report.PageFooter;
    footer.Height = 1.6;
    footer.Add(HLine(0, 0.7, ColumnWidth).Named("LeftLine"));
    footer.Add(HLine(ColumnWidth, 0.7, ColumnWidth).Named("RightLine"));
    for (int i = 0; i < 5; ++i) {
        footer.Add(VLine(RuleXs[i], -4.8, 5.3).Named(QString("LeftRule%1").arg(i)));
        footer.Add(VLine(95 + RuleXs[i] - (i == 4 ? 0.1 : 0), -4.8, 5.3).Named(QString("RightRule%1").arg(i)));
    }
    footer.Add(Label({2.1, 2.1, 92, 6}, "REMARK" + QString(100, '.')).Size(12).Bold().Named("Remark1"));
    footer.Add(Label({2.1, 7.9, 92, 6}, QString(116, '.')).Size(12).Bold().Named("Remark2"));
    footer.Add(Computed({16.1, 1.6, 77.5, 16.7}, [run](const Printing&) { return run->His("RemarkEng"); })
                   .Size(12)
                   .Wrapped()
                   .Named("RemarkText"));
    footer.Add(Label({16.9, 1.6, 77, 6}, "The English course credits we transfer from ")
                   .Size(12)
                   .Bold()
                   .Opaque()
                   .AutoSized()
                   .Named("Transfer1"));
    footer.Add(Label({16.9, 7.4, 13, 6}, "are about").Size(12).Bold().Opaque().AutoSized().Named("Transfer2"));
    footer.Add(Computed({29.9, 7.4, 10.1, 6},
                        [run](const Printing&) { return FormatNumber(run->Current().Transfer, "##0.0"); })
                   .Size(12)
                   .Bold()
                   .Centre()
                   .Opaque()
                   .Named("Transfer3"));
    // The rule at a column's foot closes the course table's frame: a column that the table left without one, after
    // the student's rows closed, gets none. A back page's right column never has it.
    footer.BeforePrint = [run](Band& band, Printing&) {
        const bool back = run->Back();
        const bool left = run->Framed & 1u << 1, right = !back && run->Framed & 1u << 2;
        band["LeftLine"].Visible = left;
        band["RightLine"].Visible = right;
        for (int i = 0; i < 5; ++i) {
            band[QString("LeftRule%1").arg(i)].Visible = left;
            band[QString("RightRule%1").arg(i)].Visible = right;
        }
        band["Remark1"].Visible = band["Remark2"].Visible = band["RemarkText"].Visible = back;
        const bool transfer = back && run->Current().Transfer != 0;
        for (const char* name : {"Transfer1", "Transfer2", "Transfer3"})
            band[name].Visible = transfer;
    };
}

/// The student's own sums, from the run's current student.
using CurrentStudent = std::function<const Student&()>;

/// The credit table of a secondary level: core and selective credits enrolled and passed in each class level's
/// latest year, and the totals.
void AddCreditTable(Band& band, const CurrentStudent& current)
{
    band.Add(Label({21.2, 126.2, 35.5, 5}, "No. of  Credit of ").Size(12).Centre());
    band.Add(Label({57.7, 126.2, 35.5, 5}, "No. of  Credit of ").Size(12).Centre());
    band.Add(Label({1.3, 129.9, 19.1, 5}, "Academic").Size(12).Centre());
    band.Add(Label({21.2, 129.6, 35.5, 5}, "Core Course").Size(12).Centre());
    band.Add(Label({57.7, 129.6, 35.5, 5}, "Selective Course").Size(12).Centre());
    band.Add(Label({1.3, 134.1, 19.1, 5}, "Year").Size(12).Centre());
    const double cells[] = {21.4, 39.7, 57.7, 76.2};
    const char* heads[] = {"Enrolled", "Passed", "Enrolled", "Passed"};
    for (int c = 0; c < 4; ++c)
        band.Add(Label({cells[c], 135.2, 16.7, 5}, heads[c]).Size(12).Centre());
    const double rows[] = {141.8, 148.2, 154.5, 160.3};
    for (int r = 0; r < 4; ++r) {
        const int level = r + 1;
        if (level <= 3)
            band.Add(Computed({1.1, rows[r], 18.8, 5},
                              [current, level](const Printing&) {
                                  const auto found = current().LevelYear.find(level);
                                  return found == current().LevelYear.end() ? u"-"_qs : found->second;
                              })
                         .Size(12)
                         .Centre());
        else
            band.Add(Label({2.9, rows[r], 18.8, 5}, "Total Credits").Size(12));
        for (int c = 0; c < 4; ++c) {
            const int type = c < 2 ? 1 : 2;
            const bool earned = c % 2 == 1;
            band.Add(Computed({cells[c], rows[r], 16.7, 5},
                              [current, level, type, earned](const Printing&) {
                                  const Student& s = current();
                                  CreditSums none;
                                  const auto found = s.ByLevel.find(level);
                                  const CreditSums& sums = level == 4                 ? s.Sums
                                                           : found == s.ByLevel.end() ? none
                                                                                      : found->second;
                                  return FormatNumber(earned ? sums.EarnedOfType(type) : sums.StudiedOfType(type),
                                                      "###.#");
                              })
                         .Size(12)
                         .Centre());
        }
    }
    band.Add(Rectangle({1.1, 125.9, 92, 40.1}));
    // "Academic Year" heads its column over the table's two heading rows: the rule between them starts right of it.
    band.Add(HLine(21.2, 135.0, 71.9));
    for (double y : {141.4, 147.8, 154.1, 160.0})
        band.Add(HLine(1.1, y, 92));
    for (double x : {21.2, 39.5, 57.5, 76.0})
        band.Add(VLine(x, x == 39.5 || x == 76.0 ? 135.0 : 125.9, x == 39.5 || x == 76.0 ? 31.0 : 40.1));
}

/// The signatures: the registrar on the left, the director lower on the right, each with the issue date. Gives the
/// foot of the director's post where it takes more lines than its place holds, else 0.
double AddSignatures(Band& band, const Layout& layout, const Record& school, const QString& issued, bool primary)
{
    const QString registrar = school["RegisterNameEng"].AsString(), director = school["DirectorNameEng"].AsString();
    const auto named = [](const QString& name) { return name.isEmpty() ? name : "(" + name + ")"; };
    const double reg = primary ? 197.6 : 227.5, dir = primary ? 221.5 : 244.7;
    const double regLeft = primary ? 1.1 : -0.8, regWidth = primary ? 49.2 : 55.3;
    // A name too long for one line at the least size a shrunk text may take wraps there, its line of dots and it
    // standing higher by the lines it adds, so that the caption under it and the date keep their places.
    const Font signature{"AngsanaUPC", 14};
    const double least = LegiblePoints(signature);
    const auto signedBy = [&](const QString& name, double left, double top, double width) {
        const TextFit fit = FitText(name, signature, least, {width, 7.1});
        const double lines = fit.Wrap ? double(WrapText(name, fit.Font, width).size()) : 1;
        const double lineHeight = TextSize(u"(M"_qs, fit.Font).height();
        const double raise = fit.Wrap ? std::max(0.0, lines * lineHeight - 5.3) : 0;
        band.Add(Label({left, top - raise, width, 7.1}, QString(49, '.')).Size(14).Centre());
        band.Add(Label({left, top + 5.3 - raise, width, std::max(7.1, lines * lineHeight)}, name)
                     .Size(14)
                     .Centre()
                     .Fitted(least));
    };
    signedBy(named(registrar), regLeft, reg, regWidth);
    band.Add(Label({regLeft, reg + 10.6, regWidth, 7.1}, "Registrar").Size(14).Centre());
    band.Add(Label({regLeft, reg + 15.9, regWidth, 7.1}, issued).Size(14).Centre());
    signedBy(named(director), 40.2, dir, 55.3);
    // The post on the lines its place holds; one that would take more is set smaller, down to the least size, on
    // the lines it needs, and the date stands under it.
    const QString post = school["DirectorPostNameEng"].AsString();
    double postBottom = 0;
    if (TextSize(post, signature, 55.3).height() <= 16.7) {
        band.Add(Label({40.2, dir + 10.6, 55.3, 16.7}, post).Size(14).Centre().Wrapped());
    } else {
        const TextFit fit = FitText(post, signature, least, {55.3, 16.7});
        const double height = fit.Wrap ? fit.Size.height() : 7.1;
        band.Add(Label({40.2, dir + 10.6, 55.3, std::max(16.7, height)}, post).Size(14).Centre().Fitted(least));
        postBottom = dir + 10.6 + height;
    }
    band.Add(Label({40.2, layout.DirectorDateTop, 55.3, 7.1}, issued).Size(14).Centre().Named("DirectorDate"));
    return postBottom;
}

Band Summary(const std::shared_ptr<EnglishRun>& run, const Layout& layout, const Record& school,
             const QString& requirements, const QString& issued)
{
    const bool primary = run->Level == EnglishLevel::Primary;
    Band band{250};
    auto document = std::make_shared<QTextDocument>();
    ReadRtf(requirements, *document);
    band.Add(Rich({0.5, 0, 93.9, 120}, document));
    // Over the credit table the heading stands a little higher, so that the table's top clears its descenders.
    band.Add(Label({1.3, primary ? 121.2 : 119.8, 60, 7}, "Summary of Result").Size(14).Bold());
    const auto line = [&band](double top, const QString& caption, double valueLeft, TextSource value) {
        band.Add(Label({2.9, top, valueLeft - 2.9, 6}, caption.simplified()).Size(12));
        band.Add(Computed({valueLeft, top, 93 - valueLeft, 6}, std::move(value)).Size(12).Named("Value"));
    };
    const auto current = [run]() -> const Student& { return run->Current(); };
    double top = 131.2;
    if (primary) {
        line(131.2, "Result of Core Courses  :", 32.3, [current](const Printing&) {
            const CreditSums& sums = current().Sums;
            return sums.Studied() == sums.Earned() ? u"Across all subjects."_qs : u"-"_qs;
        });
        top = 137.1;
    } else {
        AddCreditTable(band, current);
        line(167.0, "Total Credits Enrolled  :", 32.3,
             [current](const Printing&) { return FormatNumber(current().Sums.Studied(), "##0.0"); });
        line(173.3, "Total Credits Earned    :", 32.3,
             [current](const Printing&) { return FormatNumber(current().Sums.Earned(), "##0.0"); });
        line(179.9, "GPA                           :", 32.3,
             [current](const Printing&) { return current().Sums.Gpa(); });
        top = 186.8;
    }
    line(top, "Result of Reading, Analytical Thinking and Writing Skills :", 74.2,
         [current](const Printing&) { return Assessed(current().His["AssessLiteratureID"], false); });
    line(top + 5.8, "Result of Desired Characteristics  :", 44.5,
         [current](const Printing&) { return Assessed(current().His["AssessQualityID"], false); });
    line(top + 11.6, "Result of Learner Development Activities :", 53.7,
         [current](const Printing&) { return Assessed(current().His["AssessActivityID"], true); });
    band.Add(Label({2.9, top + 17.4, 25.9, 6}, "Community Service :").Size(12));
    band.Add(Computed({28.8, top + 17.4, 18.0, 6},
                      [current](const Printing&) { return FormatNumber(current().CommunityHours, "###,##0"); })
                 .Size(12)
                 .Centre());
    band.Add(Label({47.5, top + 17.4, 10, 6}, "Hrs.").Size(12));
    line(top + 23.2, "Date of Graduation   :", 30.7,
         [current](const Printing&) { return EnglishDate(current().His["PermitDate"].AsDate()); });
    line(top + 29.1, "Date of Leaving        :", 30.7,
         [current](const Printing&) { return EnglishDate(current().His["EndDate"].AsDate()); });

    // The signatures, and the foot of a director's post of more lines than its place holds.
    const double postBottom = AddSignatures(band, layout, school, issued, primary);
    const QString post = school["DirectorPostNameEng"].AsString();
    // A post that takes two lines puts the date one line lower.
    band.BeforePrint = [layout, post, postBottom, run](Band& b, Printing& p) {
        KeepClear(b, p);
        const double designed =
            p.TextWidth(post, {"AngsanaUPC", 12}) >= 200_px ? layout.DirectorDateLowered : layout.DirectorDateTop;
        b["DirectorDate"].Box.moveTop(std::max(designed, postBottom));
        // The closing line left the flow in the third column at least; the summary takes the next one, which is
        // a back page's on a sheet of two pages. It is too tall for a column under a front page's record, or for
        // a back page's left column over the remark, so after rows that ran onto a third page, or filled a back
        // page, it goes on to the right column of the next back page.
        p.NewColumn();
        while (!run->Back() || p.Column() == 1)
            p.NewColumn();
    };
    return band;
}

/// A subject's name on its lines: a first line within the limit, the rest wrapped at the same width.
QStringList NameLines(const QString& name, Printing& p, const Font& font)
{
    const auto [first, second] =
        SplitName(name, NameLimit, [&p, &font](const QString& text) { return p.TextWidth(text, font); });
    QStringList lines{first};
    if (!second.isEmpty())
        lines += WrapText(second, font, NameLimit);
    return lines;
}

/// The height of a course's row of `lines` lines.
double CourseHeight(qsizetype lines)
{
    return 3.2 + 2.9 * double(std::max<qsizetype>(lines, 1) - 1);
}

/// The room the student's last year takes in a column: its heading, its terms' headings, its rows and the line
/// that closes the transcript.
double LastYearHeight(const Student& student, Printing& p, bool primary)
{
    const Font font = p.FontOf(p.Layout().Detail["Name1"]);
    double height = 3.4 + 2.9 + (primary ? 0 : 3.4 * double(student.LastTerms.size()));
    for (const QString& name : student.LastNames)
        height += CourseHeight(NameLines(name, p, font).size());
    return height;
}

/// The summary takes a back page's right column. Rows that close in that column leave it to the next sheet, whose
/// front would carry the student's record and no row: so a last year that would close there begins on the next
/// front instead, and that sheet holds it and the summary.
void BeginLastYear(const EnglishRun& run, Printing& p, bool primary)
{
    const auto found = run.Students.find(p.Row()["PersonID"].AsInt());
    if (found == run.Students.end() || p.Row()["AcademicYear"].AsInt() != found->second.LastYear || !run.Back())
        return;
    if (p.Column() == 1 && LastYearHeight(found->second, p, primary) <= p.SpaceLeft())
        return;
    for (int moves = 0; moves < 2 && run.Back(); ++moves)
        p.NewColumn();
}

Report EnglishReport(const std::shared_ptr<EnglishRun>& run, const Record& school, const QImage& emblem,
                     const QString& requirements, const QString& issued)
{
    const bool primary = run->Level == EnglishLevel::Primary;
    const Layout& layout = primary ? PrimaryLayout : SecondaryLayout;
    Report report;
    report.Columns = 2;
    report.Font = {"AngsanaUPC", 12};
    AddPageHeader(report, run, layout, school, emblem);
    AddColumnHeader(report, run, primary);
    AddPageFooter(report, run);

    // Front or back from the student's own pages: every student's sheet starts on a front.
    report.StartPage = [run, layout](Printing& p) {
        const Value& person = p.Row()["PersonID"];
        const int id = person.IsNull() ? -1 : person.AsInt();
        if (id != run->SheetPerson) {
            run->SheetPerson = id;
            run->SheetPage = 0;
            run->Closed = false;
        }
        ++run->SheetPage;
        run->Framed = 0;
        const bool back = run->Back();
        Report& r = p.Layout();
        r.PageHeader.Visible = !back;
        r.PageFooter.Height = back ? 15.9 : 1.6;
        r.ColumnHeader.Visible = !run->Closed;
        for (int i = 0; i < 5; ++i)
            r.ColumnHeader[QString("Rule%1").arg(i)].Box.setHeight(back ? layout.BackRules : layout.FrontRules);
    };

    Group student{ByField("PersonID")};
    student.NewPage = true;
    student.Header.BeforePrint = [run](Band&, Printing&) {
        run->ColumnNo = run->Primary46 ? 0 : 1;
        run->YearCount = 0;
        run->LastYear = 0;
    };
    student.Footer = Summary(run, layout, school, requirements, issued);

    Group closing{ByField("PersonID")};
    closing.Footer.Height = 2.9;
    closing.Footer.Add(Label({18.3, -1.3, 56.6, 5}, "-------Transcript closed-------").Size(12).Centre());
    closing.Footer.AfterPrint = [run](Printing& p) {
        while (run->SheetColumn(p) < 3)
            p.NewColumn();
        run->Closed = true;
        p.Layout().ColumnHeader.Visible = false;
    };

    Group year{ByField("AcademicYear")};
    year.Header.Height = 3.4;
    year.Header.Add(Field({16.9, -1.1, 16.5, 5}, "ClassNameEng").Size(12).Bold().Fitted(9));
    year.Header.Add(Label({33.6, -1.1, 7, 5}, "Year").Size(12).Bold().Named("Year"));
    year.Header.Add(Field({40.7, -1.1, 12, 5}, "AcademicYearEng").Size(12).Bold());
    // A repeated class's earlier year says so within the course's cell.
    year.Header.Add(Computed({52.7, -1.1, 23.3, 5},
                             [run](const Printing& p) {
                                 return RepeatedYearMark(IsRepeated(run->Repeated, p.Row()), true).trimmed();
                             })
                        .Size(12)
                        .Fitted(LegiblePoints({"AngsanaUPC"})));
    year.Header.BeforePrint = [run, primary](Band& band, Printing& p) {
        band["Year"].Visible = !p.Row()["ClassNameEng"].AsString().isEmpty();
        const int y = p.Row()["AcademicYear"].AsInt();
        if (!primary) {
            if (run->YearCount > 0)
                p.NewColumn();
            ++run->YearCount;
        } else if (run->Primary46) {
            if (run->ColumnNo > 0)
                p.NewColumn();
            ++run->ColumnNo;
        } else if (run->LastYear != y) {
            // Two years a column, the fifth and later years in the third.
            if (run->YearCount == 2 || run->YearCount == 4) {
                ++run->ColumnNo;
                p.NewColumn();
            }
            ++run->YearCount;
        }
        run->LastYear = y;
        BeginLastYear(*run, p, primary);
    };

    Group term{ByField("TermID")};
    if (!primary) {
        term.Header.Height = 3.4;
        term.Header.Add(Label({16.9, -1.1, 12, 5}, "Semester").Size(12).Bold());
        term.Header.Add(Field({29.4, -1.1, 10, 5}, "TermID").Size(12).Bold());
    }
    report.Groups = {student, closing, year, term};

    Band& detail = report.Detail;
    detail.Height = 3.2;
    detail.Add(Field({2.1, -1.1, 13.2, 5}, "SubjectCodeEng").Fitted(8));
    detail.Add(Label({16.7, -1.1, 59.5, 5}, "").Named("Name1"));
    for (int line = 2; line <= CourseLines; ++line)
        detail.Add(Label({16.7, 2.1 + 2.9 * (line - 2), 59.5, 5}, "").Named(QString("Name%1").arg(line)));
    detail.Add(Computed({76.5, -1.1, 8.7, 5}, [primary](const Printing& p) {
                   return Plain(p.Row()[primary ? "SubjectHours" : "Credits"].AsFloat());
               }).Centre());
    detail.Add(Field({87.0, -1.1, 7.1, 5}, "GradeNameEng").Centre());
    detail.BeforePrint = [](Band& band, Printing& p) {
        QStringList lines = NameLines(p.Row()["SubjectNameEng"].AsString(), p, p.FontOf(band["Name1"]));
        // More lines than the row has labels for go on the last, which runs on beyond its box's width no further.
        if (lines.size() > CourseLines)
            lines[CourseLines - 1] = lines.mid(CourseLines - 1).join(' ');
        band.Height = CourseHeight(std::min<qsizetype>(lines.size(), CourseLines));
        for (int line = 1; line <= CourseLines; ++line) {
            Item& item = band[QString("Name%1").arg(line)];
            item.Text = line <= lines.size() ? lines[line - 1] : QString();
            // The lines past the second print only when the name takes them.
            item.Visible = line <= 2 || line <= lines.size();
        }
    };
    return report;
}

QImage StateEmblem()
{
    // Kept beside the program by the school, as the printed records use it.
    return QImage(QDir(QCoreApplication::applicationDirPath()).filePath("Garuda.png"));
}

} // namespace

Pages EnglishTranscript(const EnglishParams& p, Connection& db, EnglishLevel level)
{
    auto run = std::make_shared<EnglishRun>();
    run->Level = level;
    run->PrintPicture = p.PrintPicture;
    run->Primary46 = level == EnglishLevel::Primary && p.Primary46;
    const std::vector<int> persons = SelectedPersons(p, db);
    run->Curriculum = SelectedCurriculum(p, db);

    // The subjects of the curriculum, with the class of the year the student studied them in.
    const PersonCondition in = PersonsIn("r.PersonID", persons);
    const SelectedYears window = SelectedYearsOf(p);
    const NamedValues values = in.Values + NamedValues{{"CurriculumID", run->Curriculum}} + window.Values;
    const QString primary46 = run->Primary46 ? " AND r.ClassID >= 7" : "";
    std::map<int, Records> byPerson = ByPerson(
        db.Select("SELECT r.PersonID, r.AcademicYear, r.TermID, r.SubjectTypeID, r.SubjectGroupID, "
                  "r.SubjectSubGroupID, r.SubjectCodeEng, r.SubjectNameEng, r.Credits, r.SubjectHours, r.GradeID, "
                  "r.GradeNameEng, r.XCredit, r.CalCreditStudyStatus, r.CalCreditStatus, r.CalGPAStatus, "
                  "r.InCurriculum, "
                  "r.AcademicYear - 543 AS AcademicYearEng, b.ClassNameEng, b.ClassLevel FROM VBaseResult r LEFT JOIN "
                  "RegBClass b ON b.ClassID = r.ClassID "
                  "WHERE r.CurriculumID = :CurriculumID AND " +
                      in.Sql + primary46 + window.Sql +
                      " ORDER BY r.AcademicYear, r.TermID, r.SubjectTypeID, r.SubjectGroupID, r.SubjectCodeEng",
                  values));

    run->Repeated = ReadRepeatedYears(db, persons, UpToYear(p));
    const PersonCondition who = PersonsIn("v.PersonID", persons);
    std::map<int, Records> records = ByPerson(db.Select(
        "SELECT v.PersonID, v.PID, v.BirthDate, s.FirstNameEng, s.LastNameEng, s.GuardianNameEng, s.BirthPlaceEng, "
        "s.AddressEng, g.GenderNameEng, n.NationNameEng, l.ReligionNameEng, e.StartDate, e.PermitDate, e.EndDate, "
        "e.OldSchoolNameEng, o.ClassNameEng AS OldClassNameEng, e.CreditEarned, e.AssessLiteratureID, "
        "e.AssessQualityID, e.AssessActivityID, e.RemarkEng FROM ComMPerson v "
        "LEFT JOIN RegMStudent s ON s.PersonID = v.PersonID LEFT JOIN ComBGender g ON g.GenderID = v.GenderID "
        "LEFT JOIN ComBNation n ON n.NationID = v.NationID LEFT JOIN ComBReligion l ON l.ReligionID = v.ReligionID "
        "LEFT JOIN RegTEducation e ON e.PersonID = v.PersonID AND e.CurriculumID = :CurriculumID "
        "LEFT JOIN RegBClassOld o ON o.ClassID = e.OldSchoolClassID WHERE " +
            who.Sql,
        who.Values + NamedValues{{"CurriculumID", run->Curriculum}}));
    std::map<int, Records> photos;
    if (p.PrintPicture)
        photos =
            ByPerson(db.Select("SELECT v.PersonID, v.Picture FROM ComMPersonPicture v WHERE " + who.Sql, who.Values));

    for (int person : persons) {
        Records& rows = byPerson[person];
        if (rows.empty())
            continue;
        Student& student = run->Students[person];
        if (!records[person].empty()) {
            student.His = records[person].front();
            student.Name =
                (student.His["FirstNameEng"].AsString() + ' ' + student.His["LastNameEng"].AsString()).trimmed();
        }
        // A picture that does not decode prints the placeholder, never the student's before.
        if (!photos[person].empty())
            student.Photo = Decoded(photos[person].front()["Picture"].AsBytes());
        student.LastYear = rows.back()["AcademicYear"].AsInt();
        for (Record& row : rows) {
            const int year = row["AcademicYear"].AsInt();
            if (year == student.LastYear) {
                student.LastNames << row["SubjectNameEng"].AsString();
                student.LastTerms.insert(row["TermID"].AsInt());
            }
            if (row["GradeID"].AsInt() == 14)
                student.Transfer += row["Credits"].AsFloat();
            if (row["CalCreditStatus"].AsInt() == 1 && row["SubjectSubGroupID"].AsInt() == 95)
                student.CommunityHours += row["SubjectHours"].AsFloat();
            // The credit table's rows: class levels 1 and 2, and any other in the third; a level that is no
            // number counts as the first.
            bool number = false;
            int classLevel = row["ClassLevel"].AsString().toInt(&number);
            classLevel = !number ? 1 : classLevel == 1 || classLevel == 2 ? classLevel : 3;
            student.LevelYear[classLevel] = QString::number(year - 543);
            // Activities, learning area 9 and a repeated class's earlier year weigh nothing in the credit sums.
            if (!InTotals(row, run->Repeated))
                continue;
            const CreditRow credit = ResultCredit(row, run->Curriculum);
            student.Sums.Add(credit);
            student.ByLevel[classLevel].Add(credit);
        }
        for (Record& row : rows)
            run->Rows.push_back(std::move(row));
    }

    const Record school = db.First(
        "SELECT s.SchoolNameEng, s.SchoolAddressEng, s.RegisterNameEng, s.DirectorNameEng, d.DirectorPostNameEng, "
        "s.Picture FROM ComMSchool s LEFT JOIN ComBDirectorPost d ON d.DirectorPostID = s.DirectorPostID "
        "ORDER BY s.SchoolID");
    const QByteArray logo = school["Picture"].AsBytes();
    const QImage emblem = p.SchoolLogo && !logo.isEmpty() ? Decoded(logo) : StateEmblem();
    const QString requirements =
        db.Scalar("SELECT RequirmentsEng FROM RegBCurriculum WHERE CurriculumID = :CurriculumID",
                  {{"CurriculumID", run->Curriculum}})
            .AsString();
    const Report report = EnglishReport(run, school, emblem, requirements, EnglishDate(p.Date));
    return Prepare(report, run->Rows);
}

} // namespace pelorin
