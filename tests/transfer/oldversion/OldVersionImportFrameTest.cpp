#include "transfer/oldversion/OldVersionImportFrame.h"
#include "core/Transfer.h"
#include "core/schema/Schema.h"
#include "platform/base/Files.h"
#include "support/AccessPages.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "transfer/TransferDisplay.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSemaphore>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

// The screen that imports an older database, on a new database of each engine; the older one is an SQLite file of
// the program's own layout, of version 23, whose school has the code 1010.
class ImportScreen : public ScreenTest<OldVersionImportFrame> {
protected:
    ImportScreen() : ScreenTest(SignIn{.Shown = Errors::Recorded}) {}

    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        Old.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
        Old.Execute("UPDATE ComMSchool SET SchoolCode = '1010', SchoolName = 'โรงเรียนเดิม'");
        Db.Execute("UPDATE ComMSchool SET SchoolCode = '2020'");
        Open(2, Module.Db());
    }

    /// Clicks the start as a user would, answers the dialogs as the script says, and waits for the run's end.
    void Start()
    {
        Child<QToolButton>("BtnTransfer")->click();
        Screen->Runner().Wait();
        QApplication::processEvents();
        EXPECT_TRUE(Script.IsDone()) << Script.Seen.join(", ").toStdString();
        EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();
    }

    ModalScript::Act Choose(const QString& path)
    {
        return [path](QWidget* dialog) {
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    }

    QString Status() { return Child<QLabel>("LabelStatus")->text(); }
    QStringList Log() { return Child<QTextEdit>("RichEdit")->toPlainText().split('\n', Qt::SkipEmptyParts); }
    bool BarsFull()
    {
        for (const char* name : {"ProgressBarTotal", "ProgressBarProcess"}) {
            const auto* bar = Child<QProgressBar>(name);
            if (bar->value() != bar->maximum())
                return false;
        }
        return true;
    }
    QString SchoolCode() { return Db.Scalar("SELECT SchoolCode FROM ComMSchool").AsString(); }

    TestDatabase OldDatabase{Engine::SQLite, Content::New};
    Connection Old{OldDatabase.Settings()};
    ModalScript Script;
};

