/*
 * Restoring a database from a zip backup is tested with archives built byte by byte or zipped from
 * altered copies of a live SQLite database. The fixture copies its database, changes the copy with
 * SQL, zips it under a chosen entry name and hands the path to RestoreDatabase. Refused archives
 * must leave the database file, its folder and the open connection as they were, while sound ones
 * must bring their rows back. Archives are made before the live database is changed or its
 * contents noted, so what a restore brings back can be told from what was there. One test reads
 * entries through ZipReader alone, and another tries a server engine.
 */
#include "core/start/Restore.h"
#include "core/Backup.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace pelorin {
namespace {

using testing::HasSubstr;

// The CRC-32 that zip stores, worked out bit by bit from the low end. Empty input gives 0, since
// the starting value is all ones and the result is inverted.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// A zip archive of one deflated entry whose directory declares `declared` bytes, whatever `content` holds: the
/// sizes are written in the 64-bit form, so that any size can be declared.
QByteArray ZipDeclaring(const QByteArray& name, const QByteArray& content, quint64 declared)
{
    // qCompress gives a length, zlib's two-byte header, the raw deflated data and a four-byte check.
    const QByteArray deflated = qCompress(content, 1).mid(6).chopped(4);
    QByteArray out;
    // These three append the value's bytes as they lie in memory. Zip fields are little-endian,
    // hence the assertion on the byte order below.
    const auto u16 = [&](quint16 value) { out.append(reinterpret_cast<const char*>(&value), 2); };
    const auto u32 = [&](quint32 value) { out.append(reinterpret_cast<const char*>(&value), 4); };
    const auto u64 = [&](quint64 value) { out.append(reinterpret_cast<const char*>(&value), 8); };
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // The 64-bit extra field: its id, the length of its payload, then the unpacked size before the
    // packed one. That is 2 + 2 + 8 + 8 = 20 bytes, the extra length that both headers give. Only
    // the unpacked size may be false; the packed size is the true one, so a reader still finds the
    // end of the data.
    const auto sizes = [&] {
        u16(0x0001);
        u16(16);
        u64(declared);
        u64(deflated.size());
    };
    // The local header, then the data.
    u32(0x04034b50);
    // Version 45 is the one that knows 64-bit sizes, and method 8 is deflate. The comma operator
    // runs the calls from left to right, so the fields land in the order written.
    u16(45), u16(0), u16(8), u16(0), u16(0x5A21);
    // The CRC is that of the real content. All ones in the two 32-bit sizes send the reader to the
    // extra field for the values.
    u32(Crc32(content)), u32(0xFFFFFFFF), u32(0xFFFFFFFF);
    u16(quint16(name.size())), u16(20);
    out += name;
    sizes();
    out += deflated;
    // The directory.
    const quint32 directory = quint32(out.size());
    u32(0x02014b50);
    u16(45), u16(45), u16(0), u16(8), u16(0), u16(0x5A21);
    u32(Crc32(content)), u32(0xFFFFFFFF), u32(0xFFFFFFFF);
    u16(quint16(name.size())), u16(20), u16(0), u16(0), u16(0);
    // The second zero is the offset of the local header: the entry starts at the archive's first
    // byte.
    u32(0), u32(0);
    out += name;
    sizes();
    // Taken before the end record is appended, which must not count towards the directory's size.
    const quint32 directorySize = quint32(out.size()) - directory;
    u32(0x06054b50);
    u16(0), u16(0), u16(1), u16(1);
    u32(directorySize), u32(directory);
    u16(0);
    return out;
}

// Members are built in the order declared and destroyed in reverse: Db takes its settings from
// Database, so it must stay below it.
class BadArchives : public testing::Test {
protected:
    // Runs before a test makes its first copy, so the copies carry the password too, and the case
    // without passwords has to clear it again.
    BadArchives()
    {
        // A database in use has a password; one that has none is refused below.
        Db.Execute("UPDATE SysMUser SET UserPassword = 'abcdef0123' WHERE UserID = 1");
    }

