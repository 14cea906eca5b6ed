#include "core/schema/Schema.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <set>

namespace pelorin {
namespace {

// Databases that an earlier build made: the program's layout version, with a view or a column of that build.
class SchemaUpdates : public DatabaseTest<Content::New> {
protected:
    QString ViewText(const QString& name)
    {
        return GetParam() == Engine::SQLite
                   ? Db.Scalar("SELECT sql FROM sqlite_master WHERE name = :N", {{"N", name}}).AsString()
                   : Db.Scalar("SELECT pg_get_viewdef(to_regclass(:N))", {{"N", name.toLower()}}).AsString();
    }

    std::set<QString> Indexes()
    {
        std::set<QString> names;
        for (const Record& row :
             Db.Select(GetParam() == Engine::SQLite
                           ? "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'RegTTranscript'"
                           : "SELECT indexname AS name FROM pg_indexes WHERE schemaname = current_schema() AND "
                             "tablename = 'regttranscript'"))
            names.insert(row["name"].AsString().toLower());
        return names;
    }
};

TEST_P(SchemaUpdates, AnEarlierBuildsIndexesBecomeTheProgramsOwn)
{
    const std::set<QString> own = Indexes();
    ASSERT_TRUE(own.contains("regttranscript_year"));
    ASSERT_FALSE(own.contains("regttranscript_person"));
    // An earlier build: the narrow index of a student's results, neither covering one, no index of the grades.
    Db.ExecuteScript("DROP INDEX RegTTranscript_Year");
    Db.ExecuteScript("DROP INDEX RegTTranscript_PersonResult");
    Db.ExecuteScript("DROP INDEX RegTTranscript_Effective");
    Db.ExecuteScript("CREATE INDEX RegTTranscript_Person ON RegTTranscript (PersonID, AcademicYear, TermID)");
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName) VALUES (1, 0, '1', 'สมชาย')");
    Db.Execute("INSERT INTO RegMSubject (SubjectID, AcademicYear, SubjectCode) VALUES (1, 2567, 'ค21101')");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, ReGradeID) VALUES "
               "(1, 1, 2567, 1, 1, 2), (1, 1, 2567, 2, 10, 0)");
    const Value results = Db.Scalar("SELECT COUNT(*) FROM RegTTranscript");

    UpdateSchema(Db);
    EXPECT_EQ(Indexes(), own);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTTranscript"), results);
    // The server plans by the grades' index only with the statistics of its expression, gathered on the way.
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_GT(Db.Scalar("SELECT COUNT(*) FROM pg_stats WHERE tablename = 'regttranscript_effective'").AsInt(), 0);
    }
    UpdateSchema(Db);
    EXPECT_EQ(Indexes(), own);
}

TEST_P(SchemaUpdates, AnEarlierBuildsViewBecomesTheProgramsOwnAndTheRowsStay)
{
    const QString own = ViewText("VRegTTranscriptFull");
    Db.ExecuteScript(QString("DROP VIEW VRegTTranscriptFull%1").arg(GetParam() == Engine::SQLite ? "" : " CASCADE"));
    Db.ExecuteScript("CREATE VIEW VRegTTranscriptFull AS SELECT PersonID FROM RegTTranscript");
    Db.ExecuteScript("CREATE VIEW VPlanted AS SELECT 1 AS One");
    const Value users = Db.Scalar("SELECT COUNT(*) FROM SysMUser");

    UpdateSchema(Db);
    EXPECT_EQ(ViewText("VRegTTranscriptFull"), own);
    EXPECT_TRUE(ViewText("VPlanted").isEmpty()) << "a view that the program does not make is gone";
    EXPECT_NO_THROW(Db.Select("SELECT * FROM VRegGPATerm"));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM SysMUser"), users);

    // Once they are the program's own, nothing more is done.
    Db.Insert("ComBBlood", {{"BloodID", 90}, {"BloodName", "ทดลอง"}});
    UpdateSchema(Db);
    EXPECT_EQ(ViewText("VRegTTranscriptFull"), own);
}

