#pragma once

#include "platform/data/Connection.h"

namespace pelorin {

/// Inserts many rows of one table, many to a statement, which is many times faster than a statement a row. SQLite
/// takes a few hundred rows of bound values a statement; PostgreSQL a thousand rows as one array a column
/// (Connection::InsertRows), since a server parses each bound value of a statement again at every execution.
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
    bool Arrays_;
    int RowsPerStatement_;
    /// SQLite: the parameters' names and the statement of a full batch.
    QStringList Names_;
    QString FullStatement_;
    NamedValues Pending_;
    /// PostgreSQL: the rows of the batch.
    std::vector<std::vector<Value>> PendingRows_;
    int PendingCount_ = 0;
    qint64 Count_ = 0;
};

} // namespace pelorin
