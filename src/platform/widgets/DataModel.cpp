/*
 * Shows a DataSet as a Qt table, with one row a record and one column for each GridColumn. Changes
 * in the data set arrive in Follow, which passes them on to the views as a reset or as changed
 * cells. Reading goes through CellValue and CellText. An edit goes from setData through Parse to
 * Write, which puts it into the data set's current record. Rows_ is the row count last told to the
 * views and changes only together with a reset.
 */
#include "platform/widgets/DataModel.h"

#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupList.h"
#include "rules/DateText.h"

#include <QLocale>

namespace pelorin {

DataModel::DataModel(DataSet& data, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), Data_(data), Columns_(std::move(columns))
{
    Rows_ = Data_.IsOpen() ? Data_.Count() : 0;
    Data_.Changed.Add(this, [this](const DataChange& change) { Follow(change); });
    // Left without rows, the views close their editors and ask nothing more of the data set.
    Data_.Destroying.Add(this, [this] {
        beginResetModel();
        Rows_ = 0;
        // Gone_ is tested in IsWritable before the data set is touched, so a view that still asks
        // for flags does not reach it.
        Gone_ = true;
        endResetModel();
    });
}

void DataModel::Follow(const DataChange& change)
{
    const int rows = Data_.IsOpen() ? Data_.Count() : 0;
    switch (change.What) {
    case DataChange::Structure:
        beginResetModel();
        Rows_ = rows;
        endResetModel();
        break;
    case DataChange::Rows:
        // A row came or went somewhere; the data set does not say where, and a reset of 7,400 rows is quick.
        if (rows != Rows_) {
            // Only a different count needs a reset, which costs the views their selection and open
            // editors. With an equal count all cells are reported as changed instead.
            beginResetModel();
            Rows_ = rows;
            endResetModel();
        } else if (rows > 0) {
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
        }
        break;
    case DataChange::State:
    // Both concern the current record alone. A mere move of position changes no cell, so it tells
    // the views nothing.
    case DataChange::Value: RowChanged(Data_.Position()); break;
    case DataChange::Position: break;
    }
}

void DataModel::RowChanged(int row)
{
    // The position is checked against the rows that the views know of, since an index outside them
    // would not be valid.
    if (row >= 0 && row < Rows_ && !Columns_.empty())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DataModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent has none; the same holds for columns.
    return parent.isValid() ? 0 : Rows_;
}

int DataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Columns_.size());
}

Value DataModel::CellValue(const QModelIndex& index) const
{
    const GridColumn& column = Column(index.column());
    // The row is compared with the data set's own count, not with Rows_, which stays behind until
    // Follow has run. A calculated column has no field to read and gives a null value.
    if (column.Kind == ColumnKind::Calculated || !Data_.IsOpen() || index.row() >= Data_.Count())
        return {};
    return Data_.ValueAt(index.row(), column.Field);
}

// A calculated column is handled first, as it works from the whole row rather than one value. With
// Decimals at 2 a stored 3.5 reads "3.50"; below 0 the number is shown as the value writes itself.
// A check column has no text because its state is given under CheckStateRole.
QString DataModel::CellText(const QModelIndex& index) const
{
    const GridColumn& column = Column(index.column());
    if (!Data_.IsOpen() || index.row() >= Data_.Count())
        return {};
    if (column.Kind == ColumnKind::Calculated)
        return column.Calculate ? column.Calculate(Data_, index.row()) : QString();
    const Value value = CellValue(index);
    switch (column.Kind) {
    case ColumnKind::Lookup: return column.Lookup ? column.Lookup->NameOf(value) : value.AsString();
    case ColumnKind::Date: return DateText(value.AsDate());
    case ColumnKind::Check: return {};
    case ColumnKind::Number:
        if (column.Decimals >= 0 && !value.IsNull())
            return QString::number(value.AsFloat(), 'f', column.Decimals);
        return value.AsString();
    default: return value.AsString();
    }
}

QString DataModel::EditText(const QModelIndex& index) const
{
    // A number is edited from its stored value, not from the text rounded to Decimals; otherwise
    // opening and closing an editor could cut off digits.
    return Column(index.column()).Kind == ColumnKind::Number ? CellValue(index).AsString() : CellText(index);
}

