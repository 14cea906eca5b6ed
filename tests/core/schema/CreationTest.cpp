/*
 * Checks that a new database is built whole or not at all, on a file and on a server. Target names
 * what is to be created, while IsCreated and Leftovers look at the result from outside, so that a
 * half-built database or a stray working file is noticed. The last tests cover reading the version
 * of a foreign database and building over the remains of an interrupted build.
 */
#include "core/schema/Schema.h"
#include "platform/base/Files.h"
#include "support/TestDatabase.h"

#include <QDir>

namespace pelorin {
namespace {

class Creation : public DatabaseTest<Content::Blank> {
protected:
    /// On SQLite a file of its own, which must not exist yet; on the server the blank database.
    ConnectionSettings Target() const
    {
        return GetParam() == Engine::SQLite ? ConnectionSettings{.Database = Database.Folder() + "/School.sqlite"}
                                            : Database.Settings();
    }

    bool IsCreated()
    {
        if (GetParam() == Engine::SQLite)
            return QFile::exists(Target().Database);
        // A single table is enough to count as created, so a partly undone build on the server is
        // caught too.
        return Db.Scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()")
                   .AsInt() > 0;
    }

    /// What the folder holds besides the blank database of the fixture.
    QStringList Leftovers() const
    {
        QStringList names = QDir(Database.Folder()).entryList(QDir::Files);
        names.removeAll("PelorinDB.sqlite");
        return names;
    }
};

TEST_P(Creation, MakesAWholeDatabaseAndRefusesToReplaceOne)
{
    CreateDatabase(Target());
    ASSERT_TRUE(IsCreated());
    if (GetParam() == Engine::SQLite) {
        EXPECT_THAT(Leftovers(), testing::ElementsAre("School.sqlite"));
    }
    Connection created(Target());
    EXPECT_EQ(ReadDatabaseVersion(created), RequiredDatabaseVersion);
    EXPECT_EQ(created.Scalar("SELECT COUNT(*) FROM ComBProvince"), 77);

    // The changed name marks this database: had the refused second call rebuilt it, the name would
    // be gone.
    created.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านเรา'");
    EXPECT_THROW(CreateDatabase(Target()), Error);
    EXPECT_EQ(created.Scalar("SELECT SchoolName FROM ComMSchool"), "บ้านเรา");
}

TEST_P(Creation, AFailedStepLeavesNothingBehind)
{
    const QStringList statements = SplitScript(NewDatabaseScript());
    // Of 100 statements these are steps 0, 50 and 99; failing at the last shows that all the work
    // before it is undone.
    for (const qsizetype step : {qsizetype(0), statements.size() / 2, statements.size() - 1}) {
        SCOPED_TRACE(statements[step].left(80).toStdString());
        QStringList broken = statements;
        broken[step] = "INSERT INTO Nowhere VALUES (1)";
        EXPECT_THROW(CreateDatabase(Target(), broken.join(";\n")), DatabaseError);
        EXPECT_FALSE(IsCreated());
        EXPECT_THAT(Leftovers(), testing::IsEmpty());
    }
    // Nor does it stand in the way of the next try.
    CreateDatabase(Target());
    EXPECT_TRUE(IsCreated());
}

TEST_P(Creation, TheVersionOfADatabaseThatIsNotOurs)
{
    // No SysMConfig table gives no version; a table without a row, or with a NULL version, gives
    // 0.
    EXPECT_EQ(ReadDatabaseVersion(Db), std::nullopt);
    Db.ExecuteScript("CREATE TABLE SysMConfig (ConfigID SMALLINT, DatabaseVersion INTEGER)");
    EXPECT_EQ(ReadDatabaseVersion(Db), 0);
    Db.Execute("INSERT INTO SysMConfig (ConfigID) VALUES (1)");
    EXPECT_EQ(ReadDatabaseVersion(Db), 0);
    Db.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
    EXPECT_EQ(ReadDatabaseVersion(Db), 23);
}

ON_BOTH_ENGINES(Creation);

TEST(DatabaseFile, AnInterruptedBuildIsNoObstacle)
{
    // Declared before the connection, so the file is closed before the folder is removed.
    const QTemporaryDir folder;
    const QString path = folder.filePath("School.sqlite");
    WriteFile(path + ".new", "half a database");
    // SQLite looks for a rollback journal under the database's name plus "-journal", so this one
    // would be taken as belonging to a new "School.sqlite.new".
    WriteFile(path + ".new-journal", "a journal that must not be played back");
    CreateDatabase({.Database = path});
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::ElementsAre("School.sqlite"));
    Connection created({.Database = path});
    EXPECT_EQ(created.Scalar("SELECT COUNT(*) FROM SysBModule"), 133);
}

} // namespace
} // namespace pelorin
