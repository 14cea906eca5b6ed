#include "core/Backup.h"

#include "platform/base/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace pelorin {
namespace {

/// An empty file of a new name in `folder`, gone with the object.
std::unique_ptr<QTemporaryFile> Scratch(const QString& folder, const QString& name)
{
    auto file = std::make_unique<QTemporaryFile>(folder + "/" + name + ".XXXXXX");
    if (!file->open())
        throw Error(
            QString("ไม่สามารถบันทึกแฟ้มในโฟลเดอร์ %1\n%2").arg(QDir::toNativeSeparators(folder), file->errorString()));
    file->close();
    return file;
}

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
    const QString entry = BackupEntryName(database.Database);

    // One read transaction copies every page as it stood at one moment, whoever else is writing.
    const auto snapshot = Scratch(folder, entry);
    {
        Connection source(database);
        source.Execute("VACUUM INTO :Path", {{"Path", snapshot->fileName()}});
    }
    if (progress)
        progress(5);

    const auto written = Scratch(folder, QFileInfo(archive).fileName());
    const auto part = [&](int from, int to) -> Progress {
        if (!progress)
            return {};
        return [&progress, from, to](int percent) { progress(from + percent * (to - from) / 100); };
    };
    WriteZip(written->fileName(), entry, snapshot->fileName(), part(5, 90));
    CheckArchive(written->fileName(), entry, part(90, 100));
    MoveIntoPlace(written->fileName(), archive);
}

} // namespace pelorin
