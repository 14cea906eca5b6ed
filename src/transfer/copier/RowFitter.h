#pragma once

#include "platform/data/Record.h"

#include <map>
#include <memory>
#include <optional>

namespace pelorin {

class Connection;
class Error;
class TransferProgress;
struct ColumnShape;
struct TableShape;

/// Fits the values of a transfer's rows to the columns of the program's tables: which of them a table has and can
/// take, what a value that its column did not take as it stood becomes, and the key by which the row is found again.
/// Each value that is passed over, cut or refuses its row is said of in the lines it logs.
class RowFitter {
public:
    /// How the values that the table cannot take are treated, but for a text too long for its column: that one is
    /// cut to the column with a line, or refuses its row when it is a code or an id.
    enum class Refusals {
        /// Passed over without a word.
        Silent,
        /// Passed over with a log line each, naming the column and the value.
        Logged,
    };

    RowFitter(Connection& db, TransferProgress& progress, Refusals refusals);

    /// The columns that the table has and can take, under the table's own names, less the numbering. A key value
    /// that its column cannot take is no value to leave out: `keyRefusal` then says why, and the row is not stored.
    /// They stay until the table's next row.
    const NamedValues& Acceptable(const QString& table, const TableShape& shape, const NamedValues& key,
                                  const NamedValues& columns, QString& keyRefusal);
    /// The key's values as the table's columns store them, taken from the accepted values: what finds the row again.
    /// They stay until the next row's.
    const NamedValues& StoredKey(const NamedValues& key, const NamedValues& values);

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

    /// Works out what becomes of each value of rows of those names.
    static void Plan(Places& places, const NamedValues& key, const NamedValues& columns);
    /// What a column stores of a value that it did not take as it stood: a text too long, narrowed or cut with a line;
    /// nothing for a value left out, or one that refuses its row (`keyRefusal` then says why).
    std::optional<Value> Refitted(const QString& table, const ColumnShape& column, const NamedValue& each,
                                  const NamedValues& key, bool keyed, const Error& error, QString& keyRefusal);
    /// The registrar's words for the row that `key` finds, for the lines about it.
    QString RowName(const QString& table, const NamedValues& key);

    Connection& Db_;
    TransferProgress& Progress_;
    Refusals Refusals_;
    std::map<QString, Places> Places_;
    /// The table of the last row, and its places: rows come a table at a time.
    QString LastTable_;
    Places* LastPlaces_ = nullptr;
    /// Room for a row's key as stored, made again for each row.
    NamedValues FindBy_;
};

} // namespace pelorin
