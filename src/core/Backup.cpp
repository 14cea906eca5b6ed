#include "core/Backup.h"

#include "platform/base/Files.h"
#include "platform/base/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace pelorin {
namespace {

/// The kind of the work folders in which backups write their copy and their archive.
const char* const BackupWork = "backup";

/// Reads the archive through, so that a backup is reported done only when it can be taken back.
void CheckArchive(const QString& archive, const QString& entry, const Progress& progress)
{
    const ZipReader reader(archive);
    if (reader.Names() != QStringList{entry})
        throw Error(QString("แฟ้มสำรองข้อมูล %1 ที่เขียนไม่ครบถ้วน").arg(QDir::toNativeSeparators(archive)));
    QFile sink(QProcess::nullDevice());
    sink.open(QIODevice::WriteOnly);
    reader.Extract(0, sink, progress);
}

} // namespace

QString BackupEntryName(const QString& databaseFile)
{
    return QFileInfo(databaseFile).fileName();
}

void BackUpDatabase(const ConnectionSettings& database, const QString& archive, const Progress& progress)
{
    if (database.Provider != Engine::SQLite)
        throw Error("สำรองข้อมูลได้เฉพาะฐานข้อมูลแบบแฟ้ม SQLite เท่านั้น");
    // A name typed with its own extension could otherwise put the archive in the place of the database.
    if (QFileInfo(archive).canonicalFilePath() == QFileInfo(database.Database).canonicalFilePath())
        throw Error("แฟ้มสำรองข้อมูลต้องไม่ใช่แฟ้มฐานข้อมูลเอง: " + QDir::toNativeSeparators(archive));
    const QString folder = QFileInfo(archive).absolutePath();
    const QString name = QFileInfo(archive).fileName();
    const QString entry = BackupEntryName(database.Database);

    // The copies of the database that a killed backup left here.
    SweepWorkFolders(folder, BackupWork);
    const WorkFolder work(folder, name, BackupWork);

    // One read transaction copies every page as it stood at one moment, whoever else is writing.
    const QString snapshot = work.FilePath(entry);
    CreateOwnerOnlyFile(snapshot);
    {
        Connection source(database);
        source.Execute("VACUUM INTO :Path", {{"Path", snapshot}});
    }
    if (progress)
        progress(5);

    // The zip library writes a file of its own beside this one and gives it this one's mode.
    const QString written = work.FilePath(name);
    CreateOwnerOnlyFile(written);
    WriteZip(written, entry, snapshot, PartOf(progress, 5, 90));
    CheckArchive(written, entry, PartOf(progress, 90, 100));
    MoveIntoPlace(written, archive);
}

} // namespace pelorin
