#pragma once

#include "platform/data/DataSet.h"
#include "platform/widgets/GridColumn.h"

#include <QAbstractTableModel>

namespace pelorin {

/// The rows of a data set as a table of declared columns. It follows the data set's changes. Writing a cell moves
/// the data set to the cell's row, puts it in edit (in insert when it is empty) and assigns the field.
class DataModel : public QAbstractTableModel {
public:
    DataModel(DataSet& data, std::vector<GridColumn> columns, QObject* parent = nullptr);

    /// The data set shown. Once it is gone (IsGone), the model has no rows and nothing may ask for it.
    DataSet& Data() const { return Data_; }
    bool IsGone() const { return Gone_; }
    const std::vector<GridColumn>& Columns() const { return Columns_; }
    const GridColumn& Column(int column) const { return Columns_.at(column); }

    void SetReadOnly(bool readOnly) { ReadOnly_ = readOnly; }
    /// Whether the cell can be typed into or toggled now.
    bool IsWritable(const QModelIndex& index) const;

    /// The cell's stored value: the key of a lookup, 1 or 0 of a check box.
    Value CellValue(const QModelIndex& index) const;
    /// The cell as it is shown.
    QString CellText(const QModelIndex& index) const;
    /// What the cell's editor starts with.
    QString EditText(const QModelIndex& index) const;
    /// Assigns the cell. Throws Error when the data set refuses the move, the edit or the value.
    void Write(const QModelIndex& index, const Value& value);
    /// Reads an editor's text the way the column stores it. Throws Error for a text it cannot mean.
    Value Parse(int column, const QString& text) const;
    /// The longest text the column's field can hold; 0 for no limit.
    int MaxLength(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// For views other than Grid: a refused value is shown and the cell keeps its old one.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void Follow(const DataChange& change);
    void RowChanged(int row);

    DataSet& Data_;
    std::vector<GridColumn> Columns_;
    bool ReadOnly_ = false;
    bool Gone_ = false;
    int Rows_ = 0;
};

/// "3/12" on the third of twelve rows; "0/0" when there is no row.
QString RecordCounter(const DataSet& data);

} // namespace pelorin
