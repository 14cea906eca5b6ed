/*
 * Works the school screen as a user does, with keys, clicks and answered dialogs, and compares
 * what the screen holds with what the database stores. Open shows the screen at a rights level; a
 * test then edits the school row, its side rows or a curriculum text, and a post or AskSave writes
 * what is pending. The answer to a dialog is queued on Script before the call that brings the
 * dialog up, because that call does not return until the dialog is closed. Messages to the user
 * collect in Shown, so its size tells whether a step failed aloud.
 */
#include "basic/RichTextBox.h"
#include "basic/SchoolFrame.h"
#include "core/DataModule.h"
#include "platform/rtf/Rtf.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LineBox.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "support/HeldPipe.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

namespace pelorin {
namespace {

using testing::ElementsAre;

/// The new installation's school row, its curricula 1 to 3, and the screen on the data module's connection.
class SchoolRecord : public ScreenTest<SchoolFrame> {
protected:
    // ExpectStamped compares with the same user number 7, so the two change together.
    SchoolRecord() : ScreenTest({.User = 7, .Panel = {900, 640}}) {}

    /// Types into a box as a user would, key by key, replacing what it held.
    void TypeInto(const char* box, const QString& text)
    {
        auto* edit = Child<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        // Delete is a key of its own, so that an empty text would still clear the box.
        QTest::keyClick(edit, Qt::Key_Delete);
        // Key events, unlike setText, are turned away by a read-only box. The level one test
        // relies on this when it types a code that must not arrive.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    Value School(const char* field) { return Db.Scalar(QString("SELECT %1 FROM ComMSchool").arg(field)); }
    // The argument is set straight after FROM, so a caller may add a WHERE clause to the table's
    // name, as the district test does.
    int Count(const char* table) { return Db.Scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).AsInt(); }
    /// A stamp of a post made during the test.
    void ExpectStamped(const Value& version, const Value& user)
    {
        // Stamps are compared as text, so their format has to sort in order of time. Both bounds
        // are inclusive, since a post may fall on the same stamp as either end.
        EXPECT_GE(version.AsString(), Before);
        EXPECT_LE(version.AsString(), DataModule::VersionStamp());
        EXPECT_EQ(user, 7);
    }

