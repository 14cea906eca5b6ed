/*
 * Times the least that PostgreSQL needs to take an import's rows, through libpq and COPY.
 * BareServerStore finds the rows that an import added, by their primary keys, and inserts them
 * into a second database; BareServerRewrite updates the rows of the given tables with the values
 * they already have. Both gather the rows in memory before the clock starts, so the time covers
 * the caller's read, the copying and the commit. CopyIn needs an open transaction, which both
 * begin first.
 */
#include "Measures.h"
#include "ServerLink.h"

#include <QElapsedTimer>
#include <QSet>

namespace pelorin::dev {
namespace {

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

Result Query(ServerLink& server, const QString& sql)
{
    Result result(PQexec(server.Link.get(), sql.toUtf8().constData()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw Error(sql + ": " + QString::fromUtf8(PQerrorMessage(server.Link.get())));
    return result;
}

/// A table of the program's schema: its columns and those of its primary key, as the catalogue names them.
struct Table {
    QString Name;
    QStringList Columns;
    QStringList Primary;
};

/// The program's tables, in the order that they were made: the referred before the referring.
std::vector<Table> TablesOf(ServerLink& server, const QStringList& only = {})
{
    std::vector<Table> tables;
    const Result names = Query(server, "SELECT oid, relname FROM pg_class WHERE relkind = 'r' "
                                       "AND relnamespace = 'public'::regnamespace ORDER BY oid");
    for (int at = 0; at < PQntuples(names.get()); ++at) {
        Table table{QString::fromUtf8(PQgetvalue(names.get(), at, 1)), {}, {}};
        // An empty list means all tables. Names created without quotes are stored in lower case,
        // so the comparison ignores case.
        if (!only.isEmpty() && !only.contains(table.Name, Qt::CaseInsensitive))
            continue;
        const QString oid = QString::fromUtf8(PQgetvalue(names.get(), at, 0));
        const Result columns = Query(server, QString("SELECT attname FROM pg_attribute WHERE attrelid = %1 "
                                                     "AND attnum > 0 AND NOT attisdropped ORDER BY attnum")
                                                 .arg(oid));
        for (int column = 0; column < PQntuples(columns.get()); ++column)
            table.Columns << QString::fromUtf8(PQgetvalue(columns.get(), column, 0));
        const Result primary =
            Query(server, QString("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                  "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = %1 AND i.indisprimary")
                              .arg(oid));
        for (int column = 0; column < PQntuples(primary.get()); ++column)
            table.Primary << QString::fromUtf8(PQgetvalue(primary.get(), column, 0));
        // Without a primary key the rows can be neither compared nor joined, so such a table is
        // left out.
        if (!table.Primary.isEmpty())
            tables.push_back(std::move(table));
    }
    return tables;
}

/// The rows of a statement as COPY's text, a line each.
QByteArray CopiedOut(ServerLink& server, const QString& select)
{
    const Result started(PQexec(server.Link.get(), QString("COPY (%1) TO STDOUT").arg(select).toUtf8().constData()),
                         PQclear);
    if (PQresultStatus(started.get()) != PGRES_COPY_OUT)
        throw Error(select + ": " + QString::fromUtf8(PQerrorMessage(server.Link.get())));
    QByteArray text;
    for (;;) {
        char* line = nullptr;
        // Each call blocks for one row, its newline included, in a buffer that libpq allocates and
        // PQfreemem has to release.
        const int size = PQgetCopyData(server.Link.get(), &line, 0);
        if (size < 0)
            break;
        text.append(line, size);
        PQfreemem(line);
    }
    // libpq takes no further command on the connection until PQgetResult has returned null.
    for (PGresult* result = PQgetResult(server.Link.get()); result != nullptr; result = PQgetResult(server.Link.get()))
        PQclear(result);
    return text;
}

/// Moves the lines into the table through a table of the session's that COPY fills, with `move` (which reads
/// `bare_rows`).
void CopyIn(ServerLink& server, const Table& table, const QByteArray& lines, const QString& move)
{
    const QString names = table.Columns.join(", ");
    // ON COMMIT DROP needs the caller's BEGIN: outside a transaction the table would be gone as
    // soon as this statement ended. The new table has the columns and their types but no keys.
    server.Run(
        QString("CREATE TEMP TABLE bare_rows ON COMMIT DROP AS SELECT %1 FROM %2 WITH NO DATA").arg(names, table.Name));
    server.Run(QString("COPY bare_rows (%1) FROM STDIN").arg(names));
    SendCopied(server, lines);
    EndCopy(server, table.Name);
    server.Run(move);
    // Dropped here, as the next table of the same transaction creates bare_rows again.
    server.Run("DROP TABLE bare_rows");
}

} // namespace

ConnectionSettings BareBeside(const ConnectionSettings& target)
{
    ConnectionSettings bare = target;
    bare.Database = target.Database + "_bare";
    ServerLink server(target, target.Database);
    const QByteArray name = bare.Database.toUtf8();
    const std::unique_ptr<char, void (*)(void*)> literal(
        PQescapeLiteral(server.Link.get(), name.constData(), size_t(name.size())), PQfreemem);
    const std::unique_ptr<char, void (*)(void*)> identifier(
        PQescapeIdentifier(server.Link.get(), name.constData(), size_t(name.size())), PQfreemem);
    // PostgreSQL has no CREATE DATABASE IF NOT EXISTS, hence the count first. A database that is
    // already there is reused as it stands.
    if (server.Run(QString("SELECT COUNT(*) FROM pg_database WHERE datname = %1").arg(literal.get())) == "0")
        server.Run(QString("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(identifier.get()));
    return bare;
}

Run BareServerStore(const ConnectionSettings& imported, const std::function<void(const ConnectionSettings&)>& start,
                    const std::function<void()>& read)
{
    const ConnectionSettings bare = BareBeside(imported);
    start(bare);
    ServerLink from(imported, imported.Database), to(bare, bare.Database);
    // What the import stored: the rows of each table whose primary key the database it started from lacks.
    std::vector<std::pair<Table, QByteArray>> stored;
    for (Table& table : TablesOf(from)) {
        // The key as one text, (1,2) for two columns and 7 for one. The same expression is read
        // from both databases, so equal keys give equal bytes.
        const QString key = "(" + table.Primary.join(", ") + ")::text";
        QSet<QByteArray> held;
        for (const QByteArray& line : CopiedOut(to, QString("SELECT %1 FROM %2").arg(key, table.Name)).split('\n'))
            held.insert(line);
        QByteArray lines;
        const QByteArray all =
            CopiedOut(from, QString("SELECT %1, %2 FROM %3").arg(key, table.Columns.join(", "), table.Name));
        for (const QByteArray& line : all.split('\n')) {
            // COPY escapes tabs and newlines inside values, so the first raw tab ends the key. The
            // empty piece after the last newline has no tab and is skipped. A row that the import
            // merely changed has a key in held and is left out.
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0 && !held.contains(line.left(tab)))
                lines += line.mid(tab + 1) + '\n';
        }
        if (!lines.isEmpty())
            stored.emplace_back(std::move(table), std::move(lines));
    }
    QElapsedTimer clock;
    clock.start();
    read();
    to.Run("BEGIN");
    // The order of creation is kept, so that a referred row is there before the rows that point to
    // it. OVERRIDING SYSTEM VALUE lets the identity numbers of the import be stored as they are.
    for (const auto& [table, lines] : stored)
        CopyIn(to, table, lines,
               QString("INSERT INTO %1 (%2) OVERRIDING SYSTEM VALUE SELECT %2 FROM bare_rows")
                   .arg(table.Name, table.Columns.join(", ")));
    to.Run("COMMIT");
    return {double(clock.nsecsElapsed()) / 1e6, 0};
}

Run BareServerRewrite(const ConnectionSettings& imported, const QStringList& tables, const std::function<void()>& read)
{
    ServerLink server(imported, imported.Database);
    std::vector<std::pair<Table, QByteArray>> rows;
    for (Table& table : TablesOf(server, tables)) {
        QByteArray lines = CopiedOut(server, QString("SELECT %1 FROM %2").arg(table.Columns.join(", "), table.Name));
        rows.emplace_back(std::move(table), std::move(lines));
    }
    QElapsedTimer clock;
    clock.start();
    read();
    server.Run("BEGIN");
    for (const auto& [table, lines] : rows) {
        // For columns ID and Name with ID the key, set holds Name = b.Name, and join holds ID =
        // b.ID, which becomes t.ID = b.ID. SET takes no alias before its column, so the join alone
        // gets the prefix.
        QStringList set, join;
        for (const QString& column : table.Columns)
            (table.Primary.contains(column) ? join : set) << QString("%1 = b.%1").arg(column);
        for (QString& each : join)
            each = "t." + each;
        // A table of key columns alone has nothing to set, and an UPDATE with an empty SET list is
        // a syntax error.
        if (set.isEmpty())
            continue;
        // PostgreSQL writes a new version of a row even when the values are equal, so the rows are
        // really written again.
        CopyIn(server, table, lines,
               QString("UPDATE %1 AS t SET %2 FROM bare_rows AS b WHERE %3")
                   .arg(table.Name, set.join(", "), join.join(" AND ")));
    }
    server.Run("COMMIT");
    return {double(clock.nsecsElapsed()) / 1e6, 0};
}

} // namespace pelorin::dev
