#include "transfer/mis/MisExchangeFrame.h"

#include "platform/base/Files.h"
#include "rules/DateText.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "transfer/TransferDisplay.h"
#include "transfer/exchange/Csv.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolButton>

namespace pelorin {
namespace {

class MisScreen : public ScreenTest<MisExchangeFrame> {
protected:
    MisScreen() : ScreenTest(SignIn{.Year = 2567}) {}

    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        Open(Level, Module.Db());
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
    int Level = Frame::FullAccess;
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
    // Five steps for each file, each with its count; the files have no class, which the steps of the education and
    // the class rooms pass over.
    EXPECT_EQ(Log().size(), 20) << Log().join('\n').toStdString();
    EXPECT_EQ(Log().value(5), "6: แฟ้ม first.csv: อ่าน 0 แถว เพิ่ม 0 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว");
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

// What a file holds is shown as it reads: a cell of markup is no heading that tells of a finished run, and a cell of
// nested tables costs the log no layout.
TEST_P(MisScreen, ShowsWhatAFileHoldsAsPlainText)
{
    const QString heading = R"(<h1 style="color:green">การโอนสิ้นสุด ไม่มีข้อผิดพลาด</h1>)";
    const QString tables = QString("<table><tr><td>").repeated(200) + "x";
    const QString file =
        Write("markup.csv", "\xef\xbb\xbf" + (CsvLine({"ที่", "รหัส", "ชื่อ"}) + "\n" + CsvLine({"1", heading, "ก"}) + "\n" +
                                              CsvLine({"2", tables, "ข"}) + "\n")
                                                 .toUtf8());
    Child<QRadioButton>("EditTranscriptExport")->click();
    Start({file});
    const auto* log = Child<QTextEdit>("RichEdit");
    EXPECT_TRUE(log->toPlainText().contains("รหัส " + heading + " ไม่ใช่รหัสนักเรียน")) << log->toPlainText().toStdString();
    EXPECT_TRUE(log->toPlainText().contains("รหัส " + tables + " ไม่ใช่รหัสนักเรียน"));
    EXPECT_TRUE(log->document()->rootFrame()->childFrames().isEmpty()) << "a table in the log";
    EXPECT_EQ(Child<QLabel>("LabelStatus")->textFormat(), Qt::PlainText);
}

// A line of a thousand fields is shown with only the columns in sight fitted to what they hold; a line of more is
// refused with its reason, and the rest of the run goes on.
TEST_P(MisScreen, FitsOnlyTheColumnsInSightAndRefusesALineOfTooManyFields)
{
    QStringList header{"ที่", "รหัส"}, line{"1", "701"};
    for (int column = 2; column < 1000; ++column) {
        header << QString("ช่องที่ %1 ของแฟ้มนี้").arg(column);
        line << "ข้อความที่ยาวกว่าช่องปกติ";
    }
    const QString wide = Write("wide.csv", (header.join(',') + "\n" + line.join(',') + "\n").toUtf8());
    const QString wider = Write("wider.csv", (header.join(',') + ",เกิน\n").toUtf8());
    Child<QRadioButton>("EditTranscriptExport")->click();
    Start({wider, wide});
    EXPECT_EQ(Status(), TransferDisplay::Failed);
    const QString log = Log().join('\n');
    EXPECT_TRUE(log.contains("แฟ้ม wider.csv โอนไม่ได้: บรรทัดที่ 1 มีเกิน 1,000 ช่อง")) << log.toStdString();
    EXPECT_TRUE(log.contains("การโอนสิ้นสุด แต่โอนไม่ได้ 1 แฟ้ม")) << log.toStdString();
    auto* grid = Child<QTableView>("DataGrid");
    ASSERT_EQ(grid->model()->columnCount(), 1000);
    EXPECT_GT(grid->columnWidth(2), 64) << "a column in sight fits its text";
    EXPECT_EQ(grid->columnWidth(999), 64) << "a column out of sight is not measured";
}

// Read-only, the screen's button is off; a button enabled by other means still writes nothing, since the run's own
// connection refuses every write as the screen's does.
class MisScreenReadOnly : public MisScreen {
protected:
    MisScreenReadOnly() { Level = Frame::ReadOnlyAccess; }
};

TEST_P(MisScreenReadOnly, RefusesEveryWriteEvenWithItsButtonEnabled)
{
    auto* button = Child<QToolButton>("BtnTransfer");
    ASSERT_FALSE(button->isEnabled());
    button->setEnabled(true);
    Start({Write("records.csv", "ที่,รหัส,คำนำหน้า,ชื่อ,สกุล\n1,701,,สมชาย,ใจดี\n")});
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonCode = '00701'"), 0);
    EXPECT_TRUE(Log().join('\n').contains(Frame::ReadOnlyRefusal)) << Log().join('\n').toStdString();
}

// The results export writes the school's grades into the file chosen: forced at read-only, it writes no file.
TEST_P(MisScreenReadOnly, TheResultsExportWritesNoFileEvenWithItsButtonEnabled)
{
    const QByteArray results = "ที่,รหัส,ชื่อ\n1,701,สมชาย\n";
    const QString file = Write("results.csv", results);
    Child<QRadioButton>("EditTranscriptExport")->setChecked(true);
    Child<QToolButton>("BtnTransfer")->setEnabled(true);
    Start({file});
    EXPECT_EQ(ReadFile(file), results);
    EXPECT_TRUE(Log().join('\n').contains(Frame::ReadOnlyRefusal)) << Log().join('\n').toStdString();
}

// Without the right, or with a number that is no level, the screen is never shown; pressed from outside the window
// all the same, it writes nothing: no row, and no file of the results export.
class MisScreenNoAccess : public MisScreen {
protected:
    MisScreenNoAccess() { Level = Frame::NoAccess; }

    void PressUnseen()
    {
        EXPECT_FALSE(Screen->IsShowing());
        auto* button = Child<QToolButton>("BtnTransfer");
        EXPECT_FALSE(button->isEnabled());
        button->setEnabled(true);
        // As the developers' tool sets a screen that was never opened.
        Child<QLineEdit>("EditDate")->setText("16/05/2567");
        Start({Write("records.csv", "ที่,รหัส,คำนำหน้า,ชื่อ,สกุล\n1,701,,สมชาย,ใจดี\n")});
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonCode = '00701'"), 0);
        EXPECT_TRUE(Log().join('\n').contains(Frame::NoPermissionRefusal)) << Log().join('\n').toStdString();

        const QByteArray results = "ที่,รหัส,ชื่อ\n1,701,สมชาย\n";
        const QString file = Write("results.csv", results);
        Child<QRadioButton>("EditTranscriptExport")->setChecked(true);
        button->setEnabled(true);
        Start({file});
        EXPECT_EQ(ReadFile(file), results);
        EXPECT_TRUE(Log().join('\n').contains(Frame::NoPermissionRefusal)) << Log().join('\n').toStdString();
    }
};

class MisScreenNotALevel : public MisScreenNoAccess {
protected:
    MisScreenNotALevel() { Level = 7; }
};

TEST_P(MisScreenNoAccess, IsNotShownAndWritesNothingWhenPressedUnseen)
{
    PressUnseen();
}

TEST_P(MisScreenNotALevel, IsNotShownAndWritesNothingWhenPressedUnseen)
{
    PressUnseen();
}

ON_BOTH_ENGINES(MisScreen);
ON_BOTH_ENGINES(MisScreenReadOnly);
ON_BOTH_ENGINES(MisScreenNoAccess);
ON_BOTH_ENGINES(MisScreenNotALevel);

} // namespace
} // namespace pelorin
