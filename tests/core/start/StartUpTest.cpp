#include "core/start/StartUp.h"
#include "core/Config.h"
#include "core/CoreTables.h"
#include "core/FormLogin.h"
#include "core/Passwords.h"
#include "core/schema/Schema.h"
#include "core/start/DatabaseSettings.h"
#include "core/start/FolderHold.h"
#include "core/start/FormDialogFirstPassword.h"
#include "platform/base/Files.h"
#include "support/ModalScript.h"
#include "support/TestConfig.h"
#include "support/TestDatabase.h"
#include "support/service/SilentNameServer.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSysInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Signs in as a user would.
ModalScript::Act SignIn(const QString& login, const QString& password)
{
    return [=](QWidget* dialog) {
        Type(dialog, "EditLogin", login);
        Type(dialog, "EditPassword", password);
        Click(dialog, "BtnOk");
    };
}

class StartUps : public DatabaseTest<Content::Blank> {
protected:
    void SetUp() override
    {
        MakeCoreTables(Db);
        if (GetParam() == Engine::PostgreSQL)
            WriteTestConfig(Database);
    }

    /// Gives user 2 the password in the old form, as databases of older programs keep it.
    void SetPassword(const QString& password)
    {
        Db.Execute("UPDATE SysMUser SET UserPassword = :Digest WHERE UserID = 2",
                   {{"Digest", OldPasswordDigest(password)}});
    }

    DataModule Dm{Database.Folder()};
    ModalScript Script;
};

