#pragma once

#include "platform/data/Connection.h"

#include <optional>

namespace pelorin {

/// The layout of the database that this program reads and writes, as SysMConfig.DatabaseVersion states it.
constexpr int RequiredDatabaseVersion = 24;

/// The SQL of a new installation's database, as compiled into the program from database/: its tables, indexes and
/// first rows, in PostgreSQL's words (Connection::ExecuteScript adapts them to SQLite). It holds no password.
QString NewDatabaseScript();

/// Makes a new installation's database from `script`. On SQLite the file must not exist yet: it is built beside its
/// place and moved in only when whole. On PostgreSQL the database must exist and hold no table, and it is filled in
/// one transaction. A failure leaves no file, and no table, behind. Throws Error.
void CreateDatabase(const ConnectionSettings& settings, const QString& script = NewDatabaseScript());

/// Runs `script` on an open database, whole or not at all. Throws DatabaseError.
void FillDatabase(Connection& connection, const QString& script = NewDatabaseScript());

/// Brings a database of this layout that an earlier build of the program made to the program's own views and
/// search indexes, and on SQLite to the password column that a salted hash needs. Changes nothing when they are the
/// program's already, and keeps every row. Throws DatabaseError.
void UpdateSchema(Connection& connection);
/// Whether a SQLite file is marked as having the program's views and indexes since its schema last changed, so that
/// UpdateSchema would change nothing and read no script. Always false on a server.
bool SchemaIsMarkedCurrent(Connection& connection);

/// SysMConfig.DatabaseVersion: 0 when the table has no row or the value is NULL; nothing when there is no table to
/// read. Call it outside a transaction, which a missing table would spoil on PostgreSQL.
std::optional<int> ReadDatabaseVersion(Connection& connection);

} // namespace pelorin
