#include "transfer/mis/MisExchangeFrame.h"

#include "rules/DateText.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "transfer/TransferDisplay.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

class MisScreen : public ScreenTest<MisExchangeFrame> {
protected:
    MisScreen() : ScreenTest(SignIn{.Year = 2567}) {}

    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        Open(2, Module.Db());
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    /// Chooses the files in the dialog as a user types their names, and waits for the run's end.
    void Start(const QStringList& files)
    {
        Script.Then("OpenDialog", [&](QWidget* dialog) {
            ChooseFile(dialog, files.front());
            QStringList names;
            for (const QString& file : files)
                names << '"' + QFileInfo(file).fileName() + '"';
            DialogChild<QLineEdit>(dialog, "fileNameEdit")->setText(names.join(' '));
            static_cast<QDialog*>(dialog)->accept();
        });
        Child<QToolButton>("BtnTransfer")->click();
        Screen->Runner().Wait();
        QApplication::processEvents();
        EXPECT_TRUE(Script.IsDone()) << Script.Seen.join(", ").toStdString();
    }

    QString Status() { return Child<QLabel>("LabelStatus")->text(); }
    QStringList Log() { return Child<QTextEdit>("RichEdit")->toPlainText().split('\n', Qt::SkipEmptyParts); }
    bool BarsFull()
    {
        for (const char* name : {"ProgressBarTotal", "ProgressBarProcess"})
            if (Child<QProgressBar>(name)->value() != Child<QProgressBar>(name)->maximum())
                return false;
        return true;
    }

    QTemporaryDir Folder;
    ModalScript Script;
};

TEST_P(MisScreen, OpensOnTheRecordImportAndShowsItsOptionsOnlyForIt)
{
    EXPECT_TRUE(Child<QRadioButton>("EditStudent")->isChecked());
    EXPECT_EQ(Child<QSpinBox>("EditYear")->value(), 2567);
    EXPECT_EQ(Child<QLineEdit>("EditDate")->text(), DateText(QDate::currentDate()));
    EXPECT_TRUE(Child<QCheckBox>("EditZero")->isChecked());
    EXPECT_EQ(Child<QSpinBox>("EditZeroCnt")->value(), 5);
    EXPECT_EQ(Child<QTableView>("DataGrid")->model()->columnCount(), 20);
    const char* options[] = {"EditZero", "EditZeroCnt", "Label5", "Label4", "EditDate", "Label2", "EditYear"};
    for (const char* mode : {"EditRegister", "EditTranscriptInport", "EditTranscriptExport", "EditStudent"}) {
        Child<QRadioButton>(mode)->click();
        for (const char* option : options)
            EXPECT_EQ(Child(option)->isVisibleTo(Screen.get()), QString(mode) == "EditStudent") << mode << option;
    }
    EXPECT_TRUE(Child("LabelMulti")->isVisibleTo(Screen.get()));

    Open(1, Module.Db());
    EXPECT_FALSE(Child<QToolButton>("BtnTransfer")->isEnabled());
}

TEST_P(MisScreen, RunsTheChosenFilesAndShowsTheLastOne)
{
    const QString first = Write("first.csv", "ที่,รหัส,คำนำหน้า,ชื่อ,สกุล\n1,701,,สมชาย,ใจดี\n");
    const QString second = Write("second.csv", "ที่,รหัส,คำนำหน้า,ชื่อ\n1,702,,มานี\n2,703,,ปิติ\n");
    Start({first, second});
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_TRUE(BarsFull());
    EXPECT_EQ(Log().value(0), "1: กำลังโอนแฟ้มประวัติ");
    // Five steps for each file, each with its count; the files have no class, so that the education and the class
    // rooms trace each of their rows as not brought.
    EXPECT_EQ(Log().size(), 26) << Log().join('\n').toStdString();
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonCode IN ('00701', '00702', '00703')"), 3);
    const auto* grid = Child<QTableView>("DataGrid")->model();
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->index(2, 3).data().toString(), "ปิติ");

    // A date of entry that is no date is refused before anything runs.
    Child<QLineEdit>("EditDate")->setText("31/02/2567");
    Script.Then("OpenDialog", [&](QWidget* dialog) {
        ChooseFile(dialog, first);
        static_cast<QDialog*>(dialog)->accept();
    });
    Child<QToolButton>("BtnTransfer")->click();
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith("กำหนดวันที่เข้าเรียน \"31/02/2567\" ไม่ใช่วันที่")) << Shown[0].toStdString();
    EXPECT_FALSE(TransferRunner::AnyRunning());
}

// A run that fails shows it: the bars stay where it stopped and the status says so, not the end of the run before.
TEST_P(MisScreen, ARunThatFailsShowsAFailedStatus)
{
    Start({Write("fine.csv", "ที่,รหัส,คำนำหน้า,ชื่อ\n1,801,,สมชาย\n")});
    ASSERT_EQ(Status(), "การโอนสิ้นสุด");
    Child<QRadioButton>("EditTranscriptInport")->click();
    Db.ExecuteScript("ALTER TABLE RegBGrade RENAME TO RegBGradeGone");
    Start({Write("results.csv", "ที่,รหัส,ชื่อ,2567,ท21101 ไทย\n1,801,สมชาย,,4\n")});
    EXPECT_EQ(Status(), TransferDisplay::Failed);
    EXPECT_FALSE(BarsFull());
    EXPECT_TRUE(Log().join('\n').contains("การถ่ายโอนหยุดกลางคัน")) << Log().join('\n').toStdString();
}

TEST_P(MisScreen, StaysWhileItsRunGoesAndRefusesASecondStart)
{
    TransferRunner::SetPauseScale(0.05);
    const QString file = Write("slow.csv", "ที่,รหัส,คำนำหน้า,ชื่อ\n1,901,,สมชาย\n");
    Script.Then("OpenDialog", [&](QWidget* dialog) {
        ChooseFile(dialog, file);
        static_cast<QDialog*>(dialog)->accept();
    });
    Child<QToolButton>("BtnTransfer")->click();
    ASSERT_TRUE(TransferRunner::AnyRunning());
    EXPECT_THROW(Screen->AskSave(), Error);
    Script.Then("OpenDialog", [&](QWidget* dialog) {
        ChooseFile(dialog, file);
        static_cast<QDialog*>(dialog)->accept();
    });
    try {
        Screen->Transfer();
        ADD_FAILURE() << "a second start while the first runs";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), TransferRunner::Refused);
    }
    Screen->Runner().Wait();
    QApplication::processEvents();
    EXPECT_NO_THROW(Screen->AskSave());
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
}

ON_BOTH_ENGINES(MisScreen);

} // namespace
} // namespace pelorin
