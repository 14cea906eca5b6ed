#include "school/RowWriter.h"

namespace pelorin {
namespace {

// Both engines take far more, but past this a statement is no faster, only longer to translate.
constexpr int ValuesPerStatement = 2000;

/// "%1", or the cast that gives the parameter "%1" the column's type. On PostgreSQL a statement whose parameters are
/// cast reads the same whatever the values are, NULL or not, and so is prepared once; otherwise each pattern of NULLs
/// in a few hundred rows would be a statement of its own, parsed and planned anew. SQLite needs no types.
QString CastFor(const ColumnShape* column)
{
    switch (column ? column->Type : Value::Kind::Text) {
    case Value::Kind::Integer: return "CAST(%1 AS INTEGER)";
    case Value::Kind::Float: return "CAST(%1 AS DOUBLE PRECISION)";
    case Value::Kind::Date: return "CAST(%1 AS DATE)";
    // A text or a picture has one type whatever its value.
    default: return "%1";
    }
}

} // namespace

RowWriter::RowWriter(Connection& connection, const QString& table, const QStringList& columns)
    : Connection_(connection), Table_(table), Columns_(columns),
      RowsPerStatement_(std::max(1, ValuesPerStatement / int(columns.size())))
{
    const TableShape* shape = connection.Provider() == Engine::PostgreSQL ? &connection.Shape(table) : nullptr;
    for (const QString& column : columns)
        Casts_ << CastFor(shape ? shape->Find(column) : nullptr);
    for (int index = 0; index < RowsPerStatement_ * Columns_.size(); ++index)
        Names_ << "v" + QString::number(index);
    FullStatement_ = StatementFor(RowsPerStatement_);
    Pending_.reserve(Names_.size());
}

QString RowWriter::StatementFor(int rows)
{
    QStringList tuples;
    for (int row = 0; row < rows; ++row) {
        QStringList names;
        for (int column = 0; column < Columns_.size(); ++column)
            names << Casts_[column].arg(":" + Names_[row * Columns_.size() + column]);
        tuples << "(" + names.join(", ") + ")";
    }
    return QString("INSERT INTO %1 (%2) VALUES %3").arg(Table_, Columns_.join(", "), tuples.join(", "));
}

void RowWriter::Add(std::vector<Value> row)
{
    if (row.size() != size_t(Columns_.size()))
        throw Error(QString("%1: %2 values for %3 columns").arg(Table_).arg(row.size()).arg(Columns_.size()));
    for (Value& value : row)
        Pending_.push_back({Names_[Pending_.size()], std::move(value)});
    if (++PendingRows_ == RowsPerStatement_)
        Flush();
}

void RowWriter::Flush()
{
    if (PendingRows_ == 0)
        return;
    Connection_.Execute(PendingRows_ == RowsPerStatement_ ? FullStatement_ : StatementFor(PendingRows_), Pending_);
    Count_ += PendingRows_;
    Pending_.clear();
    PendingRows_ = 0;
}

} // namespace pelorin
