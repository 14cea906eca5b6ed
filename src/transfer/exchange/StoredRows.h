#pragma once

#include "platform/data/Record.h"

#include <QHash>

namespace pelorin {

class Connection;

/// What a step of an import reads of the rows stored for its lines (a student's address, his family's names), read
/// once for the step in one statement rather than row by row: a school's file has thousands of lines, and a server
/// answers each statement over the network. A row is found by the values of the key's columns.
class StoredRows {
public:
    /// The columns `columns` of every row of `table`, found by `keys`: the first in the table's order of each key.
    StoredRows(Connection& db, const QString& table, const QStringList& keys, const QStringList& columns);

    /// The stored row whose key columns hold `key`'s values, in the keys' order; a blank record when none does.
    const Record& Of(std::initializer_list<Value> key) const;

private:
    static QString KeyText(std::initializer_list<Value> key);

    QHash<QString, Record> Rows_;
    Record None_;
};

} // namespace pelorin
