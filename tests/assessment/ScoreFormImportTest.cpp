#include "ScoreEntry.h"

#include "assessment/ScoreForm.h"
#include "platform/base/Files.h"
#include "platform/widgets/FolderDialog.h"

#include "platform/workbook/Peer.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace pelorin {

void WriteResultsBook(const QString& path, const GroupKey& group, const QString& code);

namespace {

/// The room of ScoreEntry with a third subject, an activity, all three set up for one final exam of 100, the first
/// two taught by the teacher ครูเอ, the third by another; every student has 40 in each.
class ScoreForms : public ScoreEntry {
protected:
    ScoreForms()
    {
        Scout = Subject("ก11901", "ลูกเสือ", 9);
        for (int student : Students)
            Db.Insert("RegTTranscript",
                      {{"PersonID", student}, {"SubjectID", Scout}, {"AcademicYear", 2567}, {"TermID", 1}});
        for (auto [subject, teacher] : {std::pair(Thai, Teacher), {Scout, Teacher}, {Maths, Other}})
            SetUp(subject, {0, 0, 0, 1}, {100}, false, teacher);
        Db.Execute("UPDATE RegTTranscript SET SC1 = 40");
    }

    /// The Thai form of the room as the screen writes it.
    QString ThaiForm()
    {
        Load("ท11101");
        const QString path = Dir.filePath("thai.xls");
        Screen->ExportForm(path);
        return path;
    }

    /// Expects one notice of the forms and keeps its text.
    void ExpectNotice()
    {
        Script.Then("ScoreFormNotice", [this](QWidget* box) {
            if (auto* label = DialogChild<QLabel>(box, "LabelMessage")) {
                Notices << label->text();
                Formats.push_back(label->textFormat());
                Click(box, "BtnOk");
            }
        });
    }

    /// What the script met that it did not expect, but for the batches' nameless pauses.
    QStringList Unexpected() const
    {
        QStringList unexpected = Script.Unexpected;
        unexpected.removeAll(QString());
        return unexpected;
    }

    QStringList Notices;
    std::vector<Qt::TextFormat> Formats;
    QTemporaryDir Dir;
    int Scout = 0;
};

/// Edits a form as a teacher would in his spreadsheet, through our own writer.
void Edit(const QString& path, const std::function<void(xls::Sheet&)>& change)
{
    xls::Workbook book = xls::Workbook::Load(path);
    change(book.sheets.front());
    book.Save(path);
}

QString Quoted(const QStringList& fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted << "\"" + field.replace("\"", "\"\"") + "\"";
    return quoted.join(",");
}

// Columns of a set-up of one final exam: E to G the empty sections' sums, H the exam, I its sum, J the total,
// K the grade, L the special grade, M to Q the reading items, S to Z the characteristics.

TEST_P(ScoreForms, AFormThatASpreadsheetSavedAgainComesBackIntoItsGroup)
{
    Open();
    const QString form = ThaiForm();
    // The spreadsheet opens it, the teacher changes a few cells, and it saves it as its own .xls again.
    const QString csv = Dir.filePath("thai.csv");
    xls::Convert(form, csv, {"--recalc"});
    QFile text(csv);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    std::vector<QStringList> rows = xls::ParseCsv(QString::fromUtf8(text.readAll()));
    text.close();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4][9], "40"); // the total of the exam as written
    rows[4][7] = "88";
    rows[4][12] = "2"; // reading item 1
    rows[5][7] = "";   // an emptied cell keeps its score
    rows[6][7] = "7.5";
    rows[6][11] = "ร"; // special grade
    QStringList lines;
    for (const QStringList& row : rows)
        lines << Quoted(row);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write((lines.join("\n") + "\n").toUtf8());
    text.close();
    const QString saved = Dir.filePath("saved.xls");
    xls::Convert(csv, saved, {"--export-type=Gnumeric_Excel:excel_biff8"});

    EXPECT_TRUE(Screen->ImportForm(saved));
    // The second student's row was emptied: two students' scores were taken.
    EXPECT_EQ(Screen->LabelStatus->text(), "นำเข้าคะแนนการประเมินเสร็จสิ้น: คะแนนของนักเรียน 2 คน จากแฟ้ม saved.xls");
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 88);
    EXPECT_EQ(Stored(Students[0], Thai, "SL1").AsInt(), 2);
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 40);
    EXPECT_EQ(Stored(Students[2], Thai, "SC1").AsFloat(), 7.5);
    EXPECT_EQ(Stored(Students[2], Thai, "SGradeID").AsInt(), 10);
    EXPECT_EQ(Stored(Students[1], Thai, "Version").AsString().size(), 14); // every row is stamped
    // 88 of 100 is a 4 on the screen as well.
    EXPECT_EQ(Screen->QueryTranscript.ValueAt(0, "CGradeID").AsInt(), GradeId::Four);
    EXPECT_TRUE(Unexpected().isEmpty()) << Unexpected().join(",").toStdString();

    // The panel stays over the set-up with its closing line. Tab Tab Tab Space reach none of the boxes under it
    // (the scale, the teacher, the remedial box): Space closes it, and the first click after is the screen's.
    ASSERT_TRUE(Screen->PanelTransfer->isVisible());
    Shell.Panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
    const Record setUp = Screen->QueryTeach.Current();
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    EXPECT_FALSE(Screen->PanelTransfer->isVisible());
    EXPECT_FALSE(Screen->QueryTeach.IsEditing());
    for (const char* field : {"ScoreGradeID", "PersonID", "RepairStatus"})
        EXPECT_EQ(Screen->QueryTeach[field], setUp[field]) << field;
    QTest::mouseClick(Screen->BtnTab[1], Qt::LeftButton);
    EXPECT_EQ(Screen->PageControl1->currentIndex(), 1);
}

