/*
 * Checks that RestoreDatabase refuses a bad archive with the right reason and changes nothing, and
 * that it takes a sound one. The fixture copies its live SQLite database, packs or spoils the
 * copies in a work folder, and hands the archives to the restore over the same open connection.
 * The last test gives a sound archive to a PostgreSQL connection, which must refuse it and stay
 * open.
 */
#include "core/Backup.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace pelorin {
namespace {

using testing::HasSubstr;

class BadArchives : public testing::Test {
protected:
    QString Made(const QString& name) const { return Work.filePath(name); }

    /// A copy of the program's database as it stands, to put into archives.
    QString Copy(const QString& name)
    {
        // VACUUM INTO fails when its target already holds data, so each call within a test needs a
        // name of its own; Good therefore serves once per test.
        const QString path = Made(name);
        Db.Execute("VACUUM INTO :Path", {{"Path", path}});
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

    TestDatabase Database{Engine::SQLite, Content::New};
    Connection Db{Database.Settings()};
    // Archives are made here and not in the database's folder, whose listing the test compares
    // before and after each restore.
    QTemporaryDir Work;
    int Made_ = 0;
};

/// Flips the first byte of the CRC in both the entry's header and the directory, so that only the content's check
/// can tell.
QByteArray WithBadCrc(QByteArray archive)
{
    // In the ZIP format the CRC is at offset 14 of the entry's header and 16 of its directory
    // record. Both get the same change, so they still agree with each other.
    archive[archive.indexOf("PK\x03\x04") + 14] = char(archive[archive.indexOf("PK\x03\x04") + 14] ^ 0x5a);
    archive[archive.indexOf("PK\x01\x02") + 16] = char(archive[archive.indexOf("PK\x01\x02") + 16] ^ 0x5a);
    return archive;
}

/// Overwrites the last page, which holds rows, and leaves the schema readable.
QByteArray WithDamagedPage(QByteArray database)
{
    // SQLite keeps the page size big-endian at offset 16 of the file: bytes 16 and 0 give 4096.
    // The replacement is as long as the page, so the file's size stays the same.
    const int pageSize = (uchar(database[16]) << 8) | uchar(database[17]);
    database.replace(database.size() - pageSize, pageSize, QByteArray(pageSize, 'X'));
    return database;
}

TEST_F(BadArchives, AreRefusedWithTheirReasonAndTheDatabaseStaysWholeAndConnected)
{
    const QString good = Good();
    WriteFile(Made("foreign.sqlite"), {});
    Connection(ConnectionSettings{.Database = Made("foreign.sqlite")}).Execute("CREATE TABLE Pet (Name VARCHAR(8))");
    const QString noVersion = Copy("noversion.sqlite");
    Connection(ConnectionSettings{.Database = noVersion}).Execute("DELETE FROM SysMConfig");
    WriteFile(Made("damaged.sqlite"), WithDamagedPage(ReadFile(Copy("todamage.sqlite"))));
    WriteFile(Made("text.txt"), "ชื่อนักเรียน");

    // Reason is the part of the message that tells one refusal from another. The "no entry"
    // archive is a ZIP end record alone, 4 bytes of signature and 18 zeros, which is a valid
    // archive with nothing in it.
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
        {"no version", Zipped("PelorinDB.sqlite", noVersion), "อ่านรุ่นของฐานข้อมูล"},
    };

    const QString file = Database.Settings().Database;
    const QByteArray content = ReadFile(file);
    // The listing shows up any file that a refused restore leaves behind, which comparing the
    // database's bytes would miss.
    const QStringList files = QDir(Database.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Case);
        try {
            RestoreDatabase(Db, bad.Archive);
            ADD_FAILURE() << "restored";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(bad.Reason));
        }
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_EQ(QDir(Database.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        // This goes through the connection that the restore was given, so it also proves that it
        // still works after the refusal.
        EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 24);
    }
    EXPECT_FALSE(QFileInfo::exists(Database.Folder() + "/../PelorinDB.sqlite"));

    // A sound archive is taken.
    Db.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
    // The archive was made while the version was 24 and the database now says 23, so reading 24
    // again proves that the content came from the archive.
    RestoreDatabase(Db, good);
    EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 24);
}

TEST_F(BadArchives, TheServerEngineIsNotRestoredFromAFile)
{
    TestDatabase server(Engine::PostgreSQL, Content::Blank);
    Connection db(server.Settings());
    EXPECT_THROW(RestoreDatabase(db, Good()), Error);
    EXPECT_TRUE(db.IsOpen());
}

} // namespace
} // namespace pelorin
