#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace pelorin {

class DataSet;
class LookupList;

enum class ColumnKind {
    Text,
    Number,
    /// Shown and typed day first with the Buddhist year.
    Date,
    /// A 1/0 flag shown as a check box.
    Check,
    /// A key shown by its name in Lookup; choosing a name stores the key.
    Lookup,
    /// Worked out from the row by Calculate, and never typed.
    Calculated,
};

/// Colours that a screen gives one cell from its row's values; an invalid colour keeps the grid's own.
struct CellLook {
    QColor Background;
    QColor Text;
};

/// A column of a grid over a data set.
struct GridColumn {
    QString Field;
    QString Caption;
    /// The column's share of the grid's width, against the other columns' weights.
    int Weight = 100;
    ColumnKind Kind = ColumnKind::Text;
    /// By default numbers go right, check boxes in the middle, and the rest left.
    Qt::Alignment Alignment = {};
    bool ReadOnly = false;
    std::shared_ptr<LookupList> Lookup;
    /// Whether the Delete key empties a lookup cell.
    bool Clearable = true;
    std::function<QString(const DataSet& data, int row)> Calculate;
    /// Figures after the point of a number; -1 shows it as it is.
    int Decimals = -1;
    /// While a lookup's list is open it offers only the rows whose field of this name equals the edited row's field
    /// of the same name; a NULL there offers every row. Empty offers every row.
    QString OpenFilter;
    /// The fill of the column's cells outside the focused and selected rows, and the colour of its caption, where a
    /// screen marks columns that belong together; invalid for the grid's own colours.
    QColor Fill;
    /// The caption over a run of neighbouring columns that belong together; a grid whose columns name no band has
    /// a header of one row.
    QString Band;
    /// Marks single cells by their values, over every other colour of the grid, the focused row's included.
    std::function<CellLook(const DataSet& data, int row)> Look;
    /// A sample as wide as the longest value the column shows, a code or an id: while the grid has room, the
    /// column keeps at least its width and the others give it up.
    QString Holds;
};

} // namespace pelorin
