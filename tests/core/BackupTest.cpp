#include "core/Backup.h"
#include "core/schema/Schema.h"
#include "core/start/Restore.h"
#include "core/start/StartUp.h"
#include "platform/base/Files.h"
#include "platform/base/FolderLock.h"
#include "platform/base/WorkFolder.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace pelorin {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

/// The permission bits of a file or a folder.
fs::perms Mode(const QString& path)
{
    return fs::status(QFile::encodeName(path).toStdString()).permissions() & fs::perms::mask;
}

constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// The same test, run again in a process of its own, plays the backup or the restore that is killed: the variable
// holds "backup" or "restore", the database and the archive, separated by "|".
constexpr const char* KilledWork = "PELORIN_KILLED_ARCHIVE_WORK";

/// In the process that KillDuring starts, does the work and dies half-way; elsewhere does nothing.
void WorkUntilKilled()
{
    if (!qEnvironmentVariableIsSet(KilledWork))
        return;
    const QStringList work = qEnvironmentVariable(KilledWork).split('|');
    const Progress die = [](int percent) {
        if (percent < 70)
            return;
        std::printf("killed at %d\n", percent);
        std::fflush(stdout);
        std::raise(SIGKILL);
    };
    if (work[0] == "backup") {
        BackUpDatabase({.Database = work[1]}, work[2], die);
    } else {
        Connection db({.Database = work[1]});
        RestoreDatabase(db, work[2], die);
    }
    std::printf("not killed\n");
}

/// Every row of every table, as text, so that two states of a database compare whole.
QStringList Dump(Connection& db)
{
    QStringList rows;
    for (const Record& table : db.Select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const QString name = table["name"].AsString();
        for (const Record& row : db.Select("SELECT * FROM " + name)) {
            QStringList values{name};
            for (const Value& value : row.Values())
                values << (value.IsNull() ? "NULL" : value.AsString());
            rows << values.join('|');
        }
    }
    rows.sort();
    return rows;
}

/// What unzip makes of an archive: its test verdict and the names it holds.
std::pair<int, QString> Unzip(const QString& archive)
{
    QProcess test;
    test.start("unzip", {"-t", archive});
    test.waitForFinished();
    QProcess list;
    list.start("unzip", {"-Z1", archive});
    list.waitForFinished();
    return {test.exitCode(), QString::fromUtf8(list.readAllStandardOutput()).trimmed()};
}

