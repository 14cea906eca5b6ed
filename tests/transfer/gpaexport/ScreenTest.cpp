#include "support/ScreenTest.h"
#include "Fixture.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/FolderDialog.h"
#include "support/CaptionColour.h"
#include "support/ModalScript.h"
#include "transfer/gpaexport/GpaExportFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace pelorin {
namespace {

class ExportScreen : public ScreenTest<GpaExportFrame> {
protected:
    ExportScreen() : ScreenTest(SignIn{.Year = 2567}) {}

    void SetUp() override
    {
        TransferRunner::SetPauseScale(0);
        gpa::FillSchool(Db);
        OpenAt(2);
    }

    void OpenAt(int level)
    {
        Open(level);
        Child<QLineEdit>("EditPP3Date")->setText("31/03/2568");
    }

    /// Presses the kind's start button, answers its dialog with `path` (or leaves it) and waits for the run.
    void Start(QRadioButton* kind, const QString& path)
    {
        kind->click();
        const bool folder = Screen->Kind() == gpa::ExportKind::Gpa57 || Screen->Kind() == gpa::ExportKind::Opec;
        const char* name = folder                                          ? FolderDialogName
                           : Screen->Kind() == gpa::ExportKind::Department ? "DialogSaveTxt"
                                                                           : "DialogSaveXls";
        Script.Then(name, [path, folder](QWidget* dialog) {
            if (path.isEmpty())
                return static_cast<QDialog*>(dialog)->reject();
            if (folder)
                return TypeFolder(dialog, path);
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        });
        Screen->StartButton()->click();
        Screen->Runner.Wait();
        QApplication::processEvents();
        EXPECT_TRUE(Script.IsDone()) << Script.Unexpected.join(", ").toStdString();
    }
    QString Status() { return Child<QLabel>("LabelStatus")->text(); }
    bool ButtonsEnabled()
    {
        return Child<QToolButton>("BtnGPA")->isEnabled() && Child<QToolButton>("BtnDepartment")->isEnabled() &&
               Child<QToolButton>("BtnPP3")->isEnabled();
    }

