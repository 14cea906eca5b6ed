/*
 * Lays an arranged PivotTable out as a flat, row-by-row grid of cells that carry their own texts,
 * values and spans. The constructor takes the lines of both axes, sizes the grid from them, then
 * fills captions, headers and summaries in turn. Headers merges neighbouring lines of one group
 * into a spanning cell, relying on the table to give a group's members side by side with their
 * total after them. The lines kept here point at nodes inside the table, so they hold only until
 * it is arranged again or destroyed.
 */
#include "platform/pivot/PivotSheet.h"

#include "rules/DateText.h"

namespace pelorin {
namespace {

// The sizes are checked first because a grand total has an empty path, and begin() + length would
// run past its end.
bool SamePrefix(const PivotPath& a, const PivotPath& b, size_t length)
{
    return a.size() >= length && b.size() >= length && std::equal(a.begin(), a.begin() + length, b.begin());
}

} // namespace

QString PivotKeyText(const Value& key)
{
    return key.Type() == Value::Kind::Date ? DateText(key.AsDate()) : key.AsString();
}

PivotSheet::PivotSheet(const PivotTable& table) : RowLines_(table.RowLines()), ColumnLines_(table.ColumnLines())
{
    const PivotLayout& layout = table.Layout();
    const int rowLevels = int(layout.Rows.size());
    const int columnLevels = int(layout.Columns.size());
    const int dataCount = int(layout.Data.size());
    // Without data fields a column line still takes one sheet column, so that its header has a
    // place. With 2 row fields, 1 column field, 2 data fields and 3 column lines the grid has 2 +
    // 2 * 3 = 8 columns.
    const int width = std::max(1, dataCount);

    // Goes by the source rows before the value filters: a sheet whose rows are all hidden is not
    // empty and still has its grand total lines.
    Empty_ = table.RowCount() == 0;
    // The last header row names the row fields and the summaries; the corner above it, the column fields.
    HeaderRows_ = columnLevels + 1;
    HeaderColumns_ = std::max(1, rowLevels);
    Rows_ = HeaderRows_ + int(RowLines_.size());
    Columns_ = HeaderColumns_ + width * int(ColumnLines_.size());
    Cells_.assign(size_t(Rows_) * Columns_, {});

    const int captionsAt = HeaderRows_ - 1;
    for (int level = 0; level < rowLevels; ++level)
        Put(captionsAt, level) = {table.Fields()[layout.Rows[level]].Caption, {}, SheetRole::FieldCaption};
    if (captionsAt > 0) {
        QStringList captions;
        for (int field : layout.Columns)
            captions << table.Fields()[field].Caption;
        Put(0, 0) = {captions.join(" / "), {}, SheetRole::FieldCaption};
        // Comes after the assignment above, which replaces the whole cell and would reset its
        // spans to 1.
        Span(0, 0, captionsAt, HeaderColumns_);
    }

    // The row axis needs one level even without row fields, to label the grand total; without
    // column fields the caption row is the one header row.
    Headers(RowLines_, std::max(1, rowLevels), true, HeaderRows_);
    if (columnLevels > 0)
        Headers(ColumnLines_, columnLevels, false, HeaderColumns_);
    for (int line = 0; line < int(ColumnLines_.size()); ++line)
        for (int data = 0; data < width; ++data)
            Put(captionsAt, HeaderColumns_ + line * width + data) = {
                dataCount ? table.SummaryCaption(data) : QString(pivot::DataCaption), {}, SheetRole::DataCaption};

    for (int row = 0; row < int(RowLines_.size()); ++row)
        for (int column = 0; column < int(ColumnLines_.size()); ++column)
            for (int data = 0; data < dataCount; ++data) {
                const PivotLine& across = RowLines_[row];
                const PivotLine& down = ColumnLines_[column];
                SheetCell& cell = Put(HeaderRows_ + row, HeaderColumns_ + column * width + data);
                cell.Data = table.Cell(*across.Node, *down.Node, data);
                cell.Text = SummaryText(cell.Data, table.Format(data));
                cell.Role = across.IsTotal || down.IsTotal ? SheetRole::Total : SheetRole::Value;
                cell.RowLine = row;
                cell.ColumnLine = column;
                cell.DataField = data;
            }
}

void PivotSheet::Headers(const std::vector<PivotLine>& lines, int levels, bool rowAxis, int offset)
{
    const int width = rowAxis ? 1 : (Columns_ - HeaderColumns_) / std::max<int>(1, lines.size());
    // Level and line to sheet row and column, and a span along the level and along the lines.
    auto place = [&](int level, int line, int down, int along) {
        const int row = rowAxis ? offset + line : level;
        const int column = rowAxis ? level : offset + line * width;
        Span(row, column, rowAxis ? along : down, rowAxis ? down : along * width);
        return std::pair(row, column);
    };
    for (int level = 0; level < levels; ++level)
        for (int line = 0; line < int(lines.size());) {
            const PivotNode& node = *lines[line].Node;
            const int depth = node.Depth();
            if (lines[line].IsTotal) {
                // A group's total is labelled on the group's own level, down to the last; the grand total from
                // the first.
                const int label = std::max(0, depth - 1);
                if (level == label) {
                    auto [row, column] = place(level, line, levels - level, 1);
                    const QString text =
                        depth == 0 ? QString(pivot::GrandTotal) : QString(pivot::TotalOf).arg(PivotKeyText(node.Key));
                    SheetCell& cell = Put(row, column);
                    cell.Text = text;
                    cell.Role = SheetRole::TotalHeader;
                    cell.RowAxis = rowAxis;
                }
                // A total is one cell on its label level, so deeper levels step over its line. On
                // levels above the label it falls through and counts as a member of the enclosing
                // group: with three levels, the total of A/x is labelled at level 1 and lies
                // within A at level 0.
                if (level >= label) {
                    ++line;
                    continue;
                }
            } else if (level >= depth) {
                ++line;
                continue;
            }
            // The group at this level: the lines that share its path so far.
            const size_t length = size_t(level) + 1;
            int end = line + 1;
            while (end < int(lines.size()) && SamePrefix(lines[end].Node->Path, node.Path, length) &&
                   !(lines[end].IsTotal && lines[end].Node->Depth() - 1 <= level))
                ++end;
            // A folded group or a leaf reaches down over the levels it does not open.
            const bool alone = end == line + 1 && !lines[line].IsTotal && depth == level + 1;
            auto [row, column] = place(level, line, alone ? levels - level : 1, end - line);
            SheetCell& cell = Put(row, column);
            const PivotPath path(node.Path.begin(), node.Path.begin() + length);
            cell.Data = path.back();
            cell.Text = PivotKeyText(path.back());
            cell.Role = rowAxis ? SheetRole::RowHeader : SheetRole::ColumnHeader;
            cell.RowAxis = rowAxis;
            cell.Foldable = level + 1 < levels;
            cell.Folded = cell.Foldable && alone;
            cell.Path = path;
            line = end;
        }
}

// Puts the spans on the top left cell and marks the rest of the rectangle covered. The rectangle
// must lie within the grid, as Put checks no bounds.
void PivotSheet::Span(int row, int column, int rows, int columns)
{
    SheetCell& first = Put(row, column);
    first.RowSpan = rows;
    first.ColumnSpan = columns;
    for (int r = row; r < row + rows; ++r)
        for (int c = column; c < column + columns; ++c)
            if (r != row || c != column)
                Put(r, c).Covered = true;
}

} // namespace pelorin
