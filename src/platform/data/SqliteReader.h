#pragma once

// SQLite's own statements, for reading. Private to Connection.

#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QStringList>
#include <functional>
#include <map>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace pelorin {

/// The SQLite link under a Qt connection; null for any other engine.
sqlite3* NativeLink(const QSqlDatabase& database);
/// Binds one value to the statement's parameter `index` (from 1) as the connection stores it; returns SQLite's code.
int BindValue(sqlite3_stmt* query, int index, const Value& value);
/// What SQLite said of the failure `code`, given as Qt's driver would give it: the extended result code as the
/// native code.
QSqlError NativeError(sqlite3* link, int code);

/// Runs queries on a SQLite link with the engine's own calls, and turns the cells into values straight from the
/// bytes that SQLite keeps. Qt's driver has SQLite convert every text to UTF-16 and wraps each cell in a variant,
/// which for a wide read of many rows costs more than the query itself. Dates are recognised by their columns'
/// names, as the rest of the connection does; a text repeated down a column, as a looked-up name mostly is, is kept
/// once and shared by its rows.
///
/// Queries stay prepared between runs. The reader must go before the link is closed.
class SqliteReader {
public:
    /// Throws what SQLite said, given as Qt's driver would give it: the extended result code as the native code.
    using Failure = std::function<void(const QSqlError&)>;

    SqliteReader(sqlite3* link, Failure fail);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    /// Hands each row of the statement to `row` and returns the field names. `keep` keeps the statement prepared
    /// for the next run of the same text; one whose rows go to the caller's code as they come is better not kept,
    /// since that code could run the same text again while its statement is still under way.
    /// Each row has room for `spare` values more.
    QStringList Read(const Statement& statement, const QSet<QString>& dateColumns, bool keep, int spare,
                     const std::function<void(Record)>& row);
    /// Drops every prepared statement.
    void Forget();

private:
    sqlite3_stmt* Prepare(const QString& text);
    void Bind(sqlite3_stmt* query, const Statement& statement);
    [[noreturn]] void Fail(int code);
    [[noreturn]] void Throw(const QSqlError& error);

    sqlite3* Link_;
    Failure Fail_;
    std::map<QString, sqlite3_stmt*> Prepared_;
};

} // namespace pelorin
