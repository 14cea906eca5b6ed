/*
 * Exercises the reading and writing of the settings file on a real file in a temporary folder, and
 * the step from its keys to connection settings. A test either writes raw bytes and reads them
 * through ReadConfig, or calls WriteConfig and compares the stored bytes. The password tests also
 * touch the key file at SecretKeyPath, which lies outside that folder and so outlives a test;
 * those that remove it keep its bytes and put them back.
 */
#include "core/Config.h"
#include "core/IniFile.h"
#include "core/Secret.h"
#include "platform/base/Files.h"
// For the printer of Engine, which every file of a test program must see alike.
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::HasSubstr;
using testing::Not;

// GoogleTest builds a new fixture for each test, so each starts in an empty folder with no
// settings file; QTemporaryDir deletes the folder with its contents afterwards.
class Configs : public testing::Test {
protected:
    QString App() const { return Folder.path(); }
    void Write(const QByteArray& content) { WriteFile(ConfigPath(App()), content); }
    QByteArray Stored() const { return ReadFile(ConfigPath(App())); }

    QTemporaryDir Folder;
};

TEST_F(Configs, ReadsEachKeyWithItsDefault)
{
    // Rows may stop early: the members left out are null strings, which QString compares equal to
    // "". The SQLite rows thus also check that server, user and password come back empty.
    struct Case {
        const char* Name;
        QByteArray File;
        Engine Provider;
        QString Database;
        QString Server;
        QString User;
        QString Password;
    };
    const QString app = App();
    // Section and key names match in any case, but the value MSAccess only as spelled: "msaccess"
    // gives PostgreSQL, as "Oracle" does, while no provider at all gives SQLite. A key that is
    // absent takes its default and one present but empty stays empty, so "Database Name=" gives ""
    // and not "Pelorin".
    const Case cases[] = {
        {"no file", {}, Engine::SQLite, app + "/PelorinDB.sqlite"},
        {"a bare file name", "[MSAccess]\nDatabase File=school.sqlite\n", Engine::SQLite, app + "/school.sqlite"},
        {"a full path", "[MSAccess]\nDatabase File=/data/a b/school.sqlite\n", Engine::SQLite,
         "/data/a b/school.sqlite"},
        {"names in another case", "[database]\nprovider=MSAccess\n[msaccess]\nDATABASE FILE=x.db\n", Engine::SQLite,
         app + "/x.db"},
        {"the server without its section", "[Database]\nProvider=MSSQL\n", Engine::PostgreSQL, "Pelorin", "localhost",
         "sa", "kel47"},
        {"the provider in another case", "[Database]\nProvider=msaccess\n", Engine::PostgreSQL, "Pelorin", "localhost",
         "sa", "kel47"},
        {"any other provider",
         "[Database]\nProvider=Oracle\n[MSSQL]\nDatabase Server=db.school:5433\n"
         "Database Name=reg\nUser ID=registrar\nPassword=plain words\n",
         Engine::PostgreSQL, "reg", "db.school:5433", "registrar", "plain words"},
        {"keys present and empty", "[Database]\nProvider=MSSQL\n[MSSQL]\nDatabase Name=\nUser ID=\nPassword=\n",
         Engine::PostgreSQL, "", "localhost", "", ""},
        {"a Windows file with Thai", "[MSAccess]\r\nDatabase File=C:\\\xc3\xd0\xba\xba\\db.sqlite\r\n", Engine::SQLite,
         "C:\\ระบบ\\db.sqlite"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // The cases share one folder, so the file of the case before must go first.
        QFile::remove(ConfigPath(app));
        // Null means no file at all; an empty but non-null array would still write an empty file.
        if (!each.File.isNull())
            Write(each.File);
        const ConnectionSettings settings = ConnectionSettingsOf(app, ReadConfig(app));
        EXPECT_EQ(settings.Provider, each.Provider);
        EXPECT_EQ(settings.Database, each.Database);
        EXPECT_EQ(settings.Server, each.Server);
        EXPECT_EQ(settings.Username, each.User);
        EXPECT_EQ(settings.Password, each.Password);
    }
    // Reading never makes the file.
    QFile::remove(ConfigPath(app));
    ReadConfig(app);
    EXPECT_FALSE(QFile::exists(ConfigPath(app)));
}

TEST_F(Configs, TheFileFolderIsThePartBeforeTheLastSeparator)
{
    EXPECT_EQ(ResolveDatabaseFile("/app", "a.sqlite").Dir, "/app");
    EXPECT_EQ(ResolveDatabaseFile("/app", "/srv/school/a.sqlite").Dir, "/srv/school");
    // A backslash counts as a separator and a drive letter as a full path on whatever platform the
    // test runs.
    EXPECT_EQ(ResolveDatabaseFile("/app", "D:\\school\\a.sqlite").Dir, "D:\\school");
}

TEST_F(Configs, WritesAllSixKeysInOrderAndKeepsTheOtherLines)
{
    Write("; kept\n[MSSQL]\nUser ID=old\nTimeout=30\n[Printing]\nMargin=5\n");
    WriteConfig(App(), {.Provider = "MSSQL",
                        .DatabaseFile = "x.sqlite",
                        .DatabaseServer = "db",
                        .DatabaseName = "reg",
                        .UserID = "registrar",
                        .Password = ""});
    // A key already there changes in its place, so User ID stays above Timeout. Missing keys go to
    // the end of their section, missing sections to the end of the file after a blank line. An
    // empty password is written as nothing, without the secretbox: mark.
    EXPECT_EQ(Stored(), "; kept\n[MSSQL]\nUser ID=registrar\nTimeout=30\nDatabase Server=db\nDatabase Name=reg\n"
                        "Password=\n[Printing]\nMargin=5\n\n[Database]\nProvider=MSSQL\n\n[MSAccess]\n"
                        "Database File=x.sqlite\n");
}

TEST_F(Configs, TheServerPasswordIsNeverWrittenInTheClear)
{
    WriteConfig(App(), {.Provider = "MSSQL", .Password = "ครู-hidden-1"});
    // The searched part is plain ASCII, so it would show up whether the Thai before it were stored
    // as UTF-8 or Windows-874.
    EXPECT_THAT(Stored().toStdString(), Not(HasSubstr("hidden")));
    EXPECT_THAT(Stored().toStdString(), HasSubstr("Password=secretbox:"));
    EXPECT_EQ(ReadConfig(App()).Password, "ครู-hidden-1");

    // The key lives apart from the file, for its owner alone.
    EXPECT_THAT(SecretKeyPath().toStdString(), Not(HasSubstr(App().toStdString())));
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(SecretKeyPath()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(SecretKeyPath()) & QFile::ReadOwner);

    // Each writing enciphers afresh, so two files with one password do not show it.
    const QByteArray first = Stored();
    WriteConfig(App(), {.Provider = "MSSQL", .Password = "ครู-hidden-1"});
    EXPECT_NE(Stored(), first);
}

TEST_F(Configs, APlainPasswordIsStillRead)
{
    // Without the secretbox: mark the value is taken as it stands, except that the blank at its
    // end is dropped.
    Write("[Database]\nProvider=MSSQL\n[MSSQL]\nPassword=kel47 \n");
    EXPECT_EQ(ReadConfig(App()).Password, "kel47");
}

TEST_F(Configs, APasswordWhoseKeyIsLostReadsAsNone)
{
    WriteConfig(App(), {.Provider = "MSSQL", .Password = "secret"});
    const QByteArray key = ReadFile(SecretKeyPath());
    QFile::remove(SecretKeyPath());
    // The connection then fails, and the settings dialog asks for the password again.
    EXPECT_EQ(ReadConfig(App()).Password, "");
    // The same stored text throws when given to RevealSecret directly, whereas ReadConfig answers
    // with an empty password.
    EXPECT_THROW(RevealSecret(*IniFile::Load(ConfigPath(App())).Value("MSSQL", "Password")), Error);
    // With the old key back the password reads again, which shows that reading without the key
    // left the stored text intact.
    WriteFile(SecretKeyPath(), key);
    EXPECT_EQ(ReadConfig(App()).Password, "secret");
}

// The server's password is warned about only where the server is used: a school on its database file is not told
// of a password it never needs.
TEST_F(Configs, APasswordWhoseKeyIsLostIsWarnedAboutOnlyForTheServer)
{
    // Static, because Qt takes the handler as a plain function pointer and a lambda with captures
    // does not convert to one. It keeps its content if the test is repeated in one process, hence
    // the clearing.
    static QStringList warnings;
    warnings.clear();
    // The handler holds for the whole process, so the previous one is kept and reinstalled at the
    // end.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    WriteConfig(App(), {.Provider = "MSSQL", .Password = "secret"});
    const QByteArray key = ReadFile(SecretKeyPath());
    QFile::remove(SecretKeyPath());
    for (const char* provider : {"MSAccess", "MSSQL"}) {
        SCOPED_TRACE(provider);
        // Only the provider is changed, through IniFile: WriteConfig would write the password
        // anew, and the test needs the text enciphered with the removed key.
        IniFile file = IniFile::Load(ConfigPath(App()));
        file.SetValue("Database", "Provider", provider);
        file.Save(ConfigPath(App()));
        // Cleared after the save, so that only what ReadConfig itself warns about is counted.
        warnings.clear();
        EXPECT_EQ(ReadConfig(App()).Password, "");
        EXPECT_EQ(warnings.size(), QString(provider) == "MSSQL" ? 1 : 0) << warnings.join('\n').toStdString();
    }
    qInstallMessageHandler(previous);
    WriteFile(SecretKeyPath(), key);
}

} // namespace
} // namespace pelorin
