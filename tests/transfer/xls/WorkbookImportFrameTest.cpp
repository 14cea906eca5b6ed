/*
 * Drives the workbook screen as a user would: it clicks a button, answers the file dialog, then
 * reads the labels, log, grid and files that result. Each answer is queued in Script before the
 * click that opens its dialog. Start carries an import through to its end, so the test that looks
 * at a running import clicks the button itself. Controls are found by their object names, so
 * renaming one on the screen breaks these tests at run time, not when they are compiled.
 */
#include "transfer/xls/WorkbookImportFrame.h"
#include "WorkbookTest.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"
#include "transfer/TransferDisplay.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace pelorin {
namespace {

// The workbook screen on a new database of each engine, in the year 2567, its dialogs answered by a script.
class WorkbookScreen : public ScreenTest<WorkbookImportFrame> {
protected:
    WorkbookScreen() : ScreenTest(SignIn{.Year = 2567}) {}

    void SetUp() override
    {
        // The scale is static, shared by the whole process. At 0 the steps do not pause; TearDown
        // sets it back, so that a test that raised it does not slow the next.
        TransferRunner::SetPauseScale(0);
        // With 2 the start button can be used; the read-only test opens the screen with 1.
        Open(2, Module.Db());
    }
    void TearDown() override { TransferRunner::SetPauseScale(0); }

