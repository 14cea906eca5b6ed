#include "app/Catalogue.h"
#include "core/DataModule.h"
#include "core/frames/MainWindow.h"
#include "core/frames/MenuFrame.h"
#include "platform/base/Error.h"
#include "platform/print/Output.h"
#include "platform/widgets/DialogTexts.h"
#include "platform/widgets/Guard.h"
#include "reports/framework/ParamsPanel.h"
#include "reports/framework/PreviewFrame.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace pelorin {
namespace {

using testing::HasSubstr;

/// The user list, opened from the report menu on a new database with a second user.
class UserListPreview : public DatabaseTest<Content::New> {
protected:
    UserListPreview()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว'");
        Db.Execute("INSERT INTO SysMUser (UserLogin, UserName, UserDescription, UserPassword) "
                   "VALUES ('somsri', 'ผู้ใช้สมศรี', 'งานทะเบียน', 'secret')");
        Module.Db().Open(Database.Settings());
        Module.State.UserID = 1;
        Previous = SetErrorPresenter([this](QWidget*, const Error& failure) { Shown.push_back(failure.what()); });
    }
    ~UserListPreview() override { SetErrorPresenter(Previous); }

    /// Opens an item of the report menu, the user list unless said, at a level.
    PreviewFrame* Open(int level, int code = 2109)
    {
        Db.Execute("DELETE FROM SysTUserPermit WHERE UserID = 2");
        Db.Execute("INSERT INTO SysTUserPermit (UserID, ModuleID, PermitID) VALUES (2, :Code, :Level)",
                   {{"Code", code}, {"Level", level}});
        Module.State.UserID = 2;
        Window.OpenMenu(1);
        const MenuItem* item = Window.CurrentMenu()->Find(code);
        EXPECT_TRUE(item && item->Create);
        Window.CurrentMenu()->Open(*item);
        return dynamic_cast<PreviewFrame*>(Window.CurrentMenu()->SubFrame());
    }

    std::vector<std::string> Shown;
    ErrorPresenter Previous;
    DataModule Module;
    MainWindow Window{MenuCatalogue()};
};

/// The texts of a page from the top, left to right within a line.
QStringList TextsOf(const Page& page)
{
    std::vector<const TextMark*> texts = page.Texts();
    std::ranges::stable_sort(texts, [](auto* a, auto* b) {
        return std::pair(std::lround(a->Box.top()), a->Box.left()) <
               std::pair(std::lround(b->Box.top()), b->Box.left());
    });
    QStringList out;
    for (const TextMark* text : texts)
        if (!text->Text.isEmpty())
            out << text->Text;
    return out;
}

TEST_P(UserListPreview, OpensThroughTheMenuAtEachLevel)
{
    PreviewFrame* none = Open(0);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsShowing());
    EXPECT_EQ(Window.ModuleCaption(), Frame::NoPermission);
    for (int level : {1, 2}) {
        PreviewFrame* preview = Open(level);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->IsShowing()) << level;
        EXPECT_TRUE(preview->Shown().empty());
        EXPECT_EQ(preview->findChild<QLineEdit*>("EditTopMargin")->text(), "10");
        EXPECT_EQ(preview->findChild<QLabel*>("LabelLastPage")->text(), "0");
    }
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

TEST_P(UserListPreview, PreviewsTheUsersInOrderOfTheirNames)
{
    PreviewFrame* preview = Open(2);
    preview->findChild<QPushButton*>("BtnPreview")->click();
    ASSERT_TRUE(Shown.empty()) << Shown.front();
    ASSERT_EQ(preview->Shown().size(), 1u);
    EXPECT_EQ(preview->findChild<QLabel*>("LabelLastPage")->text(), "1");
    // "ผู้ใช้สมศรี" sorts before "ผู้ดูแลระบบ" in Thai order, though its ใ comes after ด; no password is printed.
    EXPECT_EQ(TextsOf(preview->Shown()[0]),
              (QStringList{"โรงเรียนบ้านหนองบัว", "บัญชีผู้ใช้งานระบบ", "จำนวนผู้ใช้..............", "2", "คน", "ลำดับที่", "Login",
                           "ชื่อผู้ใช้", "รายละเอียดผู้ใช้", "1", "somsri", "ผู้ใช้สมศรี", "งานทะเบียน", "2", "admin", "ผู้ดูแลระบบ",
                           "ลงชื่อ  " + QString(79, '.'), "หน้า", "1"}));
    EXPECT_EQ(preview->NextPage(), 1);
    EXPECT_EQ(preview->PriorPage(), 1);

    QImage picture(800, 1130, QImage::Format_RGB32);
    // A page at about 97 dots to the inch, to look at.
    picture.setDotsPerMeterX(int(800 / 0.210));
    picture.setDotsPerMeterY(int(800 / 0.210));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintPage(painter, preview->Shown()[0]);
    painter.end();
    picture.save(QDir::temp().filePath("pelorin-user-list.png"));
}