    // Gives a path in the temporary folder and creates nothing there, which is how the case of a
    // missing archive gets its name.
    QString Made(const QString& name) const { return Work.filePath(name); }

    /// A copy of the program's database as it stands, changed by the statements `changes`, to put into archives.
    QString Copy(const QString& name, const QStringList& changes = {})
    {
        const QString path = Made(name);
        // VACUUM INTO writes a consistent copy while Db stays open. It fails if the target exists
        // and is not empty, so a test must use each name once.
        Db.Execute("VACUUM INTO :Path", {{"Path", path}});
        Connection copy({.Database = path});
        for (const QString& change : changes)
            copy.Execute(change);
        return path;
    }
    QString Zipped(const QString& entry, const QString& content)
    {
        const QString archive = Made(QString("%1.zip").arg(++Made_));
        WriteZip(archive, entry, content);
        return archive;
    }
    QString Written(const QByteArray& bytes)
    {
        const QString path = Made(QString("%1.zip").arg(++Made_));
        WriteFile(path, bytes);
        return path;
    }
    QString Good() { return Zipped("PelorinDB.sqlite", Copy("good.sqlite")); }
    QString Changed(const QStringList& changes)
    {
        // The copy's name uses the counter as it stands, and Zipped then raises it, so the next
        // call gets a new name. With Made_ at 11 this makes changed11.sqlite and 12.zip, and the
        // next call makes changed12.sqlite.
        return Zipped("PelorinDB.sqlite", Copy(QString("changed%1.sqlite").arg(Made_), changes));
    }

