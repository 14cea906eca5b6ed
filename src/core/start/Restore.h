#pragma once

#include "core/Backup.h"

#include <QDateTime>
#include <chrono>
#include <memory>

namespace pelorin {

class WorkFolder;

// A restore puts a backup archive's database in the place of the file database: the backup screen's command, and a
// start that clears what a killed restore left.

/// What the restore's question shows of a database.
struct DatabaseSummary {
    /// Whether the database could be read at all.
    bool Known = false;
    /// The school's code and its name with its prefix, as the school record keeps them.
    QString SchoolCode;
    QString SchoolName;
    /// The newest row stamp of any table ("YYYYMMDDHHNNSS", local time): when the data was last changed. Empty when no
    /// row has one.
    QString LastChange;
};

/// Reads the summary of a database of this program's layout. Throws DatabaseError.
DatabaseSummary Summarize(Connection& db);

/// Removes what restores that were killed left beside `databaseFile`. A running restore's files stay.
void RemoveRestoreLeftovers(const QString& databaseFile);

/// How long a restore waits for other programs to finish what they are writing into the database.
constexpr std::chrono::milliseconds RestoreLockWait{10000};

/// A database taken out of a backup archive and found sound and of this program's layout, waiting beside the file
/// whose content it is to replace.
class RestoredDatabase {
public:
    /// Takes the entry of `databaseFile`'s name out of `archive`, checks it and reads what the question names of both
    /// databases. Touches neither the database file nor any connection, so it may run on a worker. Throws Error saying
    /// why the archive will not do.
    RestoredDatabase(const QString& archive, const QString& databaseFile, const Progress& progress = {});
    /// Removes the taken-out file.
    ~RestoredDatabase();
    RestoredDatabase(const RestoredDatabase&) = delete;
    RestoredDatabase& operator=(const RestoredDatabase&) = delete;

    const DatabaseSummary& Archived() const { return Archived_; }
    /// Of the database as it stood when the archive was checked; blank where it could not be read.
    const DatabaseSummary& Current() const { return Current_; }
    /// When the archive says that its entry was written: for an archive of this program, when the backup was taken.
    const QDateTime& BackedUpAt() const { return BackedUpAt_; }

    /// Keeps the database file as it stands under a dated name beside it, then writes the archive's database into the
    /// file as one transaction, through SQLite's backup: the file keeps its mode and owner, and every connection to it,
    /// this program's and other programs' alike, reads the restored data from its next statement on. Waits up to
    /// `lockWait` for other programs' writing to end, and as long for another copy's upgrade of the folder (see
    /// HoldDatabaseFolder), which it holds to its end. On a failure the file is as it was and the kept copy is removed.
    /// May run on a worker. Returns the kept copy's path. Throws Error.
    QString PutInPlace(const Progress& progress = {}, std::chrono::milliseconds lockWait = RestoreLockWait);

private:
    QString DatabaseFile_;
    std::unique_ptr<WorkFolder> Work_;
    QString Staged_;
    DatabaseSummary Archived_;
    DatabaseSummary Current_;
    QDateTime BackedUpAt_;
};

/// Both steps of a restore on `db`'s own thread, without a question, then opens `db` again. A refusal leaves `db`
/// open on the database as it was. Returns the kept copy's path. Throws Error.
QString RestoreDatabase(Connection& db, const QString& archive, const Progress& progress = {},
                        std::chrono::milliseconds lockWait = RestoreLockWait);

} // namespace pelorin