    /// Clicks the start, choosing the file, and waits for the run's end.
    void Start(const QString& path)
    {
        Script.Then("OpenDialog", Choose(path));
        Child<QToolButton>("BtnTransfer")->click();
        // The run goes on after the click returns. Wait sees it end, and processEvents then
        // delivers what is queued for the screen, so that labels and grid are current when a test
        // reads them.
        Screen->Runner().Wait();
        QApplication::processEvents();
        EXPECT_TRUE(Script.IsDone()) << Script.Seen.join(", ").toStdString();
    }
    // The path is captured by value because the act runs later, when the argument may be gone.
    ModalScript::Act Choose(const QString& path)
    {
        return [path](QWidget* dialog) {
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    /// The template that BtnExport writes, read back.
    xls::Sheet Template()
    {
        // The same file is written anew at each call, so a second Template reads the second
        // export.
        const QString path = Folder.filePath("template.xls");
        Script.Then("SaveDialog", Choose(path));
        Child<QToolButton>("BtnExport")->click();
        EXPECT_TRUE(Script.IsDone());
        return xls::Workbook::Load(path).sheets.at(0);
    }
    // Writes the file under one fixed name, which the log lines then quote; a second call in a
    // test replaces it.
    QString Book(WorkbookKind kind, const std::vector<QStringList>& rows)
    {
        xls::Table table = TemplateTable(kind);
        for (const QStringList& row : rows)
            table.rows.push_back({row.begin(), row.end()});
        const QString path = Folder.filePath("filled.xls");
        xls::WriteTable(table, path);
        return path;
    }

    QString Status() { return Child<QLabel>("LabelStatus")->text(); }
    // Empty parts are dropped, so the size of the list is the number of lines logged.
    QStringList Log() { return Child<QTextEdit>("RichEdit")->toPlainText().split('\n', Qt::SkipEmptyParts); }
    int Bar(const char* name) { return Child<QProgressBar>(name)->value(); }

    QTemporaryDir Folder;
    ModalScript Script;
};

TEST_P(WorkbookScreen, OpensOnTheStudentsOfTheYearAndWritesTheEmptyWorkbookOfTheKindChosen)
{
    EXPECT_EQ(Child<QSpinBox>("EditYear")->value(), 2567);
    EXPECT_TRUE(Child<QRadioButton>("EditStudent")->isChecked());
    EXPECT_EQ(Child<QTableView>("DataGrid")->model()->columnCount(), 53);
    // Before a run the status line says in Thai what to do.
    EXPECT_EQ(Status(), WorkbookImportFrame::Ready);
    xls::Sheet sheet = Template();
    EXPECT_EQ(sheet.name, "นักเรียน");
    EXPECT_EQ(sheet.ColumnCount(), 53);
    // Text takes the column first: this is the last of the 53 columns, in the title row.
    EXPECT_EQ(sheet.Text(52, 0), "ปพ. 4 เลขที่");

    Child<QRadioButton>("EditBNet")->click();
    EXPECT_EQ(Child<QTableView>("DataGrid")->model()->columnCount(), 5);
    sheet = Template();
    EXPECT_EQ(sheet.name, "ผล B-NET");
    EXPECT_EQ(sheet.Text(4, 0), "วินัย");

    // A cancelled choice writes nothing and starts nothing.
    Script.Then("SaveDialog", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Child<QToolButton>("BtnExport")->click();
    Script.Then("OpenDialog", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Child<QToolButton>("BtnTransfer")->click();
    EXPECT_FALSE(TransferRunner::AnyRunning());
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
}

TEST_P(WorkbookScreen, ImportsTheWorkbookChosenAndShowsItsRowsWhileTheTemplateStaysEmpty)
{
    Child<QRadioButton>("EditTeacher")->click();
    const QString path = Book(WorkbookKind::Teacher, {SheetRow(WorkbookKind::Teacher, {{0, "T01"}, {2, "สุดา"}}),
                                                      SheetRow(WorkbookKind::Teacher, {{0, "T02"}, {2, "วิชัย"}})});
    Start(path);
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
    EXPECT_EQ(Bar("ProgressBarTotal"), Child<QProgressBar>("ProgressBarTotal")->maximum());
    // Two teachers pass through two steps, so the same 2 rows are read and added twice, once as
    // persons and once as addresses.
    EXPECT_EQ(Log(), (QStringList{"1: กำลังโอนแฟ้มประวัติ",
                                  "2: แฟ้ม filled.xls (นักเรียนหรืออาจารย์): อ่าน 2 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว",
                                  "3: กำลังโอนแฟ้มที่อยู่",
                                  "4: แฟ้ม filled.xls (ที่อยู่): อ่าน 2 แถว เพิ่ม 2 แถว แก้ไข 0 แถว ไม่ได้จัดเก็บ 0 แถว"}));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson WHERE PersonTypeID = 1"), 2);
    const QAbstractItemModel* grid = Child<QTableView>("DataGrid")->model();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->index(1, 2).data().toString(), "วิชัย");
    // The grid's first row is the sheet's second, below the titles.
    EXPECT_EQ(grid->headerData(0, Qt::Vertical).toInt(), 2);

    // Below a heading the rows keep the sheet's numbers.
    xls::Workbook headed;
    xls::Sheet& sheet = headed.AddSheet("อาจารย์");
    sheet.Set(0, 0, "รายชื่ออาจารย์ ปีการศึกษา 2567");
    const QStringList titles = LayoutOf(WorkbookKind::Teacher).Titles;
    for (int column = 0; column < titles.size(); ++column)
        sheet.Set(column, 2, titles[column]);
    // Row index 3 is the sheet's row 4: the heading, an empty row and the titles stand above it.
    sheet.Set(0, 3, "T03");
    sheet.Set(2, 3, "มานพ");
    headed.Save(Folder.filePath("headed.xls"));
    Start(Folder.filePath("headed.xls"));
    // The count is 1, not 3: the new run's rows replace the earlier ones. The model taken after
    // the first run is read again here, so the screen has to keep that object.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->headerData(0, Qt::Vertical).toInt(), 4);
    EXPECT_EQ(grid->index(0, 2).data().toString(), "มานพ");

    // The empty workbook holds the titles alone, whatever the grid shows.
    const xls::Sheet empty = Template();
    EXPECT_EQ(empty.name, "อาจารย์");
    EXPECT_EQ(empty.RowCount(), 1);
    EXPECT_EQ(empty.ColumnCount(), 31);
}

TEST_P(WorkbookScreen, AWorkbookThatCannotBeReadIsSaidAndNoEarlierSuccessStays)
{
    Child<QRadioButton>("EditTeacher")->click();
    // A run that succeeds comes first, so that there is an earlier status, log and full bar to be
    // replaced.
    Start(Book(WorkbookKind::Teacher, {SheetRow(WorkbookKind::Teacher, {{0, "T01"}})}));
    ASSERT_EQ(Status(), "การโอนสิ้นสุด");

    const QString text = Folder.filePath("names.xls");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("T01,สุดา\n");
    // Closed before the import opens it, so that the buffered text is in the file.
    file.close();
    Start(text);
    EXPECT_EQ(Status(), WorkbookImport::Unreadable);
    ASSERT_EQ(Log().size(), 1);
    EXPECT_TRUE(Log()[0].startsWith("1: อ่านแฟ้ม names.xls ไม่ได้")) << Log()[0].toStdString();
    EXPECT_LT(Bar("ProgressBarTotal"), Child<QProgressBar>("ProgressBarTotal")->maximum());
    EXPECT_TRUE(Screen->Display().EndedInFailure());
    EXPECT_TRUE(Child<QToolButton>("BtnTransfer")->isEnabled());
}

TEST_P(WorkbookScreen, KeepsWhatTheRunTookUntilItEnds)
{
    // The steps' pauses long enough that the run is still going when the user acts.
    TransferRunner::SetPauseScale(0.3);
    Script.Then("OpenDialog", Choose(Book(WorkbookKind::Student, {SheetRow(WorkbookKind::Student, {{0, "1"}})})));
    Child<QToolButton>("BtnTransfer")->click();
    ASSERT_TRUE(TransferRunner::AnyRunning());
    // AskSave throws while the run goes on and passes after it, once the queued events are
    // handled.
    EXPECT_THROW(Screen->AskSave(), Error);
    for (const char* control : {"EditTeacher", "EditYear", "BtnTransfer", "BtnExport"})
        EXPECT_FALSE(Child<QWidget>(control)->isEnabled()) << control;
    Screen->Runner().Wait();
    QApplication::processEvents();
    EXPECT_NO_THROW(Screen->AskSave());
    for (const char* control : {"EditTeacher", "EditYear", "BtnTransfer", "BtnExport"})
        EXPECT_TRUE(Child<QWidget>(control)->isEnabled()) << control;
    EXPECT_EQ(Status(), "การโอนสิ้นสุด");
}

TEST_P(WorkbookScreen, AReadOnlyUserWritesTheTemplateButImportsNothing)
{
    // Opens the screen again in place of the one from SetUp. The student kind is chosen at the
    // start, hence the 53 columns.
    Open(1, Module.Db());
    EXPECT_FALSE(Child<QToolButton>("BtnTransfer")->isEnabled());
    EXPECT_EQ(Template().ColumnCount(), 53);
}

ON_BOTH_ENGINES(WorkbookScreen);

} // namespace
} // namespace pelorin
