/*
 * Checks how the student screen, and in one test the teacher screen, keeps a person's row and its
 * detail rows together while they are typed, saved, refused or cancelled. Most tests store people
 * first, open the screen, type into boxes found by object name, and then post, move or cancel
 * through the Person data set, which carries the other pages with it. Results are read twice where
 * it matters: from the screen's data sets for what stays typed, and through Db for what was really
 * stored.
 */
#include "people/StudentFrame.h"
#include "core/card/CardReader.h"
#include "core/frames/SharedDialogs.h"
#include "people/PeopleTest.h"
#include "people/TeacherFrame.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "support/Fault.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace pelorin {
namespace {

using StudentRecord = PeopleTest;

// TypeInto adds after what a box holds, so a test that wants to replace a value calls this first.
// It deletes by key rather than by setting the text, so the box sees an edit as from a user. A
// missing box fails the test but returns only from this helper.
void ClearBox(QWidget* screen, const char* name)
{
    auto* box = screen->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

TEST_P(StudentRecord, ANewStudentWithOnlyTheFathersNameIsWrittenWholeAndStamped)
{
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    DataSet& person = screen.Record().Person;
    person.Append();
    TypeInto(&screen, "DBEPersonCode", "10001");
    TypeInto(&screen, "DBEFatherFirstName", "สมชาย");
    // Typing the father's name has already started a row in the student's own table, although the
    // person it belongs to is not stored yet and has no stored PersonID to give it.
    EXPECT_EQ(screen.Student.State(), DataState::Insert);
    person.Post();

    const Value id = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '10001'");
    ASSERT_FALSE(id.IsNull());
    // There is no WHERE here or in the query on RegMStudent, so a second row written by mistake in
    // either table would fail the size check.
    const QueryResult people = Db.Query("SELECT PersonTypeID, UserID, Version FROM ComMPerson");
    ASSERT_EQ(people.Rows.size(), 1u);
    EXPECT_EQ(people.Rows[0]["PersonTypeID"], 0);
    EXPECT_EQ(people.Rows[0]["UserID"], 7);
    EXPECT_EQ(people.Rows[0]["Version"].AsString().size(), 14);
    const QueryResult students = Db.Query("SELECT PersonID, FatherFirstName, UserID, Version FROM RegMStudent");
    ASSERT_EQ(students.Rows.size(), 1u);
    // The detail row must carry the key that the database gave the person's row, which is known
    // only once that row is written.
    EXPECT_EQ(students.Rows[0]["PersonID"], id);
    EXPECT_EQ(students.Rows[0]["FatherFirstName"], "สมชาย");
    EXPECT_EQ(students.Rows[0]["UserID"], 7);
    EXPECT_EQ(students.Rows[0]["Version"].AsString().size(), 14);
    EXPECT_FALSE(screen.Record().IsPending());
    EXPECT_EQ(screen.findChild<QLabel*>("LabeRecordCoun")->text(), "1/1");
}

// On a wide window the marriage box beside it takes its longest name's width: a weight still shows whole.
TEST_P(StudentRecord, AWeightShowsWholeBesideTheLongestMarriageName)
{
    StudentFrame screen(Shell);
    Shell.Panel.resize(1366, 700);
    Shell.Panel.show();
    screen.ShowFrame(2);
    screen.Record().Person.Append();
    TypeInto(&screen, "DBEWeight", "168.5");
    for (QToolButton* button : screen.findChildren<QToolButton*>())
        if (button->text() == "ประวัติ")
            button->click();
    // Switching the page only schedules its layout; the events have to run before the widths below
    // mean anything.
    QApplication::processEvents();
    auto* weight = screen.findChild<QLineEdit*>("DBEWeight");
    ASSERT_TRUE(weight->isVisible());
    EXPECT_GE(weight->contentsRect().width() - 8, weight->fontMetrics().horizontalAdvance("168.5")) << weight->width();
}

TEST_P(StudentRecord, CancellingDropsTheChangesOfEveryPage)
{
    const int id = AddPerson(0, "1", "เดิม");
    // Only the nickname has a stored row to go back to. The address, education, name change and
    // picture begin as new rows, so after the cancel their tables must still be empty.
    Db.Insert("RegMStudent", {{"PersonID", id}, {"NickName", "ต้น"}});
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    TypeInto(&screen, "DBEFirstName", "ใหม่");
    TypeInto(&screen, "DBENickName", "ปลาย");
    TypeInto(&screen, "DBERHomeNo", "12/3");
    TypeInto(&screen, "DBEOldSchoolName", "วัดเก่า");
    screen.NameChange.Append();
    screen.NameChange.Set("FirstName", "ก่อน");
    screen.Record().Picture.Edit();
    screen.Record().Picture.Set("Picture", QByteArray("x"));
    EXPECT_TRUE(screen.Record().Person.IsEditing());

    // Cancel is called on the person alone; the pending rows of the other pages have to go with
    // it.
    screen.Record().Person.Cancel();
    EXPECT_FALSE(screen.Record().IsPending());
    EXPECT_FALSE(screen.Education.IsEditing());
    EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson"), "เดิม");
    EXPECT_EQ(Db.Scalar("SELECT NickName FROM RegMStudent"), "ต้น");
    for (const char* table : {"ComMAddress", "RegTEducation", "RegTNameChange", "ComMPersonPicture"})
        EXPECT_EQ(Db.Scalar(QString("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_P(StudentRecord, TheStatusReadsWhileOnTheRollAndLightRedOnceOff)
{
    const int on = AddPerson(0, "1", "อยู่");
    const int off = AddPerson(0, "2", "ออก");
    // Only the second person's status is set. The first keeps what the table gives a row inserted
    // without one, and that must count as being on the roll.
    Db.Execute("UPDATE ComMPerson SET ActiveStatus = 0 WHERE PersonID = :Off", {{"Off", off}});
    const QColor white(Qt::white), lightRed(255, 128, 128);
    for (bool teacher : {false, true}) {
        SCOPED_TRACE(teacher ? "teacher" : "student");
        // The teacher pass turns the same two rows into teachers instead of adding new ones, so
        // PersonIDs and statuses carry over from the student pass.
        if (teacher)
            Db.Execute("UPDATE ComMPerson SET PersonTypeID = 1");
        // One branch has to be a pointer to the base class already, since unique_ptrs to two
        // different frames have no common type for the conditional.
        const std::unique_ptr<PersonFrame> screen =
            teacher ? std::unique_ptr<PersonFrame>(new TeacherFrame(Shell)) : std::make_unique<StudentFrame>(Shell);
        screen->ShowFrame(2);
        auto* status = screen->findChild<RadioGroup*>("DBEActiveStatus");
        ASSERT_TRUE(status);
        // The colour as the captions are drawn.
        const auto captions = [&] {
            const auto drawn = [](QAbstractButton* button) {
                // A style's colours may reach a widget's palette only when it is polished, so that
                // is forced before the colour is read.
                button->ensurePolished();
                return button->palette().color(QPalette::WindowText);
            };
            return std::pair(drawn(status->Button(0)), drawn(status->Button(1)));
        };
        PersonRecord& record = screen->Record();
        ASSERT_EQ(record.Person["PersonID"], on);
        EXPECT_EQ(captions(), std::pair(white, white));
        record.Person.Next();
        ASSERT_EQ(record.Person["PersonID"], off);
        EXPECT_EQ(captions(), std::pair(lightRed, lightRed));
        // Chosen by hand, and no status at all.
        QTest::mouseClick(status->Button(0), Qt::LeftButton);
        EXPECT_EQ(captions(), std::pair(white, white));
        // A null status is neither of the two choices, yet it is drawn like the one for off the
        // roll.
        record.Person.Set("ActiveStatus", Value());
        EXPECT_EQ(captions(), std::pair(lightRed, lightRed));
        // The edits are dropped so that the second person's stored status is still 0 when the
        // teacher pass reads it.
        record.Person.Cancel();
    }
}

// A code that another student holds is said in the office's words alone, naming her, before the database's rule
// refuses it: for a new student and for a stored one given it. The row stays as typed, and nothing is written.
TEST_P(StudentRecord, ACodeAnotherStudentHoldsIsRefusedNamingHer)
{
    const int holder = AddPerson(0, "500", "ชูศรี");
    // The prefix has a long and a short form so that the message can be checked for using the
    // short one.
    Db.Execute("INSERT INTO ComBPrefix (PrefixID, PrefixName, PrefixSName) VALUES (99, 'เด็กหญิง', 'ด.ญ.')");
    Db.Execute("UPDATE ComMPerson SET LastName = 'สุขใจ', PrefixID = 99 WHERE PersonID = :ID", {{"ID", holder}});
    const int stored = AddPerson(0, "501", "ก");
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    // The test needs the real error dialog, since it reads the message from its label; the earlier
    // presenter is kept to be put back after the loop.
    const ErrorPresenter previous = SetErrorPresenter(ShowError);
    DataSet& person = screen.Record().Person;

    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "stored");
        ModalScript script;
        QString said;
        script.Then("ErrorMessage", [&](QWidget* dialog) {
            said = TextOf(dialog, "LabelMessage");
            static_cast<QDialog*>(dialog)->reject();
        });
        if (isNew) {
            person.Append();
        } else {
            ASSERT_TRUE(person.Locate({{"PersonID", stored}}));
            // Without clearing, the typed code would follow the old one and read 501500, which
            // nobody holds.
            ClearBox(&screen, "DBEPersonCode");
        }
        TypeInto(&screen, "DBEPersonCode", "500");
        TypeInto(&screen, "DBEFirstName", "ข");
        // Guard returns false because the post threw and the error was shown; the row is still
        // being inserted or edited afterwards.
        EXPECT_FALSE(Guard(&screen, [&] { person.Post(); }));

        EXPECT_EQ(script.Seen, QStringList{"ErrorMessage"});
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
        EXPECT_EQ(said, "รหัสนักเรียน 500 เป็นรหัสของ ด.ญ.ชูศรี สุขใจ อยู่แล้ว ยังไม่ได้จัดเก็บ ให้ใช้รหัสอื่น");
        EXPECT_EQ(person.State(), isNew ? DataState::Insert : DataState::Edit);
        EXPECT_EQ(person["PersonCode"], "500");
        person.Cancel();
    }
    SetErrorPresenter(previous);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPerson"), 2);
    EXPECT_EQ(Db.Scalar("SELECT PersonCode FROM ComMPerson WHERE PersonID = :ID", {{"ID", stored}}), "501");
}

// A stored student's code is changed only when the user says so, once, whichever command writes it: the move to the
// next student, or the save question on leaving. A no puts her code back and keeps the rest of what was typed.
TEST_P(StudentRecord, AStoredStudentsCodeChangesOnlyWhenTheUserSaysYes)
{
    const int first = AddPerson(0, "10001", "เดิม");
    AddPerson(0, "10002", "ข");
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    DataSet& person = screen.Record().Person;
    const auto storedCode = [&] {
        // Asks the database rather than the screen, whose data set would show the typed code
        // whether or not it was stored.
        return Db.Scalar("SELECT PersonCode FROM ComMPerson WHERE PersonID = :ID", {{"ID", first}}).AsString();
    };
    const auto typeCode = [&] {
        ASSERT_TRUE(person.Locate({{"PersonID", first}}));
        ClearBox(&screen, "DBEPersonCode");
        TypeInto(&screen, "DBEPersonCode", "10999");
        ClearBox(&screen, "DBEFirstName");
        TypeInto(&screen, "DBEFirstName", "ใหม่");
    };

    // The button pressed on the code question, whether the save comes from leaving rather than
    // from moving on, and the code that must be stored afterwards.
    struct Case {
        const char* Answer;
        bool Leaving;
        const char* Code;
    };
    for (const Case& each :
         {Case{"BtnCancel", false, "10001"}, Case{"BtnOk", false, "10999"}, Case{"BtnOk", true, "10999"}}) {
        SCOPED_TRACE(std::string(each.Answer) + (each.Leaving ? " on leaving" : " on the move"));
        // An earlier case may have left 10999 and the new name in the row. It is put back behind
        // the screen, so the data set must be refreshed before typing starts again.
        Db.Execute("UPDATE ComMPerson SET PersonCode = '10001', FirstName = 'เดิม' WHERE PersonID = :ID",
                   {{"ID", first}});
        person.Refresh();
        typeCode();
        ModalScript script;
        QString asked;
        // The order of the queue matters: on leaving, the question whether to save comes first,
        // and only a yes to it leads to the question about the code.
        if (each.Leaving)
            script.Then("FormDialogSaveData", Press("BtnOk"));
        script.Then("ConfirmCodeChange", [&](QWidget* dialog) {
            asked = TextOf(dialog, "LabelMessage");
            Click(dialog, each.Answer);
        });
        if (each.Leaving)
            screen.AskSave();
        else
            EXPECT_TRUE(Guard(&screen, [&] { person.Next(); }));

        EXPECT_TRUE(script.IsDone());
        EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
        EXPECT_EQ(asked, "เปลี่ยนรหัสนักเรียนจาก 10001 เป็น 10999 หรือไม่");
        EXPECT_EQ(storedCode(), each.Code);
        // The name is stored in all three cases. With BtnCancel the row ends as 10001 with the new
        // name, and the move still succeeds.
        EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson WHERE PersonID = :ID", {{"ID", first}}), "ใหม่");
        EXPECT_FALSE(screen.Record().IsPending());
    }

    // A code kept as it was, or a new student's, asks nothing.
    ModalScript script;
    TypeInto(&screen, "DBEFirstName", "อีก");
    person.Post();
    person.Append();
    TypeInto(&screen, "DBEPersonCode", "10003");
    person.Post();
    EXPECT_TRUE(script.Seen.isEmpty()) << script.Seen.join(", ").toStdString();
}

// The screen's save of a changed name, nickname and address meets a refusal in a detail table: another user has
// just given the student a row of his own, or the disk fills (the server goes) after the person's row is written.
TEST_P(StudentRecord, ADetailThatCannotBeWrittenLeavesTheStoredRecordAsItWasAndTheScreenAsTyped)
{
    enum Obstacle { Duplicate, Unwritable };
    for (const Obstacle obstacle : {Duplicate, Unwritable}) {
        SCOPED_TRACE(obstacle);
        // The checks below read ComMPerson without a WHERE, so the student of the pass before has
        // to go first.
        Db.Execute("DELETE FROM ComMPerson");
        const int id = AddPerson(0, "1", "เดิม");
        Db.Insert("ComMAddress", {{"PersonID", id}, {"RHomeNo", "1"}});
        StudentFrame screen(Shell);
        screen.ShowFrame(2);
        PersonRecord& record = screen.Record();
        // The screen must load before the other user's row exists. The nickname then becomes an
        // insert, and that insert collides with the row added below.
        ASSERT_TRUE(screen.Student.IsEmpty());
        // Typed after what the boxes hold.
        TypeInto(&screen, "DBEFirstName", "ใหม่");
        TypeInto(&screen, "DBENickName", "ปลาย");
        TypeInto(&screen, "DBERHomeNo", "2");

        std::optional<Fault> fault;
        if (obstacle == Duplicate)
            Db.Insert("RegMStudent", {{"PersonID", id}, {"NickName", "อื่น"}});
        else
            record.Address.BeforePost += [&](DataSet&) {
                // The fault begins only when the address is about to be written, after the
                // person's row. It stays set once ended, so the repeated save further down passes
                // here without starting another.
                if (!fault)
                    fault.emplace(GetParam(), Module.Db(), Db);
            };
        std::vector<const DataSetError*> refused;
        QString said;
        const ErrorPresenter previous = SetErrorPresenter([&](QWidget*, const Error& error) {
            said = error.Message();
            // An error of another type is stored as null, so it still counts as a refusal but
            // fails the check after the save. IsRecordUndone is asked here because the error may
            // no longer exist once the presenter returns.
            refused.push_back(dynamic_cast<const DataSetError*>(&error));
            if (refused.back()) {
                EXPECT_TRUE(refused.back()->IsRecordUndone());
            }
        });
        EXPECT_FALSE(record.Save(&screen));
        SetErrorPresenter(previous);
        if (fault)
            fault->End();

        ASSERT_EQ(refused.size(), 1u) << said.toStdString();
        EXPECT_NE(refused[0], nullptr) << said.toStdString();
        EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson"), "เดิม");
        EXPECT_EQ(Db.Scalar("SELECT RHomeNo FROM ComMAddress"), "1");
        EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMStudent WHERE NickName = 'ปลาย'"), 0);
        // Every page stays as typed, to be saved again.
        EXPECT_TRUE(record.IsPending());
        // Both values are the old text with the typed text after it: 1 and 2 make 12. The failed
        // save has undone the rows but not the edits.
        EXPECT_EQ(record.Person["FirstName"], "เดิมใหม่");
        EXPECT_EQ(screen.Student["NickName"], "ปลาย");
        EXPECT_EQ(record.Address["RHomeNo"], "12");

        // With the obstacle gone, the same save stores the whole record.
        Db.Execute("DELETE FROM RegMStudent");
        // The rows must still be marked as unsaved for this to work: a page that took itself for
        // stored after the first try would be left out now.
        EXPECT_TRUE(record.Save(&screen));
        EXPECT_FALSE(record.IsPending());
        EXPECT_EQ(Db.Scalar("SELECT FirstName FROM ComMPerson"), "เดิมใหม่");
        EXPECT_EQ(Db.Scalar("SELECT RHomeNo FROM ComMAddress"), "12");
        EXPECT_EQ(Db.Scalar("SELECT NickName FROM RegMStudent"), "ปลาย");
    }
}

TEST_P(StudentRecord, ANameLongerThanItsColumnIsCutAtTyping)
{
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    // Thirty-one letters are typed one at a time into an empty screen, which starts a new person;
    // the last is dropped by the box, so 30 reach the field and no post is needed to see it.
    TypeInto(&screen, "DBEFirstName", QString(31, QChar(0x0E01)));
    EXPECT_EQ(screen.Record().Person["FirstName"].AsString(), QString(30, QChar(0x0E01)));
}

TEST_P(StudentRecord, APictureGoesToThePersonShownWhateverTheCodeBoxHolds)
{
    const int first = AddPerson(0, "1", "ก");
    const int second = AddPerson(0, "2", "ข");
    QTemporaryDir folder;
    const QString good = folder.filePath("photo.jpg");
    // Larger than what is kept: 600 by 400 must come back as 300 by 200, half the size with its
    // proportions unchanged.
    QImage(600, 400, QImage::Format_RGB32).save(good, "JPEG");
    const QString broken = folder.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    file.close();

    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    // A file that is no image has to fail before anything is written, hence the count of 0 right
    // after.
    EXPECT_THROW(screen.LoadPictures({broken}), Error);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture"), 0);

    // The code box names the second student, but the change is not saved: the picture is the first one's.
    TypeInto(&screen, "DBEPersonCode", "\b2");
    // setText makes the box read exactly 2, whatever the keys before it left there. Qt does not
    // report it as an edit by the user.
    screen.findChild<QLineEdit*>("DBEPersonCode")->setText("2");
    screen.LoadPictures({good});
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture WHERE PersonID = :ID", {{"ID", first}}), 1);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM ComMPersonPicture WHERE PersonID = :ID", {{"ID", second}}), 0);
    const QImage stored = QImage::fromData(Db.Scalar("SELECT Picture FROM ComMPersonPicture").AsBytes());
    EXPECT_EQ(stored.size(), QSize(300, 200));
    EXPECT_TRUE(screen.findChild<PictureBox*>("DBIPicture")->HasPicture());
}

ON_BOTH_ENGINES(StudentRecord);

} // namespace
} // namespace pelorin