class Backups : public testing::Test {
protected:
    QString InFolder(const QString& name) const { return Database.Folder() + "/" + name; }
    /// The files of the database's folder, to show that nothing was left behind.
    QStringList Files() const
    {
        return QDir(Database.Folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    void Change(int value)
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = :Value", {{"Value", "โรงเรียนที่ " + QString::number(value)}});
        Db.Execute("DELETE FROM RegBDecision WHERE DecisionID = 2");
        Db.Insert("SysMParam",
                  {{"ParamID", 9}, {"ParamIndex", value}, {"ParamValue", "ค่าที่ " + QString::number(value)}});
    }

    Backups()
    {
        // A database in use has a password; a restore refuses one without.
        Db.Execute("UPDATE SysMUser SET UserPassword = 'abcdef0123' WHERE UserID = 1");
    }

    /// Runs this test in a process of its own that does `work` on the database and the archive until it is killed.
    void KillDuring(const QString& work)
    {
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(KilledWork, QStringList{work, Db.Settings().Database, Archive}.join('|'));
        worker.setProcessEnvironment(environment);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        worker.start(QCoreApplication::applicationFilePath(),
                     {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        ASSERT_TRUE(worker.waitForFinished(60000));
        EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit);
        const QByteArray said = worker.readAllStandardOutput();
        EXPECT_TRUE(said.contains("killed at ")) << said.toStdString() << worker.readAllStandardError().toStdString();
    }
    /// The names in `folder` that match `pattern`.
    static QStringList Named(const QString& folder, const QString& pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    TestDatabase Database{Engine::SQLite, Content::New};
    Connection Db{Database.Settings()};
    QTemporaryDir Out;
    QString Archive = Out.filePath("สำรอง.zip");
};

TEST_F(Backups, ARestoreBringsBackEveryRowOfTheLastBackupOfThatName)
{
    BackUpDatabase(Db.Settings(), Archive);
    Change(1);
    const QStringList backedUp = Dump(Db);
    std::vector<int> seen;
    BackUpDatabase(Db.Settings(), Archive, [&](int percent) { seen.push_back(percent); });
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    EXPECT_EQ(Unzip(Archive), std::pair(0, QString("PelorinDB.sqlite")));

    Change(2);
    const QStringList replaced = Dump(Db);
    ASSERT_NE(replaced, backedUp);
    const QStringList before = Files();
    const QString kept = RestoreDatabase(Db, Archive);
    EXPECT_TRUE(Db.IsOpen());
    EXPECT_EQ(Dump(Db), backedUp);
    EXPECT_EQ(Db.Scalar("SELECT SchoolName FROM ComMSchool"), "โรงเรียนที่ 1");

    // What was replaced is kept beside it, under the day and time of the restore.
    EXPECT_THAT(QFileInfo(kept).fileName().toStdString(),
                testing::MatchesRegex("PelorinDB-[0-9]{8}-[0-9]{6}\\.sqlite"));
    EXPECT_EQ(QFileInfo(kept).absolutePath(), Database.Folder());
    Connection keptCopy({.Database = kept});
    EXPECT_EQ(Dump(keptCopy), replaced);
    EXPECT_THAT(Files(), testing::UnorderedElementsAreArray(before + QStringList{QFileInfo(kept).fileName()}));
    // A second restore keeps a copy of its own, were it in the same second.
    const QString second = RestoreDatabase(Db, Archive);
    EXPECT_NE(second, kept);
    EXPECT_EQ(Dump(keptCopy), replaced);
}

TEST_F(Backups, TheCopyHoldsWhatWasCommittedWhileTheProgramsConnectionWrites)
{
    const QStringList committed = Dump(Db);
    Db.Transaction([&] {
        Change(1);
        BackUpDatabase(Db.Settings(), Archive);
    });
    RestoreDatabase(Db, Archive);
    EXPECT_EQ(Dump(Db), committed);
}

TEST_F(Backups, AFailedBackupLeavesTheEarlierArchiveAndNoOtherFile)
{
    BackUpDatabase(Db.Settings(), Archive);
    const QByteArray earlier = ReadFile(Archive);

    WriteFile(InFolder("Broken.sqlite"), "not a database at all");
    try {
        BackUpDatabase({.Database = InFolder("Broken.sqlite")}, Archive);
        ADD_FAILURE() << "a broken database was backed up";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("not a database"));
    }
    EXPECT_EQ(ReadFile(Archive), earlier);
    EXPECT_EQ(QDir(Out.path()).entryList(QDir::Files), QStringList{"สำรอง.zip"});

    // A folder that cannot be made, since a file has its name.
    EXPECT_THROW(BackUpDatabase(Db.Settings(), InFolder("PelorinDB.sqlite/x.zip")), Error);
    EXPECT_THROW(BackUpDatabase({Engine::PostgreSQL, "Pelorin"}, Archive), Error);
    const QByteArray database = ReadFile(Db.Settings().Database);
    EXPECT_THROW(BackUpDatabase(Db.Settings(), InFolder("./PelorinDB.sqlite")), Error);
    EXPECT_EQ(ReadFile(Db.Settings().Database), database);
    EXPECT_EQ(ReadFile(Archive), earlier);
}

TEST_F(Backups, AnotherProgramOnTheFileReadsTheRestoredDataOrKeepsWhatItIsWriting)
{
    BackUpDatabase(Db.Settings(), Archive);
    // A second instance of the program, on the same file.
    Connection other(Db.Settings());
    other.Execute("DELETE FROM RegBDecision");
    RestoreDatabase(Db, Archive);
    EXPECT_EQ(other.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
    // What it writes next lands in the one database that both use.
    other.Execute("DELETE FROM RegBDecision WHERE DecisionID = 1");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 2);

    // While it is in the middle of a save, the restore waits for it, then gives up and changes nothing.
    const QStringList committed = Dump(Db);
    const QStringList files = Files();
    other.Transaction([&] {
        other.Execute("DELETE FROM RegBDecision WHERE DecisionID = 2");
        try {
            RestoreDatabase(Db, Archive, {}, std::chrono::milliseconds(300));
            ADD_FAILURE() << "restored under a running save";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("โปรแกรมอื่นกำลังใช้แฟ้มฐานข้อมูล"));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("ฐานข้อมูลเดิมยังไม่ถูกเปลี่ยนแปลง"));
        }
        EXPECT_EQ(Dump(Db), committed);
    });
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 1);
}

