#pragma once

#include "platform/data/Record.h"

#include <map>

namespace pelorin {

class Connection;
class TransferProgress;
struct TableShape;

/// Writes the rows of a transfer into the program's database, each found by its key and changed, or added: the one
/// way every transfer stores what it brings. Each row is whole or not there: it runs inside a savepoint, so that a
/// refused row is logged and skipped and the rows around it stay. Run a step's rows inside one transaction of the
/// caller's: that is what makes a large step fast.
class RowCopier {
public:
    enum class Outcome { Added, Changed, Refused };

    /// How the values that the table cannot take are treated.
    enum class Refusals {
        /// Passed over without a word, as the older version's import does.
        Silent,
        /// Passed over with a log line each, naming the column and the value.
        Logged,
    };

    RowCopier(Connection& db, TransferProgress& progress, Refusals refusals = Refusals::Silent);

    /// Finds the first row of `table` whose `key` columns hold the key's values and changes it to `columns`, or adds
    /// a row of the key and the columns when there is none. Columns that the table lacks are passed over, and so is
    /// a value that its column cannot take; the key's own columns are written too. A row that the engine refuses is
    /// logged with the engine's text and then `notStored` (when given), and nothing of it is kept.
    Outcome Write(const QString& table, const NamedValues& key, const NamedValues& columns,
                  const QString& notStored = {});
    /// Adds a row without looking for one: for a table known to hold no row of that key.
    Outcome Add(const QString& table, const NamedValues& columns, const QString& notStored = {});

    /// The values of a source row, by its own column names, less the `skip` names (compared as written, letter case
    /// and all): what a step copies by name.
    static NamedValues ByName(const Record& source, const QStringList& skip = {});

private:
    /// The columns that the table has and can take, under the table's own names.
    NamedValues Acceptable(const QString& table, const TableShape& shape, const NamedValues& values);
    Outcome Store(const QString& notStored, const std::function<Outcome()>& write);

    Connection& Db_;
    TransferProgress& Progress_;
    Refusals Refusals_;
};

} // namespace pelorin
