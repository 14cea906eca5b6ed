#include "platform/print/RuledList.h"

#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"

namespace pelorin {
namespace {

// Texts keep clear of the rules by this much.
constexpr double Padding = 1;
constexpr double CentredPadding = 0.3;

/// The rules of one row of the table: one across its foot, and one at every column edge.
void Rule(Band& band, std::span<const Column> columns, double height, bool top)
{
    double x = 0;
    band.Add(VLine(0, 0, height));
    for (const Column& column : columns) {
        x += column.Width;
        if (column.Ruled || &column == &columns.back())
            band.Add(VLine(x, 0, height));
    }
    if (top)
        band.Add(HLine(0, 0, x));
    band.Add(HLine(0, height, x));
}

} // namespace

QString RowNumber(const Printing& printing)
{
    return QString::number(printing.RowNumber());
}

Report RuledList(const ListOptions& options, std::span<const Column> columns)
{
    Report report{.Paper = options.Paper, .Landscape = options.Landscape, .Font = options.Font};
    const double width = report.PaperSize().width() - report.Margins.left() - report.Margins.right();

    Font title = options.Font;
    title.Points += 2;
    title.Bold = true;
    // A title line wider than the page goes on between words to the next, and the heading grows to hold it.
    const double titleHeight = options.Title.isEmpty() ? 0 : TextSize(options.Title, title, width).height() + 2;
    report.PageHeader.Height = titleHeight;
    report.PageHeader.Add(
        Label({0, 0, width, titleHeight}, options.Title).Size(title.Points).Bold().Centre().Wrapped(true));

    const double lift = (options.RowHeight - TextSize("ก", options.Font).height()) / 2;
    report.ColumnHeader.Height = options.CaptionHeight;
    report.Detail.Height = options.RowHeight;
    double x = 0;
    for (const Column& column : columns) {
        const QRectF caption(x + Padding, 0, column.Width - 2 * Padding, options.CaptionHeight);
        report.ColumnHeader.Add(
            Label(caption, column.Caption).Bold().Aligned(Qt::AlignHCenter | Qt::AlignVCenter).Wrapped());
        // A centred value keeps clear of the rules on both sides alike: it may use the column's width but a hair.
        const double inset = column.Align & Qt::AlignHCenter ? CentredPadding : Padding;
        const QRectF cell(x + inset, lift, column.Width - 2 * inset, options.RowHeight - lift);
        Item item = column.Content.Source ? Computed(cell, column.Content.Source)
                                          : Field(cell, column.Content.Field, column.Mask);
        // A value too long for its column is set a little smaller, then on lines between its words, and its row
        // grows to hold them: it never runs over the rule into the next.
        report.Detail.Add(item.Named(column.Content.Field)
                              .Aligned(column.Align | Qt::AlignTop)
                              .Fitted(options.Font.Points - 2)
                              .Wrapped(true));
        x += column.Width;
    }
    Rule(report.ColumnHeader, columns, options.CaptionHeight, true);
    Rule(report.Detail, columns, options.RowHeight, false);

    if (options.PageNumbers) {
        report.PageFooter.Height = 8;
        report.PageFooter.Add(Computed({0, 2, width, 6}, [](const Printing& printing) {
                                  return QString("หน้า %1/%2").arg(printing.PageNumber()).arg(printing.PageCount());
                              }).Right());
    }
    return report;
}

} // namespace pelorin