    ModalScript Script;
    // Taken while the fixture is built, and so ahead of every post in a test body.
    const QString Before = DataModule::VersionStamp();
};

TEST_P(SchoolRecord, TheSchoolRowIsEditedAndPostedStampedAndNeverInsertedOrDeleted)
{
    SchoolFrame& screen = Open(2);
    EXPECT_EQ(Shell.Navigated, &screen.School());
    EXPECT_FALSE(Shell.Enabled.at(NavigatorButton::Insert));
    EXPECT_FALSE(Shell.Enabled.at(NavigatorButton::Delete));
    EXPECT_EQ(Child<QLineEdit>("SchooPrefix")->text(), "โรงเรียน");
    EXPECT_EQ(Child<QLineEdit>("Term1Date")->text(), "15/05");

    TypeInto("SchoolCode", "1010");
    TypeInto("SchoolName", "บ้านหนองบัว");
    // The digits go in without the slash, which the box supplies: 0311 is stored as 03/11, the day
    // first as in the 15/05 above.
    TypeInto("Term2Date", "0311");
    TypeInto("UTMZone", "47");
    // Emptied so that the next check reads a state reported by the post and not one left over from
    // opening.
    Shell.Enabled.clear();
    screen.School().Post();
    EXPECT_FALSE(Shell.Enabled.at(NavigatorButton::Insert));

    EXPECT_EQ(School("SchoolCode"), "1010");
    EXPECT_EQ(School("SchoolName"), "บ้านหนองบัว");
    EXPECT_EQ(School("Term2Date"), "03/11");
    EXPECT_EQ(School("UTMZone"), 47);
    ExpectStamped(School("Version"), School("UserID"));
    EXPECT_EQ(Count("ComMSchool"), 1);
    EXPECT_TRUE(Shown.empty());
}

TEST_P(SchoolRecord, TheDistrictListOffersTheChosenProvincesDistrictsWhileOpen)
{
    Open(2);
    const int all = Count("ComBDistrict WHERE ActiveStatus = 1");
    const Value province = Db.Scalar("SELECT MIN(ProvinceID) FROM ComBDistrict");
    const int inProvince =
        Db.Scalar("SELECT COUNT(*) FROM ComBDistrict WHERE ActiveStatus = 1 AND ProvinceID = :P", {{"P", province}})
            .AsInt();
    // If the province held every active district, the counts below would agree even with no filter
    // at work.
    ASSERT_LT(inProvince, all);
    auto* district = Child<LookupBox>("DistrictID");
    // Until a province is chosen the list offers every active district. The second opening has to
    // narrow it, so the rows offered cannot be fixed once when the screen opens.
    district->OpenList();
    EXPECT_EQ(district->Offered().rowCount(), all);
    district->CloseList(false);
    ASSERT_TRUE(Child<LookupBox>("ProvinceID")->Choose(province));
    district->OpenList();
    EXPECT_EQ(district->Offered().rowCount(), inProvince);
    district->CloseList(false);
    EXPECT_EQ(Screen->School()["ProvinceID"], province);
}

TEST_P(SchoolRecord, SideRowsAreStoredForTheSchoolAndPendingOnesAreAskedAbout)
{
    SchoolFrame& screen = Open(2);
    const Value school = School("SchoolID");
    // Side rows go by number: 0 for buildings, 1 for rooms, 2 for rewards and 3 for areas.
    DataSet& buildings = screen.SideRows(0);
    auto* navigator = Child<Navigator>("NavigatorBuilding");
    navigator->Press(Navigator::Button::Insert);
    buildings.Set("BuildingType", "อาคารเรียน");
    buildings.Set("BuildingQuantity", 3);
    navigator->Press(Navigator::Button::Post);
    // The test never sets SchoolID; the screen fills it in on the way to the table.
    EXPECT_EQ(Db.Scalar("SELECT SchoolID FROM SchTBuilding WHERE BuildingType = 'อาคารเรียน'"), school);
    ExpectStamped(Db.Scalar("SELECT Version FROM SchTBuilding"), Db.Scalar("SELECT UserID FROM SchTBuilding"));

    // Leaving with a reward typed but not posted asks; saving keeps it, dropping loses only it.
    struct Case {
        const char* Answer;
        int Rewards;
    };
    // The count runs on through both cases. The first answer stores one reward; the second drops a
    // new one, and the one already stored remains, so 1 is right both times.
    for (const Case c : {Case{"BtnOk", 1}, Case{"BtnCancel", 1}}) {
        screen.SideRows(2).Append();
        screen.SideRows(2).Set("RewardName", QString("รางวัล ") + c.Answer);
        Script.Then("FormDialogSaveData", Press(c.Answer));
        // Dropping the row is a finished answer, so AskSave returns normally. It throws Abort when
        // a save fails, as a test below shows.
        EXPECT_NO_THROW(screen.AskSave());
        EXPECT_THAT(Script.Seen.last(), "FormDialogSaveData");
        EXPECT_EQ(Count("SchTReward"), c.Rewards) << c.Answer;
        EXPECT_FALSE(screen.SideRows(2).IsEditing());
    }
    EXPECT_EQ(Db.Scalar("SELECT RewardName FROM SchTReward"), "รางวัล BtnOk");

    // A row that the grid opened and nobody typed into asks nothing.
    screen.SideRows(3).Append();
    screen.AskSave();
    EXPECT_EQ(Script.Unexpected, QStringList());
    EXPECT_EQ(Count("SchTArea"), 0);
}

TEST_P(SchoolRecord, AnEmptySchoolTableGetsItsRowWhenASideRowIsPosted)
{
    // The row goes before the screen opens, so the screen starts without a school to show.
    Db.Execute("DELETE FROM ComMSchool");
    SchoolFrame& screen = Open(2);
    EXPECT_EQ(Child<QLineEdit>("SchoolCode")->text(), "");
    Child<Navigator>("NavigatorRoom")->Press(Navigator::Button::Insert);
    screen.SideRows(1).Set("RoomType", "ห้องคอมพิวเตอร์");
    // A room is stored with its school's key, so posting it has to bring the school row into being
    // first, although nothing was typed there.
    screen.SideRows(1).Post();
    EXPECT_EQ(Count("ComMSchool"), 1);
    EXPECT_EQ(Db.Scalar("SELECT SchoolID FROM SchTRoom"), School("SchoolID"));
    EXPECT_TRUE(Shown.empty());
}

TEST_P(SchoolRecord, AFailedSaveKeepsTheScreenAndEveryPendingRowAndStoresNothing)
{
    SchoolFrame& screen = Open(2);
    const Value code = School("SchoolCode");
    TypeInto("SchoolCode", "2020");
    screen.SideRows(0).Append();
    screen.SideRows(0).Set("BuildingType", "โรงอาหาร");
    // With its table renamed the building cannot be stored, while the school's row alone still
    // could. That is what shows whether the two are saved as one, and renaming it back mends the
    // failure without losing data.
    Db.ExecuteScript("ALTER TABLE SchTBuilding RENAME TO SchTBuildingAway");

    // The school's row and its building are one record: neither is stored.
    Script.Then("FormDialogSaveData", Press("BtnOk"));
    // Abort tells the caller not to leave the screen. The reason has already been shown, once.
    EXPECT_THROW(screen.AskSave(), Abort);
    ASSERT_EQ(Shown.size(), 1);
    // Both rows must still be in edit with their typed values, or the second attempt below would
    // have nothing to save.
    EXPECT_TRUE(screen.SideRows(0).IsEditing());
    EXPECT_EQ(screen.SideRows(0)["BuildingType"], "โรงอาหาร");
    EXPECT_TRUE(screen.School().IsEditing());
    EXPECT_EQ(screen.School()["SchoolCode"], "2020");
    // The data set holds 2020 while the table keeps the old code, so an update made before the
    // failure has been undone.
    EXPECT_EQ(School("SchoolCode"), code);

    // Mended, the same question saves both.
    Db.ExecuteScript("ALTER TABLE SchTBuildingAway RENAME TO SchTBuilding");
    Script.Then("FormDialogSaveData", Press("BtnOk"));
    EXPECT_NO_THROW(screen.AskSave());
    EXPECT_EQ(Db.Scalar("SELECT BuildingType FROM SchTBuilding"), "โรงอาหาร");
    EXPECT_EQ(School("SchoolCode"), "2020");
    EXPECT_EQ(Script.Unexpected, QStringList());
}

/// Types into a rich-text box at its cursor, key by key.
void TypeText(QTextEdit* editor, const QString& text)
{
    // A line break goes as the Return key without text, which starts a new paragraph. Other
    // characters carry their text under an unknown key, so Thai letters need no key code.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, editor, character == '\n' ? Qt::Key_Return : Qt::Key_unknown,
                            character == '\n' ? QString() : QString(character), Qt::NoModifier);
}

TEST_P(SchoolRecord, ARequirementTextIsStoredAsRtfWithItsBoldAndSizesAndSavedWithTheSchool)
{
    SchoolFrame& screen = Open(2);
    Child<QPushButton>("BtnTab2")->click();
    auto* thai = Child<RichTextBox>("DBERequirments");
    EXPECT_EQ(Child<QLineEdit>("EditCurriculumID")->text(), "ประถมศึกษา");
    EXPECT_EQ(Child<QLabel>("LabelSize")->text(), "00");
    TypeText(thai, "เกณฑ์การจบ\nเรียนครบ 8 กลุ่มสาระ");
    // Typing a requirement text puts the school row in edit, so that the navigator's post saves it.
    EXPECT_TRUE(screen.School().IsEditing());

    QTextCursor first = thai->textCursor();
    first.movePosition(QTextCursor::Start);
    // Selects the first paragraph alone, so the bold and the size set next must leave the second
    // paragraph untouched.
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    thai->setTextCursor(first);
    EXPECT_FALSE(Child<QAbstractButton>("BtnBold")->isChecked());
    Child<QAbstractButton>("BtnBold")->click();
    Child<QAbstractButton>("BtnBig")->click();
    EXPECT_EQ(Child<QLabel>("LabelSize")->text(), "15");
    // From the starting size of 14 the four presses give 15, 16, 15 and 16, so each button moves
    // by one point and neither sticks.
    Child<QAbstractButton>("BtnBig")->click();
    Child<QAbstractButton>("BtnSmall")->click();
    Child<QAbstractButton>("BtnBig")->click();
    EXPECT_EQ(Child<QLabel>("LabelSize")->text(), "16");

    // With the English page shown, the Thai editor's cursor no longer speaks for the tools.
    Child<QAbstractButton>("BtnSchEng")->click();
    QTextCursor second = thai->textCursor();
    second.movePosition(QTextCursor::End);
    thai->setTextCursor(second);
    EXPECT_EQ(Child<QLabel>("LabelSize")->text(), "14");
    // Back on the Thai page the tools follow its cursor again. It now stands in the second
    // paragraph, which is plain and 14 points, while the first is bold and 16.
    Child<QAbstractButton>("BtnSchThai")->click();
    EXPECT_EQ(Child<QLabel>("LabelSize")->text(), "14");
    EXPECT_FALSE(Child<QAbstractButton>("BtnBold")->isChecked());

    // Only the school is posted here. The curriculum is a data set of its own and must go along,
    // leaving edit and taking its own stamp.
    screen.School().Post();
    EXPECT_FALSE(screen.Curricula().IsEditing());
    const QString stored = Db.Scalar("SELECT Requirments FROM RegBCurriculum WHERE CurriculumID = 1").AsString();
    EXPECT_TRUE(IsRtf(stored));
    EXPECT_FALSE(stored.contains(QRegularExpression("[^\\x{0}-\\x{7F}]"))) << "Thai goes as code page bytes";
    const RichText read = ReadRtf(stored);
    ASSERT_EQ(read.size(), 2u);
    // The whole paragraph has one format, so it has to come back as a single run and not in
    // pieces, although it was typed letter by letter.
    ASSERT_EQ(read[0].Runs.size(), 1u);
    EXPECT_EQ(read[0].Runs[0].Text, "เกณฑ์การจบ");
    EXPECT_TRUE(read[0].Runs[0].Bold);
    EXPECT_EQ(read[0].Runs[0].PointSize, 16);
    EXPECT_EQ(read[1].PlainText(), "เรียนครบ 8 กลุ่มสาระ");
    EXPECT_FALSE(read[1].Runs[0].Bold);
    ExpectStamped(Db.Scalar("SELECT Version FROM RegBCurriculum WHERE CurriculumID = 1"),
                  Db.Scalar("SELECT UserID FROM RegBCurriculum WHERE CurriculumID = 1"));
    ExpectStamped(School("Version"), School("UserID"));

    // Opened again, the screen shows what it stored.
    Open(2);
    const QTextDocument* shown = Child<RichTextBox>("DBERequirments")->document();
    EXPECT_EQ(shown->toPlainText(), "เกณฑ์การจบ\nเรียนครบ 8 กลุ่มสาระ");
    // Equal plain text would not reveal a lost bold or size, so the document is turned back into
    // paragraphs and runs and compared with those stored.
    EXPECT_EQ(FromDocument(*shown), read);
}

TEST_P(SchoolRecord, AStoredTextShowsAsItIsAndStaysSoUntilChanged)
{
    struct Case {
        const char* Stored;
        const char* Shown;
    };
    // The first text has braces and a backslash but is not RTF, so it must show literally. In the
    // second, the three escaped bytes read as ไทย in code page 874. Of the two spaces after \fs28
    // the first only ends the control word and the second is text, which gives "ไทย ok", and the
    // closing \par adds no empty line.
    const Case cases[] = {
        {"บรรทัดแรก\nบรรทัด {สอง} \\b", "บรรทัดแรก\nบรรทัด {สอง} \\b"},
        {R"({\rtf1\ansi\ansicpg874\deff0{\fonttbl{\f0\fnil\fcharset222 EucrosiaUPC;}}
\viewkind4\uc1\pard\b\f0\fs32 \'e4\'b7\'c2\b0\fs28  ok\par
})",
         "ไทย ok"},
    };
    for (const Case& c : cases) {
        Db.Execute("UPDATE RegBCurriculum SET Requirments = :T WHERE CurriculumID = 1", {{"T", c.Stored}});
        SchoolFrame& screen = Open(2);
        auto* thai = Child<RichTextBox>("DBERequirments");
        EXPECT_EQ(thai->toPlainText(), c.Shown);
        // Filling the editor from the database must not count as a change, or merely opening the
        // screen would raise the question.
        screen.AskSave();
        EXPECT_TRUE(Script.Seen.isEmpty());

        // A change dropped on leaving brings the stored text back, untouched.
        TypeText(thai, "x");
        Script.Then("FormDialogSaveData", Press("BtnCancel"));
        screen.AskSave();
        EXPECT_EQ(thai->toPlainText(), c.Shown);
        // The stored value is compared as written, so a text that was only shown and restored must
        // not be encoded anew.
        EXPECT_EQ(Db.Scalar("SELECT Requirments FROM RegBCurriculum WHERE CurriculumID = 1"), c.Stored);
        // The next case expects to have seen no dialog before it types.
        Script.Seen.clear();
    }
    EXPECT_EQ(Script.Unexpected, QStringList());
}

