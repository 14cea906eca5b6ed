#include "academic/ResultsBook.h"
#include "academic/ResultsCommands.h"
#include "academic/Screens.h"
#include "academic/TranscriptFrame.h"
#include "people/RoomFixture.h"
#include "platform/base/Files.h"
#include "platform/base/UserSettings.h"
#include "platform/widgets/FolderDialog.h"
#include "platform/workbook/Peer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Room ม.1/1 of 2567 holds Ann and Ben, room ม.1/2 Cat; all three study Thai in the first term, Ann maths too.
/// Thai in ม.1/1 is taught by สมใจ ใจดี. ม.1 is of the lower secondary curriculum (2), so titles name the term.
class ResultsBooks : public RoomTest {
protected:
    ResultsBooks()
    {
        Module.State.UserID = 3;
        Module.State.Spliter = "/";
        Ann = Student("101", "แอน");
        Ben = Student("102", "เบน");
        Cat = Student("103", "แคท");
        Place(Ann, 2567, 10, 1, 1);
        Place(Ben, 2567, 10, 1, 2);
        Place(Cat, 2567, 10, 2, 1);
        Thai = Subject("ท21101", "ภาษาไทย");
        Maths = Subject("ค21101", "คณิตศาสตร์");
        const int teacher = Db.Insert("ComMPerson", {{"PersonTypeID", 1},
                                                     {"PersonCode", "T1"},
                                                     {"FirstName", "สมใจ"},
                                                     {"LastName", "ใจดี"},
                                                     {"ActiveStatus", 1}})["PersonID"]
                                .AsInt();
        Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                                {"TermID", 1},
                                {"SubjectID", Thai},
                                {"StudyGroupID", 0},
                                {"ClassID", 10},
                                {"RoomID", 1},
                                {"PersonID", teacher}});
        // person, subject, grade, remedial, reading, characteristics; grade 8 is "4", 6 "3", 4 "2", 7 "3.5";
        // assessment 4 is "3", 3 "2", 2 "1".
        const int rows[][6] = {
            {Ann, Thai, 8, 0, 4, 3}, {Ben, Thai, 6, 2, 2, 2}, {Cat, Thai, 4, 0, 3, 3}, {Ann, Maths, 7, 0, 3, 3}};
        for (const auto& row : rows)
            Result(row[0], row[1],
                   {{"GradeID", row[2]},
                    {"ReGradeID", row[3]},
                    {"AssessLiteratureID", row[4]},
                    {"AssessQualityID", row[5]}});
    }

    int Subject(const QString& code, const QString& name)
    {
        return Db
            .Insert("RegMSubject", {{"AcademicYear", 2567},
                                    {"CurriculumID", 2},
                                    {"SubjectCode", code},
                                    {"SubjectName", name},
                                    {"SubjectTypeID", 1},
                                    {"SubjectGroupID", 1},
                                    {"Credits", 1}})["SubjectID"]
            .AsInt();
    }

    /// "grade remedial reading characteristics user" of a stored result, "old" while unstamped.
    QString Stored(int person, int subject)
    {
        const Record row = Db.First("SELECT GradeID, ReGradeID, AssessLiteratureID, AssessQualityID, UserID, Version "
                                    "FROM RegTTranscript WHERE PersonID = :PersonID AND SubjectID = :SubjectID",
                                    {{"PersonID", person}, {"SubjectID", subject}});
        return QString("%1 %2 %3 %4 %5")
            .arg(row["GradeID"].AsString(), row["ReGradeID"].AsString(), row["AssessLiteratureID"].AsString(),
                 row["AssessQualityID"].AsString(),
                 row["Version"].AsString() == "20200101000000" ? "old" : row["UserID"].AsString());
    }

    /// The subject results screen, shown, with Thai of ม.1/1 listed for the first term.
    TranscriptFrame& Open(int permission = 2)
    {
        Screen.reset(NewTranscriptSubjectFrame(Shell, nullptr));
        Shell.Panel.resize(900, 560);
        Shell.Panel.show();
        Shell.Panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
        Screen->ShowFrame(permission);
        auto& screen = static_cast<TranscriptFrame&>(*Screen);
        screen.Curriculum->EditCurriculum->Choose(2);
        screen.EditClass->Choose(10);
        screen.Term.EditTerm->Choose(1);
        screen.EditCode->setText("ท21101");
        screen.FindByCode();
        return screen;
    }

    /// Answers the next message box, keeping its text.
    void ExpectMessage(QStringList& texts)
    {
        Script.Then("ErrorMessage", [&texts](QWidget* box) {
            texts << TextOf(box, "LabelMessage");
            Click(box, "BtnOk");
        });
    }

    /// Tab Tab Tab Space while the panel is up after its work, then a click on the second row's grade.
    void PanelsKeys(TranscriptFrame& screen)
    {
        ASSERT_TRUE(screen.Books->PanelTransfer->isVisible());
        Shell.Panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
        const QModelIndex current = screen.GridSubject->currentIndex();
        const QString before = Stored(Ben, Thai);
        for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        EXPECT_FALSE(screen.Books->PanelTransfer->isVisible());
        EXPECT_EQ(screen.GridSubject->currentIndex(), current);
        EXPECT_FALSE(screen.QueryTranscript.IsEditing());
        EXPECT_EQ(Stored(Ben, Thai), before);
        const auto& columns = screen.GridSubject->Model()->Columns();
        const auto gradeColumn =
            std::ranges::find_if(columns, [](const GridColumn& c) { return c.Field == "GradeID"; });
        ASSERT_NE(gradeColumn, columns.end());
        const QModelIndex grade = screen.GridSubject->model()->index(1, int(gradeColumn - columns.begin()));
        QTest::mouseClick(screen.GridSubject->viewport(), Qt::LeftButton, {},
                          screen.GridSubject->visualRect(grade).center());
        EXPECT_EQ(screen.GridSubject->currentIndex(), grade);
    }

    QString Status() const { return static_cast<TranscriptFrame&>(*Screen).Books->PanelTransfer->LabelStatus->text(); }

    std::unique_ptr<Frame> Screen;
    QTemporaryDir Folder;
    int Ann = 0, Ben = 0, Cat = 0, Thai = 0, Maths = 0;
};