    ModalScript Script;
    QTemporaryDir Folder;
};

TEST_P(ExportScreen, OpensOnTheLastClassAndTheYearAndEachKindShowsItsPage)
{
    EXPECT_EQ(Child<QSpinBox>("EditYear")->value(), 2567);
    EXPECT_EQ(Child<QComboBox>("EditClass")->currentText(), "ม.6");
    EXPECT_EQ(Child<QComboBox>("EditClassEx")->currentText(), "ม.6");
    EXPECT_EQ(Child<QComboBox>("EditCourseID")->currentIndex(), 0);
    EXPECT_TRUE(Child<QRadioButton>("EditOBEC")->isChecked());
    EXPECT_TRUE(Child<QComboBox>("EditClass")->isEnabled());
    const auto* pages = Child<QStackedWidget>("PageControl");
    Child<QRadioButton>("EditPP3")->click();
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_FALSE(Child<QSpinBox>("EditYear")->isEnabled());
    Child<QRadioButton>("EditOPEC")->click();
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(Child<QToolButton>("BtnGPA")->text(), "ส่งออก สช.");
    EXPECT_FALSE(Child<QComboBox>("EditClass")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>("EditCourseID")->isEnabled());
    Child<QRadioButton>("EditDepartment")->click();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(Child<QToolButton>("BtnDepartment")->text(), "ส่งต้นสังกัด");
    EXPECT_TRUE(Child<QComboBox>("EditClass")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("EditDate")->isEnabled());
    Child<QRadioButton>("Edit6Term")->click();
    EXPECT_TRUE(Child<QLineEdit>("EditDate")->isEnabled());
}

TEST_P(ExportScreen, ARunShowsItsLinesAndEndsWithTheBarFull)
{
    Start(Child<QRadioButton>("EditGPA"), Folder.path());
    EXPECT_EQ(Status(), "ถ่ายโอนข้อมูลเสร็จสิ้น");
    const auto* bar = Child<QProgressBar>("ProgressBarProcess");
    EXPECT_EQ(bar->maximum(), 510);
    EXPECT_EQ(bar->value(), 510);
    // The box shows the run's log, not the files' lines: a line a file, then the folder.
    const QStringList log = Child<QPlainTextEdit>("RichLoad")->toPlainText().split('\n');
    ASSERT_EQ(log.size(), 9);
    EXPECT_EQ(log[5], "6: STUDENT57.txt: นักเรียน 3 คน");
    EXPECT_EQ(log[8], "9: แฟ้มทั้งหมดอยู่ในโฟลเดอร์ " + QDir::toNativeSeparators(Folder.path()));
    EXPECT_TRUE(QFile::exists(Folder.filePath("MASTER57.txt")));
    EXPECT_TRUE(ButtonsEnabled());
}

// On the dark screen a choice that has the keys' focus is written in the caption colour, not grey on grey.
TEST_P(ExportScreen, AFocusedChoiceReadsInTheCaptionColour)
{
    Screen->window()->show();
    ExpectFocusReadsInCaptionColour(Child<QRadioButton>("EditOPEC"));
}

// The files go where the user keeps them: the folder dialog opens on the documents folder, then on the last one used,
// never on the database's.
TEST_P(ExportScreen, TheFolderDialogOpensOnTheDocumentsThenOnTheLastFolder)
{
    const QTemporaryDir home;
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Documents");
    UserSettings().remove("Exports/Folder");
    QStringList opened;
    const auto open = [&](const QString& chosen) {
        Script.Then(FolderDialogName, [&](QWidget* dialog) {
            opened << static_cast<QFileDialog*>(dialog)->directory().absolutePath();
            if (chosen.isEmpty())
                return static_cast<QDialog*>(dialog)->reject();
            TypeFolder(dialog, chosen);
        });
        Screen->StartButton()->click();
        Screen->Runner.Wait();
        QApplication::processEvents();
    };
    Child<QRadioButton>("EditGPA")->click();
    open(Folder.path());
    open({});
    qputenv("HOME", before);
    EXPECT_EQ(opened, QStringList({home.filePath("Documents"), Folder.path()}));
    EXPECT_TRUE(QFile::exists(Folder.filePath("STUDENT57.txt")));
    EXPECT_EQ(Status(), "ยกเลิก") << "a cancelled choice is no missing file";
}

// A run that fails says why, and leaves the buttons usable; a file written beside its place is never left half.
TEST_P(ExportScreen, AFailedRunSaysWhyInThaiAndGivesTheButtonsBack)
{
    // A folder where the first file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(Folder.path()).mkpath("out/TEACHER57.txt"));
    Start(Child<QRadioButton>("EditGPA"), Folder.filePath("out"));
    EXPECT_THAT(Status().toStdString(), testing::StartsWith("การส่งออกข้อมูลหยุดกลางคัน: เขียนแฟ้ม TEACHER57.txt ไม่ได้"));
    EXPECT_TRUE(ButtonsEnabled());

    QFile damaged(Folder.filePath("1010.xlsx"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK not a workbook");
    damaged.close();
    Start(Child<QRadioButton>("EditOBEC"), damaged.fileName());
    EXPECT_THAT(Status().toStdString(), testing::HasSubstr("ไม่ใช่แฟ้ม Excel (.xlsx) ที่อ่านได้"));
    EXPECT_EQ(gpa::Bytes(damaged.fileName()), "PK not a workbook");
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList({"1010.xlsx"})) << "nothing left beside";
    EXPECT_EQ(QDir(Folder.filePath("out")).entryList(QDir::Files), QStringList()) << "nothing left beside";
}

TEST_P(ExportScreen, ACancelledDialogAndABadDateStartNothing)
{
    Start(Child<QRadioButton>("EditPP3"), {});
    EXPECT_EQ(Status(), "ยกเลิก");
    EXPECT_TRUE(ButtonsEnabled());
    Child<QLineEdit>("EditPP3Date")->setText("31/13/2568");
    Screen->StartButton()->click();
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_THAT(Shown[0].toStdString(), testing::StartsWith("อนุมัติจบ ณ วันที่ ไม่ถูกต้อง"));
}

TEST_P(ExportScreen, ReadOnlyLeavesOnlyThePP3ListToSend)
{
    OpenAt(1);
    EXPECT_FALSE(Child<QToolButton>("BtnGPA")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>("BtnDepartment")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("BtnPP3")->isEnabled());
    Start(Child<QRadioButton>("EditPP3"), Folder.filePath("pp3.xlsx"));
    // Nobody was approved on the date: the run says so at its end.
    EXPECT_EQ(Status(), "ไม่พบข้อมูลดังกล่าว ไม่ได้เขียนแฟ้ม pp3.xlsx");
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath("pp3.xlsx")));
    EXPECT_FALSE(Child<QToolButton>("BtnGPA")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>("BtnPP3")->isEnabled());
}

// The rights hold for the run itself: with its button pressed although off, below full rights (read-only, a teacher's
// level, which this screen shows read-only, no right, a number that is no level) no kind writes a file, and the user
// is told why; read-only, the PP3 list alone still goes.
TEST_P(ExportScreen, BelowFullRightsAForcedStartWritesNothing)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"EditGPA", FolderDialogName},       {"EditOPEC", FolderDialogName}, {"EditOBEC", "DialogSaveXls"},
        {"EditDepartment", "DialogSaveTxt"}, {"EditPP3", "DialogSaveXls"},
    };
    for (const int level : {1, 3, 0, 7}) {
        OpenAt(level);
        const bool readOnly = level == 1 || level == 3;
        for (const auto& [kind, dialog] : kinds) {
            if (readOnly && QString(kind) == "EditPP3")
                continue;
            SCOPED_TRACE(QString("level %1, %2").arg(level).arg(kind).toStdString());
            Child<QRadioButton>(kind)->setChecked(true);
            Shown.clear();
            // Should the dialog come, it is answered as a user would, and the run writes there.
            Script.Whenever(dialog, [this](QWidget* shown) {
                if (shown->objectName() == FolderDialogName)
                    return TypeFolder(shown, Folder.path());
                ChooseFile(shown, Folder.filePath("out.xlsx"));
                static_cast<QDialog*>(shown)->accept();
            });
            QToolButton* button = Screen->StartButton();
            button->setEnabled(true);
            button->click();
            Screen->Runner.Wait();
            QApplication::processEvents();
            EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
            ASSERT_EQ(Shown.size(), 1) << Shown.join('\n').toStdString();
            EXPECT_EQ(Shown[0], readOnly ? Frame::ReadOnlyRefusal : Frame::NoPermissionRefusal);
        }
    }
}

ON_BOTH_ENGINES(ExportScreen);

} // namespace
} // namespace pelorin
