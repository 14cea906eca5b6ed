#pragma once

#include "core/Transfer.h"
#include "platform/data/Record.h"
#include "transfer/copier/NotStoredLine.h"
#include "transfer/copier/RowFitter.h"

#include <memory>

namespace pelorin {

class Connection;
class RowTarget;

/// Writes the rows of a transfer into the program's database, each found by its key and changed, or added: the one
/// way every transfer stores what it brings. Each row is whole or not there: a refused row is logged and skipped, and
/// the rows around it stay, the office's words first and the engine's after them. Each row written is counted in the
/// progress's count (TransferProgress::Counted). Run a step's rows inside one transaction of the caller's: that is
/// what makes it fast. Each row's values are fitted to its table (RowFitter), and go to the target of the
/// connection's engine (RowTarget), chosen once.
class RowCopier {
public:
    using Outcome = RowOutcome;

    /// How the values that the table cannot take are treated, but for a text too long for its column: that one is
    /// cut to the column with a line, or refuses its row when it is a code or an id (see Write).
    using Refusals = RowFitter::Refusals;

    /// Whether the caller of a bulk write reads what became of each row changed.
    enum class Outcomes { Read, Unread };

    RowCopier(Connection& db, TransferProgress& progress, Refusals refusals = Refusals::Silent);
    ~RowCopier();

    /// A row to store.
    struct Row {
        QString Table;
        /// The columns that find the row, and their values.
        NamedValues Key;
        NamedValues Columns;
        /// Logged after the engine's text when the row is refused; nothing when empty.
        NotStoredLine NotStored;
        /// The run's version and user: written with a row added, or with one whose other columns change. A row found
        /// holding the columns already is left as it is, its own stamps with it, and counted kept.
        NamedValues Stamp = {};
    };

    struct Written {
        Outcome Result = Outcome::Refused;
        /// The primary key of the row as stored; blank when it was refused, or is still to be written in bulk.
        Record Key;
    };

    /// Finds the first row of the table whose key columns hold the key's values (NULL finds NULL) and changes it to
    /// the columns, or adds a row of the key and the columns when there is none. Columns that the table lacks are
    /// passed over, and so is a value that its column cannot take, and so is a primary key column outside the given
    /// key: the database numbers its rows itself. A text too long for its column, once its blanks around it (and a
    /// citizen id's separators) are left out, is cut to the column with a line that names the row, the column and
    /// the whole text; a code or a citizen id cut would be another's, so its row is refused instead. A row that the
    /// engine refuses, or whose key a column cannot take (a code too long for it), is logged with its not-stored line
    /// and the reason, and nothing of it is kept. A row found that holds the columns already is not written at all:
    /// it is kept, and so counted.
    Written Write(const Row& row);
    /// Adds a row without looking for one: for a table known to hold no row of that key.
    Written Add(const QString& table, const NamedValues& columns, const NotStoredLine& notStored = {});

    /// From here until Flush, rows go fast. On SQLite each row goes at once, found by the table's index and added
    /// or changed through statements kept prepared; on a server the keys of each table written are read once, and
    /// new rows go up to a thousand to a statement (ServerBatch), and the rows of a statement that is refused are
    /// halved until each refused row goes alone, so that only the refused rows are lost, each with its lines.
    /// Nothing else may write those tables meanwhile. What still waited from a bulk that was not flushed (its
    /// transaction failed) is dropped. On a server a row found among the keys read is changed with others in a
    /// statement of many, counted changed until then; one of them found holding its values already is counted kept
    /// once the statement has gone, and one refused is logged, before any line that would have followed it.
    ///
    /// With `Outcomes::Unread` the caller reads no outcome of a row: on a server no key is then read ahead, and
    /// nothing of a table's rows is held but those waiting. Rows are looked for a thousand at a time, counted added
    /// until then, each found read with the values that its change would set; a row found holding them is counted
    /// kept and sent no statement, another is changed, with others in a statement of many, and counted changed; one
    /// that the server refuses is logged, before any line that would have followed it, and counted refused.
    void StartBulk(Outcomes outcomes = Outcomes::Read);
    /// Writes what is waiting and leaves bulk writing.
    void Flush();

    /// The values of a source row by their own names, less the `skip` names (RowFitter::ByName).
    static NamedValues ByName(const Record& source, const QStringList& skip = {})
    {
        return RowFitter::ByName(source, skip);
    }
    using Columns = RowFitter::Columns;

private:
    Written WriteRow(const Row& row);

    Connection& Db_;
    TransferProgress& Progress_;
    /// Where the rows go on this connection's engine.
    std::unique_ptr<RowTarget> Target_;
    RowFitter Fitter_;
};

} // namespace pelorin
