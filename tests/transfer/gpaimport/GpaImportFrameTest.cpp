#include "transfer/gpaimport/GpaImportFrame.h"
#include "core/Transfer.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "transfer/TransferDisplay.h"

#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

QString FixturePath(const char* file)
{
    return QString(GPA_FIXTURES) + "/" + file;
}

// The screen that imports the GPA program's database, on a new database of each engine.
class GpaImportScreen : public ScreenTest<GpaImportFrame> {
protected:
    GpaImportScreen() : ScreenTest(SignIn{.Shown = Errors::Recorded}) {}

    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        Open(2, Module.Db());
    }

    /// Clicks the start as a user would, choosing the file, and waits for the run's end.
    void Start(const QString& path)
    {
        Script.Then("OpenDialogDB", [&](QWidget* dialog) {
            Titles << dialog->windowTitle();
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        });
        Child<QToolButton>("BtnTransfer")->click();
        Screen->Runner().Wait();
        QApplication::processEvents();
        EXPECT_TRUE(Script.IsDone()) << Script.Seen.join(", ").toStdString();
    }

    QString Status() { return Child<QLabel>("LabelStatus")->text(); }
    QStringList Log() { return Child<QTextEdit>("RichEdit")->toPlainText().split('\n', Qt::SkipEmptyParts); }
    bool Enabled() { return Child<QToolButton>("BtnTransfer")->isEnabled(); }
    qint64 Students() { return Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 0").AsInt64(); }

    ModalScript Script;
    QStringList Titles;
};

TEST_P(GpaImportScreen, ImportsTheFileChosenAndShowsWhatItCouldNot)
{
    Start(FixturePath("gpa.mdb"));
    EXPECT_EQ(Titles, QStringList{"เลือกแฟ้ม Microsoft Access Executable Files"});
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    const auto* total = Child<QProgressBar>("ProgressBarTotal");
    EXPECT_EQ(total->value(), total->maximum());
    EXPECT_EQ(Students(), 3);
    // Five counted stretches of students, eight lines of values cut or left out, an address whose district is of
    // another province, the earlier years of the class rooms, a subject's code cut, the result without a year and its
    // row, and the counts of the results and the school.
    ASSERT_EQ(Log().size(), 20) << Log().join('\n').toStdString();
    EXPECT_TRUE(Log()[16].startsWith("17: ผลการเรียนวิชา ท31101")) << Log()[16].toStdString();
    EXPECT_TRUE(Enabled());

    // A cancelled choice says so and starts nothing.
    Script.Then("OpenDialogDB", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(Status(), GpaImportFrame::Cancelled);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

// However a run ends, it says how and the button is back: a file that is no complete GPA database is refused before
// anything is written; an error in a step stops the run with the error in the log.
TEST_P(GpaImportScreen, SaysWhyARunEndedAndGivesTheButtonBack)
{
    Start(FixturePath("gpa-without-finyear.mdb"));
    EXPECT_EQ(Status(), "ไม่สามารถเปิดแฟ้มข้อมูลดังกล่าวได้");
    ASSERT_FALSE(Log().isEmpty());
    EXPECT_TRUE(Log()[0].contains("ไม่มีคอลัมน์ FINYEAR")) << Log()[0].toStdString();
    EXPECT_EQ(Students(), 0);
    EXPECT_TRUE(Enabled());

    // A table that the run writes is gone: the engine's error ends the run in a step.
    Db.ExecuteScript(GetParam() == Engine::SQLite ? "DROP TABLE RegTClassRoom" : "DROP TABLE RegTClassRoom CASCADE");
    Start(FixturePath("gpa.mdb"));
    EXPECT_FALSE(Screen->Runner().Failure().isEmpty());
    EXPECT_TRUE(Screen->Display().EndedInFailure());
    EXPECT_EQ(Status(), TransferDisplay::Failed);
    EXPECT_TRUE(Log().join('\n').contains("การถ่ายโอนหยุดกลางคันเพราะเกิดข้อผิดพลาด")) << Log().join('\n').toStdString();
    const auto* total = Child<QProgressBar>("ProgressBarTotal");
    EXPECT_LT(total->value(), total->maximum());
    EXPECT_TRUE(Enabled());
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

TEST_P(GpaImportScreen, RefusesAStartWhileAnotherTransferRuns)
{
    QSemaphore gate;
    TransferRunner other;
    ASSERT_TRUE(other.Start(Db.Settings(), [&](TransferContext&) { gate.acquire(); }));
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_EQ(Shown, QStringList{TransferRunner::Refused});
    gate.release();
    other.Wait();
    EXPECT_TRUE(Enabled());
    EXPECT_TRUE(Script.Seen.isEmpty());
    EXPECT_EQ(Students(), 0);
}

TEST_P(GpaImportScreen, ReadsOnlyAtLevelOne)
{
    Open(1, Module.Db());
    EXPECT_FALSE(Enabled());
}

ON_BOTH_ENGINES(GpaImportScreen);

} // namespace
} // namespace pelorin
