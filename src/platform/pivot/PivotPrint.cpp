/*
 * Lays a pivot sheet out on pages, each a list of rectangles and texts. PivotPages measures the
 * columns, lets Chunks split rows and columns separately into runs that fit the page, and makes
 * one page for each pair of runs, repeating the header rows and columns on it. Columns are the
 * outer loop, so pages go down the whole sheet before they go across. Title and page number are
 * added at the end, when the number of pages is known.
 */
#include "platform/pivot/PivotPrint.h"

#include <QFontMetricsF>

namespace pelorin {
namespace {

const QColor HeaderFill(0xE2, 0xEA, 0xF7);
const QColor TotalFill(0xF2, 0xF2, 0xF2);
const QColor Rule(0xA0, 0xA0, 0xA0);

/// Runs of lines that fit one after another into `room`, the first `fixed` lines standing on every page.
std::vector<std::pair<int, int>> Chunks(const std::vector<double>& sizes, int fixed, double room)
{
    double head = 0;
    for (int i = 0; i < fixed; ++i)
        head += sizes[i];
    std::vector<std::pair<int, int>> chunks;
    int first = fixed;
    // A run is a pair of first line and the one after its last. Sizes 10, 20, 20, 20 with one
    // fixed line and room 50 give {1, 3}, as 10 + 20 + 20 just fits, and then {3, 4}.
    while (first < int(sizes.size())) {
        double used = head;
        int end = first;
        // At least one line a page, however wide.
        while (end < int(sizes.size()) && (end == first || used + sizes[end] <= room))
            used += sizes[end++];
        chunks.push_back({first, end});
        first = end;
    }
    // A sheet with nothing but header lines gets one empty run, so that a page with the headers is
    // still made.
    if (chunks.empty())
        chunks.push_back({fixed, fixed});
    return chunks;
}

} // namespace

Pages PivotPages(const PivotSheet& sheet, const PivotPrintOptions& options)
{
    const QFontMetricsF metrics(LayoutFont(options.Font), LayoutDevice());
    const double padding = 1.5;
    std::vector<double> widths(sheet.ColumnCount(), 12);
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            // The lower bound is the width reached so far, so a column only grows, from 12 up to
            // 70. A text 20 mm wide needs 23 with its padding.
            if (!cell.Covered && cell.ColumnSpan == 1)
                widths[column] =
                    std::clamp(metrics.horizontalAdvance(cell.Text) / LayoutPerMm + 2 * padding, widths[column], 70.0);
        }
    const std::vector<double> heights(sheet.RowCount(), options.RowHeight);

    const double titleHeight = options.Title.isEmpty() ? 0 : 9;
    const double footHeight = 6;
    const QRectF body(options.Margin, options.Margin + titleHeight, options.Paper.width() - 2 * options.Margin,
                      options.Paper.height() - 2 * options.Margin - titleHeight - footHeight);
    const auto rowChunks = Chunks(heights, sheet.HeaderRows(), body.height());
    const auto columnChunks = Chunks(widths, sheet.HeaderColumns(), body.width());

