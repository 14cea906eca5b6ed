#pragma once

#include "core/Zip.h"
#include "platform/data/Connection.h"

namespace pelorin {

// A backup is a zip archive holding one entry: the database file, under its own name without a folder. Only the
// file engine is backed up this way; a server keeps its own backups.

/// The name of the database's entry in a backup archive.
QString BackupEntryName(const QString& databaseFile);

/// Writes a consistent copy of the file database `database` into the zip archive `archive`, readable by its owner
/// alone. It opens a connection of its own, so it may run on a worker while the program's connection stays open. The
/// archive is written in a work folder beside its place and moved in only when whole and read back: a failure leaves
/// an earlier archive of that name as it was, and the work folder of a backup that was killed is removed by the next
/// backup into that folder. Throws Error.
void BackUpDatabase(const ConnectionSettings& database, const QString& archive, const Progress& progress = {});

} // namespace pelorin
