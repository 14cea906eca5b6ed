#include "core/Backup.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>

namespace pelorin {
namespace {

using testing::HasSubstr;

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
        Db.Execute("UPDATE SysMConfig SET DatabaseVersion = :Value", {{"Value", 24 + value}});
        Db.Execute("DELETE FROM RegBDecision WHERE DecisionID = 2");
        Db.Insert("SysMParam",
                  {{"ParamID", 9}, {"ParamIndex", value}, {"ParamValue", "ค่าที่ " + QString::number(value)}});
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
    ASSERT_NE(Dump(Db), backedUp);
    const QStringList before = Files();
    RestoreDatabase(Db, Archive);
    EXPECT_TRUE(Db.IsOpen());
    EXPECT_EQ(Dump(Db), backedUp);
    EXPECT_EQ(Db.Scalar("SELECT DatabaseVersion FROM SysMConfig"), 25);
    EXPECT_EQ(Files(), before);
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

TEST(ArchiveNames, ThoseThatWouldLeaveTheFolderAreKnown)
{
    for (const char* name : {"../x", "a/../../x", "..\\x", "/etc/x", "\\x", "C:x", "C:\\x"})
        EXPECT_TRUE(PointsOutside(name)) << name;
    for (const char* name : {"PelorinDB.sqlite", "a/b.sqlite", "..x", "x..", "a/..b/c"})
        EXPECT_FALSE(PointsOutside(name)) << name;
}

} // namespace
} // namespace pelorin