    TestDatabase Database{Engine::SQLite, Content::New};
    Connection Db{Database.Settings()};
    QTemporaryDir Work;
    int Made_ = 0;
};

/// Flips the first byte of the CRC in both the entry's header and the directory, so that only the content's check
/// can tell.
QByteArray WithBadCrc(QByteArray archive)
{
    // In the local header the CRC follows the signature and five 2-byte fields, 4 + 10 = 14. The
    // directory has one more version field before it, hence 16 below. Both get the same change, so
    // the two still agree with each other.
    archive[archive.indexOf("PK\x03\x04") + 14] = char(archive[archive.indexOf("PK\x03\x04") + 14] ^ 0x5a);
    archive[archive.indexOf("PK\x01\x02") + 16] = char(archive[archive.indexOf("PK\x01\x02") + 16] ^ 0x5a);
    return archive;
}

/// Overwrites the last page, which holds rows, and leaves the schema readable.
QByteArray WithDamagedPage(QByteArray database)
{
    // SQLite keeps its page size at offset 16, high byte first: 0x10 0x00 is 4096. The casts keep
    // a byte of 0x80 or more from turning negative.
    const int pageSize = (uchar(database[16]) << 8) | uchar(database[17]);
    // As many bytes go in as come out, so the file's length still fits the page count in its
    // header.
    database.replace(database.size() - pageSize, pageSize, QByteArray(pageSize, 'X'));
    return database;
}

TEST_F(BadArchives, AreRefusedWithTheirReasonAndTheDatabaseStaysWholeAndConnected)
{
    const QString good = Good();
    WriteFile(Made("foreign.sqlite"), {});
    Connection(ConnectionSettings{.Database = Made("foreign.sqlite")}).Execute("CREATE TABLE Pet (Name VARCHAR(8))");
    WriteFile(Made("damaged.sqlite"), WithDamagedPage(ReadFile(Copy("todamage.sqlite"))));
    WriteFile(Made("text.txt"), "ชื่อนักเรียน");
    const QByteArray database = ReadFile(Copy("whole.sqlite"));

    // Each case should fail for its own reason alone. Half an archive has lost the directory at
    // its end, while the bare end record of 4 + 18 bytes is a valid zip with no entries.
    const struct {
        const char* Case;
        QString Archive;
        const char* Reason;
    } cases[] = {
        {"not a zip", Written("PK but nothing else"), "ไม่ใช่แฟ้มสำรองข้อมูล (zip)"},
        {"cut short", Written(ReadFile(good).chopped(ReadFile(good).size() / 2)), "ไม่ใช่แฟ้มสำรองข้อมูล (zip)"},
        {"bad CRC", Written(WithBadCrc(ReadFile(good))), "เกิดข้อผิดพลาดกับแฟ้มข้อมูล PelorinDB.sqlite"},
        {"no entry", Written(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')), "ไม่มีข้อมูลอยู่เลย"},
        {"empty file", Written({}), "ไม่ใช่แฟ้มสำรองข้อมูล (zip)"},
        {"missing", Made("none.zip"), "ไม่สามารถเปิดแฟ้ม"},
        {"../x", Zipped("../PelorinDB.sqlite", Copy("up.sqlite")), "ชี้ออกนอกโฟลเดอร์ของฐานข้อมูล (../PelorinDB.sqlite)"},
        {"another name", Zipped("Other.sqlite", Copy("other.sqlite")), "ไม่พบแฟ้มฐานข้อมูล PelorinDB.sqlite"},
        {"no database", Zipped("PelorinDB.sqlite", Made("text.txt")), "แฟ้ม PelorinDB.sqlite ในแฟ้มสำรองข้อมูลไม่ใช่ฐานข้อมูล"},
        {"damaged database", Zipped("PelorinDB.sqlite", Made("damaged.sqlite")), "ฐานข้อมูลในแฟ้มสำรองข้อมูลเสียหาย"},
        {"another program's", Zipped("PelorinDB.sqlite", Made("foreign.sqlite")), "ไม่มีตาราง SysMConfig"},
        {"no version", Changed({"DELETE FROM SysMConfig"}), "อ่านรุ่นของฐานข้อมูล"},
        {"version 9999", Changed({"UPDATE SysMConfig SET DatabaseVersion = 9999"}),
         "เป็นรุ่น 9999 แต่โปรแกรมนี้ใช้ฐานข้อมูลรุ่น 24"},
        {"an older version", Changed({"UPDATE SysMConfig SET DatabaseVersion = 23"}), "เป็นรุ่น 23"},
        {"an index planted", Changed({"CREATE INDEX Planted ON ComMPerson (FirstName)"}),
         "(มีดัชนี Planted ที่โปรแกรมไม่ได้สร้าง)"},
        {"a trigger planted",
         Changed({"CREATE TRIGGER Tidy AFTER INSERT ON RegTTranscript BEGIN DELETE FROM RegTTranscript; END"}),
         "(มีทริกเกอร์ Tidy ที่โปรแกรมไม่ได้สร้าง)"},
        {"a table altered", Changed({"ALTER TABLE ComMPerson ADD COLUMN Note TEXT"}),
         "(ตาราง ComMPerson ไม่ตรงกับของโปรแกรม)"},
        {"a broken reference",
         Changed({"PRAGMA foreign_keys = OFF", "INSERT INTO SysTUserPermit (UserID, ModuleID) VALUES (77, 1101)"}),
         "อ้างถึงข้อมูลที่ไม่มีอยู่ 1 แห่ง (แห่งแรก: แถวที่ 1 ของตาราง SysTUserPermit อ้างถึงตาราง SysMUser)"},
        {"no administrator", Changed({"DELETE FROM SysMUser WHERE UserID = 1"}), "ไม่มีผู้ดูแลระบบ (ผู้ใช้ที่ 1)"},
        {"no passwords", Changed({"UPDATE SysMUser SET UserPassword = NULL"}), "ไม่มีรหัสผ่านเลย"},
        // A directory that says a petabyte: nothing is written before the room is known.
        {"larger than the disk", Written(ZipDeclaring("PelorinDB.sqlite", database, quint64(1) << 50)),
         "ที่ว่างบนดิสก์ของโฟลเดอร์"},
        {"longer than declared", Written(ZipDeclaring("PelorinDB.sqlite", database, 1 << 16)),
         "ข้อมูลยาวกว่าขนาดที่แฟ้มสำรองระบุไว้ (65536 ไบต์)"},
    };

    const QString file = Database.Settings().Database;
    const QByteArray content = ReadFile(file);
    // The list of names shows whether a refused restore leaves a working file behind in the
    // database's folder.
    const QStringList files = QDir(Database.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Case);
        try {
            RestoreDatabase(Db, bad.Archive);
            // Reached only if nothing was thrown. It records the failure without throwing, so the
            // checks below and the remaining cases still run.
            ADD_FAILURE() << "restored";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(bad.Reason));
        }
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_EQ(QDir(Database.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        // Asked through the same Db that was given to the restore, so it also shows that the
        // connection still answers.
        EXPECT_EQ(Db.Scalar("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 24);
    }
    // Where the entry named ../PelorinDB.sqlite would have landed had its path been followed.
    EXPECT_FALSE(QFileInfo::exists(Database.Folder() + "/../PelorinDB.sqlite"));

    // A sound archive is taken.
    Db.Execute("DELETE FROM RegBDecision");
    // The archive was made before the rows were deleted, so the count of 3 can only come from it.
    RestoreDatabase(Db, good);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
}

TEST_F(BadArchives, ABackupOfAnEarlierBuildIsTakenWithTheProgramsViewsAndIndexes)
{
    // An earlier build of the same database version: a view it did not have yet, one it spelt otherwise, the
    // narrower index that a covering one has replaced since, and the covering one missing.
    const QString earlier =
        Changed({"DROP VIEW VRegPivotGPA", "DROP VIEW VComPerson",
                 "CREATE VIEW VComPerson AS SELECT PersonID, PersonCode FROM ComMPerson",
                 "DROP INDEX RegTTranscript_PersonResult",
                 "CREATE INDEX RegTTranscript_Person ON RegTTranscript (PersonID, AcademicYear, TermID)",
                 "INSERT INTO RegBDecision (DecisionID, DecisionName) VALUES (9, 'ทดลอง')"});
    // Sorted by name, so that the lists from before and after the restore can be compared as they
    // are.
    const auto objects = [this](const char* type) {
        QStringList names;
        for (const Record& row :
             Db.Select("SELECT name FROM sqlite_master WHERE type = :Type ORDER BY name", {{"Type", QString(type)}}))
            names << row["name"].AsString();
        return names;
    };
    // Read from the live database, which Changed leaves alone: these are the program's own views
    // and indexes, not those of the altered copy.
    const QStringList views = objects("view"), indexes = objects("index");

    RestoreDatabase(Db, earlier);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision WHERE DecisionID = 9"), 1) << "its rows came back";
    EXPECT_EQ(objects("view"), views);
    EXPECT_EQ(objects("index"), indexes);
    // The list of names can't tell the two views called VComPerson apart. The one in the archive
    // has 2 columns, so 7 shows that it was replaced.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM pragma_table_info('VComPerson')"), 7) << "the program's own view";
}

TEST_F(BadArchives, AnEntryLongerThanDeclaredIsStoppedBeforeItsExcessIsWritten)
{
    const QByteArray database = ReadFile(Copy("whole.sqlite"));
    const ZipReader reader(Written(ZipDeclaring("PelorinDB.sqlite", database, 1 << 16)));
    EXPECT_EQ(reader.DeclaredSize(0), 1u << 16);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_THROW(reader.Extract(0, out), Error);
    // A refusal alone would not do: at most the 65536 declared bytes may have reached the output
    // by the time it comes.
    EXPECT_LE(out.size(), 1 << 16);

    // Declared truly, the same entry comes out whole.
    const ZipReader honest(Written(ZipDeclaring("PelorinDB.sqlite", database, database.size())));
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    honest.Extract(0, whole);
    EXPECT_EQ(whole.data(), database);
}

TEST_F(BadArchives, TheServerEngineIsNotRestoredFromAFile)
{
    TestDatabase server(Engine::PostgreSQL, Content::Blank);
    Connection db(server.Settings());
    // The first test restores an archive made the same way into SQLite, so here it is the engine
    // that differs.
    EXPECT_THROW(RestoreDatabase(db, Good()), Error);
    EXPECT_TRUE(db.IsOpen());
}

} // namespace
} // namespace pelorin