bool DataModel::IsWritable(const QModelIndex& index) const
{
    if (!index.isValid() || Gone_ || ReadOnly_ || !Data_.IsOpen() || Data_.IsReadOnly() ||
        Data_.UpdateTable().isEmpty())
        return false;
    const GridColumn& column = Column(index.column());
    return !column.ReadOnly && column.Kind != ColumnKind::Calculated;
}

// Turns typed text into a value for the column and throws Error with a message for the user when
// it cannot. Empty text in a number or text column becomes null.
Value DataModel::Parse(int column, const QString& text) const
{
    const GridColumn& shape = Column(column);
    switch (shape.Kind) {
    case ColumnKind::Date: {
        const TypedDate entry = ReadDateText(text);
        if (!entry.Problem.isEmpty())
            throw Error(entry.Problem);
        return entry.Date;
    }
    case ColumnKind::Number: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return {};
        bool isNumber = false;
        const double number = trimmed.toDouble(&isNumber);
        if (!isNumber)
            throw Error(QString("\"%1\" ไม่ใช่ตัวเลข").arg(trimmed));
        // Whole numbers typed without a point are kept as integers: "12" and "1e3" become 12 and
        // 1000, "12.0" stays a double. Below 1e15 a double holds every whole number exactly, so
        // the conversion loses nothing.
        if (number == std::trunc(number) && std::abs(number) < 1e15 && !trimmed.contains('.'))
            return qint64(number);
        return number;
    }
    default: return text.isEmpty() ? Value() : Value(text);
    }
}

// The length of the text column in the table that is written to, or 0 where there is no such
// column, table or open data set.
int DataModel::MaxLength(int column) const
{
    if (!Data_.IsOpen() || Data_.UpdateTable().isEmpty())
        return 0;
    const ColumnShape* shape = Data_.Db().Shape(Data_.UpdateTable()).Find(Column(column).Field);
    return shape && shape->Type == Value::Kind::Text ? shape->Length : 0;
}

void DataModel::Write(const QModelIndex& index, const Value& value)
{
    if (!IsWritable(index))
        throw Error("ช่องนี้แก้ไขไม่ได้");
    // Edit and Set take no row and work on the current record, so the move comes first; without it
    // the value would land in another row. The record is not posted here.
    if (index.row() != Data_.Position() && index.row() < Data_.Count())
        Data_.MoveTo(index.row());
    Data_.Edit();
    Data_.Set(Column(index.column()).Field, value);
}

QVariant DataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole: return CellText(index);
    case Qt::EditRole: return EditText(index);
    case Qt::CheckStateRole:
        if (column.Kind != ColumnKind::Check)
            return {};
        // Only 1 counts as checked; a 2 shows as unchecked.
        return CellValue(index).AsInt() == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        Qt::Alignment alignment = column.Alignment;
        // Each direction is filled in only where the column leaves it open: a number column set to
        // AlignTop comes out right-aligned at the top.
        if (!(alignment & Qt::AlignHorizontal_Mask))
            alignment |= column.Kind == ColumnKind::Number  ? Qt::AlignRight
                         : column.Kind == ColumnKind::Check ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        return int(alignment);
    }
    default: return {};
    }
}

QVariant DataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Column(section).Caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && Column(section).Fill.isValid())
        return Column(section).Fill;
    return {};
}

Qt::ItemFlags DataModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check cell is never editable as text, so no line editor opens over its box.
    if (IsWritable(index) && Column(index.column()).Kind != ColumnKind::Check)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    // Parse runs before Write is entered, so text that cannot be read neither moves the data set
    // nor starts an edit.
    return Guard(nullptr, [&] { Write(index, Parse(index.column(), value.toString())); });
}

QString RecordCounter(const DataSet& data)
{
    // Positions count from 0 and the display from 1: the first of 12 records reads "1/12".
    if (!data.IsOpen() || data.IsEmpty())
        return "0/0";
    return QString("%1/%2").arg(data.Position() + 1).arg(data.Count());
}

} // namespace pelorin
