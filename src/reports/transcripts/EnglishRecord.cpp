#include "reports/transcripts/EnglishSheet.h"

#include "platform/print/Mask.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "rules/CitizenId.h"

namespace pelorin::english {
namespace {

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

} // namespace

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

} // namespace pelorin::english
