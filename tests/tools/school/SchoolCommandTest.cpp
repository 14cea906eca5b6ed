#include "school/SchoolCommand.h"
#include "support/TestDatabase.h"

#include "platform/base/Files.h"

#include <QFileInfo>

namespace pelorin {
namespace {

TEST(SchoolCommand, ConfigIniChoosesTheEngine)
{
    const struct {
        const char* Ini;
        ConnectionSettings Expected;
    } cases[] = {
        {nullptr, {.Database = "DIR/PelorinDB.sqlite"}},
        {"[Database]\nProvider=MSAccess\n[MSAccess]\nDatabase File=school.sqlite\n", {.Database = "DIR/school.sqlite"}},
        {"[MSAccess]\r\nDatabase File = /srv/data/school.sqlite\r\n", {.Database = "/srv/data/school.sqlite"}},
        {"[Database]\nProvider=MSSQL\n[MSSQL]\nDatabase Server=db.school:5433\nDatabase Name=Registry\n"
         "User ID=registrar\nPassword=pa=ss\n",
         {Engine::PostgreSQL, "Registry", "db.school:5433", "registrar", "pa=ss"}},
        {"[Database]\nProvider=MSSQL\n", {Engine::PostgreSQL, "Pelorin", "localhost", "sa", ""}},
    };
    for (const auto& [ini, expected] : cases) {
        QTemporaryDir dir;
        if (ini)
            WriteFile(dir.filePath("Config.ini"), ini);
        const ConnectionSettings settings = SchoolDatabase(dir.path());
        EXPECT_EQ(settings.Provider, expected.Provider) << ini;
        EXPECT_EQ(settings.Database, QString(expected.Database).replace("DIR", dir.path())) << ini;
        EXPECT_EQ(settings.Server, expected.Server) << ini;
        EXPECT_EQ(settings.Username, expected.Username) << ini;
        EXPECT_EQ(settings.Password, expected.Password) << ini;
    }

    // A password that only the program can open is not taken for the password itself.
    QTemporaryDir dir;
    WriteFile(dir.filePath("Config.ini"), "[Database]\nProvider=MSSQL\n[MSSQL]\nPassword=secretbox:AAAA\n");
    EXPECT_THROW(SchoolDatabase(dir.path()), Error);
}

TEST(SchoolCommand, MakesANewFileAndNeverOverwritesOne)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Config.ini"), "[MSAccess]\nDatabase File=small.sqlite\n");
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "12"}), 0);
    Connection db({.Database = dir.filePath("small.sqlite")});
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0 AND ActiveStatus = 1").AsInt(), 12);
    db.Close();

    const QByteArray made = ReadFile(dir.filePath("small.sqlite"));
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "12"}), 1);
    EXPECT_EQ(ReadFile(dir.filePath("small.sqlite")), made);

    // Wrong arguments, and options that MakeSchool refuses, leave no file behind.
    EXPECT_EQ(SchoolCommand({dir.path(), "--students"}), 2);
    EXPECT_EQ(SchoolCommand({dir.path(), "--students", "many"}), 2);
    QTemporaryDir empty;
    EXPECT_EQ(SchoolCommand({empty.path(), "--students", "5"}), 1);
    EXPECT_FALSE(QFileInfo::exists(empty.filePath("PelorinDB.sqlite")));
}

} // namespace
} // namespace pelorin
