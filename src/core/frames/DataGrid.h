#pragma once

#include "platform/data/DataSet.h"

#include <QTableView>
#include <functional>

namespace pelorin {

/// The rows that a column's drop-down list offers: the key is stored, the name is shown.
struct Choices {
    Records Rows;
    QString Key;
    QString Name;
    /// Whether the list, dropped down on `row`, offers `choice`; empty offers all.
    std::function<bool(const Record& row, const Record& choice)> Offer;
};

struct GridColumn {
    enum Kind { Text, Check, Pick };
    QString Field;
    QString Caption;
    Kind Type = Text;
    /// For Pick.
    const Choices* List = nullptr;
};

/// A data set's rows as a table, edited in place. Moving to another row posts the pending one; Down on the last row
/// appends, Escape cancels, Enter goes on to the next cell. The focused cell and its row are coloured.
class DataGrid : public QTableView {
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void SetColumns(std::vector<GridColumn> columns);
    /// The data set must outlive the grid, or be unbound first.
    void SetData(DataSet* data);
    DataSet* Data() const { return Data_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Model;
    class Delegate;

    void Follow();

    Model* Model_;
    DataSet* Data_ = nullptr;
    QObject* Binding_ = nullptr;
    std::vector<GridColumn> Columns_;
    bool Following_ = false;
};

} // namespace pelorin