TEST_P(StartUps, ANewDatabaseAsksForTheFirstPasswordAndThenSignsIn)
{
    Script
        .Then("FormDialogFirstPassword",
              [](QWidget* dialog) {
                  Type(dialog, "EditPassword", "abc");
                  Type(dialog, "EditConfirm", "abd");
                  Click(dialog, "BtnOk");
              })
        .Then("FormDialogFirstPassword",
              [](QWidget* dialog) {
                  EXPECT_EQ(TextOf(dialog, "LabelError"), FormDialogFirstPassword::Different);
                  Type(dialog, "EditConfirm", "abc");
                  Click(dialog, "BtnOk");
              })
        .Then("FormLogin", SignIn("admin", "abd"))
        .Then("FormLogin", [](QWidget* dialog) {
            EXPECT_EQ(TextOf(dialog, "LabelError"), FormLogin::Refused);
            Type(dialog, "EditPassword", "abc");
            Click(dialog, "BtnOk");
        });
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, IsEmpty());

    EXPECT_TRUE(PasswordMatches(Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 1").AsString(), "abc"));
    EXPECT_FALSE(PasswordNeedsUpgrade(Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 1").AsString()));
    EXPECT_TRUE(Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 2").IsNull());
    const RunState& state = Dm.State;
    EXPECT_EQ(state.UserID, 1);
    EXPECT_EQ(state.UserLogin, "admin");
    // The web service still checks the old digest (printf abc | md5sum): it is kept in memory only.
    EXPECT_EQ(state.UserPassword, "900150983c");
    EXPECT_EQ(state.SchoolName, "โรงเรียนบ้านหนองบัว");
    EXPECT_EQ(state.SchoolCode, "1010720001");
    EXPECT_EQ(state.Spliter, "/");
    EXPECT_EQ(state.PersonID, -1);
    EXPECT_EQ(state.PermitDate.day(), 31);
    EXPECT_EQ(state.PermitDate.month(), 3);
    EXPECT_GT(state.AcademicYear, 2566);
    EXPECT_EQ(state.ServerEngine, GetParam() == Engine::PostgreSQL);
    EXPECT_FALSE(state.CardReaderReady);
    EXPECT_FALSE(state.WebServiceVerified);
}

TEST_P(StartUps, AnotherVersionIsNoticedAndAMissingColumnIsAdded)
{
    SetPassword("sample");
    Db.Execute("UPDATE SysMUser SET PersonID = 7 WHERE UserID = 2");
    Db.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
    Db.ExecuteScript("ALTER TABLE RegTEducation DROP COLUMN RemarkPP3");
    Script
        .Then("FormDialogDatabaseVersion",
              [](QWidget* dialog) {
                  EXPECT_EQ(TextOf(dialog, "LabelCur"), "23");
                  EXPECT_EQ(TextOf(dialog, "LabelReq"), "24");
                  Click(dialog, "BtnOk");
              })
        // Logins ignore letter case.
        .Then("FormLogin", SignIn("TEACHER", "sample"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_THAT(Script.Seen, ElementsAre("FormDialogDatabaseVersion", "FormLogin"));
    EXPECT_EQ(Dm.State.UserID, 2);
    EXPECT_EQ(Dm.State.UserLogin, "TEACHER");
    EXPECT_EQ(Dm.State.PersonID, 7);
    EXPECT_NO_THROW(Db.Select("SELECT RemarkPP3 FROM RegTEducation"));
}

TEST_P(StartUps, AnOldDigestSignsInAndIsStoredAsAHashAtThatLogin)
{
    // A server database of an older program holds ten characters; the start-up widens the column.
    if (GetParam() == Engine::PostgreSQL)
        Db.ExecuteScript("ALTER TABLE SysMUser ALTER COLUMN UserPassword TYPE VARCHAR(10)");
    SetPassword("sample");
    Db.Execute("UPDATE SysMUser SET Version = '20240101000000' WHERE UserID = 2");
    Script.Then("FormLogin", SignIn("teacher", "wrong")).Then("FormLogin", [](QWidget* dialog) {
        // A refused password changes nothing.
        Click(dialog, "BtnCancel");
    });
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
    EXPECT_EQ(Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 2"), "5e8ff9bf55");

    Script.Then("FormLogin", SignIn("teacher", "sample"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_EQ(Dm.State.UserID, 2);
    EXPECT_EQ(Dm.State.UserPassword, "5e8ff9bf55");
    const Record row = Db.First("SELECT UserPassword, Version FROM SysMUser WHERE UserID = 2");
    EXPECT_TRUE(row["UserPassword"].AsString().startsWith("$argon2id$"))
        << row["UserPassword"].AsString().toStdString();
    EXPECT_TRUE(PasswordMatches(row["UserPassword"].AsString(), "sample"));
    EXPECT_EQ(row["Version"], "20240101000000");

    // The hash signs in from then on, and is kept as it is.
    Script.Then("FormLogin", SignIn("teacher", "sample"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_EQ(Db.Scalar("SELECT UserPassword FROM SysMUser WHERE UserID = 2"), row["UserPassword"]);
}

TEST_P(StartUps, LeavingTheLoginEndsTheRunBeforeTheSchoolIsRead)
{
    SetPassword("sample");
    Script.Then("FormLogin", Press("BtnCancel"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
    EXPECT_EQ(Dm.State.UserID, -1);
    EXPECT_EQ(Dm.State.SchoolName, "");
    EXPECT_THAT(Script.Unexpected, IsEmpty());
}

TEST_P(StartUps, OkWithGoodSettingsGoesOnToTheLoginAndKeepsTheWebAddress)
{
    SetPassword("sample");
    Db.Execute("INSERT INTO SysMParam (ParamID, ParamIndex, ParamValue) VALUES (1, 1, 'http://127.0.0.1:1/ws')");
    WriteFile(Database.Folder() + "/notes.sqlite", "not a database");
    WriteConfig(Database.Folder(), {.Provider = "MSSQL", .DatabaseServer = "127.0.0.1:1"});
    const ConnectionSettings good = Database.Settings();
    Script
        .Then("FormDialogDBConfig",
              [&](QWidget* dialog) {
                  // The server and its password start empty here, and so does the address: nothing is open.
                  EXPECT_EQ(dialog->findChild<QLineEdit*>("EditWS")->text(), "");
                  Click(dialog, good.Provider == Engine::SQLite ? "EditDBType0" : "EditDBType1");
                  Type(dialog, "EditMSAccessFile", "notes.sqlite");
                  Click(dialog, "BtnOk");
              })
        .Then("FormDialogDBConfig",
              [&](QWidget* dialog) {
                  Type(dialog, "EditMSAccessFile", QFileInfo(good.Database).fileName());
                  Type(dialog, "EditMSServerName", good.Server);
                  Type(dialog, "EditMSDatabaseName", good.Database);
                  Type(dialog, "EditMSLogin", good.Username);
                  Type(dialog, "EditMSPassword", good.Password);
                  Click(dialog, "BtnOk");
              })
        .Then("FormLogin", SignIn("teacher", "sample"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_EQ(Dm.State.UserID, 2);
    EXPECT_EQ(Dm.GetParam(1, 1), "http://127.0.0.1:1/ws");
    EXPECT_EQ(Dm.State.WebServiceURL, "http://127.0.0.1:1/ws");
    // The question to the service goes on in the background: the start-up has not waited for it.
    EXPECT_EQ(Dm.State.WebServiceEndpoints.GetPersonSOAP, "http://127.0.0.1:1/ws/soap/IGetPerson");
    EXPECT_TRUE(Dm.State.WebServiceChecking);
    EXPECT_FALSE(Dm.State.WebServiceVerified);
    // Nothing answers there: the run goes on without the service, and says why in Thai.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dm.State.WebServiceChecking; }, 15000));
    EXPECT_FALSE(Dm.State.WebServiceVerified);
    // Said with the moment it was asked.
    EXPECT_THAT(Dm.State.WebServiceProblem.toStdString(), testing::StartsWith("บริการเว็บไม่ตอบตอนเข้าสู่ระบบ เมื่อ "));
    EXPECT_THAT(Dm.State.WebServiceProblem.toStdString(),
                testing::HasSubstr("\u00a0น.: ตรวจการเชื่อมต่อเครือข่าย แล้วถามบริการเว็บอีกครั้ง หรือเข้าสู่ระบบใหม่ "
                                   "(ติดต่อบริการเว็บที่ http://127.0.0.1:1/ws/soap/IVerifyUser ไม่ได้"));
    EXPECT_EQ(ReadFile(Database.Folder() + "/notes.sqlite"), "not a database");

    // A box that the user changes is stored.
    Script.Then("FormDialogDBConfig", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("EditWS")->text(), "http://127.0.0.1:1/ws");
        Type(dialog, "EditWS", "");
        Click(dialog, "BtnOk");
    });
    EXPECT_TRUE(FormDialogDBConfig(Dm).Execute());
    EXPECT_EQ(Dm.GetParam(1, 1), "");
}

// The start-up's question to a service whose name is never answered (the system's resolver would hold it for 30
// seconds) holds nobody once it is no longer wanted: a later sign-in's question and the program's close end the one
// under way at once.
TEST_P(StartUps, AQuestionThatTheResolverHoldsEndsAtOnceWhenNoLongerWanted)
{
    SilentNameServer server;
    // The window's thread, and the workers that it starts, ask that server alone from here on.
    if (const QString refused = server.AskedAloneByThisThread(30); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    Db.Execute("INSERT INTO SysMParam (ParamID, ParamIndex, ParamValue) "
               "VALUES (1, 1, 'http://person.office.pelorin-school.example')");
    auto program = std::make_unique<DataModule>(Database.Folder());
    program->Db().Open(Database.Settings());
    ConnectWebService(*program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Queries() >= 1; }, 5000));
    const int asked = server.Queries();

    QElapsedTimer clock;
    clock.start();
    ConnectWebService(*program);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(program->State.WebServiceChecking);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Queries() > asked; }, 5000));

    clock.restart();
    program.reset();
    EXPECT_LT(clock.elapsed(), 3000);
}

ON_BOTH_ENGINES(StartUps);

class BadDatabases : public testing::Test {
protected:
    QTemporaryDir App;
    DataModule Dm{App.path()};
    ModalScript Script;
};

/// What the program writes to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() : Saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        File_.open();
        dup2(File_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }

    QString Text()
    {
        Restore();
        return QString::fromUtf8(ReadFile(File_.fileName()));
    }

private:
    void Restore()
    {
        if (Saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(Saved_, STDERR_FILENO);
        close(std::exchange(Saved_, -1));
    }

    QTemporaryFile File_;
    int Saved_;
};

/// Cancels the settings dialog, keeping the reason that it shows.
ModalScript::Act CancelKeeping(QString& reason)
{
    return [&reason](QWidget* dialog) {
        const auto* label = dialog->findChild<QLabel*>("LabelReason");
        reason = label && label->isVisibleTo(dialog) ? label->text().replace('\n', ' ') : QString();
        Click(dialog, "BtnCancel");
    };
}

TEST_F(BadDatabases, LeadToTheSettingsThatSayWhyInThaiAndStayByteForByte)
{
    QByteArray damaged("SQLite format 3\0", 16);
    damaged += QByteArray(4080, '\x5a');
    QByteArray access("\0\1\0\0Standard Jet DB\0", 20);
    access += QByteArray(2028, '\0');
    const std::pair<QByteArray, const char*> files[] = {
        {"just a note\n", "ไม่ใช่ฐานข้อมูล SQLite"},
        {damaged, "เสียหาย"},
        {access, "ไม่ใช่ฐานข้อมูล SQLite"},
        {"", "ว่างเปล่า"},
    };
    const QString path = App.filePath("PelorinDB.sqlite");
    for (const auto& [content, why] : files) {
        SCOPED_TRACE(why);
        WriteFile(path, content);
        QString reason;
        Script.Then("FormDialogDBConfig", CancelKeeping(reason));
        StderrCapture stderrText;
        EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
        const QString said = stderrText.Text();
        EXPECT_EQ(ReadFile(path), content);
        EXPECT_THAT(reason.toStdString(), testing::HasSubstr(why));
        EXPECT_THAT(reason.toStdString(), testing::HasSubstr(path.toStdString()));
        // Nothing was being saved: no message says that something was not.
        EXPECT_THAT(said.toStdString(), testing::Not(testing::HasSubstr("บันทึก")));
    }
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    // Cancel wrote nothing.
    EXPECT_FALSE(QFile::exists(ConfigPath(App.path())));
}

TEST_F(BadDatabases, AFileThatOnlySaysItIsEmptyOrAnUnknownEngineIsNamedInTheSettings)
{
    QString reason;
    WriteConfig(App.path(), {.DatabaseFile = "/proc/self/environ"});
    Script.Then("FormDialogDBConfig", CancelKeeping(reason));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
    EXPECT_THAT(reason.toStdString(), testing::HasSubstr("/proc/self/environ ไม่ใช่ฐานข้อมูล SQLite"));
    EXPECT_FALSE(Dm.Db().IsOpen());

    // A mistyped engine chooses neither; choosing one in the dialog goes on with it.
    WriteConfig(App.path(), {.Provider = "MSAcess"});
    Script
        .Then("FormDialogDBConfig",
              [&](QWidget* dialog) {
                  reason = TextOf(dialog, "LabelReason").replace('\n', ' ');
                  EXPECT_FALSE(dialog->findChild<QAbstractButton*>("EditDBType0")->isChecked());
                  EXPECT_FALSE(dialog->findChild<QAbstractButton*>("EditDBType1")->isChecked());
                  // OK without a choice keeps the word, and the dialog comes back.
                  Click(dialog, "BtnOk");
              })
        .Then("FormDialogDBConfig",
              [&](QWidget* dialog) {
                  EXPECT_EQ(TextOf(dialog, "LabelReason").replace('\n', ' '), reason);
                  Click(dialog, "EditDBType0");
                  Type(dialog, "EditMSAccessFile", "PelorinDB.sqlite");
                  Click(dialog, "BtnOk");
              })
        .Then("FormDialogFirstPassword", Press("BtnCancel"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_THAT(reason.toStdString(), testing::HasSubstr("\"MSAcess\" ซึ่งโปรแกรมไม่รู้จัก"));
    EXPECT_EQ(ReadConfig(App.path()).Provider, DatabaseConfig::FileProvider);
    EXPECT_TRUE(Dm.Db().IsOpen());
}

TEST_F(BadDatabases, AServerThatIsDownLeadsToTheSettingsThatNameIt)
{
    WriteConfig(App.path(), {.Provider = "MSSQL", .DatabaseServer = "127.0.0.1:1", .Password = "x"});
    QString reason;
    Script.Then("FormDialogDBConfig", [&](QWidget* dialog) {
        // The password box shows what the file holds, in the clear only to the user.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("EditMSPassword")->text(), "x");
        CancelKeeping(reason)(dialog);
    });
    StderrCapture stderrText;
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::EndedByUser);
    const QString said = stderrText.Text();
    EXPECT_TRUE(Script.IsDone());
    EXPECT_FALSE(Dm.Db().IsOpen());
    EXPECT_THAT(reason.toStdString(), testing::HasSubstr("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล Pelorin ที่ 127.0.0.1:1 ไม่ได้"));
    EXPECT_THAT(said.toStdString(), testing::HasSubstr("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล"));
    EXPECT_THAT(said.toStdString(), testing::Not(testing::HasSubstr("บันทึก")));
}

TEST_F(BadDatabases, AMissingFileIsMadeFromTheTemplateAndItsAdministratorGetsAPassword)
{
    Script
        .Then("FormDialogFirstPassword",
              [](QWidget* dialog) {
                  Click(dialog, "BtnOk");
                  EXPECT_EQ(TextOf(dialog, "LabelError"), FormDialogFirstPassword::Empty);
                  Type(dialog, "EditPassword", "รหัสผ่าน");
                  Type(dialog, "EditConfirm", "รหัสผ่าน");
                  Click(dialog, "BtnOk");
              })
        .Then("FormLogin", SignIn("admin", "รหัสผ่าน"));
    EXPECT_EQ(RunStartUp(Dm), StartUpEnd::Ready);
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_TRUE(QFile::exists(App.filePath("PelorinDB.sqlite")));
    EXPECT_EQ(Dm.State.UserID, 1);
    EXPECT_EQ(Dm.State.UserPassword, "4ff89015c1");
    EXPECT_EQ(ReadDatabaseVersion(Dm.Db()), RequiredDatabaseVersion);
}

// Another copy holds the folder while it puts a database in place (it makes the same missing file, or upgrades): this
// start waits, saying which copy, and makes none of its own over that one; a stop of the wait says why nothing was
// made, and leaves the settings alone.
TEST_F(BadDatabases, AMissingFileIsMadeOnceAnotherCopysHoldOnTheFolderIsGone)
{
    auto other = std::make_unique<FolderLock>(App.path());
    ASSERT_TRUE(other->TryLock());
    // The machine, the program and when it took the folder: what a registrar knows of it.
    const QString held = QString("บนเครื่อง %1 (โปรแกรม %2 ที่เริ่มงานนี้เมื่อ %3\u00a0น.)")
                             .arg(QSysInfo::machineHostName(), QCoreApplication::applicationName(),
                                  QFileInfo(other->Path()).lastModified().toString("HH:mm"));
    QString said;
    QString reason;
    Script.Then("FormDialogFolderBusy", [&](QWidget* dialog) { said = TextOf(dialog, "LabelMsg"); })
        .Then("FormDialogFolderBusy", [](QWidget* dialog) { Click(dialog, "BtnStop"); });
    try {
        OpenConnection(Dm);
        ADD_FAILURE() << "went on without the folder";
    } catch (const FolderBusy& busy) {
        reason = busy.Message();
    }
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_THAT(said.toStdString(), testing::HasSubstr(("โปรแกรมอีกชุดหนึ่ง" + held).toStdString()));
    EXPECT_THAT(said.toStdString(), testing::Not(testing::HasSubstr("โปรเซส")));
    EXPECT_THAT(said.toStdString(), testing::HasSubstr("โปรแกรมนี้จะรอจนโปรแกรมชุดนั้นทำเสร็จ"));
    EXPECT_THAT(reason.toStdString(), testing::HasSubstr("ยังไม่ได้เปลี่ยนแฟ้มฐานข้อมูล เพราะโปรแกรมอีกชุดหนึ่ง"));
    EXPECT_FALSE(QFile::exists(App.filePath("PelorinDB.sqlite")));

    // The other copy made the file meanwhile and let the folder go: this start opens that one.
    bool waited = false;
    Script.Whenever("FormDialogFolderBusy", [&](QWidget*) {
        if (std::exchange(waited, true))
            return;
        CreateDatabase({.Database = App.filePath("PelorinDB.sqlite")});
        Connection made({.Database = App.filePath("PelorinDB.sqlite")});
        made.Execute("UPDATE ComMSchool SET SchoolName = 'ของโปรแกรมชุดแรก'");
        other.reset();
    });
    ASSERT_TRUE(OpenConnection(Dm));
    EXPECT_TRUE(waited);
    EXPECT_EQ(Dm.Db().Scalar("SELECT SchoolName FROM ComMSchool"), "ของโปรแกรมชุดแรก");
    EXPECT_THAT(Script.Unexpected, IsEmpty());
    EXPECT_FALSE(QFile::exists(App.filePath(FolderLock::FileName)));
}

TEST(Fonts, TheFontsFolderAddsTheProgramsFontsThatItHolds)
{
    QTemporaryDir app;
    EXPECT_EQ(AddFonts(app.path()), 0);
    QDir(app.path()).mkdir("Fonts");
    QFile::copy("/usr/share/fonts/truetype/tlwg/Loma.ttf", app.filePath("Fonts/THSarabun.ttf"));
    WriteFile(app.filePath("Fonts/Barcode39.ttf"), "no font");
    EXPECT_EQ(AddFonts(app.path()), 1);
}

} // namespace
} // namespace pelorin