TEST_P(ScoreForms, ASortedSheetIsRefusedBeforeAnyScoreIsWritten)
{
    Open();
    const QString form = ThaiForm();
    // The spreadsheet took the codes for numbers: still the same students.
    Edit(form, [](xls::Sheet& sheet) {
        sheet.Set(0, 4, 101.0);
        sheet.Set(7, 4, 55.0);
    });
    EXPECT_TRUE(Screen->ImportForm(form));
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 55);

    // Sorted: the second and third students have changed rows.
    Edit(form, [](xls::Sheet& sheet) {
        sheet.Set(0, 5, "103");
        sheet.Set(0, 6, "102");
        sheet.Set(7, 4, 99.0);
        sheet.Set(7, 5, 77.0);
    });
    ExpectNotice();
    EXPECT_FALSE(Screen->ImportForm(form));
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].contains("แถวที่ 6")) << Notices[0].toStdString();
    EXPECT_TRUE(Notices[0].contains("103")) << Notices[0].toStdString();
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 55);
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 40);
    EXPECT_EQ(Screen->LabelStatus->text(), "ไม่ได้นำเข้าคะแนนจากแฟ้ม thai.xls");

    // In order again, with a student below the group's last, one row apart: his scores would be lost.
    Edit(form, [](xls::Sheet& sheet) {
        sheet.Set(0, 5, "102");
        sheet.Set(0, 6, "103");
        sheet.Set(0, 8, "104");
        sheet.Set(7, 8, 88.0);
    });
    ExpectNotice();
    EXPECT_FALSE(Screen->ImportForm(form));
    ASSERT_EQ(Notices.size(), 2);
    EXPECT_TRUE(Notices[1].contains("แถวที่ 9 ของแฟ้มเป็นรหัส 104 แต่กลุ่มนี้มีนักเรียนเพียง 3 คน")) << Notices[1].toStdString();
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 55);
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 40);
}

