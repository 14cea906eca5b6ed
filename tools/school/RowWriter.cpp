/*
 * Collects rows and sends them to the database in batches. The engine decides the form: PostgreSQL
 * gets whole rows through InsertRows, others a multi-row INSERT with named parameters. Add sends a
 * batch as soon as it is full, and Flush sends what remains.
 */
#include "school/RowWriter.h"

namespace pelorin {
namespace {

// SQLite takes far more, but past this a statement is no faster, only longer to translate.
constexpr int ValuesPerStatement = 2000;
// A server takes a batch as one array a column, whatever its rows: a thousand is as fast as more.
constexpr int RowsPerArray = 1000;

} // namespace

// Arrays_ is declared before RowsPerStatement_, so it is already set when the batch size is
// chosen. Eight columns give 2000 / 8 = 250 rows; the lower bound of 1 covers very wide tables.
RowWriter::RowWriter(Connection& connection, const QString& table, const QStringList& columns)
    : Connection_(connection), Table_(table), Columns_(columns), Arrays_(connection.Provider() == Engine::PostgreSQL),
      RowsPerStatement_(Arrays_ ? RowsPerArray : std::max(1, ValuesPerStatement / int(columns.size())))
{
    if (Arrays_) {
        PendingRows_.reserve(RowsPerStatement_);
        return;
    }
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
            names << ":" + Names_[row * Columns_.size() + column];
        tuples << "(" + names.join(", ") + ")";
    }
    return QString("INSERT INTO %1 (%2) VALUES %3").arg(Table_, Columns_.join(", "), tuples.join(", "));
}

void RowWriter::Add(std::vector<Value> row)
{
    if (row.size() != size_t(Columns_.size()))
        throw Error(QString("%1: %2 values for %3 columns").arg(Table_).arg(row.size()).arg(Columns_.size()));
    if (Arrays_) {
        PendingRows_.push_back(std::move(row));
    } else {
        // Values take names in order of arrival, which matches StatementFor's numbering by row and
        // column.
        for (Value& value : row)
            Pending_.push_back({Names_[Pending_.size()], std::move(value)});
    }
    if (++PendingCount_ == RowsPerStatement_)
        Flush();
}

void RowWriter::Flush()
{
    if (PendingCount_ == 0)
        return;
    if (Arrays_) {
        Connection_.InsertRows(Table_, Columns_, PendingRows_);
        PendingRows_.clear();
    } else {
        // Only a short last batch needs a statement of its own.
        Connection_.Execute(PendingCount_ == RowsPerStatement_ ? FullStatement_ : StatementFor(PendingCount_),
                            Pending_);
        Pending_.clear();
    }
    // Reached only if the write did not throw, so Count never includes failed rows.
    Count_ += PendingCount_;
    PendingCount_ = 0;
}

} // namespace pelorin
