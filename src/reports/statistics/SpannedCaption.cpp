/*
 * Rearranges a ruled list's column header in place, so that one wide caption stands over several
 * neighbouring columns.
 */
#include "reports/statistics/SpannedCaption.h"

namespace pelorin {

void SpanCaption(Report& report, std::span<const Column> columns, int first, int count, const QString& caption,
                 double split)
{
    // The span's edges: widths 50, 28, 28, 28 with first 2 and count 2 give left 78 and right 134.
    double left = 0, right = 0;
    for (int at = 0; at < first + count; ++at)
        (at < first ? left : right) += columns[at].Width;
    right += left;
    Band& header = report.ColumnHeader;
    const double height = header.Height;
    // The captions come first among the header's items, a column each.
    for (int at = first; at < first + count; ++at) {
        Item& item = header.Items[at];
        item.Box.setTop(split);
        item.Box.setHeight(height - split);
    }
    // The 0.01 keeps the rules at the span's edges at full height despite rounding.
    for (Item& item : header.Items)
        if (item.Type == Item::Kind::Line && item.Box.width() == 0 && item.Box.left() > left + 0.01 &&
            item.Box.left() < right - 0.01)
            item.Box.setTop(split);
    header.Add(HLine(left, split, right - left));
    // Added last, since LevelCounts sizes it as the header's last item.
    header.Add(Label({left + 1, 0.5, right - left - 2, split - 1}, caption)
                   .Bold()
                   .Aligned(Qt::AlignHCenter | Qt::AlignVCenter)
                   .Wrapped());
}

} // namespace pelorin
