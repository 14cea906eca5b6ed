#pragma once

#include "core/Zip.h"
#include "platform/data/Connection.h"

namespace pelorin {

// A backup is a zip archive holding one entry: the database file, under its own name without a folder. Only the
// file engine is backed up this way; a server keeps its own backups.

/// The name of the database's entry in a backup archive.
QString BackupEntryName(const QString& databaseFile);

/// Writes a consistent copy of the file database `database` into the zip archive `archive`. It opens a connection
/// of its own, so it may run on a worker while the program's connection stays open. The archive is written beside
/// its place and moved in only when whole and read back: a failure leaves an earlier archive of that name as it
/// was. Throws Error.
void BackUpDatabase(const ConnectionSettings& database, const QString& archive, const Progress& progress = {});

/// A database taken out of a backup archive and found sound and of this program's layout, waiting beside the file
/// that it is to replace.
class RestoredDatabase {
public:
    /// Takes the entry of `databaseFile`'s name out of `archive` and checks it. Touches neither the database file
    /// nor any connection, so it may run on a worker. Throws Error saying why the archive will not do.
    RestoredDatabase(const QString& archive, const QString& databaseFile, const Progress& progress = {});
    /// Removes the taken-out file unless it was put in place.
    ~RestoredDatabase();
    RestoredDatabase(const RestoredDatabase&) = delete;
    RestoredDatabase& operator=(const RestoredDatabase&) = delete;

    /// Closes `db`, puts the database in the place of its file in one step, and opens `db` on it again. When the
    /// move fails, the old file stays and `db` is opened on it again before the error goes on. Throws Error.
    void PutInPlace(Connection& db);

private:
    QString DatabaseFile_;
    QString Staged_;
};

/// Both steps of a restore on `db`'s own thread: the connection is closed only once the archive has been found good.
void RestoreDatabase(Connection& db, const QString& archive, const Progress& progress = {});

} // namespace pelorin
