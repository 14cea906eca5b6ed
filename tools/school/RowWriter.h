#pragma once

#include "platform/data/Connection.h"

namespace pelorin {

/// Inserts many rows of one table, a few hundred to a statement, which is many times faster than a statement a row.
/// The caller runs it inside a transaction and calls Flush() at the end; rows still held when it goes are lost.
class RowWriter {
public:
    RowWriter(Connection& connection, const QString& table, const QStringList& columns);

    /// One value for each column, in their order.
    void Add(std::vector<Value> row);
    void Flush();
    qint64 Count() const { return Count_; }

private:
    QString StatementFor(int rows);

    Connection& Connection_;
    QString Table_;
    QStringList Columns_;
    /// For each column, what its parameter "%1" is written as.
    QStringList Casts_;
    int RowsPerStatement_;
    QStringList Names_;
    QString FullStatement_;
    NamedValues Pending_;
    int PendingRows_ = 0;
    qint64 Count_ = 0;
};

} // namespace pelorin