    // Each cell's owner: a spanning cell draws itself over the cells it covers.
    std::vector<std::pair<int, int>> owner(size_t(sheet.RowCount()) * sheet.ColumnCount());
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            // The cell that spans over a covered one enters itself as its owner in the loops
            // below.
            if (cell.Covered)
                continue;
            for (int r = row; r < row + cell.RowSpan; ++r)
                for (int c = column; c < column + cell.ColumnSpan; ++c)
                    owner[size_t(r) * sheet.ColumnCount() + c] = {row, column};
        }

    Pages pages;
    for (const auto& columns : columnChunks)
        for (const auto& rows : rowChunks) {
            Page page{options.Paper, {}};
            // Sheet row and column to the page: the headers first, then this page's run.
            std::vector<int> shownRows, shownColumns;
            for (int row = 0; row < sheet.HeaderRows(); ++row)
                shownRows.push_back(row);
            for (int row = rows.first; row < rows.second; ++row)
                shownRows.push_back(row);
            for (int column = 0; column < sheet.HeaderColumns(); ++column)
                shownColumns.push_back(column);
            for (int column = columns.first; column < columns.second; ++column)
                shownColumns.push_back(column);
            // These are indexed by the line's order on this page, not by its sheet row or column,
            // because a run need not follow on from the headers.
            std::vector<double> top, left;
            double y = body.top(), x = body.left();
            for (int row : shownRows)
                top.push_back(std::exchange(y, y + heights[row]));
            for (int column : shownColumns)
                left.push_back(std::exchange(x, x + widths[column]));

            // Draw each owner once, over the part of its span that stands on this page.
            std::set<std::pair<int, int>> drawn;
            for (size_t i = 0; i < shownRows.size(); ++i)
                for (size_t j = 0; j < shownColumns.size(); ++j) {
                    const auto at = owner[size_t(shownRows[i]) * sheet.ColumnCount() + shownColumns[j]];
                    // The walk goes from the top left, so an owner is first met at the top left of
                    // its visible part. A group that runs over several pages is met again on each
                    // of them and shows its text there too.
                    if (!drawn.insert(at).second)
                        continue;
                    const SheetCell& cell = sheet.At(at.first, at.second);
                    size_t lastRow = i, lastColumn = j;
                    // Follows the span while the sheet rows on the page are neighbours. A cell
                    // owning rows 5 to 14 on a page that begins its run at row 12 gets a box over
                    // 12 to 14; the jump from the last header row to the run ends a box as well.
                    while (lastRow + 1 < shownRows.size() && shownRows[lastRow + 1] < at.first + cell.RowSpan &&
                           shownRows[lastRow + 1] == shownRows[lastRow] + 1)
                        ++lastRow;
                    while (lastColumn + 1 < shownColumns.size() &&
                           shownColumns[lastColumn + 1] < at.second + cell.ColumnSpan &&
                           shownColumns[lastColumn + 1] == shownColumns[lastColumn] + 1)
                        ++lastColumn;
                    const QRectF box(left[j], top[i], left[lastColumn] + widths[shownColumns[lastColumn]] - left[j],
                                     top[lastRow] + heights[shownRows[lastRow]] - top[i]);
                    const bool header = shownRows[i] < sheet.HeaderRows() || shownColumns[j] < sheet.HeaderColumns();
                    // Totals are asked first, so a total's header gets the total's colour, as in
                    // the grid.
                    const QColor fill = cell.Role == SheetRole::Total || cell.Role == SheetRole::TotalHeader ? TotalFill
                                        : header ? HeaderFill
                                                 : QColor();
                    page.Marks.push_back(RectMark{box, 0.1, Qt::SolidLine, Rule, fill});
                    if (cell.Text.isEmpty())
                        continue;
                    pelorin::Font font = options.Font;
                    font.Bold = cell.Role == SheetRole::Total || cell.Role == SheetRole::TotalHeader;
                    const bool number = cell.Role == SheetRole::Value || cell.Role == SheetRole::Total;
                    // The same padding on both sides that was added when the columns were
                    // measured.
                    page.Marks.push_back(TextMark{box.adjusted(padding, 0, -padding, 0), cell.Text, font,
                                                  (number ? Qt::AlignRight : Qt::AlignLeft) |
                                                      (cell.RowSpan > 1 ? Qt::AlignTop : Qt::AlignVCenter)});
                }
            pages.push_back(std::move(page));
        }

    // Runs after all pages are made, since every foot names the total: the first of six reads 1/6.
    for (size_t n = 0; n < pages.size(); ++n) {
        pelorin::Font title = options.Font;
        title.Points += 3;
        title.Bold = true;
        if (!options.Title.isEmpty())
            pages[n].Marks.push_back(TextMark{QRectF(options.Margin, options.Margin, body.width(), titleHeight - 2),
                                              options.Title, title, Qt::AlignHCenter | Qt::AlignVCenter});
        pages[n].Marks.push_back(TextMark{QRectF(options.Margin, body.bottom() + 1, body.width(), footHeight - 1),
                                          QString("หน้า %1/%2").arg(n + 1).arg(pages.size()), options.Font,
                                          Qt::AlignRight | Qt::AlignVCenter});
    }
    return pages;
}

} // namespace pelorin
