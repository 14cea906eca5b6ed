#pragma once

#include "platform/data/Connection.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace pelorin {

/// What a field in the data area works out over the rows of a cell. Count counts the values that are not NULL,
/// as SQL's COUNT(column) does; sum, average, least and most take the numbers (and texts that read wholly as a
/// number).
enum class Summary { Count, Sum, Average, Min, Max };

/// How a summary is written: whole numbers grouped by thousands, two decimals at most, or as it stands.
enum class SummaryFormat { Grouped, TwoDecimals, Plain };

enum class PivotArea { Filter, Row, Column, Data };

/// One column of the source that the user can place in an area.
struct PivotField {
    QString Column;
    QString Caption;
    Summary Kind = Summary::Count;
    SummaryFormat Format = SummaryFormat::Grouped;
};

using PivotPath = std::vector<Value>;

/// Where the fields stand, by their index in the table's fields, and what the user has hidden or folded.
struct PivotLayout {
    std::vector<int> Rows;
    std::vector<int> Columns;
    std::vector<int> Data;
    /// Value filters: the values of a field whose rows are left out, whatever area the field is in.
    std::map<int, std::set<Value>> Hidden;
    /// Row and column groups shown as their total alone, by the values from the outermost level down.
    std::set<PivotPath> FoldedRows;
    std::set<PivotPath> FoldedColumns;

    PivotArea AreaOf(int field) const;
    /// Takes the field out of its area and puts it in `area` before the field now at `before` (-1: at the end).
    void Move(int field, PivotArea area, int before = -1);
};

/// A group of one axis: the root is the grand total, its children the values of the outermost field, and so on.
struct PivotNode {
    Value Key;
    PivotPath Path;
    int Id = 0;
    std::vector<PivotNode> Children;

    int Depth() const { return int(Path.size()); }
};

/// A line of an axis as shown: a group, or the total that follows a group's unfolded children.
struct PivotLine {
    const PivotNode* Node;
    bool IsTotal;
};

/// A pivot over the rows of one query: plain logic, apart from any widget, so that its totals can be checked
/// against the database's.
class PivotTable {
public:
    explicit PivotTable(std::vector<PivotField> fields = {});

    const std::vector<PivotField>& Fields() const { return Fields_; }
    int FieldIndex(QAnyStringView column) const;

    /// Takes new rows and keeps the layout. A field whose column the query lacks throws Error.
    void SetData(QueryResult data);
    int RowCount() const { return int(Rows_.size()); }
    /// The distinct values of a field, in display order: what its value filter offers.
    std::vector<Value> Values(int field) const;

    void Arrange(PivotLayout layout);
    /// Changes what a field works out in the data area.
    void SetSummary(int field, Summary kind);
    const PivotLayout& Layout() const { return Layout_; }
    const PivotNode& RowRoot() const { return RowRoot_; }
    const PivotNode& ColumnRoot() const { return ColumnRoot_; }
    /// The lines of an axis, folding as the layout says; the grand total comes last.
    std::vector<PivotLine> RowLines() const { return Lines(RowRoot_, Layout_.FoldedRows); }
    std::vector<PivotLine> ColumnLines() const { return Lines(ColumnRoot_, Layout_.FoldedColumns); }

    /// The summary of the n-th data field over the rows of both groups; NULL where no row falls.
    Value Cell(const PivotNode& row, const PivotNode& column, int data) const;
    /// The summary as its field writes it.
    QString CellText(const PivotNode& row, const PivotNode& column, int data) const;
    SummaryFormat Format(int data) const { return Fields_[Layout_.Data[data]].Format; }
    /// The caption of a data field's summary: "ผลรวมคงเรียนอยู่".
    QString SummaryCaption(int data) const;

private:
    struct Totals {
        qint64 Count = 0;
        qint64 Numbers = 0;
        double Sum = 0;
        double Least = 0, Most = 0;
    };

    /// A field's rows by their distinct values: worked out once for new rows, when the field is first wanted.
    struct Coding {
        /// The distinct values as first met, with their place in display order (equals share one) and what they
        /// give a summary.
        std::vector<Value> Values;
        std::vector<int> Order;
        std::vector<std::optional<double>> Numbers;
        /// The index in Values of each row's value.
        std::vector<int> Codes;
    };

    const Coding& CodingOf(int field) const;
    std::vector<PivotLine> Lines(const PivotNode& root, const std::set<PivotPath>& folded) const;

    std::vector<PivotField> Fields_;
    std::vector<int> Columns_;
    Records Rows_;
    mutable std::vector<std::unique_ptr<Coding>> Codings_;
    PivotLayout Layout_;
    PivotNode RowRoot_;
    PivotNode ColumnRoot_;
    /// By row node and column node, the place of the cell's first data field in Totals_.
    std::unordered_map<qint64, size_t> Cells_;
    std::vector<Totals> Totals_;
};

QString SummaryText(const Value& value, SummaryFormat format);

} // namespace pelorin
