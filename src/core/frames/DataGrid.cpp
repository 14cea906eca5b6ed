#include "core/frames/DataGrid.h"

#include "core/frames/Commands.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace pelorin {
namespace {

const QColor FocusedCell(0xFF, 0xFF, 0xAE);
const QColor FocusedRow(0xFF, 0xD5, 0x8D);
const QColor EvenRow(0xEB, 0xF2, 0xF5);

QString NameOf(const Choices& list, const Value& key)
{
    for (const Record& choice : list.Rows)
        if (choice[list.Key] == key)
            return choice[list.Name].AsString();
    return key.IsNull() ? QString() : key.AsString();
}

} // namespace

class DataGrid::Model : public QAbstractTableModel {
public:
    explicit Model(DataGrid& grid) : Grid_(grid) {}

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row)
    {
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int rowCount(const QModelIndex& = {}) const override
    {
        return Grid_.Data_ && Grid_.Data_->IsOpen() ? Grid_.Data_->Count() : 0;
    }
    int columnCount(const QModelIndex& = {}) const override { return int(Grid_.Columns_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Grid_.Columns_[section].Caption;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (Grid_.Data_->IsReadOnly())
            return flags;
        return flags | (Grid_.Columns_[index.column()].Type == GridColumn::Check ? Qt::ItemIsUserCheckable
                                                                                 : Qt::ItemIsEditable);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const GridColumn& column = Grid_.Columns_[index.column()];
        const Value value = Grid_.Data_->ValueAt(index.row(), column.Field);
        switch (role) {
        case Qt::DisplayRole:
            if (column.Type == GridColumn::Check)
                return {};
            return column.Type == GridColumn::Pick ? NameOf(*column.List, value) : value.AsString();
        case Qt::EditRole: return value.IsNull() ? QVariant() : QVariant(value.AsString());
        case Qt::CheckStateRole:
            if (column.Type != GridColumn::Check)
                return {};
            return value.AsInt() == 1 ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter |
                       (value.IsNumber() && column.Type == GridColumn::Text ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::BackgroundRole: {
            const QModelIndex current = Grid_.currentIndex();
            if (current == index)
                return FocusedCell;
            if (current.row() == index.row())
                return FocusedRow;
            return index.row() % 2 ? EvenRow : QColor(Qt::white);
        }
        default: return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& content, int role) override
    {
        const GridColumn& column = Grid_.Columns_[index.column()];
        Value value;
        if (role == Qt::CheckStateRole)
            value = content.toInt() == Qt::Checked ? 1 : 0;
        else if (!content.isNull() && !content.toString().isEmpty())
            value = content.toString();
        return Guarded([&] {
            DataSet& data = *Grid_.Data_;
            if (data.Position() != index.row())
                data.MoveTo(index.row());
            if (data[column.Field] == value && !data.IsEditing())
                return;
            if (!data.IsEditing())
                data.Edit();
            data.Set(column.Field, value);
        });
    }

private:
    DataGrid& Grid_;
};

/// Drop-down lists for the Pick columns.
class DataGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(DataGrid& grid) : QStyledItemDelegate(&grid), Grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn& column = Grid_.Columns_[index.column()];
        if (column.Type != GridColumn::Pick)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName("PickList");
        const Record& row = Grid_.Data_->Current();
        for (const Record& choice : column.List->Rows)
            if (!column.List->Offer || column.List->Offer(row, choice))
                box->addItem(choice[column.List->Name].AsString(), choice[column.List->Key].AsString());
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentData(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    DataGrid& Grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), Model_(new Model(*this))
{
    setModel(Model_);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumHeight(fontMetrics().height() + 12);
    setStyleSheet("QTableView { background: white; gridline-color: #C9D2DA; selection-background-color: #FFFFAE;"
                  " selection-color: black; }"
                  "QHeaderView::section { background: #727982; color: white; border: none;"
                  " border-right: 1px solid #5C626A; padding: 4px; }");
}

DataGrid::~DataGrid()
{
    SetData(nullptr);
}

void DataGrid::SetColumns(std::vector<GridColumn> columns)
{
    Columns_ = std::move(columns);
    Model_->Reset();
}

void DataGrid::SetData(DataSet* data)
{
    delete Binding_;
    Binding_ = nullptr;
    Data_ = data;
    if (Data_) {
        // The binding lives as long as this data set is bound, so an old one calls nothing.
        Binding_ = new QObject(this);
        Data_->Changed.Add(Binding_, [this](const DataChange& change) {
            switch (change.What) {
            case DataChange::Structure:
            case DataChange::Rows: Model_->Reset(); break;
            case DataChange::Position:
            case DataChange::State:
            case DataChange::Value: break;
            }
            Model_->RowChanged(Data_->Position());
            Follow();
        });
    }
    Model_->Reset();
}

void DataGrid::Follow()
{
    if (!Data_ || !Data_->IsOpen() || Data_->Position() < 0)
        return;
    const QModelIndex current = currentIndex();
    if (current.row() == Data_->Position())
        return;
    Following_ = true;
    setCurrentIndex(Model_->index(Data_->Position(), current.isValid() ? current.column() : 0));
    Following_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    Model_->RowChanged(previous.row());
    Model_->RowChanged(current.row());
    if (Following_ || !Data_ || !current.isValid() || current.row() == Data_->Position())
        return;
    // Moving posts the pending row; when that fails the grid goes back to it.
    if (!Guarded([&] { Data_->MoveTo(current.row()); }))
        Follow();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (Data_ && Data_->IsOpen() && state() != EditingState) {
        const QModelIndex current = currentIndex();
        if (event->key() == Qt::Key_Down && !Data_->IsReadOnly() &&
            (Data_->IsEmpty() || current.row() == Model_->rowCount() - 1) && Data_->State() != DataState::Insert) {
            Guarded([&] { Data_->Append(); });
            return;
        }
        if (event->key() == Qt::Key_Escape && Data_->IsEditing()) {
            Guarded([&] { Data_->Cancel(); });
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace pelorin
