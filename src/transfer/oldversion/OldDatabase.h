#pragma once

#include "platform/data/Connection.h"
#include "transfer/oldversion/OldVersionImport.h"

#include <memory>

namespace pelorin {

class AccessFile;
class TableSource;
struct TransferContext;

/// Where an older version's database is: a file (an Access file, or an SQLite file of the program's own older
/// layout), or a database on a server. Copied into the worker before it starts.
struct OldDatabaseSource {
    /// The file; empty for a server.
    QString File;
    ConnectionSettings Server;

    static OldDatabaseSource OfFile(const QString& path) { return {path, {}}; }
    static OldDatabaseSource OfServer(const ConnectionSettings& server) { return {{}, server}; }
    bool IsServer() const { return File.isEmpty(); }
    /// The file's path or the server's database, for a message.
    QString Shown() const;
};

/// An older database opened for reading, on the thread that opened it.
class OldDatabase {
public:
    /// Throws Error, saying in the office's words why it cannot be read: no such file, no database, a file the
    /// library cannot read, a server that refuses, a layout that no version of the program wrote (no SysMConfig).
    explicit OldDatabase(const OldDatabaseSource& source);
    ~OldDatabase();

    TableSource& Tables() { return *Tables_; }
    /// Reads an Access file through once, so that a damaged one is refused before anything is written: throws
    /// Error, naming the table. A database of the engines needs none.
    void CheckWhole();

private:
    std::unique_ptr<Connection> Connection_;
    std::unique_ptr<TableSource> Tables_;
    AccessFile* Access_ = nullptr;
};

/// The status of a run that could not open the older database.
extern const QString CannotOpenOldDatabase;

/// The work of an import: opens the older database, then runs the steps of the chosen groups. When it cannot be
/// opened or read whole, nothing is copied: the log says why, the status that it cannot be opened, and the run ends as
/// failed.
void ImportOldVersion(TransferContext& context, const OldDatabaseSource& source, ImportGroups groups);

} // namespace pelorin
