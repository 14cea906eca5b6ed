#pragma once

#include "platform/data/Record.h"

#include <optional>

namespace pelorin {

class Connection;

/// A small table of the program's lists (prefixes, nations, religions, blood groups, grades) read once, to find an
/// id by a name as the school's files write it. Names match as written; a name column that holds NULL matches
/// nothing, not even an empty cell.
class NameLookup {
public:
    /// The table's rows by `id`, with the columns `names` that a text may equal.
    NameLookup(Connection& db, const QString& table, const QString& id, const QStringList& names);

    /// The id of the first row (lowest id) whose name column i equals texts[i] for some i; texts beyond the names
    /// are passed over.
    std::optional<qint64> Find(const QStringList& texts) const;

private:
    struct Row {
        qint64 Id;
        std::vector<std::optional<QString>> Names;
    };
    std::vector<Row> Rows_;
};

} // namespace pelorin