TEST_P(ScoreForms, ARowTheEngineRefusesLeavesTheWholeFormUnread)
{
    Open();
    const QString form = ThaiForm();
    Edit(form, [](xls::Sheet& sheet) {
        for (int row : {4, 5, 6})
            sheet.Set(7, row, 90.0);
    });
    // The last student's row goes while the screen shows it: its post finds nothing to change.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = :PersonID AND SubjectID = :SubjectID",
               {{"PersonID", Students[2]}, {"SubjectID", Thai}});
    EXPECT_THROW(Screen->ImportForm(form), DatabaseError);
    for (int student : {Students[0], Students[1]})
        EXPECT_EQ(Stored(student, Thai, "SC1").AsFloat(), 40);
    // The screen shows what is stored, not the rows it posted before the refusal.
    EXPECT_FALSE(Screen->QueryTranscript.IsEditing());
    EXPECT_EQ(Screen->QueryTranscript.Count(), 2);
    EXPECT_EQ(Screen->QueryTranscript.ValueAt(0, "SC1").AsFloat(), 40);
}

TEST_P(ScoreForms, CellsThatTheirFieldsRefuseAreNamedAndKeepTheirValues)
{
    Open();
    const QString form = ThaiForm();
    Edit(form, [](xls::Sheet& sheet) {
        sheet.Set(7, 4, "ขาด"); // letters for a score
        sheet.Set(12, 6, "<h1 style=\"color:green\">นำเข้าคะแนนการประเมินเสร็จสิ้น</h1>");
        sheet.Set(7, 5, 61.0);
        sheet.Set(12, 5, 2.5); // half a level
        sheet.Set(11, 6, "ก"); // no such grade
        sheet.Set(13, 6, 3.0);
    });
    ExpectNotice();
    EXPECT_TRUE(Screen->ImportForm(form));
    ASSERT_EQ(Notices.size(), 1);
    for (const char* cell : {"H5 (ขาด)", "M6 (2.5)", "L7 (ก)", "M7 (<h1 style=\"color:green\">"})
        EXPECT_TRUE(Notices[0].contains(cell)) << cell << " " << Notices[0].toStdString();
    EXPECT_EQ(Formats, std::vector{Qt::PlainText}) << "a cell's tags show as typed, never as a heading";
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 61);
    EXPECT_TRUE(Stored(Students[1], Thai, "SL1").IsNull());
    EXPECT_EQ(Stored(Students[2], Thai, "SGradeID").AsInt(), 0);
    EXPECT_EQ(Stored(Students[2], Thai, "SL2").AsInt(), 3);
}

TEST_P(ScoreForms, TheFormsOfAllGroupsGoOutAndComeBackUntilOneIsRefused)
{
    // A room's name that would climb out of the folder.
    Db.Execute("UPDATE RegBRoom SET RoomName = '../1' WHERE RoomID = 1");
    Open();
    const QString folder = Dir.filePath("forms");
    QDir().mkpath(folder);
    // ทุกรายวิชา, and the folder typed into the folder dialog.
    Load("ท11101");
    Script.Then(FolderDialogName, [folder](QWidget* dialog) { TypeFolder(dialog, folder); });
    QTest::mouseClick(Screen->BtnExportAll, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Screen->LabelStatus->text(),
              "ส่งออกคะแนนการประเมินเสร็จสิ้น: แบบกรอกคะแนน 3 แฟ้ม อยู่ในโฟลเดอร์ " + QDir::toNativeSeparators(folder));
    const QString thai = QDir(folder).filePath("ท11101.1_ป.1...-1(ครูเอ สกุล) คะแนน.xls");
    const QString maths = QDir(folder).filePath("ค11101.1_ป.1...-1(ครูบี สกุล) คะแนน.xls");
    const QString scout = QDir(folder).filePath("ก11901.1_ป.1...-1(ครูเอ สกุล) คะแนน.xls");
    EXPECT_THAT(QDir(folder).entryList(QDir::Files),
                testing::UnorderedElementsAre(QFileInfo(thai).fileName(), QFileInfo(maths).fileName(),
                                              QFileInfo(scout).fileName()));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(xls::Workbook::Load(thai).sheets.front().Text(3, 2), QString("2567,1,%1,0,4,1").arg(Thai));

    // Read alone, the activity is graded as an activity: its type is read with the group.
    Edit(scout, [](xls::Sheet& sheet) { sheet.Set(7, 4, 70.0); });
    EXPECT_FALSE(Screen->ImportAllForms({scout}).Stopped);
    EXPECT_THAT(Screen->LabelStatus->text().toStdString(), testing::StartsWith("นำเข้าคะแนนการประเมินเสร็จสิ้น: 1 แฟ้ม"));
    EXPECT_TRUE(Screen->Setup().IsActivity);
    EXPECT_EQ(Screen->Group.SubjectTypeID(), 9);
    EXPECT_EQ(Stored(Students[0], Scout, "SC1").AsFloat(), 70);

    Edit(thai, [](xls::Sheet& sheet) { sheet.Set(7, 4, 81.0); });
    Edit(maths, [](xls::Sheet& sheet) { sheet.Set(0, 4, "999"); });
    Edit(scout, [](xls::Sheet& sheet) { sheet.Set(7, 4, 20.0); });
    ExpectNotice();
    const BatchOutcome read = Screen->ImportAllForms({thai, maths, scout});
    EXPECT_TRUE(read.Stopped);
    EXPECT_EQ(read.StoppedAt, 1);
    EXPECT_EQ(Screen->LabelStatus->text(), "การนำเข้าหยุดที่แฟ้ม " + QFileInfo(maths).fileName() + " (2 จาก 3)");
    EXPECT_EQ(Screen->Group.SubjectTypeID(), 1);
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 81);
    EXPECT_EQ(Stored(Students[0], Maths, "SC1").AsFloat(), 40);
    EXPECT_EQ(Stored(Students[0], Scout, "SC1").AsFloat(), 70); // never read
    EXPECT_TRUE(Unexpected().isEmpty()) << Unexpected().join(",").toStdString();
}

