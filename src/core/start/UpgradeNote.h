#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace pelorin {

class DataModule;

/// What an upgrade of an Access file leaves beside it for the other copies of the program whose Config.ini still
/// names that file (the office's other machines, each with a program folder of its own): the database that took its
/// place, where the old one was kept, on which machine and when. Names are of files in the database's folder, which
/// each machine may reach by another path.
struct UpgradeNote {
    /// Absolute paths, as this machine reaches them.
    QString NewFile;
    QString KeptFile;
    /// Empty where the folder shows the upgrade without a note (one made by an earlier build).
    QString Machine;
    QDateTime When;
    /// Set where the folder shows an upgrade that this login cannot follow (a note, or the file it names, that it may
    /// not read), or where what lies in the note's place is no note: what stands in the way and what to do, in Thai.
    /// The start then makes nothing and upgrades nothing.
    QString Problem;
};

/// The file that `path` names once its links are followed (a program folder may link to the shared database); `path`
/// itself, made absolute, where it is no link, and where its links lead round in a circle or further than the system
/// follows (40). The file need not be there.
QString LinkedFile(const QString& path);

/// The note's file beside the upgraded file `oldFile`.
QString UpgradeNotePath(const QString& oldFile);
/// Leaves the note beside `oldFile`, with the permissions, group and access list of `oldFile` from the start, as the
/// new database takes them: every login that may work in the new database may read its note. Returns, in Thai, what
/// of them it could not be given. Throws Error.
QString WriteUpgradeNote(const QString& oldFile, const UpgradeNote& note);

/// Whether the folder shows that `databaseFile` has been upgraded into another database that is there: its note, or,
/// for a file that is gone, a kept copy "DBB<time>" of its kind and the database of its name beside it. Only plain
/// files of the folder count, never a link. Where `databaseFile` is a link, the folder of the file that it names is
/// read.
std::optional<UpgradeNote> FindUpgrade(const QString& databaseFile);
/// Why a start makes no new database in the place of `databaseFile`, a link whose file is gone, in Thai; empty for a
/// file that is no such link.
QString GoneLinkTarget(const QString& databaseFile);

/// Says in Thai that another copy upgraded `databaseFile` into `upgrade`'s database, and offers to use that one: true
/// once this program's own Config.ini names it. False when the user keeps to the file named.
bool OfferUpgradedDatabase(DataModule& dm, const QString& databaseFile, const UpgradeNote& upgrade);
/// Why the start goes on to the settings when the user did not take the upgraded database.
QString UpgradedDatabaseRefused(const QString& databaseFile, const UpgradeNote& upgrade);

} // namespace pelorin
