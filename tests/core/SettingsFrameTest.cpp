#include "core/Config.h"
#include "core/CoreTables.h"
#include "core/DataModule.h"
#include "core/IniFile.h"
#include "core/Secret.h"
#include "core/frames/SharedDialogs.h"
#include "core/start/DatabaseSettings.h"
#include "platform/base/Files.h"
#include "platform/widgets/Guard.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "support/TestShell.h"

#include <QRadioButton>

namespace pelorin {
namespace {

using testing::ElementsAre;

class SettingsFrame : public ScreenTest<DatabaseConfigFrame, Content::Blank> {
protected:
    // The program's own presenter, whose message box the script answers; the data module in the database's folder.
    SettingsFrame() : ScreenTest({.User = 0, .Shown = Errors::Shown, .AppDir = true}) {}

    void SetUp() override
    {
        MakeCoreTables(Db);
        Db.Execute("INSERT INTO SysMParam (ParamID, ParamIndex, ParamValue) VALUES (1, 1, 'http://ws.school')");
        if (GetParam() == Engine::PostgreSQL) {
            const ConnectionSettings& server = Database.Settings();
            WriteConfig(Database.Folder(), {.Provider = "MSSQL",
                                            .DatabaseServer = server.Server,
                                            .DatabaseName = server.Database,
                                            .UserID = server.Username,
                                            .Password = server.Password});
        }
        Module.Reconnect();
        ASSERT_TRUE(Module.Db().IsOpen());
    }

    QLineEdit* Box(const char* name) { return Child<QLineEdit>(name); }