// Another copy of the program upgrading the database's folder holds it: the restore waits for it as for a save, then
// says which copy holds it and changes nothing; once the hold is gone, it goes.
TEST_F(Backups, ARestoreWaitsForAnotherCopysHoldOnTheFolder)
{
    BackUpDatabase(Db.Settings(), Archive);
    Db.Execute("DELETE FROM RegBDecision");
    const QStringList committed = Dump(Db);
    auto upgrade = std::make_unique<FolderLock>(QFileInfo(Db.Settings().Database).absolutePath());
    ASSERT_TRUE(upgrade->TryLock());
    try {
        RestoreDatabase(Db, Archive, {}, std::chrono::milliseconds(300));
        ADD_FAILURE() << "restored while another copy held the folder";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(),
                    HasSubstr(QString("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะโปรแกรมอีกชุดหนึ่งบนเครื่อง %1")
                                  .arg(QSysInfo::machineHostName())
                                  .toStdString()));
        // The program and when it took the folder, as a registrar knows that copy; not its process number.
        const QString since = QFileInfo(upgrade->Path()).lastModified().toString("HH:mm");
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(QString("(โปรแกรม %1 ที่เริ่มงานนี้เมื่อ %2\u00a0น.)")
                                                                 .arg(QCoreApplication::applicationName(), since)
                                                                 .toStdString()));
        EXPECT_THAT(error.Message().toStdString(), testing::Not(HasSubstr("โปรเซส")));
    }
    EXPECT_EQ(Dump(Db), committed);
    // Asked on the windows' thread, it waits away from it: their turns go on, and on one of them the other copy lets
    // the folder go.
    int turns = 0;
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [&] {
        if (upgrade && ++turns == 10)
            upgrade.reset();
    });
    turning.start(25);
    RestoreDatabase(Db, Archive, {}, std::chrono::milliseconds(20000));
    EXPECT_EQ(turns, 10);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegBDecision"), 3);
}

TEST_F(Backups, EveryCopyIsReadableByItsOwnerAloneAndARestoreKeepsTheFilesMode)
{
    const QString created = Out.filePath("New.sqlite");
    CreateDatabase({.Database = created});
    EXPECT_EQ(Mode(created), OwnerOnly);

    // Each time the work reports its progress: the files of its work folders, and any of them or of their files
    // that others may read.
    QStringList seen;
    QStringList open;
    const auto look = [&](const QString& folder) -> Progress {
        return [&seen, &open, folder](int) {
            for (const QFileInfo& work : QDir(folder).entryInfoList({"*.pelorin-*"}, QDir::Dirs)) {
                if (Mode(work.filePath()) != fs::perms::owner_all)
                    open << work.fileName();
                for (const QFileInfo& file : QDir(work.filePath()).entryInfoList(QDir::Files)) {
                    seen << file.fileName();
                    if (Mode(file.filePath()) != OwnerOnly)
                        open << file.fileName();
                }
            }
        };
    };
    BackUpDatabase(Db.Settings(), Archive, look(Out.path()));
    // The copy of the database, the archive being written, and the zip library's own scratch file beside it.
    EXPECT_TRUE(seen.contains("PelorinDB.sqlite"));
    EXPECT_TRUE(seen.contains("สำรอง.zip"));
    EXPECT_FALSE(seen.filter(QRegularExpression("^สำรอง\\.zip\\..+")).isEmpty()) << seen.join(", ").toStdString();
    EXPECT_THAT(open, testing::IsEmpty());
    EXPECT_EQ(Mode(Archive), OwnerOnly);

    const fs::perms shared = OwnerOnly | fs::perms::group_read;
    fs::permissions(QFile::encodeName(Db.Settings().Database).toStdString(), shared);
    seen.clear();
    const QString kept = RestoreDatabase(Db, Archive, look(Database.Folder()));
    seen.removeDuplicates();
    EXPECT_EQ(seen, QStringList{"PelorinDB.sqlite"});
    EXPECT_THAT(open, testing::IsEmpty());
    EXPECT_EQ(Mode(Db.Settings().Database), shared);
    EXPECT_EQ(Mode(kept), shared);
}