TEST_P(SchoolRecord, TheEmblemIsLoadedAsAJpegAndTheRowPostedEvenWhenTheFileIsNoPicture)
{
    QTemporaryDir folder;
    const QString bitmap = folder.filePath("emblem.BMP");
    // Twice the stored size in each direction: 600 by 400 comes back as 300 by 200, with its
    // proportions kept.
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    const QString broken = folder.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    const auto choose = [](const QString& path) {
        // The step runs later, once the dialog is up, so it keeps its own copy of the path.
        return [path](QWidget* dialog) {
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    };

    SchoolFrame& screen = Open(2);
    auto* emblem = Child<PictureBox>("DBIPicture");
    Script.Then("OpenPictureDialog", choose(bitmap));
    QTest::mouseDClick(emblem, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    // Choosing the picture posts the row at once; no separate post is needed.
    EXPECT_FALSE(screen.School().IsEditing());
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(School("Picture").AsBytes(), "JPEG"));
    EXPECT_EQ(stored.size(), QSize(300, 200));
    ExpectStamped(School("Version"), School("UserID"));
    EXPECT_TRUE(emblem->HasPicture());

    // A code typed before still reaches the database; the picture stays as it was, and the failure is shown.
    TypeInto("SchoolCode", "3030");
    Script.Then("OpenPictureDialog", choose(broken));
    QTest::mouseDClick(emblem, Qt::LeftButton);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(School("SchoolCode"), "3030");
    EXPECT_TRUE(stored.loadFromData(School("Picture").AsBytes(), "JPEG"));

    // A pipe picked as the picture is said, never waited on, and the stored picture stays.
    const QByteArray before = School("Picture").AsBytes();
    const QString pipePath = folder.filePath("pipe.jpg");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a screen
    // that simply opened the chosen path would hang here.
    HeldPipe pipe(pipePath, std::chrono::seconds(5));
    ASSERT_TRUE(pipe.Made());
    Script.Then("OpenPictureDialog", choose(pipePath));
    QTest::mouseDClick(emblem, Qt::LeftButton);
    pipe.Done();
    EXPECT_FALSE(pipe.Held()) << "the screen waited on the pipe";
    // The message about the broken picture is still in the list, so this one is the second. The
    // assertion also stops the test before the last message is read from a list without it.
    ASSERT_EQ(Shown.size(), 2);
    EXPECT_THAT(Shown.back().toStdString(),
                testing::StartsWith(
                    QString("ไม่สามารถอ่านแฟ้ม %1 เพราะที่นั่นเป็นท่อ (FIFO) ไม่ใช่แฟ้มธรรมดา").arg(pipePath).toStdString()));
    EXPECT_EQ(School("Picture").AsBytes(), before);
    EXPECT_EQ(Script.Unexpected, QStringList());
}

TEST_P(SchoolRecord, AtLevelOneNoControlKeyOrButtonChangesTheDatabase)
{
    // Gathers every value of the six tables as text, so an added row, a lost row or even a fresh
    // stamp makes the two lists differ.
    const auto snapshot = [this] {
        QStringList rows;
        for (const char* table : {"ComMSchool", "RegBCurriculum", "SchTBuilding", "SchTRoom", "SchTReward", "SchTArea"})
            for (const Record& row : Db.Select(QString("SELECT * FROM %1").arg(table)))
                for (const Value& value : row.Values())
                    rows << value.AsString();
        return rows;
    };
    // Without a stored building the Delete keys and buttons below would have nothing to remove and
    // would prove little.
    Db.Execute("INSERT INTO SchTBuilding (SchoolID, BuildingType) SELECT SchoolID, 'หอประชุม' FROM ComMSchool");
    const QStringList before = snapshot();

    SchoolFrame& screen = Open(1);
    // Asks each line edit found on the screen and not a list of names, so a box added later falls
    // under the rule as well.
    for (QLineEdit* box : Screen->findChildren<QLineEdit*>()) {
        // The curriculum chooser only moves between curricula.
        EXPECT_TRUE(box->isReadOnly() || box->objectName() == "EditCurriculumID") << box->objectName().toStdString();
    }
    TypeInto("SchoolCode", "9999");
    EXPECT_TRUE(Child<RichTextBox>("DBERequirments")->isReadOnly());
    TypeText(Child<RichTextBox>("DBERequirments"), "x");
    for (const char* tool : {"BtnBold", "BtnBig", "BtnSmall"})
        EXPECT_FALSE(Child<QAbstractButton>(tool)->isEnabled()) << tool;
    for (const char* name : {"NavigatorBuilding", "NavigatorRoom", "NavigatorReward", "NavigatorArea"})
        for (const Navigator::Button button :
             {Navigator::Button::Insert, Navigator::Button::Edit, Navigator::Button::Delete}) {
            Child<Navigator>(name)->Press(button);
            EXPECT_FALSE(Child<Navigator>(name)->ButtonOf(button)->isEnabled()) << name;
        }
    auto* grid = Child<Grid>("GridBuilding");
    EXPECT_TRUE(grid->IsReadOnly());
    grid->setFocus();
    // The grid holds one building, so Down tries to pass the last row and Delete aims at a real
    // one.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Delete);
    Child<QCheckBox>("GenderSorting")->click();
    QTest::mouseDClick(Child<PictureBox>("DBIPicture"), Qt::LeftButton);
    QTest::keyClick(Child<PictureBox>("DBIPicture"), Qt::Key_Delete);
    screen.AskSave();

    EXPECT_FALSE(screen.School().IsEditing());
    // Covers two things at once: the double click on the emblem opened no file dialog, and AskSave
    // found nothing to ask about.
    EXPECT_EQ(Script.Seen, QStringList());
    EXPECT_EQ(Script.Unexpected, QStringList());
    EXPECT_EQ(snapshot(), before);
}

ON_BOTH_ENGINES(SchoolRecord);

} // namespace
} // namespace pelorin