/// The CSV rows of a workbook as Gnumeric reads it, without the empty fields at the ends of rows.
std::vector<QStringList> AsCsv(const QString& book, const QString& csv)
{
    xls::Convert(book, csv);
    QFile file(csv);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<QStringList> rows = xls::ParseCsv(QString::fromUtf8(file.readAll()));
    for (QStringList& row : rows)
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
    return rows;
}

void WriteCsv(const QString& path, const std::vector<QStringList>& rows)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QStringList& row : rows) {
        QStringList quoted;
        for (QString field : row)
            quoted << '"' + field.replace('"', "\"\"") + '"';
        file.write((quoted.join(',') + "\n").toUtf8());
    }
}

TEST_P(ResultsBooks, AWorkbookHoldsTheTitleKeyAndResultsAsGnumericReadsThem)
{
    TranscriptFrame& screen = Open();
    const QString book = Folder.filePath("thai.xls");
    screen.Books->TeacherNames();
    EXPECT_EQ(screen.Books->ProposedName(), "ท21101.2_ม.1.1 (สมใจ ใจดี) แบบกรอกคะแนน.xls");
    screen.Books->ExportCurrent(Folder.filePath("thai.txt"));
    EXPECT_EQ(Status(), "ส่งออกคะแนนการประเมินเสร็จสิ้น");
    const std::vector<QStringList> rows = AsCsv(book, Folder.filePath("thai.csv"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_THAT(rows[0], ElementsAre("ผลการประเมินวิชา ท21101: ภาษาไทย  ชั้นม.1/1  ปีการศึกษา 2567  ภาคเรียนที่ 1 "
                                     "(สมใจ  ใจดี)"));
    EXPECT_THAT(rows[1], ElementsAre());
    EXPECT_THAT(rows[2], ElementsAre("รหัส", "ชื่อ", "สกุล", "สอบ", "ซ่อม", "เรียนซ้ำ", "อ่านคิดฯ", "คุณลักษณะฯ",
                                     QString("2567,1,%1,0,10,1").arg(Thai)));
    // Ben's remedial grade 2 is "1"; a repeated study of none is "-".
    EXPECT_THAT(rows[3], ElementsAre("101", "แอน", "สกุล101", "4", "-", "-", "3", "2"));
    EXPECT_THAT(rows[4], ElementsAre("102", "เบน", "สกุล102", "3", "1", "-", "1", "1"));
    EXPECT_EQ(xls::Workbook::Load(book).sheets.front().name, "ผลการประเมิน");
}

TEST_P(ResultsBooks, ResultsChangedInACopySavedByGnumericAreReadBackAndStamped)
{
    TranscriptFrame& screen = Open();
    const QString ours = Folder.filePath("ours.xls");
    screen.Books->ExportCurrent(ours);
    std::vector<QStringList> rows = AsCsv(ours, Folder.filePath("ours.csv"));
    ASSERT_EQ(rows.size(), 5u);
    // Ann's grade becomes 2.5 (id 5); Ben's reading is cleared and his characteristics become "3" (id 4).
    rows[3][3] = "2.5";
    rows[4][6] = "";
    rows[4][7] = "3";
    WriteCsv(Folder.filePath("theirs.csv"), rows);
    // Gnumeric reads the codes of the CSV as numbers, as Excel would: they still match.
    const QString theirs = Folder.filePath("theirs.xls");
    xls::Convert(Folder.filePath("theirs.csv"), theirs, {"--export-type=Gnumeric_Excel:excel_biff8"});
    screen.Books->ImportCurrent(theirs);
    EXPECT_EQ(Status(), "นำเข้าคะแนนการประเมินเสร็จสิ้น");
    EXPECT_EQ(Stored(Ann, Thai), "5 0 4 3 3");
    EXPECT_EQ(Stored(Ben, Thai), "6 2 0 4 3");
    // Other rooms and subjects are not touched.
    EXPECT_EQ(Stored(Cat, Thai), "4 0 3 3 old");
    EXPECT_EQ(Stored(Ann, Maths), "7 0 3 3 old");
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());

    // The panel stays over the list with its closing line. Tab Tab Tab Space reach no cell under it: Space closes
    // it, and the first click after, on Ben's grade, is the grid's.
    PanelsKeys(screen);
}

/// Writes a workbook with the given key (none when empty), codes and examination grades.
void Book(const QString& path, const QString& key, const std::vector<std::pair<QString, QString>>& rows)
{
    std::vector<ResultsLine> lines;
    for (const auto& [code, grade] : rows)
        lines.push_back({code, "", "", {grade, "-", "-", "3", "3"}});
    xls::Workbook book = ResultsWorkbook("ท21101", GroupKey::Parse(key), lines);
    if (key.isEmpty())
        book.sheets.front().At(8, 2).value = {};
    book.Save(path);
}

TEST_P(ResultsBooks, AFileWhoseRowsAreNotTheStudentsIsRefusedWholeAndNamesTheRow)
{
    TranscriptFrame& screen = Open();
    const QString sorted = Folder.filePath("sorted.xls");
    Book(sorted, "", {{"102", "1"}, {"101", "1"}});
    QStringList messages;
    ExpectMessage(messages);
    screen.Books->ImportCurrent(sorted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("แถวที่ 4"));
    EXPECT_EQ(Status(), "ไม่ได้นำเข้าแฟ้ม sorted.xls");
    EXPECT_EQ(Stored(Ann, Thai), "8 0 4 3 old");
    EXPECT_EQ(Stored(Ben, Thai), "6 2 2 2 old");
}

TEST_P(ResultsBooks, UnknownNamesAndMissingRowsKeepTheStoredResultsAndAreReported)
{
    TranscriptFrame& screen = Open();
    const QString file = Folder.filePath("short.xls");
    // Ann's grade is a word no grade has; Ben's row is not in the file at all.
    Book(file, "", {{"101", "ดีมาก"}});
    QStringList messages;
    ExpectMessage(messages);
    screen.Books->ImportCurrent(file);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("D4"));
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("แถวที่ 5 (รหัส 102)"));
    // Ann keeps her 4 and takes the rest of her row; Ben keeps all of his, stamped with the rest of the list.
    EXPECT_EQ(Stored(Ann, Thai), "8 0 4 4 3");
    EXPECT_EQ(Stored(Ben, Thai), "6 2 2 2 3");
}