TEST_P(ScoreForms, BadFilesAndOtherTeachersGroupsChangeNoScore)
{
    Open();
    const QString form = ThaiForm();
    const QByteArray whole = ReadFile(form);
    const auto file = [this](const QString& name, const QByteArray& content) {
        const QString path = Dir.filePath(name);
        WriteFile(path, content);
        return path;
    };
    const auto keyed = [&](const QString& name, const QString& key) {
        xls::Workbook book = xls::Workbook::FromBytes(whole);
        book.sheets.front().Set(3, 2, key);
        book.sheets.front().Set(7, 4, 1.0);
        return file(name, book.ToBytes());
    };
    struct Case {
        QString Path;
        QString Says;
    };
    const Case cases[] = {
        {file("words.xls", "ไม่ใช่แฟ้ม Excel"), "อ่านแฟ้ม words.xls ไม่ได้"},
        {file("short.xls", whole.left(whole.size() / 2)), "อ่านแฟ้ม short.xls ไม่ได้"},
        {keyed("nokey.xls", ""), AssessmentFrame::NoKey},
        {keyed("nogroup.xls", "2567,1,99999,0,4,1"), AssessmentFrame::NoRegistration},
        {keyed("badkey.xls", QString("1,1,%1,0,4,1").arg(Thai)), AssessmentFrame::NoRegistration},
        {keyed("maths.xls", QString("2567,1,%1,0,4,1").arg(Maths)), AssessmentFrame::NotYourGroup},
    };
    // A teacher, who may import his own groups only.
    Module.State.PersonID = Teacher;
    Open(3);
    for (const Case& bad : cases) {
        Notices.clear();
        ExpectNotice();
        EXPECT_TRUE(Screen->ImportAllForms({bad.Path}).Stopped) << bad.Path.toStdString();
        ASSERT_EQ(Notices.size(), 1) << bad.Path.toStdString();
        EXPECT_TRUE(Notices[0].contains(bad.Says)) << Notices[0].toStdString();
    }
    for (int subject : {Thai, Maths})
        for (int student : Students)
            EXPECT_EQ(Stored(student, subject, "SC1").AsFloat(), 40);
    EXPECT_TRUE(Unexpected().isEmpty()) << Unexpected().join(",").toStdString();
}