    ModalScript Script;
};

TEST_P(SettingsFrame, AnAddressThatCannotBeStoredKeepsTheUserOnTheScreen)
{
    Open(2, Module);
    EXPECT_EQ(Box("EditWS")->text(), "http://ws.school");
    Type(Screen.get(), "EditWS", "http://" + QString(260, 'w'));
    Script.Then("ErrorMessage", [](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    EXPECT_THROW(Screen->AskSave(), Abort);
    EXPECT_THAT(Script.Seen, ElementsAre("ErrorMessage"));
    EXPECT_EQ(Box("EditWS")->text().size(), 267);
    EXPECT_EQ(Module.GetParam(1, 1), "http://ws.school");

    Type(Screen.get(), "EditWS", "http://new.school");
    EXPECT_NO_THROW(Screen->AskSave());
    EXPECT_EQ(Module.GetParam(1, 1), "http://new.school");
}

TEST_P(SettingsFrame, ReadOnlyWritesNothingButReconnects)
{
    const QString config = ConfigPath(Database.Folder());
    const QByteArray before = QFile::exists(config) ? ReadFile(config) : QByteArray();
    Open(1, Module);
    EXPECT_TRUE(Box("EditWS")->isReadOnly());
    Module.Disconnect();
    Screen->AskSave();
    EXPECT_TRUE(Module.Db().IsOpen());
    EXPECT_EQ(QFile::exists(config) ? ReadFile(config) : QByteArray(), before);
    EXPECT_EQ(Module.GetParam(1, 1), "http://ws.school");
}

TEST_P(SettingsFrame, WithoutPermissionOnlyTheCaptionShows)
{
    Open(0, Module);
    EXPECT_EQ(Shell.Caption, Frame::NoPermission);
    EXPECT_FALSE(Screen->IsShowing());
}

TEST(SettingsFrameDefaults, WithoutConfigTheFrameShowsTheDefaultsAndThePasswordMasked)
{
    QTemporaryDir app;
    DataModule dm(app.path());
    TestShell host;
    DatabaseConfigFrame frame(host, dm);
    frame.ShowFrame(2);
    const std::pair<const char*, QString> boxes[] = {{"EditMSAccessFile", "PelorinDB.sqlite"},
                                                     {"EditMSServerName", "(local)"},
                                                     {"EditMSDatabaseName", "Pelorin"},
                                                     {"EditMSLogin", "sa"},
                                                     {"EditMSPassword", ""},
                                                     {"EditWS", ""}};
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(frame.findChild<QLineEdit*>(box)->text(), text) << box;
    EXPECT_EQ(frame.findChild<QLineEdit*>("EditMSPassword")->echoMode(), QLineEdit::Password);
    // No password stored: no dots of one, and the box says that the default serves.
    EXPECT_EQ(frame.findChild<QLineEdit*>("EditMSPassword")->placeholderText(), "ค่าเริ่มต้น");
    EXPECT_TRUE(frame.findChild<QAbstractButton*>("EditDBType0")->isChecked());
    // The dot of the chosen engine is drawn in the text colour inside a circle of the base colour; the caption
    // beside it stands on the dark screen.
    for (QRadioButton* radio : frame.findChildren<QRadioButton*>()) {
        radio->ensurePolished();
        const QPalette& palette = radio->palette();
        EXPECT_GT(std::abs(qGray(palette.color(QPalette::Text).rgb()) - qGray(palette.color(QPalette::Base).rgb())),
                  100)
            << radio->text().toStdString();
        EXPECT_EQ(palette.color(QPalette::WindowText), QColor(Qt::white));
    }

    // Choosing the server writes all six keys, the file's name too.
    Click(&frame, "EditDBType1");
    frame.AskSave();
    const IniFile written = IniFile::Load(ConfigPath(app.path()));
    EXPECT_EQ(written.Value("Database", "Provider"), "MSSQL");
    EXPECT_EQ(written.Value("MSAccess", "Database File"), "PelorinDB.sqlite");
    EXPECT_EQ(written.Value("MSSQL", "User ID"), "sa");
    EXPECT_FALSE(dm.Db().IsOpen());
}

// Leaving the screen writes the password the user gave, and only that: not the default it shows for a file without
// one, and not a new box over a password that another login protected, which this login reads as an empty box.
TEST(SettingsFrameDefaults, LeavingWritesThePasswordOnlyAsTheUserGaveIt)
{
    // Protected with a key that is not this login's: it opens to nothing here.
    const QString others = "secretbox:" + QByteArray(60, 'k').toBase64();
    struct Case {
        const char* Name;
        std::optional<QString> Stored;
        std::optional<QString> Typed;
        std::optional<QString> Written;
    };
    const Case cases[] = {
        {"no password, untouched", std::nullopt, std::nullopt, std::nullopt},
        {"another login's, untouched", others, std::nullopt, others},
        {"an empty one, untouched", "", std::nullopt, ""},
        {"no password, one typed", std::nullopt, "p@ss", "p@ss"},
        {"another login's, one typed", others, "p@ss", "p@ss"},
        {"no password, the empty box left empty", std::nullopt, "", std::nullopt},
        // Emptied on purpose: the user wants no password, which is no box left as it was.
        {"this login's, emptied", ProtectSecret("old"), "", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        QTemporaryDir app;
        IniFile file = IniFile::Load(ConfigPath(app.path()));
        file.SetValue("Database", "Provider", "MSAccess");
        if (each.Stored)
            file.SetValue("MSSQL", "Password", *each.Stored);
        file.Save(ConfigPath(app.path()));
        DataModule dm(app.path());
        TestShell host;
        DatabaseConfigFrame frame(host, dm);
        frame.ShowFrame(2);
        if (each.Typed)
            Type(&frame, "EditMSPassword", *each.Typed);
        frame.AskSave();

        const std::optional<QString> written = IniFile::Load(ConfigPath(app.path())).Value("MSSQL", "Password");
        ASSERT_EQ(written.has_value(), each.Written.has_value());
        if (!written)
            continue;
        if (each.Typed && !each.Typed->isEmpty()) {
            EXPECT_TRUE(IsProtectedSecret(*written)) << written->toStdString();
            EXPECT_EQ(RevealSecret(*written), *each.Typed);
        } else {
            EXPECT_EQ(*written, *each.Written);
        }
    }
}

ON_BOTH_ENGINES(SettingsFrame);

} // namespace
} // namespace pelorin
