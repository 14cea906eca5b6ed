#include "core/Backup.h"

#include "core/schema/Schema.h"
#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

namespace pelorin {
namespace {

/// Tables that every database of this program has had, whatever its layout version.
const char* const ProgramTables[] = {"SysMConfig",     "SysMParam",  "SysMUser",
                                     "SysTUserPermit", "ComMSchool", "ComMPerson"};

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// The database's entry. Nothing else of the archive is ever written out, but an archive whose names point out of
/// its folder was not made by a backup, and is refused as a whole.
int FindEntry(const ZipReader& reader, const QString& archive, const QString& entry)
{
    const QStringList names = reader.Names();
    if (names.isEmpty())
        throw Error(QString("แฟ้มสำรองข้อมูล %1 ไม่มีข้อมูลอยู่เลย").arg(Shown(archive)));
    for (const QString& name : names)
        if (PointsOutside(name))
            throw Error(
                QString("แฟ้มสำรองข้อมูล %1 มีแฟ้มที่ชื่อชี้ออกนอกโฟลเดอร์ของฐานข้อมูล (%2) จึงไม่นำกลับ").arg(Shown(archive), name));
    const int index = names.indexOf(entry);
    if (index < 0)
        throw Error(QString("ไม่พบแฟ้มฐานข้อมูล %1 ในแฟ้มสำรองข้อมูล %2").arg(entry, Shown(archive)));
    return index;
}

void CheckDatabase(const QString& path, const QString& entry)
{
    Connection db;
    try {
        db.Open({.Database = path});
    } catch (const DatabaseError& error) {
        // A file with a database's header that cannot be opened is a database whose schema, views included, is
        // damaged, and not some other file.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16))
            throw Error("ฐานข้อมูลในแฟ้มสำรองข้อมูลเสียหาย\n" + error.Message());
        throw Error(QString("แฟ้ม %1 ในแฟ้มสำรองข้อมูลไม่ใช่ฐานข้อมูล\n%2").arg(entry, error.Message()));
    }
    try {
        const Records verdict = db.Select("PRAGMA integrity_check");
        const QString first = verdict.empty() ? QString() : verdict.front().Values().front().AsString();
        if (verdict.size() != 1 || first != "ok")
            throw Error("ฐานข้อมูลในแฟ้มสำรองข้อมูลเสียหาย\n" + first);
        for (const char* table : ProgramTables)
            if (db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND LOWER(name) = LOWER(:Name)",
                          {{"Name", table}}) == 0)
                throw Error(QString("ฐานข้อมูลในแฟ้มสำรองข้อมูลไม่ใช่ฐานข้อมูลของโปรแกรมนี้ (ไม่มีตาราง %1)").arg(table));
        const std::optional<int> version = ReadDatabaseVersion(db);
        if (!version || *version <= 0)
            throw Error("อ่านรุ่นของฐานข้อมูลในแฟ้มสำรองข้อมูลไม่ได้ (SysMConfig.DatabaseVersion)");
    } catch (const DatabaseError& error) {
        throw Error("ฐานข้อมูลในแฟ้มสำรองข้อมูลเสียหาย\n" + error.Message());
    }
}

} // namespace

RestoredDatabase::RestoredDatabase(const QString& archive, const QString& databaseFile, const Progress& progress)
    : DatabaseFile_(databaseFile)
{
    const ZipReader reader(archive);
    const QString entry = BackupEntryName(databaseFile);
    const int index = FindEntry(reader, archive, entry);

    // Beside the database, so that putting it in place is a rename; QSaveFile flushes it to the disk before that.
    const QString staged = databaseFile + ".restoring";
    auto removeStaged = qScopeGuard([&] { QFile::remove(staged); });
    QSaveFile out(staged);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QString("ไม่สามารถเขียนแฟ้ม %1\n%2").arg(Shown(staged), out.errorString()));
    reader.Extract(index, out, [&progress](int percent) {
        if (progress)
            progress(percent * 80 / 100);
    });
    if (!out.commit())
        throw Error(QString("ไม่สามารถเขียนแฟ้ม %1\n%2").arg(Shown(staged), out.errorString()));
    CheckDatabase(staged, entry);
    if (progress)
        progress(95);
    removeStaged.dismiss();
    Staged_ = staged;
}

RestoredDatabase::~RestoredDatabase()
{
    if (!Staged_.isEmpty())
        QFile::remove(Staged_);
}

void RestoredDatabase::PutInPlace(Connection& db)
{
    const ConnectionSettings settings = db.Settings();
    if (settings.Provider != Engine::SQLite || QDir::cleanPath(settings.Database) != QDir::cleanPath(DatabaseFile_))
        throw Error("การเชื่อมต่อไม่ได้เปิดฐานข้อมูล " + Shown(DatabaseFile_));
    db.Close();
    try {
        MoveIntoPlace(Staged_, DatabaseFile_);
    } catch (const Error&) {
        db.Open(settings);
        throw;
    }
    Staged_.clear();
    db.Open(settings);
}

void RestoreDatabase(Connection& db, const QString& archive, const Progress& progress)
{
    if (db.Provider() != Engine::SQLite)
        throw Error("นำข้อมูลกลับได้เฉพาะฐานข้อมูลแบบแฟ้ม SQLite เท่านั้น");
    RestoredDatabase restored(archive, db.Settings().Database, progress);
    restored.PutInPlace(db);
    if (progress)
        progress(100);
}

} // namespace pelorin