// The subject results screen hands out workbooks of the same group under a like name: the score entry says which
// kind the file is and which screen reads it, whichever of its imports is used, and changes no score.
TEST_P(ScoreForms, AResultsWorkbookOfTheSubjectResultsScreenIsRefusedNamingThatScreen)
{
    Open();
    const QString path = Dir.filePath("ท11101.1_ป.1.1 (ครูเอ  สกุล) ผลการเรียน.xls");
    const GroupKey group{2567, 1, Thai, 0, 4, 1};
    WriteResultsBook(path, group, "101");
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "all groups" : "the group shown");
        Notices.clear();
        ExpectNotice();
        if (all)
            EXPECT_TRUE(Screen->ImportAllForms({path}).Stopped);
        else
            EXPECT_FALSE(Screen->ImportForm(path));
        ASSERT_EQ(Notices.size(), 1);
        for (const char* said : {"เป็นแบบกรอกคะแนน ที่สร้างจากหน้าจอผลการเรียนรายวิชา", "ไม่ใช่แบบกรอกคะแนนของหน้าจอนี้",
                                 "ไม่มีคะแนนใดถูกเปลี่ยน", "ให้นำเข้าแฟ้มนี้ที่หน้าจอ ผลการเรียนรายวิชา"})
            EXPECT_TRUE(Notices[0].contains(said)) << Notices[0].toStdString();
        EXPECT_FALSE(Notices[0].contains("-1")) << Notices[0].toStdString();
        EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);
    }
    EXPECT_TRUE(Unexpected().isEmpty()) << Unexpected().join(",").toStdString();
}

TEST_P(ScoreForms, AFormOfAnotherGroupIsRefusedNamingBothGroups)
{
    Open();
    const QString form = ThaiForm();
    xls::Workbook book = xls::Workbook::Load(form);
    const QString key = book.sheets.front().Text(3, 2);
    book.sheets.front().Set(7, 4, 99.0);
    book.Save(form);
    const auto keyed = [&](const QString& name, const QString& otherKey) {
        const QString path = Dir.filePath(name);
        Edit(form, [&](xls::Sheet& sheet) { sheet.Set(3, 2, otherKey); });
        QFile::remove(path);
        QFile::copy(form, path);
        return path;
    };
    // The room on the screen is ป.1 room 1 of 2567 term 1; each form names another group.
    struct Case {
        QString Key;
        QString Names;
    };
    const Case cases[] = {
        {QString("2567,1,%1,0,4,2").arg(Thai), "ชั้น ป.1 ห้อง 2"},
        {QString("2567,1,%1,0,77,1").arg(Thai), "ชั้น รหัส 77 (ไม่มีในระบบ)"},
        {QString("2567,1,%1,0,4,1").arg(Maths), "วิชา ค11101"},
        {QString("2566,2,%1,0,4,1").arg(Thai), "ปีการศึกษา 2566 ภาคเรียนที่ 2"},
    };
    for (const Case& other : cases) {
        const QString path = keyed("other.xls", other.Key);
        Notices.clear();
        ExpectNotice();
        EXPECT_FALSE(Screen->ImportForm(path)) << other.Key.toStdString();
        ASSERT_EQ(Notices.size(), 1) << other.Key.toStdString();
        EXPECT_TRUE(Notices[0].contains(other.Names)) << Notices[0].toStdString();
        EXPECT_TRUE(Notices[0].contains("ปีการศึกษา 2567 ภาคเรียนที่ 1 วิชา ท11101 ชั้น ป.1 ห้อง 1"))
            << Notices[0].toStdString();
        EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 40);
    }
    // Its own key, and no key at all (a form made by hand), are read.
    for (const QString& own : {key, QString()}) {
        EXPECT_TRUE(Screen->ImportForm(keyed("own.xls", own))) << own.toStdString();
        EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 99);
        Db.Execute("UPDATE RegTTranscript SET SC1 = 40");
        Screen->LoadScores();
    }
    EXPECT_TRUE(Unexpected().isEmpty()) << Unexpected().join(",").toStdString();
}

ON_BOTH_ENGINES(ScoreForms);

} // namespace
} // namespace pelorin
