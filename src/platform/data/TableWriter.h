#pragma once

#include "platform/data/Record.h"

#include <QSqlError>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace pelorin {

/// The statements that a transfer runs row after row on one table of a SQLite database: each prepared once for its
/// columns and kept, its values bound through the engine's own calls, so that no statement text is built or read
/// again for a row. A row takes one statement that writes, which SQLite undoes whole when it refuses it and leaves
/// the transaction around it as it was: a refused row needs no savepoint. Reached through Connection::Writer; it
/// goes when the connection forgets its schema or closes.
class TableWriter {
public:
    /// Throws what SQLite said.
    using Failure = std::function<void(const QSqlError&)>;

    /// `primary`: the names of the table's primary key columns.
    TableWriter(sqlite3* link, QString table, QStringList primary, Failure fail);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    /// Adds a row of the values (none: the defaults alone) and returns its primary key as stored.
    Record Add(const NamedValues& values);
    /// The primary key of the first row, in the key's order, whose columns hold the values of `key` (NULL finds
    /// NULL); a blank record when there is none.
    Record Find(const NamedValues& key);
    /// Changes the row whose primary key is `primary` to the values, less those of its primary key's columns, which
    /// it keeps; returns the number of rows changed: none when the row holds those values already, and is left so.
    /// The values named among `stamps` go with a change, and make none by themselves.
    int Change(const NamedValues& values, const Record& primary, const QStringList& stamps = {});

private:
    struct Kept {
        QStringList Names;
        /// Which of the values are NULL, for a statement that finds them with IS NULL; for a change, which are the
        /// primary key's, left out.
        std::vector<bool> Nulls;
        /// Of a change, which of the values are stamps, set but not compared.
        std::vector<bool> Stamps = {};
        /// Null when there is nothing to run.
        sqlite3_stmt* Query = nullptr;
        /// Which of its parameters hold NULL: a statement keeps its values from one run to the next.
        std::vector<char> Nulled;
        /// Of a statement that adds, where among its values each column of the primary key is given (-1: it is not),
        /// once worked out.
        std::vector<int> KeyPlaces;
    };

    /// The kept statement for those names (and NULLs, when `byNulls`), prepared from `text` the first time.
    Kept& Statement(std::vector<Kept>& kept, const NamedValues& values, bool byNulls,
                    const std::function<QString()>& text, const std::vector<bool>& stamps = {});
    /// Binds the values from parameter `first` on, less those found with IS NULL when `byNulls`.
    int Bind(Kept& kept, const NamedValues& values, int first, bool byNulls);
    /// Binds one value to parameter `index` (from 1), unless it is NULL and the parameter holds NULL already.
    void Put(Kept& kept, int index, const Value& value);
    /// Steps the statement to its end, handing each row to `row`; resets it however it ends.
    void Run(sqlite3_stmt* query, const std::function<void(sqlite3_stmt*)>& row = {});
    Record PrimaryOf(sqlite3_stmt* query) const;
    /// The primary key of a row added with these values by that statement when they give it whole, each a whole
    /// number that its column keeps as it is; a blank record when the stored row must tell.
    Record GivenKey(Kept& kept, const NamedValues& values) const;

    sqlite3* Link_;
    QString Table_;
    QStringList Primary_;
    std::shared_ptr<const FieldNames> PrimaryNames_;
    /// Which of the primary key's columns keep a whole number as it is given.
    std::vector<bool> WholeKey_;
    Failure Fail_;
    std::vector<Kept> Adds_, Finds_, Changes_;
    /// Reads the primary key of the row just added.
    sqlite3_stmt* Stored_ = nullptr;
};

} // namespace pelorin
