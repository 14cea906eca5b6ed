#pragma once

// A plain libpq link to a server, for the benchmark's bare programs: what they send goes as it stands, with COPY,
// outside the program's own data layer.

#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/Value.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <libpq-fe.h>
#include <memory>

namespace pelorin::dev {

/// A value as COPY's text reads it: NULL as \N, and a backslash, a tab or a line's end escaped.
inline void AppendCopied(QByteArray& line, const Value& value)
{
    switch (value.Type()) {
    case Value::Kind::Null: line += "\\N"; return;
    case Value::Kind::Float: line += QByteArray::number(value.AsFloat(), 'g', QLocale::FloatingPointShortest); return;
    case Value::Kind::Blob: line += "\\\\x" + value.AsBytes().toHex(); return;
    default: break;
    }
    for (const char each : value.AsString().toUtf8()) {
        switch (each) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += each;
        }
    }
}

struct ServerLink {
    explicit ServerLink(const ConnectionSettings& settings, const QString& database)
    {
        const QByteArray host = settings.Server.section(':', 0, 0).toUtf8();
        const QByteArray port = settings.Server.contains(':') ? settings.Server.section(':', 1).toUtf8() : "5432";
        const QByteArray name = database.toUtf8(), user = settings.Username.toUtf8();
        const QByteArray password = settings.Password.toUtf8();
        const char* const keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
        const char* const values[] = {host.constData(),     port.constData(), name.constData(), user.constData(),
                                      password.constData(), "UTF8",           nullptr};
        Link.reset(PQconnectdbParams(keys, values, 0));
        if (PQstatus(Link.get()) != CONNECTION_OK)
            throw Error(QString::fromUtf8(PQerrorMessage(Link.get())));
    }
    /// Runs a statement of no values; returns its first row's first field.
    QString Run(const QString& sql)
    {
        const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(Link.get(), sql.toUtf8().constData()),
                                                                    PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN)
            throw Error(sql + ": " + QString::fromUtf8(PQerrorMessage(Link.get())));
        return status == PGRES_TUPLES_OK && PQntuples(result.get()) > 0
                   ? QString::fromUtf8(PQgetvalue(result.get(), 0, 0))
                   : QString();
    }
    std::unique_ptr<PGconn, void (*)(PGconn*)> Link{nullptr, PQfinish};
};

/// Sends COPY's text to the link, a block at a time, after `COPY ... FROM STDIN` has been run.
inline void SendCopied(ServerLink& server, const QByteArray& text)
{
    if (!text.isEmpty() && PQputCopyData(server.Link.get(), text.constData(), int(text.size())) != 1)
        throw Error(QString::fromUtf8(PQerrorMessage(server.Link.get())));
}

/// Ends a COPY into the server, throwing what it said when it refused the rows.
inline void EndCopy(ServerLink& server, const QString& table)
{
    if (PQputCopyEnd(server.Link.get(), nullptr) != 1)
        throw Error(QString::fromUtf8(PQerrorMessage(server.Link.get())));
    for (PGresult* result = PQgetResult(server.Link.get()); result != nullptr;
         result = PQgetResult(server.Link.get())) {
        const bool failed = PQresultStatus(result) != PGRES_COMMAND_OK;
        PQclear(result);
        if (failed)
            throw Error(table + ": " + QString::fromUtf8(PQerrorMessage(server.Link.get())));
    }
}

/// The settings of a database beside the target's on its server (its name and `_bare`), made there the first time.
ConnectionSettings BareBeside(const ConnectionSettings& target);

} // namespace pelorin::dev