TEST_F(Backups, WhatAKilledBackupLeftIsRemovedByTheNextOneAndNothingElse)
{
    WorkUntilKilled();
    BackUpDatabase(Db.Settings(), Archive);
    const QByteArray earlier = ReadFile(Archive);
    KillDuring("backup");
    ASSERT_EQ(Named(Out.path(), "*.pelorin-backup-*").size(), 1);
    const QString left = Out.filePath(Named(Out.path(), "*.pelorin-backup-*").front());
    EXPECT_TRUE(QFileInfo::exists(left + "/PelorinDB.sqlite")) << "the copy of the database";
    EXPECT_EQ(ReadFile(Archive), earlier);

    // Names like a work folder's that are not one, and the work folder of a backup that is running.
    const QStringList foreign{"สำรอง.zip.pelorin-backup-abcd1234.txt", "สำรอง.zip.pelorin-backup-ABCD1234",
                              "สำรอง.zip.backup-20261229", "สำรอง.zip.pelorin-backup-abc", "pelorin-backup-abcd1234"};
    for (const QString& name : foreign)
        QDir(Out.path()).mkdir(name);
    WriteFile(Out.filePath("notes.pelorin-backup-abcd1234"), "a file of that name is not a work folder");
    const WorkFolder running(Out.path(), "other.zip", "backup");

    BackUpDatabase(Db.Settings(), Archive);
    EXPECT_FALSE(QFileInfo::exists(left));
    for (const QString& name : foreign)
        EXPECT_TRUE(QFileInfo(Out.filePath(name)).isDir()) << name.toStdString();
    EXPECT_EQ(ReadFile(Out.filePath("notes.pelorin-backup-abcd1234")), "a file of that name is not a work folder");
    EXPECT_TRUE(QFileInfo(running.Path()).isDir());
    EXPECT_EQ(Unzip(Archive), std::pair(0, QString("PelorinDB.sqlite")));
}

TEST_F(Backups, AKilledRestoreLeavesTheDatabaseAsItWasAndTheNextStartRemovesItsFiles)
{
    WorkUntilKilled();
    BackUpDatabase(Db.Settings(), Archive);
    Change(1);
    const QStringList current = Dump(Db);
    Db.Close();
    KillDuring("restore");
    const QStringList left = Named(Database.Folder(), "PelorinDB.sqlite.pelorin-restore-*");
    ASSERT_EQ(left.size(), 1);
    // It was killed while it wrote into the database, which its journal is to undo, and while it held the folder.
    EXPECT_TRUE(QFileInfo::exists(InFolder("PelorinDB.sqlite-journal")));
    EXPECT_TRUE(QFileInfo::exists(InFolder(FolderLock::FileName)));

    // The name of the file that earlier versions left, and names like those of leftovers that are not.
    WriteFile(InFolder("PelorinDB.sqlite.restoring"), "half a database");
    const QStringList foreign{"PelorinDB.sqlite.restoring.old", "PelorinDB.sqlite.restoring-notes",
                              "PelorinDB.sqlite.pelorin-restore-abcd1234.txt"};
    for (const QString& name : foreign)
        WriteFile(InFolder(name), "ของผู้ใช้");

    DataModule dm(Database.Folder());
    ASSERT_TRUE(OpenConnection(dm));
    EXPECT_EQ(dm.Db().Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Dump(dm.Db()), current);
    EXPECT_FALSE(QFileInfo::exists(InFolder(left.front())));
    EXPECT_FALSE(QFileInfo::exists(InFolder("PelorinDB.sqlite.restoring")));
    // The killed copy's hold goes too: a copy on another machine could not tell that it ended, and would wait on it.
    EXPECT_FALSE(QFileInfo::exists(InFolder(FolderLock::FileName)));
    for (const QString& name : foreign)
        EXPECT_EQ(ReadFile(InFolder(name)), "ของผู้ใช้") << name.toStdString();
}

TEST(ArchiveNames, ThoseThatWouldLeaveTheFolderAreKnown)
{
    for (const char* name : {"../x", "a/../../x", "..\\x", "/etc/x", "\\x", "C:x", "C:\\x"})
        EXPECT_TRUE(PointsOutside(name)) << name;
    for (const char* name : {"PelorinDB.sqlite", "a/b.sqlite", "..x", "x..", "a/..b/c"})
        EXPECT_FALSE(PointsOutside(name)) << name;
}

} // namespace
} // namespace pelorin
