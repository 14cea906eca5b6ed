#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <span>

namespace pelorin {

/// The rows of a file that a transfer read, as its screen's grid shows them, read only: a copy that the worker handed
/// over, never the worker's own rows. A row shorter than the grid is empty at its end.
class TransferGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows `rows` (any contiguous list of rows; none for an empty grid) in `columns` columns.
    template <typename Rows>
    void Show(std::shared_ptr<const Rows> rows, int columns)
    {
        beginResetModel();
        Rows_ =
            rows ? std::span<const QStringList>(rows->data(), size_t(rows->size())) : std::span<const QStringList>();
        Kept_ = std::move(rows);
        Columns_ = columns;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= int(Rows_.size()))
            return {};
        return Rows_[size_t(index.row())].value(index.column());
    }

private:
    std::shared_ptr<const void> Kept_;
    std::span<const QStringList> Rows_;
    int Columns_ = 0;
};

} // namespace pelorin
