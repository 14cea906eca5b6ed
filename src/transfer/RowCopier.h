#pragma once

#include "core/Transfer.h"
#include "platform/data/Record.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace pelorin {

class Connection;
class Error;
class ServerWriter;
class TableWriter;
struct ColumnShape;
struct TableShape;

/// Writes the rows of a transfer into the program's database, each found by its key and changed, or added: the one
/// way every transfer stores what it brings. Each row is whole or not there: a refused row is logged and skipped, and
/// the rows around it stay, the office's words first and the engine's after them. Each row written is counted in the
/// progress's count (TransferProgress::Counted). Run a step's rows inside one transaction of the caller's: that is
/// what makes it fast.
class RowCopier {
public:
    using Outcome = RowOutcome;

    /// How the values that the table cannot take are treated, but for a text too long for its column: that one is
    /// cut to the column with a line, or refuses its row when it is a code or an id (see Write).
    enum class Refusals {
        /// Passed over without a word.
        Silent,
        /// Passed over with a log line each, naming the column and the value.
        Logged,
    };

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
        QString NotStored;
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
    /// and the reason, and nothing of it is kept.
    Written Write(const Row& row);
    /// Adds a row without looking for one: for a table known to hold no row of that key.
    Written Add(const QString& table, const NamedValues& columns, const QString& notStored = {});

    /// From here until Flush, rows go fast. On SQLite each row goes at once, found by the table's index and added
    /// or changed through statements kept prepared; on a server the keys of each table written are read once, and
    /// new rows go up to a thousand to a statement (ServerWriter), and the rows of a statement that is refused are
    /// halved until each refused row goes alone, so that only the refused rows are lost, each with its lines.
    /// Nothing else may write those tables meanwhile. What still waited from a bulk that was not flushed (its
    /// transaction failed) is dropped.
    ///
    /// With `Outcomes::Unread` the caller reads no outcome of a row: on a server no key is then read ahead, and
    /// nothing of a table's rows is held but those waiting. Rows are looked for a thousand at a time, counted added
    /// until then; a row found is changed, with others in a statement of many, and counted changed; one that the
    /// server refuses is logged, before any line that would have followed it, and counted refused.
    void StartBulk(Outcomes outcomes = Outcomes::Read);
    /// Writes what is waiting and leaves bulk writing.
    void Flush();

    /// The values of a source row, by its own column names, less the `skip` names in any letter case: what a step
    /// copies by name. A server gives the names of an older database in lower case, and its old ids must stay out.
    static NamedValues ByName(const Record& source, const QStringList& skip = {});
    /// The values of the rows of a read by name, as ByName gives them, each row's written over the last's in its
    /// places: for a step that copies row after row. Which names are left out is worked out once for a read's names.
    class Columns {
    public:
        explicit Columns(QStringList skip) : Skip_(std::move(skip)) {}
        void Of(const Record& source, NamedValues& into);

    private:
        QStringList Skip_;
        /// The names last looked at, kept so that they are not another read's at the same place.
        std::shared_ptr<const FieldNames> Names_;
        std::vector<char> Skipped_;
        /// How many of them are taken.
        size_t Taken_ = 0;
    };

private:
    struct Bulk;
    struct TableKey;
    /// What becomes of each value of a table's rows, worked out again only when a row comes with other names than the
    /// row before it: rows mostly come with the same names in the same order.
    struct Places {
        const TableShape* Shape = nullptr;
        /// The shape's names, kept so that a shape read again is never taken for this one.
        std::shared_ptr<const FieldNames> ShapeNames;
        struct Given {
            QString Name;
            /// Its column among the table's; -1 for a value that the table lacks or that is not written.
            int Column = -1;
            /// Whether its value is the one written: of a name given twice, the last.
            bool Kept = false;
            /// Whether its column is one that the key names.
            bool Keyed = false;
        };
        /// The key's values, then the columns'.
        std::vector<Given> Givens;
        size_t KeyCount = 0;
        /// How many values are written when each is taken.
        size_t WrittenCount = 0;
        /// A name of the key that is no column of the table: no row of those names is stored.
        QString MissingKey;
        /// The accepted values of the table's last row.
        NamedValues Accepted;
    };

    /// The columns that the table has and can take, under the table's own names, less the numbering. A key value
    /// that its column cannot take is no value to leave out: `keyRefusal` then says why, and the row is not stored.
    /// They stay until the table's next row.
    const NamedValues& Acceptable(const QString& table, const TableShape& shape, const NamedValues& key,
                                  const NamedValues& columns, QString& keyRefusal);
    /// Works out what becomes of each value of rows of those names.
    static void Plan(Places& places, const NamedValues& key, const NamedValues& columns);
    Written WriteRow(const Row& row);
    /// What a column stores of a value that it did not take as it stood: a text too long, narrowed or cut with a line;
    /// nothing for a value left out, or one that refuses its row (`keyRefusal` then says why).
    std::optional<Value> Refitted(const QString& table, const ColumnShape& column, const NamedValue& each,
                                  const NamedValues& key, bool keyed, const Error& error, QString& keyRefusal);
    /// Runs `write` in a savepoint (on SQLite, whose refused statement is undone alone, as it is); a refusal is logged,
    /// the office's words first, and nothing of the row stays.
    /// `defer`: the lines wait in the bulk until the next WriteWaiting.
    Written Store(const QString& table, const NamedValues& values, const QString& notStored,
                  const std::function<Written()>& write, bool defer = false);
    /// The registrar's words for the row that `key` finds, for the lines about it.
    QString RowName(const QString& table, const NamedValues& key);
    /// The key's values as the table's columns store them, taken from the accepted values: what finds the row again.
    const NamedValues& StoredKey(const NamedValues& key, const NamedValues& values);
    Written WriteOne(const Row& row, const TableShape& shape, const NamedValues& values, const NamedValues& findBy);
    /// The key of the table's first row in the bulk.
    TableKey& KeyOf(const Row& row, const TableShape& shape);
    /// A row of a bulk on SQLite: found by the table's index, and written at once.
    Written WriteLocal(const Row& row, const TableShape& shape, const NamedValues& values, const NamedValues& findBy);
    /// A row of a bulk on a server whose outcome is not read: it waits to be looked for with others (Decide).
    Written WriteUndecided(const Row& row, const TableShape& shape, const NamedValues& values,
                           const NamedValues& findBy);
    /// Looks for the rows that wait undecided, all in one statement, and has each changed or added as it would have
    /// been at once; the counts of those found go from added to changed.
    void Decide();
    /// The primary key of the first row that `findBy` finds on a server, or a blank record.
    Record FindOnServer(const QString& table, const TableShape& shape, const NamedValues& findBy);
    /// Adds the row when `found` is blank, or changes the found row, whose primary key it is, to the values.
    static Written Kept(TableWriter& writer, const NamedValues& values, const Record& found);
    void WriteWaiting();
    /// The primary key of the row that an insert returned.
    static Record KeyOf(const TableShape& shape, const Record& stored);

    Connection& Db_;
    TransferProgress& Progress_;
    Refusals Refusals_;
    std::unique_ptr<Bulk> Bulk_;
    std::map<QString, Places> Places_;
    /// The table of the last row, and its places: rows come a table at a time.
    QString LastTable_;
    Places* LastPlaces_ = nullptr;
    /// Room for a row's key as stored, made again for each row.
    NamedValues FindBy_;
};

} // namespace pelorin
