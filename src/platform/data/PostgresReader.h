#pragma once

// PostgreSQL's own calls, for reading. Private to Connection.

#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QStringList>
#include <functional>
#include <map>

class QSqlDatabase;
struct pg_conn;
struct pg_result;

namespace pelorin {

/// The server link under a Qt connection; null for any other engine.
pg_conn* NativeServerLink(const QSqlDatabase& database);

/// Runs queries on a server link with libpq's own calls, and turns the cells into values straight from the text that
/// the server sends, as Qt's driver reads each type: whole numbers and truth values as integers, the other numbers
/// as floats, dates, bytes, and the rest as texts, a text repeated down a column kept once. Qt's driver wraps each
/// cell in a variant and sends each run's values written into the statement; here they go apart from it, and the
/// statement is prepared once.
class PostgresReader {
public:
    /// Throws what the server said, given as Qt's driver would give it: the SQLSTATE as the native code.
    using Failure = std::function<void(const QSqlError&)>;

    PostgresReader(pg_conn* link, Failure fail);
    ~PostgresReader();
    PostgresReader(const PostgresReader&) = delete;
    PostgresReader& operator=(const PostgresReader&) = delete;

    /// Hands each row of the statement to `row`, each with room for `spare` values more, and returns the field
    /// names. The whole result comes before the first row is handed on.
    QStringList Read(const Statement& statement, int spare, const std::function<void(Record)>& row);
    /// Lets go of every prepared statement.
    void Forget();

private:
    const QByteArray& Prepare(const QString& text, int values);
    [[noreturn]] void Fail(pg_result* result);

    pg_conn* Link_;
    Failure Fail_;
    /// The server's name of each prepared statement, by its text.
    std::map<QString, QByteArray> Prepared_;
    int Named_ = 0;
};

} // namespace pelorin