TEST_P(UserListPreview, PrintsARangeAndRefusesTextsThatAreNoNumbers)
{
    PreviewFrame* preview = Open(2);
    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    preview->RunPreview();
    struct Case {
        const char* Pages;
        const char* Top;
        const char* Left;
    };
    for (const Case c : {Case{"", "10", "10"}, Case{"2-", "10", "10"}, Case{"1 - 3", "10", "10"},
                         Case{"1-2-3", "10", "10"}, Case{"1", "ten", "10"}, Case{"1", "10", " 12"}}) {
        EXPECT_THROW(preview->PrintReport(printer, true, c.Pages, c.Top, c.Left), Error) << c.Pages << c.Top << c.Left;
        // The refused text leaves the pages on screen as they were.
        EXPECT_EQ(preview->Shown().size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("printed.pdf")));
    preview->RunPreview();
    const QPointF before = preview->Shown()[0].Texts()[0]->Box.topLeft();
    preview->PrintReport(printer, true, "1-1", "15", "12.5");
    EXPECT_GT(QFileInfo(folder.filePath("printed.pdf")).size(), 1000);
    const auto* status = preview->findChild<QLabel*>("LabelStatus");
    EXPECT_EQ(status->text(), "พิมพ์เสร็จแล้ว 1 หน้า ลงแฟ้ม " + QDir::toNativeSeparators(folder.filePath("printed.pdf")));
    // The print shows the pages it prepared: the margins typed for it stay with the report, 2.5 mm right and 5 mm
    // down, in its later previews as well.
    ASSERT_EQ(preview->Shown().size(), 1u);
    EXPECT_EQ(preview->Shown()[0].Texts()[0]->Box.topLeft(), before + QPointF(2.5, 5));
    preview->RunPreview();
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(preview->Shown()[0].Texts()[0]->Box.topLeft(), before + QPointF(2.5, 5));
    // A range past the last page prints nothing and does no harm.
    preview->PrintReport(printer, true, "7-3", "10", "10");

    preview->ExportReport(folder.filePath("users.csv"));
    QFile file(folder.filePath("users.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("somsri")) << csv.toStdString();
    EXPECT_EQ(preview->Shown().size(), 1u);
    EXPECT_EQ(status->text(), "ส่งออกเสร็จแล้ว ลงแฟ้ม " + QDir::toNativeSeparators(folder.filePath("users.csv")));
    preview->ExportReport(folder.filePath("users.pdf"));
    EXPECT_TRUE(QFile::exists(folder.filePath("users.pdf")));
    // The Excel button offers the kinds that it writes, by the names that the spreadsheet gives them: its text is
    // UTF-8. A name typed without an extension is written as comma-separated text under ".csv".
    ModalScript script;
    QStringList offered;
    script.Then("SaveDialog", [&](QWidget* dialog) {
        offered = static_cast<QFileDialog*>(dialog)->nameFilters();
        ChooseFile(dialog, folder.filePath("typed"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(preview->findChild<QPushButton*>("BtnExport"), Qt::LeftButton);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(offered, (QStringList{"CSV UTF-8 (Comma delimited) (*.csv)", "PDF (*.pdf)"}));
    EXPECT_TRUE(QFile::exists(folder.filePath("typed.csv")));
    EXPECT_FALSE(QFile::exists(folder.filePath("typed")));
}

TEST_P(UserListPreview, AFormOnStockPrintsAtItsOwnMarginsWhateverTheBoxesSay)
{
    // The list of graduates on the A3 stock takes its margins from its saved layout; the same list drawn whole on
    // Legal paper follows the boxes as any report does.
    PreviewFrame* preview = Open(2, 2403);
    ASSERT_NE(preview, nullptr);
    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    const auto schoolAt = [&] {
        preview->RunPreview();
        for (const TextMark* text : preview->Shown().at(0).Texts())
            if (text->Text == "บ้านหนองบัว")
                return text->Box.topLeft();
        return QPointF(-1, -1);
    };
    auto* top = preview->findChild<QLineEdit*>("EditTopMargin");
    preview->findChild<QRadioButton*>("EditPrintA3")->click();
    const QPointF stock = schoolAt();
    EXPECT_FALSE(top->isEnabled());
    preview->PrintReport(printer, false, "", "15", "12.5");
    EXPECT_EQ(schoolAt(), stock);

    preview->findChild<QRadioButton*>("EditPrintF4")->click();
    const QPointF drawn = schoolAt();
    EXPECT_TRUE(top->isEnabled());
    preview->PrintReport(printer, false, "", "15", "22.5");
    EXPECT_EQ(schoolAt(), drawn + QPointF(2.5, 5));
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// A list of many users takes several pages: the keys page through them on the page and from the preview's buttons,
// and the pages stay on screen as the window changes size and is minimised and restored.
TEST_P(UserListPreview, TheKeysPageAndThePagesStayAsTheWindowChanges)
{
    for (int user = 1; user <= 200; ++user)
        Db.Execute("INSERT INTO SysMUser (UserLogin, UserName) VALUES (:Login, :Name)",
                   {{"Login", QString("user%1").arg(user)}, {"Name", QString("ผู้ใช้ที่ %1").arg(user)}});
    Window.resize(1024, 768);
    Window.show();
    PreviewFrame* preview = Open(2);
    preview->findChild<QPushButton*>("BtnPreview")->click();
    const int pages = preview->PageCount();
    ASSERT_GE(pages, 4);
    auto* page = preview->findChild<QScrollArea*>("PanelMain");
    const auto* shown = preview->findChild<QLabel*>("LabelCurrentPage");
    struct Case {
        Qt::Key Key;
        int Page;
    };
    for (const Case c : {Case{Qt::Key_PageDown, 2}, Case{Qt::Key_End, pages}, Case{Qt::Key_PageDown, pages},
                         Case{Qt::Key_PageUp, pages - 1}, Case{Qt::Key_Home, 1}, Case{Qt::Key_PageUp, 1}}) {
        QTest::keyClick(page, c.Key);
        EXPECT_EQ(preview->CurrentPage(), c.Page) << c.Key;
        EXPECT_EQ(shown->text(), QString::number(c.Page)) << c.Key;
    }
    QTest::keyClick(preview->findChild<QPushButton*>("BtnPreview"), Qt::Key_PageDown);
    EXPECT_EQ(preview->CurrentPage(), 2);

    // Paper is white; the grey around it is not.
    const auto paper = [&] {
        const QImage image = preview->findChild<QWidget*>("QRPreview")->grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); y += 5)
            for (int x = 0; x < image.width(); x += 5)
                white += image.pixel(x, y) == qRgb(255, 255, 255);
        return white;
    };
    EXPECT_GT(paper(), 1000);
    Window.resize(1366, 768);
    Window.showMinimized();
    Window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(int(preview->Shown().size()), pages);
    EXPECT_EQ(preview->CurrentPage(), 2);
    EXPECT_GT(paper(), 1000);
    QTest::keyClick(page, Qt::Key_PageDown);
    EXPECT_EQ(shown->text(), "3");

    // At 200 % the page is taller than the view: PageDown from its foot goes to the top of the next.
    preview->ApplyZoom(1);
    QCoreApplication::processEvents();
    QScrollBar* down = page->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    down->setValue(down->maximum());
    QTest::keyClick(page, Qt::Key_PageDown);
    EXPECT_EQ(preview->CurrentPage(), 4);
    EXPECT_EQ(down->value(), 0);

    // An export prepares the pages again and shows them at the page the user was on.
    QTemporaryDir folder;
    preview->ExportReport(folder.filePath("users.pdf"));
    QCoreApplication::processEvents();
    EXPECT_EQ(int(preview->Shown().size()), pages);
    EXPECT_EQ(preview->CurrentPage(), 4);
    EXPECT_EQ(shown->text(), "4");
    EXPECT_GT(paper(), 1000);
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// The print dialog speaks Thai. Printing to a file proposes the report's name in the documents folder, and later the
// folder of the last print.
TEST_P(UserListPreview, PrintingToAFileProposesTheReportsNameAndKeepsTheFolder)
{
    InstallDialogTexts(*qApp);
    const QTemporaryDir home;
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Documents");
    QDir(home.path()).mkpath("ส่งแล้ว");
    PreviewFrame* preview = Open(2);
    QString proposed;
    const auto print = [&](const QString& file) {
        ModalScript script;
        script.Then("PrintDialog", [&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "พิมพ์");
            // Whatever printers the machine has, this print goes to a file.
            auto* printers = DialogChild<QComboBox>(dialog, "printers");
            printers->setCurrentIndex(printers->findText("พิมพ์ลงแฟ้ม (PDF)"));
            ASSERT_GE(printers->currentIndex(), 0);
            auto* name = DialogChild<QLineEdit>(dialog, "filename");
            proposed = name->text();
            if (file.isEmpty())
                return static_cast<QDialog*>(dialog)->reject();
            name->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        preview->findChild<QPushButton*>("BtnPrint")->click();
        EXPECT_TRUE(script.IsDone());
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
    };
    print(home.filePath("ส่งแล้ว/ผู้ใช้.pdf"));
    EXPECT_EQ(proposed, home.filePath("Documents/รายชื่อผู้ใช้งานระบบ.pdf"));
    EXPECT_GT(QFileInfo(home.filePath("ส่งแล้ว/ผู้ใช้.pdf")).size(), 1000);
    print({});
    EXPECT_EQ(proposed, home.filePath("ส่งแล้ว/รายชื่อผู้ใช้งานระบบ.pdf"));
    qputenv("HOME", before);
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// Room after room, each print to a file is proposed a name of its own: the report's and the room's.
TEST_P(UserListPreview, TheFileIsNamedByTheReportAndWhatItPrints)
{
    PreviewFrame* preview = Open(2, 2301);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->FileTitle(), "ใบแจ้งผลการเรียน") << "nobody chosen yet";
    ParamsPanel* params = preview->Params();
    params->Use("EditPrintRoom", "1");
    params->Use("EditClass", "10");
    params->Use("EditRoom", "2");
    EXPECT_EQ(preview->FileTitle(), "ใบแจ้งผลการเรียน ม.1-2");
    params->Use("EditRoom", "3");
    EXPECT_EQ(preview->FileTitle(), "ใบแจ้งผลการเรียน ม.1-3");
    // Printed by student, the room's boxes are not what it prints.
    params->Use("EditPrintPerson", "1");
    EXPECT_EQ(preview->FileTitle(), "ใบแจ้งผลการเรียน");
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// A batch of diplomas is named by its curriculum and its date of graduation, batch after batch.
TEST_P(UserListPreview, TheDiplomasFileIsNamedByTheCurriculumAndTheDate)
{
    PreviewFrame* preview = Open(2, 2402);
    ASSERT_NE(preview, nullptr);
    ParamsPanel* params = preview->Params();
    params->Use("EditCurriculumID", "3");
    params->Use("EditDate", "31/03/2568");
    EXPECT_EQ(preview->FileTitle(), "ประกาศนียบัตร ปพ.2 มัธยมศึกษาตอนปลาย 31-03-2568");
    params->Use("EditCurriculumID", "2");
    params->Use("EditDate", "1/4/2568");
    EXPECT_EQ(preview->FileTitle(), "ประกาศนียบัตร ปพ.2 มัธยมศึกษาตอนต้น 01-04-2568");
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// A record of one student printed in his highest curriculum is named by that curriculum, not by the one that the
// list beside "ในหลักสูตร" stands on, and the list shows it; a curriculum chosen in the list names the file.
TEST_P(UserListPreview, TheRecordOfAStudentIsNamedByTheCurriculumItPrints)
{
    const Value person = Db.Insert("ComMPerson", {{"PersonTypeID", 0},
                                                  {"PersonCode", "20501"},
                                                  {"FirstName", "สมชาย"},
                                                  {"LastName", "ใจดี"},
                                                  {"ActiveStatus", 1}})["PersonID"];
    // ป.6 in 2566, ม.1 (lower secondary) in 2567.
    for (const auto& [year, classId] : {std::pair{2566, 9}, std::pair{2567, 10}})
        Db.Insert("RegTClassRoom", {{"PersonID", person},
                                    {"AcademicYear", year},
                                    {"ClassID", classId},
                                    {"RoomID", 1},
                                    {"OrderNumber", 1},
                                    {"ActiveStatus", 1}});
    PreviewFrame* preview = Open(2, 2401);
    ASSERT_NE(preview, nullptr);
    ParamsPanel* params = preview->Params();
    params->Use("EditPerson", "20501");
    ASSERT_TRUE(params->Current().On("EditCurrentClass"));
    EXPECT_THAT(preview->FileTitle().toStdString(), testing::HasSubstr("มัธยมศึกษาตอนต้น"));
    EXPECT_THAT(preview->FileTitle().toStdString(), testing::Not(testing::HasSubstr("ประถมศึกษา")));
    params->Use("EditCurriculumID", "1");
    EXPECT_TRUE(params->Current().On("EditCurriculumAll"));
    EXPECT_THAT(preview->FileTitle().toStdString(), testing::HasSubstr("ประถมศึกษา"));
    // Back to the highest.
    params->Use("EditCurrentClass", "1");
    EXPECT_THAT(preview->FileTitle().toStdString(), testing::HasSubstr("มัธยมศึกษาตอนต้น"));
    EXPECT_TRUE(Shown.empty()) << Shown.front();
}

// The developers' tool prints each text of the prepared pages with its place, in millimetres.
TEST_P(UserListPreview, TheDevelopersToolPrintsTheTexts)
{
    QProcess tool;
    tool.setWorkingDirectory(Database.Folder());
    if (GetParam() == Engine::PostgreSQL)
        GTEST_SKIP() << "the tool takes its engine from Config.ini, and the server's test folder has none";
    tool.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
               {"report", Database.Folder(), "2109", "--text"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList texts;
    for (const QString& line : lines)
        texts << line.section('\t', 3);
    EXPECT_TRUE(lines.first().startsWith("1\t")) << lines.first().toStdString();
    for (const char* wanted : {"โรงเรียนบ้านหนองบัว", "somsri", "ผู้ใช้สมศรี", "admin", "ผู้ดูแลระบบ"})
        EXPECT_TRUE(texts.contains(wanted)) << wanted;
    EXPECT_FALSE(texts.contains("secret"));
    EXPECT_THAT(tool.readAllStandardError().toStdString(), testing::IsEmpty());
    QProcess unknown;
    unknown.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
                  {"report", Database.Folder(), "2108", "--text"});
    ASSERT_TRUE(unknown.waitForFinished(30000));
    EXPECT_EQ(unknown.exitCode(), 1);

    // A code that finds nobody: the tool answers no dialog, it fails with the dialog's text.
    QProcess nobody;
    nobody.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
                 {"report", Database.Folder(), "2401", "--set", "EditPerson=nobody", "--text"});
    ASSERT_TRUE(nobody.waitForFinished(30000)) << "waits on a dialog";
    EXPECT_EQ(nobody.exitCode(), 1);
    EXPECT_THAT(QString::fromUtf8(nobody.readAllStandardError()).toStdString(), HasSubstr("ไม่พบข้อมูลดังกล่าวในฐานข้อมูล"));
    EXPECT_EQ(nobody.readAllStandardOutput(), "");

    // So does a shot whose typed code brings up a notice, instead of waiting on it.
    QProcess shot;
    shot.start(QCoreApplication::applicationDirPath() + "/../pelorin-dev",
               {"shot", Database.Folder(), "1304", QDir(Database.Folder()).filePath("shot.png"), "--enter",
                "EditSubject=nobody"});
    ASSERT_TRUE(shot.waitForFinished(30000)) << "waits on a dialog";
    EXPECT_EQ(shot.exitCode(), 1);
    EXPECT_THAT(QString::fromUtf8(shot.readAllStandardError()).toStdString(), HasSubstr("ไม่พบวิชาดังกล่าวในฐานข้อมูล"));
}

ON_BOTH_ENGINES(UserListPreview);

} // namespace
} // namespace pelorin