TEST_P(ImportScreen, CopiesTheGroupsTickedFromTheFileChosen)
{
    for (const char* group : {"EditStudent", "EditCheacher", "EditSchool", "EditBasic"})
        EXPECT_TRUE(Child<QCheckBox>(group)->isChecked()) << group;
    EXPECT_TRUE(Child<QRadioButton>("EditAccess")->isChecked());
    Child<QCheckBox>("EditBasic")->setChecked(false);
    Child<QCheckBox>("EditStudent")->setChecked(false);
    Child<QCheckBox>("EditCheacher")->setChecked(false);
    QStringList titles;
    Script.Then("OpenDialogDB", [&](QWidget* dialog) {
        titles << dialog->windowTitle();
        Choose(OldDatabase.Settings().Database)(dialog);
    });
    Start();
    EXPECT_EQ(titles, QStringList{"เลือกแฟ้มข้อมูล Microsoft Access"});
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_TRUE(BarsFull());
    EXPECT_EQ(SchoolCode(), "1010");
    // The school group alone: steps 3 to 7, each logging its status once its rows are read.
    EXPECT_EQ(Log().first(), "1: กำลังโอนสถานศึกษา");
    EXPECT_FALSE(Log().join('\n').contains("ข้อมูลพื้นฐาน"));
    EXPECT_TRUE(Screen->Runner().Failure().isEmpty());

    // A second run shows its own lines only, numbered from 1; a cancelled choice says so and starts nothing.
    Script.Then("OpenDialogDB", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(Status(), OldVersionImportFrame::Cancelled);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

// The older database was made in a Thai locale, which the program refuses for its own; read to be copied, it is taken.
TEST_P(ImportScreen, ReadsAnOlderDatabaseOnAServer)
{
    const ServerDatabase server("TEMPLATE template0 ENCODING 'UTF8' LOCALE '" + ServerThaiLocale() + "'");
    {
        ConnectionSettings prepared = server.Settings();
        prepared.CopySource = true;
        Connection old(prepared);
        FillDatabase(old);
        old.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
        old.Execute("UPDATE ComMSchool SET SchoolCode = '3030'");
    }
    const ConnectionSettings& settings = server.Settings();
    Child<QRadioButton>("EditSQL")->setChecked(true);
    Script.Then("FormDialogSQLConfig", [&](QWidget* dialog) {
        Type(dialog, "EditMSServerName", settings.Server);
        Type(dialog, "EditMSDatabaseName", settings.Database);
        Type(dialog, "EditMSLogin", settings.Username);
        Type(dialog, "EditMSPassword", settings.Password);
        Click(dialog, "BtnOk");
    });
    Start();
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_EQ(SchoolCode(), "3030");

    // A server that refuses the login: its reason in the log, nothing copied.
    Db.Execute("UPDATE ComMSchool SET SchoolCode = '2020'");
    Script.Then("FormDialogSQLConfig", [&](QWidget* dialog) {
        Type(dialog, "EditMSServerName", settings.Server);
        Type(dialog, "EditMSDatabaseName", settings.Database);
        Type(dialog, "EditMSLogin", settings.Username);
        Type(dialog, "EditMSPassword", "not-the-password");
        Click(dialog, "BtnOk");
    });
    Start();
    EXPECT_EQ(Status(), "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
    ASSERT_FALSE(Log().isEmpty());
    EXPECT_TRUE(Log()[0].startsWith("1: ติดต่อฐานข้อมูลเดิม")) << Log()[0].toStdString();
    EXPECT_FALSE(Log().join('\n').contains("กำลังโอน"));
    EXPECT_FALSE(BarsFull());
    EXPECT_EQ(SchoolCode(), "2020");

    // A cancelled server dialog.
    Script.Then("FormDialogSQLConfig", Press("BtnCancel"));
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(Status(), OldVersionImportFrame::NoServer);
}

// What cannot be read as an older database of the program: the status says that it cannot be opened, the log why,
// the bars do not show a success, and the current database is as it was. A database without a table that every
// older version has, or without a column that the steps read, is refused so too, before anything is written.
TEST_P(ImportScreen, RefusesWhatIsNoOlderDatabase)
{
    std::vector<std::unique_ptr<TestDatabase>> damaged;
    const auto oldWith = [&](const QString& damage) {
        Connection old(damaged.emplace_back(std::make_unique<TestDatabase>(Engine::SQLite, Content::New))->Settings());
        old.Execute("UPDATE SysMConfig SET DatabaseVersion = 23");
        old.Execute("UPDATE ComMSchool SET SchoolCode = '1010'");
        for (const Record& view : old.Select("SELECT name FROM sqlite_master WHERE type = 'view'"))
            old.ExecuteScript("DROP VIEW " + view["name"].AsString());
        old.ExecuteScript(damage);
        return damaged.back()->Settings().Database;
    };
    const QString folder = OldDatabase.Folder();
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    TestDatabase foreign(Engine::SQLite, Content::Blank);
    Connection(foreign.Settings()).Execute("CREATE TABLE Other (Name VARCHAR(10))");
    // The first page of an Access file that says which engine wrote it, and nothing readable after.
    const QByteArray accessStart = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x00');
    // An older version's file damaged: four bytes of its catalogue, on which libmdb faults, and pages of its results,
    // which libmdb skips without a word.
    QByteArray old = ReadFile(OLDVERSION_FIXTURES "/version24.mdb");
    const QByteArray catalogue = QByteArray(old).replace(2 * AccessPages::Size + 52, 4, QByteArray("\0\0\0\x80", 4));
    for (const int page : AccessPages::DataPagesOf(old, "ReStudyGradeID").mid(2, 10))
        old.replace(qsizetype(page) * AccessPages::Size, AccessPages::Size, QByteArray(AccessPages::Size, '\0'));
    std::vector<std::pair<QString, const char*>> cases = {
        {write("notes.mdb", "นักเรียน ม.1\n"), "ไม่ใช่ฐานข้อมูล Access หรือ SQLite"},
        {folder + "/missing.mdb", "ไม่พบแฟ้ม"},
        {write("damaged.mdb", accessStart), "อ่านแฟ้ม Access"},
        {write("catalogue.mdb", catalogue), "แฟ้มเสียหาย"},
        {write("results.mdb", old), "ตาราง RegTTranscript ในแฟ้ม Access"},
        {foreign.Settings().Database, "ไม่มีตาราง SysMConfig"},
        {oldWith("DROP TABLE ComMPerson"), "ไม่มีตาราง ComMPerson ซึ่งโปรแกรมรุ่นเดิมทุกรุ่นมี"},
        {oldWith("DROP TABLE RegTTranscript"), "ไม่มีตาราง RegTTranscript ซึ่งโปรแกรมรุ่นเดิมทุกรุ่นมี"},
        {oldWith("ALTER TABLE ComMPerson DROP COLUMN FirstName; "
                 "INSERT INTO ComMPerson (PersonTypeID, PersonCode, LastName) VALUES (0, '10015', 'ใจดี')"),
         "ตาราง ComMPerson ไม่มีคอลัมน์ FirstName"},
        {OLDVERSION_FIXTURES "/without-persons.mdb", "ไม่มีตาราง ComMPerson ซึ่งโปรแกรมรุ่นเดิมทุกรุ่นมี"},
        {OLDVERSION_FIXTURES "/without-results.mdb",
         "ไม่มีตาราง RegTTranscript ซึ่งโปรแกรมรุ่นเดิมทุกรุ่นมี และมีตารางที่ขาดคอลัมน์ซึ่งการนำเข้าต้องอ่าน "
         "(ตาราง ComMPerson ไม่มีคอลัมน์ FirstName)"},
    };
    const Value persons = Db.Scalar("SELECT COUNT(*) FROM ComMPerson");
    // The program's own database is no older one.
    if (GetParam() == Engine::SQLite)
        cases.emplace_back(Database.Settings().Database, "คือฐานข้อมูลที่โปรแกรมใช้อยู่");
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.toStdString());
        Script.Then("OpenDialogDB", Choose(file));
        Start();
        EXPECT_EQ(Status(), "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
        // One line of the log, which may take more than one line on the screen.
        ASSERT_EQ(Screen->Runner().Progress().Lines().size(), 1);
        const QString line = Screen->Runner().Progress().Lines()[0];
        EXPECT_TRUE(line.startsWith("1: ")) << line.toStdString();
        EXPECT_TRUE(line.contains(reason)) << line.toStdString();
        EXPECT_TRUE(line.endsWith("ยังไม่ได้คัดลอกข้อมูลใด ๆ ฐานข้อมูลปัจจุบันไม่เปลี่ยนแปลง")) << line.toStdString();
        EXPECT_FALSE(Screen->Runner().Failure().isEmpty());
        EXPECT_FALSE(BarsFull());
        EXPECT_EQ(SchoolCode(), "2020");
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), persons);
    }

    // Without the groups that read them, the tables are not needed.
    Child<QCheckBox>("EditStudent")->setChecked(false);
    Child<QCheckBox>("EditCheacher")->setChecked(false);
    Child<QCheckBox>("EditBasic")->setChecked(false);
    Script.Then("OpenDialogDB", Choose(oldWith("DROP TABLE RegTTranscript")));
    Start();
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_EQ(SchoolCode(), "1010");
}

