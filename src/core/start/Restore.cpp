#include "core/start/Restore.h"

#include "core/schema/Schema.h"
#include "core/start/FolderHold.h"
#include "core/start/StartUp.h"
#include "platform/base/Files.h"
#include "platform/base/WorkFolder.h"
#include "platform/data/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace pelorin {
namespace {

/// The kind of the work folders in which restores take the database out of its archive.
const char* const RestoreWork = "restore";

/// Tables that every database of this program has had, whatever its layout version.
const char* const ProgramTables[] = {"SysMConfig",     "SysMParam",  "SysMUser",
                                     "SysTUserPermit", "ComMSchool", "ComMPerson"};

/// What an archive that will not do ends with.
const char* const ChooseAnother = "ให้เลือกแฟ้มสำรองข้อมูลอื่นที่สำรองด้วยโปรแกรมนี้";

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Megabytes(double bytes)
{
    return QString::number(bytes / (1 << 20), 'f', 1);
}

Error Refused(const QString& reason)
{
    return Error(reason + "\n" + ChooseAnother);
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

/// Refuses, before anything is written, an entry that the folder of the database has no room for: the entry itself,
/// the kept copy of the database, and the journal and growth of the database file while it is overwritten.
void CheckRoom(const QString& databaseFile, quint64 entrySize)
{
    // In floating point, since an archive may declare any size at all.
    const double entry = double(entrySize);
    const double current = double(QFileInfo(databaseFile).size());
    const double needed = entry + 2 * current + qMax(0.0, entry - current);
    const QStorageInfo disk(QFileInfo(databaseFile).absolutePath());
    if (disk.isValid() && double(disk.bytesAvailable()) < needed)
        throw Error(QString("ที่ว่างบนดิสก์ของโฟลเดอร์ %1 ไม่พอสำหรับนำข้อมูลกลับ: ต้องใช้ประมาณ %2 MB แต่เหลือ %3 MB "
                            "(ฐานข้อมูลในแฟ้มสำรองมีขนาด %4 MB) ให้ลบแฟ้มที่ไม่ใช้ออกจากดิสก์นั้น แล้วนำข้อมูลกลับอีกครั้ง")
                        .arg(Shown(QFileInfo(databaseFile).absolutePath()), Megabytes(needed),
                             Megabytes(double(disk.bytesAvailable())), Megabytes(entry)));
}

/// The definitions of a database's tables, indexes, views and triggers, one line each, with blanks run together;
/// SQLite's own objects are left out.
QStringList Objects(Connection& db)
{
    QStringList objects;
    for (const Record& row : db.Select("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                       "WHERE SUBSTR(name, 1, 7) <> 'sqlite_' ORDER BY type, name"))
        objects << QString("%1 %2 %3 %4")
                       .arg(row["type"].AsString(), row["name"].AsString(), row["tbl_name"].AsString(),
                            row["sql"].AsString().simplified());
    return objects;
}

/// The objects of the database that the program builds.
QStringList ProgramObjects()
{
    try {
        const QTemporaryDir folder;
        const QString path = folder.filePath("template.sqlite");
        CreateDatabase({.Database = path});
        Connection db({.Database = path});
        return Objects(db);
    } catch (const Error& error) {
        throw Error("ไม่สามารถสร้างฐานข้อมูลของโปรแกรมในโฟลเดอร์ชั่วคราวเพื่อเทียบกับฐานข้อมูลในแฟ้มสำรองข้อมูล "
                    "ให้ตรวจว่าดิสก์ของโฟลเดอร์ชั่วคราวยังมีที่ว่าง\n" +
                    error.Message());
    }
}

QString Described(const QString& object)
{
    static const std::pair<const char*, const char*> Kinds[] = {
        {"table", "ตาราง"}, {"index", "ดัชนี"}, {"view", "วิว"}, {"trigger", "ทริกเกอร์"}};
    const QString type = object.section(' ', 0, 0);
    for (const auto& [kind, thai] : Kinds)
        if (type == kind)
            return QString("%1 %2").arg(thai, object.section(' ', 1, 1));
    return object.section(' ', 0, 1);
}

/// Refuses a database whose tables, indexes, views or triggers are not, word for word, the ones that this program
/// builds: a table altered, an index it does not make, or a trigger planted to change data behind the screens'
/// backs. The views and search indexes have been made anew by then (UpdateSchema).
void CheckObjects(Connection& db)
{
    const QStringList found = Objects(db);
    const QStringList expected = ProgramObjects();
    const auto name = [](const QString& object) { return object.section(' ', 0, 1); };
    QStringList names;
    for (const QString& object : expected)
        names << name(object);
    QStringList differences;
    for (const QString& object : found) {
        if (expected.contains(object))
            continue;
        differences << (names.contains(name(object)) ? QString("%1 ไม่ตรงกับของโปรแกรม").arg(Described(object))
                                                     : QString("มี%1 ที่โปรแกรมไม่ได้สร้าง").arg(Described(object)));
    }
    QStringList foundNames;
    for (const QString& object : found)
        foundNames << name(object);
    for (const QString& object : expected)
        if (!foundNames.contains(name(object)))
            differences << QString("ไม่มี%1").arg(Described(object));
    if (differences.isEmpty())
        return;
    const qsizetype shown = qMin<qsizetype>(differences.size(), 5);
    QString list = differences.mid(0, shown).join(", ");
    if (differences.size() > shown)
        list += QString(" และอีก %1 รายการ").arg(differences.size() - shown);
    throw Refused(QString("ฐานข้อมูลในแฟ้มสำรองข้อมูลมีโครงสร้างไม่ตรงกับฐานข้อมูลของโปรแกรมนี้ (%1) จึงไม่นำกลับ").arg(list));
}

void CheckReferences(Connection& db)
{
    const Records broken = db.Select("PRAGMA foreign_key_check");
    if (broken.empty())
        return;
    const Record& first = broken.front();
    throw Refused(QString("ข้อมูลในแฟ้มสำรองข้อมูลอ้างถึงข้อมูลที่ไม่มีอยู่ %1 แห่ง (แห่งแรก: แถวที่ %2 ของตาราง %3 "
                          "อ้างถึงตาราง %4) ฐานข้อมูลนี้จึงไม่ครบถ้วนและไม่นำกลับ")
                      .arg(broken.size())
                      .arg(first.Values()[1].AsString(), first.Values()[0].AsString(), first.Values()[2].AsString()));
}

void CheckUsers(Connection& db)
{
    if (db.Scalar("SELECT COUNT(*) FROM SysMUser WHERE UserID = 1").AsInt() == 0)
        throw Refused("ฐานข้อมูลในแฟ้มสำรองข้อมูลไม่มีผู้ดูแลระบบ (ผู้ใช้ที่ 1) จึงไม่มีผู้ใดเข้าใช้และกำหนดสิทธิ์ได้ และไม่นำกลับ");
    // At the next start the program would let whoever sits at it set the administrator's password.
    if (!AnyUserHasPassword(db))
        throw Refused("ผู้ใช้ในฐานข้อมูลของแฟ้มสำรองข้อมูลไม่มีรหัสผ่านเลย ผู้ใดก็เข้าใช้ในฐานะผู้ดูแลระบบได้ จึงไม่นำกลับ");
}

void CheckDatabase(const QString& path, const QString& entry)
{
    Connection db;
    try {
        db.Open({.Database = path});
    } catch (const DatabaseError& error) {
        // A file with a database's header that cannot be opened is a database whose schema, views included, is
        // damaged, and not some other file.
        if (const PlainFileRead file = ReadPlainFile(path, 16, true); file.Content == QByteArray("SQLite format 3", 16))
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
        if (*version != RequiredDatabaseVersion)
            throw Refused(QString("ฐานข้อมูลในแฟ้มสำรองข้อมูลเป็นรุ่น %1 แต่โปรแกรมนี้ใช้ฐานข้อมูลรุ่น %2 จึงไม่นำกลับ")
                              .arg(*version)
                              .arg(RequiredDatabaseVersion));
        // A backup of an earlier build of this version holds that build's views and search indexes: they are the
        // program's to make, so they are made anew as at a start-up, and what is checked is the rest.
        UpdateSchema(db);
        CheckObjects(db);
        CheckReferences(db);
        CheckUsers(db);
        // The file is written into the database page by page, its header too: a database kept in write-ahead
        // mode would turn the program's file into one.
        if (db.Scalar("PRAGMA journal_mode").AsString().compare("wal", Qt::CaseInsensitive) == 0)
            db.Scalar("PRAGMA journal_mode = DELETE");
    } catch (const DatabaseError& error) {
        throw Error("ฐานข้อมูลในแฟ้มสำรองข้อมูลเสียหาย\n" + error.Message());
    }
}

/// A name for the kept copy of `databaseFile` that no file has yet: its own name with the date and time before the
/// extension, "PelorinDB-20261229-091502.sqlite".
QString KeptName(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    const QString stem = file.dir().filePath(file.completeBaseName() + "-" +
                                             QLocale::c().toString(QDateTime::currentDateTime(), "yyyyMMdd-HHmmss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    QString name = stem + suffix;
    for (int count = 2; QFileInfo::exists(name); ++count)
        name = QString("%1-%2%3").arg(stem).arg(count).arg(suffix);
    return name;
}

} // namespace

DatabaseSummary Summarize(Connection& db)
{
    DatabaseSummary summary;
    summary.Known = true;
    const Record school = db.First("SELECT SchoolCode, SchooPrefix, SchoolName FROM ComMSchool ORDER BY SchoolID");
    summary.SchoolCode = school["SchoolCode"].AsString();
    summary.SchoolName = school["SchooPrefix"].AsString() + school["SchoolName"].AsString();
    // The names come from the database's own catalogue, which the restore has compared with the program's.
    QStringList newest;
    for (const Record& table : db.Select("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND SUBSTR(name, 1, 7) <> 'sqlite_' ORDER BY name")) {
        const QString name = table["name"].AsString();
        for (const Record& column : db.Select(QString("PRAGMA table_info(\"%1\")").arg(name)))
            if (column["name"].AsString().compare("Version", Qt::CaseInsensitive) == 0)
                newest << QString("SELECT MAX(Version) AS Stamp FROM \"%1\"").arg(name);
    }
    if (!newest.isEmpty())
        summary.LastChange =
            db.Scalar(QString("SELECT MAX(Stamp) FROM (%1) AS Stamps").arg(newest.join(" UNION ALL "))).AsString();
    return summary;
}

void RemoveRestoreLeftovers(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    SweepWorkFolders(file.absolutePath(), RestoreWork);
    // Where earlier versions of the program took the database out of its archive.
    const QString earlier = databaseFile + ".restoring";
    if (QFileInfo(earlier).isFile() && !QFileInfo(earlier).isSymLink() && !QFile::remove(earlier))
        qWarning("Pelorin: ไม่สามารถลบแฟ้มที่ค้างอยู่ %s", qPrintable(Shown(earlier)));
}

RestoredDatabase::RestoredDatabase(const QString& archive, const QString& databaseFile, const Progress& progress)
    : DatabaseFile_(databaseFile)
{
    const ZipReader reader(archive);
    const QString entry = BackupEntryName(databaseFile);
    const int index = FindEntry(reader, archive, entry);
    CheckRoom(databaseFile, reader.DeclaredSize(index));
    BackedUpAt_ = reader.Written(index);

    RemoveRestoreLeftovers(databaseFile);
    Work_ = std::make_unique<WorkFolder>(QFileInfo(databaseFile).absolutePath(), entry, RestoreWork);
    const QString staged = Work_->FilePath(entry);
    CreateOwnerOnlyFile(staged);
    {
        QFile out(staged);
        if (!out.open(QIODevice::WriteOnly))
            throw Error(QString("ไม่สามารถเขียนแฟ้ม %1\n%2").arg(Shown(staged), out.errorString()));
        reader.Extract(index, out, [&progress](int percent) {
            if (progress)
                progress(percent * 80 / 100);
        });
        if (!out.flush())
            throw Error(QString("ไม่สามารถเขียนแฟ้ม %1\n%2").arg(Shown(staged), out.errorString()));
    }
    CheckDatabase(staged, entry);
    {
        Connection restored({.Database = staged});
        Archived_ = Summarize(restored);
    }
    try {
        Connection current({.Database = databaseFile});
        Current_ = Summarize(current);
    } catch (const DatabaseError&) {
        // A database that cannot be read is the one most in need of its backup; the question says so.
    }
    if (progress)
        progress(95);
    Staged_ = staged;
}

RestoredDatabase::~RestoredDatabase() = default;

QString RestoredDatabase::PutInPlace(const Progress& progress, std::chrono::milliseconds lockWait)
{
    // An upgrade by another copy may be about to put its own file in this place.
    const auto hold = HoldDatabaseFolder(DatabaseFile_, lockWait);
    const QString kept = KeptName(DatabaseFile_);
    bool copied = false;
    try {
        OverwriteDatabase(
            DatabaseFile_, Staged_,
            [&] {
                CopyToNewFile(DatabaseFile_, kept);
                copied = true;
            },
            progress, lockWait);
    } catch (const Error& error) {
        // Nothing was replaced, so there is nothing to keep.
        if (copied)
            QFile::remove(kept);
        throw Error(error.Message() + "\nฐานข้อมูลเดิมยังไม่ถูกเปลี่ยนแปลง");
    }
    return kept;
}

QString RestoreDatabase(Connection& db, const QString& archive, const Progress& progress,
                        std::chrono::milliseconds lockWait)
{
    if (db.Provider() != Engine::SQLite)
        throw Error("นำข้อมูลกลับได้เฉพาะฐานข้อมูลแบบแฟ้ม SQLite เท่านั้น");
    const ConnectionSettings settings = db.Settings();
    RestoredDatabase restored(archive, settings.Database, PartOf(progress, 0, 60));
    const QString kept = restored.PutInPlace(PartOf(progress, 60, 100), lockWait);
    // What the connection remembers of the tables goes with the old content.
    db.Open(settings);
    if (progress)
        progress(100);
    return kept;
}

} // namespace pelorin