TEST_P(ResultsBooks, BadFilesGiveAMessageAndChangeNoResult)
{
    TranscriptFrame& screen = Open();
    const QString good = Folder.filePath("good.xls");
    Book(good, "", {{"101", "1"}, {"102", "1"}});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {{"text.xls", "รหัส,ชื่อ\n101,แอน\n"}, {"cut.xls", bytes.left(bytes.size() / 2)}};
    for (const auto& c : cases) {
        QFile file(Folder.filePath(c.Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        QStringList messages;
        ExpectMessage(messages);
        Guard(&screen, [&] { screen.Books->ImportCurrent(file.fileName()); });
        EXPECT_EQ(messages.size(), 1) << c.Name;
        EXPECT_THAT(Status().toStdString(), HasSubstr("ไม่สำเร็จ"));
    }
    EXPECT_EQ(Stored(Ann, Thai), "8 0 4 3 old");
    EXPECT_EQ(Stored(Ben, Thai), "6 2 2 2 old");
}

// The score entry hands out score forms of the same group under a like name, with the same sheet name and its key in
// D3: the results screen says which kind the file is and which screen reads it, on either import, and changes no
// result.
TEST_P(ResultsBooks, AScoreFormOfTheScoreEntryIsRefusedNamingThatScreen)
{
    TranscriptFrame& screen = Open();
    const QString path = Folder.filePath("ท21101.2_ม.1.1(สมใจ ใจดี) คะแนน.xls");
    xls::Workbook form;
    xls::Sheet& sheet = form.AddSheet("ผลการประเมิน");
    sheet.Set(0, 0, "ผลการประเมินวิชา ท21101: ภาษาไทย  ชั้นม.1/1  ปีการศึกษา 2567  ภาคเรียนที่ 1 (สมใจ  ใจดี)");
    for (const auto& [column, text] :
         {std::pair{0, "รหัส"}, std::pair{1, "ชื่อ"}, std::pair{2, "สกุล"}, std::pair{4, "ข้อ1"}, std::pair{8, "เกรด"}})
        sheet.Set(column, 2, text);
    sheet.Set(3, 2, QString("2567,1,%1,0,10,1").arg(Thai));
    sheet.Set(0, 4, "101");
    sheet.Set(4, 4, 8.0);
    form.Save(path);
    const auto said = [](const QString& text) {
        for (const char* words : {"เป็นแบบกรอกคะแนน", "ที่สร้างจากหน้าจอผลการประเมิน (ปพ.5) ไม่ใช่แบบกรอกคะแนนของหน้าจอนี้",
                                  "ไม่มีผลการเรียนใดถูกเปลี่ยน", "ให้นำเข้าแฟ้มนี้ที่หน้าจอ ผลการประเมิน (ปพ.5)"})
            EXPECT_THAT(text.toStdString(), HasSubstr(words));
    };

    QStringList messages;
    ExpectMessage(messages);
    Guard(&screen, [&] { screen.Books->ImportCurrent(path); });
    ASSERT_EQ(messages.size(), 1);
    said(messages[0]);
    const BatchOutcome outcome = screen.Books->ImportAll({path});
    EXPECT_EQ(outcome.Skipped, 1);
    said(screen.Books->PanelTransfer->ListLog->toPlainText());
    EXPECT_EQ(Stored(Ann, Thai), "8 0 4 3 old");
}

TEST_P(ResultsBooks, AWorkbookThatCannotBeSavedIsShownAndThePanelSaysSo)
{
    TranscriptFrame& screen = Open();
    QStringList messages;
    ExpectMessage(messages);
    EXPECT_FALSE(Guard(&screen, [&] { screen.Books->ExportCurrent(Folder.filePath("missing/thai.xls")); }));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Status(), "การส่งออกไม่สำเร็จ");
    EXPECT_EQ(screen.Books->PanelTransfer->ProgressDetail->value(), 100);
}

TEST_P(ResultsBooks, ADatabaseErrorWhilePostingIsShownOnceAndStoresNothingOfTheFile)
{
    TranscriptFrame& screen = Open();
    const QString file = Folder.filePath("thai.xls");
    Book(file, "", {{"101", "1"}, {"102", "1"}});
    // Ben's row goes from under the list: its post finds nothing to update.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = :Ben AND SubjectID = :Thai",
               {{"Ben", Ben}, {"Thai", Thai}});
    Script.Then("FormDialogDBError", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    EXPECT_FALSE(Guard(&screen, [&] { screen.Books->ImportCurrent(file); }));
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    EXPECT_EQ(Status(), "การนำเข้าไม่สำเร็จ ไม่มีการบันทึกผลจากแฟ้ม thai.xls");
    EXPECT_EQ(Stored(Ann, Thai), "8 0 4 3 old");
}

TEST_P(ResultsBooks, AllSubjectsAreWrittenEachInItsOwnFileInTheChosenFolder)
{
    // A room name with a separator and dots must not lead the file out of the folder.
    Db.Execute("UPDATE RegBRoom SET RoomName = '../2' WHERE RoomID = 2");
    TranscriptFrame& screen = Open();
    // The folder typed into the folder dialog, as a user does; the closing line names it and the files written.
    // The next choice opens on it, and its Cancel writes nothing and leaves that line.
    UserSettings().remove("ResultsBooks/Folder");
    QStringList opened;
    const auto choose = [&](const QString& folder) {
        Script.Then(FolderDialogName, [&opened, folder](QWidget* dialog) {
            opened << static_cast<QFileDialog*>(dialog)->directory().absolutePath();
            if (folder.isEmpty())
                return static_cast<QDialog*>(dialog)->reject();
            TypeFolder(dialog, folder);
        });
        Press(&screen, "BtnExportAll");
    };
    // The screen shows Thai of ม.1/1, Ben's row current; the last group written is ม.1/2's. Afterwards the screen
    // stands as the user left it: the boxes, the subject, its list and the row.
    ASSERT_EQ(screen.QueryTranscript.Count(), 2);
    screen.QueryTranscript.MoveTo(1);
    choose(Folder.path());
    EXPECT_EQ(screen.EditRoom->Key(), 1);
    EXPECT_EQ(screen.EditClass->Key(), 10);
    EXPECT_TRUE(screen.BtnRoom->isChecked());
    EXPECT_EQ(screen.EditCode->text(), "ท21101");
    EXPECT_EQ(screen.LabelName->text(), "ภาษาไทย");
    EXPECT_EQ(screen.ChosenID, Thai);
    ASSERT_TRUE(screen.QueryTranscript.IsOpen());
    EXPECT_EQ(screen.QueryTranscript.Count(), 2);
    EXPECT_EQ(screen.QueryTranscript["PersonID"].AsInt(), Ben);
    const QString finished = QString("ส่งออกคะแนนการประเมินเสร็จสิ้น: แบบกรอกคะแนน 3 แฟ้ม อยู่ในโฟลเดอร์ %1").arg(Folder.path());
    EXPECT_EQ(Status(), finished);
    // The panel stays over the screen with that line until it is closed, as a registrar does before the next choice.
    QTest::mouseClick(screen.Books->PanelTransfer->BtnOk, Qt::LeftButton);
    choose({});
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Status(), finished);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], QDir::currentPath()) << "never the program's folder";
    EXPECT_EQ(opened[1], Folder.path());
    QStringList files = QDir(Folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_THAT(files, ElementsAre("ค21101.2_ม.1.1 แบบกรอกคะแนน.xls", "ท21101.2_ม.1...-2 แบบกรอกคะแนน.xls",
                                   "ท21101.2_ม.1.1 (สมใจ ใจดี) แบบกรอกคะแนน.xls"));
    // The room's workbook lists its own students only, and its title uses the all-subjects form of the class.
    const std::vector<QStringList> rows =
        AsCsv(Folder.filePath("ท21101.2_ม.1...-2 แบบกรอกคะแนน.xls"), Folder.filePath("cat.csv"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_THAT(rows[0], ElementsAre("ผลการประเมินวิชา ท21101: ภาษาไทย  ชั้น ม.1/../2  ปีการศึกษา 2567  ภาคเรียนที่ 1"));
    EXPECT_EQ(rows[2].value(8), QString("2567,1,%1,0,10,2").arg(Thai));
    EXPECT_THAT(rows[3], ElementsAre("103", "แคท", "สกุล103", "2", "-", "-", "2", "2"));
}

TEST_P(ResultsBooks, AllSubjectsImportGoesOnPastARefusedFileNamesItInTheLogAndCountsTheFiles)
{
    TranscriptFrame& screen = Open();
    QStringList files;
    for (const char* name : {"a.xls", "b.xls", "c.xls", "d.xls", "e.xls"})
        files << Folder.filePath(name);
    // Cat's room; a file without a key; room 3, where nobody studies Thai any more; a letter named .xls; room 1.
    Book(files[0], QString("2567,1,%1,0,10,2").arg(Thai), {{"103", "1"}});
    Book(files[1], "", {{"101", "1"}, {"102", "1"}});
    Book(files[2], QString("2567,1,%1,0,10,3").arg(Thai), {{"101", "1"}});
    WriteFile(files[3], "this is a letter, not a workbook");
    Book(files[4], QString("2567,1,%1,0,10,1").arg(Thai), {{"101", "1"}, {"102", "1"}});
    const BatchOutcome outcome = screen.Books->ImportAll(files);

    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(outcome.Done, 2);
    EXPECT_EQ(outcome.Skipped, 3);
    EXPECT_EQ(Status(), "นำเข้าคะแนนการประเมินเสร็จสิ้น อ่าน 5 แฟ้ม ข้าม 3 แฟ้ม บันทึกผล 2 แฟ้ม");
    // Each refusal is in the log with its reason, and no message held the run up.
    const QStringList log = screen.Books->PanelTransfer->ListLog->toPlainText().split('\n');
    ASSERT_EQ(log.size(), 3);
    EXPECT_THAT(log[0].toStdString(), HasSubstr("b.xls ไม่ได้นำเข้า: แฟ้มคะแนนผลการประเมินดังกล่าวไม่สามารถนำเข้าแบบทั้งหมดได้"));
    EXPECT_EQ(log[1], "c.xls ไม่ได้นำเข้า: ไม่พบการลงทะเบียนในวิชาจากแฟ้มนำเข้า");
    EXPECT_THAT(log[2].toStdString(), HasSubstr("d.xls ไม่ได้นำเข้า: แฟ้ม"));
    EXPECT_FALSE(Script.Unexpected.contains("ErrorMessage")) << Script.Unexpected.join(", ").toStdString();
    // Cat's file and room 1's file after the refusals were both stored, each by its key.
    EXPECT_EQ(Stored(Cat, Thai), "2 0 4 4 3");
    EXPECT_EQ(Stored(Ann, Thai), "2 0 4 4 3");
    EXPECT_EQ(Stored(Ben, Thai), "2 0 4 4 3");
    EXPECT_EQ(Stored(Ann, Maths), "7 0 3 3 old");
}

TEST_P(ResultsBooks, TheButtonsAskForTheirFileAndAreOffWhenReadOnly)
{
    TranscriptFrame& screen = Open();
    const QString path = Folder.filePath("chosen.xls");
    Script.Then("SaveDialog", [&path](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        // The workbook has the buttons' name in the dialog and in the file's name.
        EXPECT_EQ(files->windowTitle(), "สร้างแบบกรอกคะแนน Microsoft Excel");
        EXPECT_EQ(files->findChild<QLineEdit*>("fileNameEdit")->text(), "ท21101.2_ม.1.1 (สมใจ ใจดี) แบบกรอกคะแนน.xls");
        ChooseFile(files, path);
        static_cast<QDialog*>(files)->accept();
    });
    Press(&screen, "BtnExport1");
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(screen.Books->AllSubjects);

    TranscriptFrame& readOnly = Open(1);
    for (const char* button : {"BtnExport1", "BtnExportAll", "BtnImport1", "BtnImportAll"})
        EXPECT_FALSE(readOnly.findChild<QPushButton*>(button)->isEnabled()) << button;
}

ON_BOTH_ENGINES(ResultsBooks);

} // namespace
} // namespace pelorin