TEST_P(ImportScreen, StaysWhileItsRunGoesAndRefusesASecondStart)
{
    // The steps' pauses made short but not nothing, so that the run is still going when it is asked to stop.
    TransferRunner::SetPauseScale(0.05);
    Script.Then("OpenDialogDB", Choose(OldDatabase.Settings().Database));
    Child<QToolButton>("BtnTransfer")->click();
    ASSERT_TRUE(TransferRunner::AnyRunning());
    EXPECT_FALSE(Child<QToolButton>("BtnTransfer")->isEnabled());
    EXPECT_THROW(Screen->AskSave(), Error);
    try {
        Screen->Transfer();
        ADD_FAILURE() << "a second start while the first runs";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), TransferRunner::Refused);
    }
    Screen->Runner().Wait();
    TransferRunner::SetPauseScale(0);
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_NO_THROW(Screen->AskSave());
    EXPECT_TRUE(Child<QToolButton>("BtnTransfer")->isEnabled());

    // Another screen's transfer: a start is refused before anything is asked or changed.
    QSemaphore gate;
    TransferRunner other;
    ASSERT_TRUE(other.Start(Db.Settings(), [&](TransferContext&) { gate.acquire(); }));
    const QStringList before = Log();
    Child<QToolButton>("BtnTransfer")->click();
    gate.release();
    other.Wait();
    EXPECT_EQ(Shown, QStringList{TransferRunner::Refused});
    EXPECT_EQ(Log(), before);
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

TEST_P(ImportScreen, ReadsOnlyAtLevelOne)
{
    Open(1, Module.Db());
    EXPECT_FALSE(Child<QToolButton>("BtnTransfer")->isEnabled());
}

ON_BOTH_ENGINES(ImportScreen);

// A run that fails in a step does not look like a success.
TEST(TransferDisplays, ARunThatFailedKeepsItsBarsAndSaysSo)
{
    TestDatabase database(Engine::SQLite, Content::Blank);
    TransferRunner runner;
    QProgressBar steps;
    QProgressBar records;
    QLabel status;
    QTextEdit log;
    TransferDisplay display(runner, &steps, &records, &status, &log);
    runner.Finished = [&] { display.ShowEnd(); };
    ASSERT_TRUE(runner.Start(database.Settings(), [](TransferContext& context) {
        context.Progress.StepCount = 27;
        context.Progress.Step = 12;
        context.Progress.SetStatus("กำลังโอนแฟ้มการศึกษา");
        throw Error("ตาราง RegTEducation อ่านไม่ได้");
    }));
    display.Started();
    runner.Wait();
    EXPECT_TRUE(display.EndedInFailure());
    EXPECT_EQ(status.text(), TransferDisplay::Failed);
    EXPECT_EQ(steps.value(), 12);
    EXPECT_EQ(steps.maximum(), 27);
    EXPECT_EQ(log.toPlainText(), "1: การถ่ายโอนหยุดกลางคันเพราะเกิดข้อผิดพลาด: ตาราง RegTEducation อ่านไม่ได้");
}

} // namespace
} // namespace pelorin
