#pragma once

#include "platform/data/Record.h"
#include "transfer/copier/NotStoredLine.h"

#include <functional>
#include <set>
#include <span>

namespace pelorin {

class Connection;

/// The rows that a transfer writes to the tables of a server, many to a statement: new rows in one INSERT, changes
/// of rows found by their primary keys in one UPDATE (Connection::ChangeByKey), each statement up to a thousand rows,
/// its values one array a column. A server undoes a refused statement only back to a savepoint, which for each row
/// would cost as much as the row: here a statement takes one, and when the server refuses it, its rows are halved until
/// each row that it refuses is found, which is then written alone, as the row copier writes one, so that it is logged
/// with its reason and the rows around it are kept.
class ServerBatch {
public:
    struct Row {
        QString Table;
        /// The columns that the table takes, under its own names.
        NamedValues Values;
        /// The primary key of the row to change; blank for a row to add.
        Record Primary;
        NotStoredLine NotStored;
        /// Of a change, the columns written with it that alone change nothing (the run's version and user).
        QStringList Stamps = {};
        /// Of a change, the places among the values of those that it sets: those outside the primary key, which the
        /// row keeps.
        std::vector<size_t> Set = {};
    };
    /// Writes one row alone, in a savepoint, logging it and counting it refused when the server refuses it.
    using Alone = std::function<void(const Row&)>;
    /// Told of changes of a table that found their rows holding the values already, and left them as they were.
    using Unchanged = std::function<void(int rows, const QString& table)>;

    ServerBatch(Connection& db, Alone alone, Unchanged unchanged);

    /// Keeps the row to add until WriteAdded.
    void Add(Row row);
    /// Keeps the change until WriteChanged, which it calls first when it changes another table, other columns, or
    /// a row already waiting to be changed, and after it when a statement is full.
    void Change(Row row);
    size_t Adding() const { return Adds_.size(); }
    void WriteAdded();
    void WriteChanged();
    /// Forgets every row waiting.
    void Drop();

private:
    /// Writes rows of one table and one set of columns in one statement, or in halves when it is refused.
    void Write(std::span<const Row> rows, bool change);

    Connection& Db_;
    Alone Alone_;
    Unchanged Unchanged_;
    std::vector<Row> Adds_;
    std::vector<Row> Changes_;
    /// The primary keys of the rows waiting to be changed.
    std::set<QString> Changing_;
};

} // namespace pelorin