// A SQLite file is checked once for each state of its schema: found to be the program's, it is marked, and the
// next opening trusts the mark for as long as SQLite's count of the schema's changes stays where it was.
TEST_P(SchemaUpdates, AFileIsCheckedAgainOnlyOnceItsSchemaHasChanged)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the mark is SQLite's";
    UpdateSchema(Db);
    const int marked = Db.Scalar("PRAGMA user_version").AsInt();
    ASSERT_NE(marked, 0);
    const QString own = ViewText("VRegTTranscriptFull");
    // A view's text changed without the count of changes, as only a hand on the file's own table can: trusted.
    const int cookie = Db.Scalar("PRAGMA schema_version").AsInt();
    Db.ExecuteScript("PRAGMA writable_schema = ON");
    Db.Execute("UPDATE sqlite_master SET sql = :Sql WHERE name = 'VRegTTranscriptFull'",
               {{"Sql", "CREATE VIEW VRegTTranscriptFull AS SELECT PersonID FROM RegTTranscript"}});
    Db.ExecuteScript("PRAGMA writable_schema = OFF");
    UpdateSchema(Db);
    EXPECT_NE(ViewText("VRegTTranscriptFull"), own);
    EXPECT_EQ(Db.Scalar("PRAGMA user_version").AsInt(), marked);

    // Any change that SQLite counts, another program's included, has the file checked again and marked anew.
    Db.ExecuteScript(QString("PRAGMA schema_version = %1").arg(cookie + 1));
    UpdateSchema(Db);
    EXPECT_EQ(ViewText("VRegTTranscriptFull"), own);
    EXPECT_NE(Db.Scalar("PRAGMA user_version").AsInt(), marked);
    Db.ExecuteScript("DROP INDEX RegTTranscript_Year");
    UpdateSchema(Db);
    EXPECT_TRUE(Indexes().contains("regttranscript_year"));
}

ON_BOTH_ENGINES(SchemaUpdates);

TEST(SchemaUpdate, AFileOfTenCharacterPasswordsTakesAHashAndKeepsItsUsersAndRights)
{
    TestDatabase current(Engine::SQLite, Content::New);
    QTemporaryDir folder;
    const QString path = folder.filePath("earlier.sqlite");
    QString script = NewDatabaseScript();
    ASSERT_TRUE(script.contains("UserPassword VARCHAR(128)"));
    script.replace("UserPassword VARCHAR(128)", "UserPassword VARCHAR(10)");
    CreateDatabase({.Database = path}, script);
    Connection db({.Database = path});
    const Value user = db.Insert("SysMUser", {{"UserLogin", "kru"}, {"UserPassword", "0123456789"}})["UserID"];
    db.Insert("SysTUserPermit", {{"UserID", user}, {"ModuleID", 1101}, {"PermitID", 2}});
    const QString hash = "$argon2id$v=19$m=65536,t=2,p=1$" + QString(64, 'a');
    EXPECT_THROW(db.Execute("UPDATE SysMUser SET UserPassword = :P WHERE UserID = :U", {{"P", hash}, {"U", user}}),
                 DatabaseError);

    UpdateSchema(db);
    db.Execute("UPDATE SysMUser SET UserPassword = :P WHERE UserID = :U", {{"P", hash}, {"U", user}});
    EXPECT_EQ(db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = :U", {{"U", user}}), hash);
    EXPECT_EQ(db.Scalar("SELECT PermitID FROM SysTUserPermit WHERE UserID = :U", {{"U", user}}), 2);
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok");
    Connection fresh(current.Settings());
    EXPECT_EQ(db.Scalar("SELECT sql FROM sqlite_master WHERE name = 'SysMUser'"),
              fresh.Scalar("SELECT sql FROM sqlite_master WHERE name = 'SysMUser'"));
    // A connection opened afterwards reads the new table too.
    Connection again({.Database = path});
    EXPECT_NO_THROW(again.Execute("UPDATE SysMUser SET UserPassword = :P", {{"P", hash}}));
}

} // namespace
} // namespace pelorin
