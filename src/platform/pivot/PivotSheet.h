#pragma once

#include "platform/pivot/PivotTable.h"

namespace pelorin {

/// What a cell of the laid-out pivot is: the screen, the printout and the exports draw each role their own way.
enum class SheetRole { Blank, FieldCaption, DataCaption, RowHeader, ColumnHeader, TotalHeader, Value, Total };

struct SheetCell {
    QString Text;
    /// A summary's own value, for the exports that keep numbers as numbers; a header's key.
    Value Data;
    SheetRole Role = SheetRole::Blank;
    int RowSpan = 1;
    int ColumnSpan = 1;
    /// Covered by a spanning cell to its left or above: drawn by that one.
    bool Covered = false;
    /// A group header whose level can fold: the axis and the group's path.
    bool Foldable = false;
    bool Folded = false;
    bool RowAxis = false;
    PivotPath Path;
    /// For summaries: the shown lines they stand at, and the data field.
    int RowLine = -1;
    int ColumnLine = -1;
    int DataField = -1;
};

/// The pivot as a grid of cells: the column headers on top, the row headers at the left, the summaries under and
/// beside them, every group's total after its members and the grand total last.
class PivotSheet {
public:
    PivotSheet() = default;
    explicit PivotSheet(const PivotTable& table);

    int RowCount() const { return Rows_; }
    int ColumnCount() const { return Columns_; }
    int HeaderRows() const { return HeaderRows_; }
    int HeaderColumns() const { return HeaderColumns_; }
    const SheetCell& At(int row, int column) const { return Cells_[size_t(row) * Columns_ + column]; }
    bool IsEmpty() const { return Empty_; }

    const std::vector<PivotLine>& RowLines() const { return RowLines_; }
    const std::vector<PivotLine>& ColumnLines() const { return ColumnLines_; }

private:
    SheetCell& Put(int row, int column) { return Cells_[size_t(row) * Columns_ + column]; }
    void Headers(const std::vector<PivotLine>& lines, int levels, bool rowAxis, int offset);
    void Span(int row, int column, int rows, int columns);

    std::vector<PivotLine> RowLines_;
    std::vector<PivotLine> ColumnLines_;
    int Rows_ = 0;
    int Columns_ = 0;
    int HeaderRows_ = 0;
    int HeaderColumns_ = 0;
    bool Empty_ = true;
    std::vector<SheetCell> Cells_;
};

/// A group's key as its header shows it: dates in the Buddhist era.
QString PivotKeyText(const Value& key);

/// The texts of the pivot, in one place.
namespace pivot {
inline constexpr const char* GrandTotal = "รวมทั้งสิ้น";
inline constexpr const char* TotalOf = "รวม%1";
inline constexpr const char* NoData = "<ไม่มีข้อมูล>";
inline constexpr const char* DataCaption = "ข้อมูล";
} // namespace pivot

} // namespace pelorin
