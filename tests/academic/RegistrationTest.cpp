#include "academic/RoomSubjects.h"
#include "academic/Screens.h"
#include "academic/SubjectFrame.h"
#include "academic/TranscriptFrame.h"
#include "core/frames/RoomBar.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/Navigator.h"
#include "support/MousePick.h"
#include "support/Typing.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace pelorin {
namespace {

using MakeScreen = Frame* (*)(pelorin::Shell&, QWidget*);

/// The room of RoomSubjectsTest and a plan that holds its three subjects.
class Registration : public RoomSubjectsTest {
protected:
    Registration() { Plan({Thai, Maths, Science}); }

    QStringList Stored() { return RoomSubjectsTest::Stored({"GradeID", "UserID"}); }

    std::unique_ptr<Frame> Open(MakeScreen make, int permit = 2)
    {
        std::unique_ptr<Frame> screen(make(Shell, nullptr));
        screen->ShowFrame(permit);
        return screen;
    }

    /// The shell's panel shown and active, for the mouse and the lists that open over it.
    void ShowPanel()
    {
        Shell.Panel.resize(900, 560);
        Shell.Panel.show();
        Shell.Panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
    }

    /// The first term's rows of what the screen lists by: room 1 of class 7, Ann's code, or `subject` in that room.
    void ChooseRows(TranscriptFrame& frame, const QString& subject)
    {
        frame.Term.EditTerm->Choose(1);
        if (frame.Bar) {
            frame.Bar->EditClass->Choose(7);
        } else if (frame.Scope() == TranscriptScope::Person) {
            frame.EditCode->setText("101");
            frame.FindByCode();
        } else {
            frame.Curriculum->EditCurriculum->Choose(Curriculum);
            frame.EditClass->Choose(7);
            frame.EditRoom->Choose(1);
            frame.EditCode->setText(subject);
            frame.FindByCode();
        }
    }

    static void ChooseAllSubjects(QWidget* dialog)
    {
        Click(dialog, "BtnSelectAll");
        Click(dialog, "BtnOk");
    }
};

TEST_P(Registration, RegistersTheSelectedStudentsForAPlanAndKeepsWhatARowHolds)
{
    auto screen = Open(NewRegisterRoomFrame);
    auto& room = static_cast<TranscriptFrame&>(*screen);
    room.Bar->EditClass->Choose(7);
    room.Term.EditTerm->Choose(1);
    ASSERT_EQ(room.QueryStudent.Count(), 2);
    Press(&room, "BtnSelectAll");
    Script.Then("FormDialogSelectCourse", ChooseAllSubjects);
    Press(&room, "BtnAddCourse");

    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    // Thai (id 40000) was taken whole; Ann's grade stayed, and her row was stamped anew.
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 0 1", "Ann ต21101 0 1", "Ann ท21101 6 1", "Ben ค21101 0 1",
                                               "Ben ต21101 0 1", "Ben ท21101 0 1"));
    EXPECT_EQ(room.QueryTranscript.Count(), 3);
}

TEST_P(Registration, APlanRunRefusedHalfWaySaysSoAndKeepsTheSubjectsBeforeIt)
{
    auto screen = Open(NewRegisterRoomFrame);
    auto& room = static_cast<TranscriptFrame&>(*screen);
    room.Bar->EditClass->Choose(7);
    room.Term.EditTerm->Choose(1);
    Press(&room, "BtnSelectAll");
    // Science goes from the database while the dialog lists it: its rows are refused by the engine.
    Script
        .Then("FormDialogSelectCourse",
              [&](QWidget* dialog) {
                  Module.Db().Execute("DELETE FROM RegMSubject WHERE SubjectID = :SubjectID", {{"SubjectID", Science}});
                  // Later, so that the error shown in the click is answered by the script's next step.
                  QTimer::singleShot(0, dialog, [dialog] { ChooseAllSubjects(dialog); });
              })
        .Then("ErrorMessage", [](QWidget* box) { static_cast<QDialog*>(box)->accept(); })
        .Then("FormDialogSelectCourse", pelorin::Press("BtnCancel"));
    Press(&room, "BtnAddCourse");

    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    // The plan's order is by code: maths is written, science refused, and Thai after it not written.
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 0 1", "Ann ท21101 6 ", "Ben ค21101 0 1"));
}

TEST_P(Registration, CorrectingTheSubjectOfARowThatHoldsResultsAsksSayingWhatMoves)
{
    Db.Execute("UPDATE RegTTranscript SET SC1 = 5, SR3 = 1 WHERE SubjectID = :Thai", {{"Thai", Thai}});
    auto screen = Open(NewRegisterRoomFrame);
    auto& room = static_cast<TranscriptFrame&>(*screen);
    room.Bar->EditClass->Choose(7);
    room.Term.EditTerm->Choose(1);
    ASSERT_EQ(room.QueryTranscript.Count(), 1);
    QStringList asked;
    const auto answer = [&asked](const char* button) {
        return [&asked, button](QWidget* dialog) {
            asked = TextOf(dialog, "LabelQuestion").split('\n');
            Click(dialog, button);
        };
    };
    const auto post = [&] { return Guard(&room, [&] { room.QueryTranscript.Post(); }); };

    // Ann's Thai, grade 3 and two scores, corrected to maths: kept, the row stays as typed and nothing moves.
    room.QueryTranscript.Edit();
    room.QueryTranscript.Set("SubjectID", Maths);
    Script.Then("FormDialogConfirm", answer("BtnCancel"));
    EXPECT_FALSE(post());
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(asked, testing::ElementsAre("แถวของวิชา ท21101 วิชา ท21101 มีผลการเรียน สอบ 3 และคะแนน 2 ช่อง บันทึกไว้แล้ว",
                                            "เมื่อเปลี่ยนเป็นวิชา ค21101 วิชา ค21101 ผลการเรียนและคะแนนเหล่านี้จะย้ายไปเป็นของวิชา "
                                            "ค21101 วิชา ค21101 ด้วย",
                                            "ท่านจะเปลี่ยนหรือไม่ ?"));
    EXPECT_TRUE(room.QueryTranscript.IsEditing());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ท21101 6 "));

    // Agreed, the results go with the row to maths.
    Script.Then("FormDialogConfirm", pelorin::Press("BtnOk"));
    EXPECT_TRUE(post());
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 6 1"));

    // A row that holds no result is corrected without a question.
    Db.Insert("RegTTranscript", {{"PersonID", Ann}, {"SubjectID", Science}, {"AcademicYear", 2567}, {"TermID", 1}});
    room.QueryTranscript.Refresh();
    ASSERT_TRUE(room.QueryTranscript.Locate({{"SubjectID", Science}}));
    room.QueryTranscript.Edit();
    room.QueryTranscript.Set("SubjectID", Thai);
    EXPECT_TRUE(post());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 6 1", "Ann ท21101 0 1"));

    // The subject's screen moves a row to another student: Ann's maths given to Ben is asked about the same way.
    auto other = Open(NewRegisterSubjectFrame);
    auto& subject = static_cast<TranscriptFrame&>(*other);
    subject.Curriculum->EditCurriculum->Choose(Curriculum);
    subject.Term.EditTerm->Choose(1);
    subject.EditClass->Choose(7);
    subject.EditRoom->Choose(1);
    subject.EditCode->setText("ค21101");
    subject.FindByCode();
    ASSERT_EQ(subject.QueryTranscript.Count(), 1);
    subject.QueryTranscript.Edit();
    subject.QueryTranscript.Set("PersonID", Ben);
    Script.Then("FormDialogConfirm", answer("BtnCancel"));
    EXPECT_FALSE(Guard(&subject, [&] { subject.QueryTranscript.Post(); }));
    EXPECT_TRUE(Script.IsDone());
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], "แถวของนักเรียน 101 แอน สกุล101 มีผลการเรียน สอบ 3 และคะแนน 2 ช่อง บันทึกไว้แล้ว");
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 6 1", "Ann ท21101 0 1"));
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
}

TEST_P(Registration, ACorrectionPickedWithTheMouseAndTickedWithTheCellOpenAsksAsATypedOneDoes)
{
    // Ann's Thai holds a grade and scores; her maths and Ben's hold nothing.
    Db.Execute("UPDATE RegTTranscript SET SC1 = 5 WHERE SubjectID = :Thai", {{"Thai", Thai}});
    for (const int person : {Ann, Ben})
        Db.Insert("RegTTranscript",
                  {{"PersonID", person}, {"SubjectID", Maths}, {"AcademicYear", 2567}, {"TermID", 1}});
    ShowPanel();
    const struct {
        const char* Screen;
        MakeScreen Make;
        /// The row of the grid, its column, and the name picked there.
        int Row, Column;
        const char* Picked;
        QStringList Kept, Moved;
    } screens[] = {
        // 1204, Ann's rows by subject code: Thai (row 1, after maths) corrected to science.
        {"room",
         NewRegisterRoomFrame,
         1,
         0,
         "ต21101",
         {"Ann ค21101 0 ", "Ann ท21101 6 ", "Ben ค21101 0 "},
         {"Ann ค21101 0 ", "Ann ต21101 6 1", "Ben ค21101 0 "}},
        // 1205, the same rows found by Ann's code.
        {"person", NewRegisterPersonFrame, 1, 0, "ค21101", {"Ann ค21101 0 ", "Ann ต21101 6 1", "Ben ค21101 0 "}, {}},
        // 1206, Thai's rows by student: Ann's row given to Ben.
        {"subject", NewRegisterSubjectFrame, 0, 0, "102", {"Ann ค21101 0 ", "Ann ต21101 6 1", "Ben ค21101 0 "}, {}},
    };
    for (const auto& test : screens) {
        SCOPED_TRACE(test.Screen);
        auto screen = Open(test.Make);
        auto& frame = static_cast<TranscriptFrame&>(*screen);
        ChooseRows(frame, "ต21101");
        ASSERT_GT(frame.QueryTranscript.Count(), test.Row);
        Navigator tick({Navigator::Button::Edit, Navigator::Button::Post});
        tick.SetData(Shell.Navigated);
        tick.setParent(&Shell.Panel);
        tick.show();
        Grid* grid = frame.GridSubject;
        const QModelIndex cell = grid->Model()->index(test.Row, test.Column);
        const auto pickAndTick = [&](const char* answer) {
            grid->setFocus();
            grid->setCurrentIndex(cell);
            QTest::mouseClick(tick.ButtonOf(Navigator::Button::Edit), Qt::LeftButton);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            auto* box = dynamic_cast<LookupBox*>(static_cast<GridDelegate*>(grid->itemDelegate())->OpenEditor());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(PickWithMouse(*box, test.Picked));
            Script.Then("FormDialogConfirm", pelorin::Press(answer));
            QTest::mouseClick(tick.ButtonOf(Navigator::Button::Post), Qt::LeftButton);
            QApplication::processEvents();
        };

        // Kept: nothing moves and the row stays as picked.
        pickAndTick("BtnCancel");
        EXPECT_TRUE(Script.IsDone());
        EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
        EXPECT_THAT(Stored(), testing::ElementsAreArray(test.Kept));
        EXPECT_TRUE(frame.QueryTranscript.IsEditing());
        frame.QueryTranscript.Cancel();
        QApplication::processEvents();
        if (test.Moved.isEmpty())
            continue;
        // Agreed, the grade and scores go with the row.
        pickAndTick("BtnOk");
        EXPECT_TRUE(Script.IsDone());
        EXPECT_THAT(Stored(), testing::ElementsAreArray(test.Moved));
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

// The code cell's list of 1204 names each subject beside its code, and 1206's each student; the list is wide enough
// for both, and the cell still takes and shows the code alone.
TEST_P(Registration, ACodeCellsListNamesEachCodeBesideIt)
{
    ShowPanel();
    const struct {
        const char* Screen;
        MakeScreen Make;
        const char* Code;
        const char* Beside;
    } screens[] = {
        {"room", NewRegisterRoomFrame, "ต21101", "วิชา ต21101"},
        {"subject", NewRegisterSubjectFrame, "102", "เบน สกุล102"},
    };
    for (const auto& test : screens) {
        SCOPED_TRACE(test.Screen);
        auto screen = Open(test.Make);
        auto& frame = static_cast<TranscriptFrame&>(*screen);
        ChooseRows(frame, "ท21101");
        ASSERT_GT(frame.QueryTranscript.Count(), 0);
        Grid* grid = frame.GridSubject;
        const QModelIndex cell = grid->Model()->index(0, 0);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        frame.QueryTranscript.Edit();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        auto* box = dynamic_cast<LookupBox*>(static_cast<GridDelegate*>(grid->itemDelegate())->OpenEditor());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->findChild<QToolButton*>(), Qt::LeftButton);
        auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
        ASSERT_NE(list, nullptr);
        const QModelIndexList rows =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, test.Code, 1, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.front().data(LookupList::BesideRole).toString(), test.Beside);
        const QFontMetrics metrics = list->fontMetrics();
        EXPECT_GT(list->viewport()->width(),
                  metrics.horizontalAdvance(test.Code) + metrics.horizontalAdvance(test.Beside) + 8);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.front()).center());
        QApplication::processEvents();
        EXPECT_EQ(box->text(), test.Code);
        frame.QueryTranscript.Cancel();
        QApplication::processEvents();
    }
}

// A code typed over the student shown and followed by the pencil: the one click loads the typed student and begins
// the edit of his row, though his list was read anew under the button held down.
TEST_P(Registration, ThePencilAfterATypedCodeLoadsItAndBeginsTheEditInOneClick)
{
    Db.Insert("RegTTranscript", {{"PersonID", Ben}, {"SubjectID", Maths}, {"AcademicYear", 2567}, {"TermID", 1}});
    Shell.Panel.resize(900, 560);
    Shell.Panel.show();
    Shell.Panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Shell.Panel));
    auto screen = Open(NewRegisterPersonFrame);
    auto& frame = static_cast<TranscriptFrame&>(*screen);
    frame.Term.EditTerm->Choose(1);
    frame.EditCode->setText("101");
    frame.FindByCode();
    ASSERT_EQ(frame.ChosenID, Ann);
    Navigator pencil({Navigator::Button::Edit, Navigator::Button::Cancel});
    pencil.SetData(Shell.Navigated);
    pencil.setParent(&Shell.Panel);
    pencil.show();
    TypeOver(frame.EditCode, "102");
    QTest::mouseClick(pencil.ButtonOf(Navigator::Button::Edit), Qt::LeftButton);
    EXPECT_EQ(frame.ChosenID, Ben);
    ASSERT_EQ(frame.QueryTranscript.Count(), 1);
    EXPECT_EQ(frame.QueryTranscript.State(), DataState::Edit);
    EXPECT_EQ(frame.QueryTranscript["SubjectID"].AsInt(), Maths);
    EXPECT_TRUE(pencil.ButtonOf(Navigator::Button::Cancel)->isEnabled());
    EXPECT_FALSE(pencil.ButtonOf(Navigator::Button::Edit)->isEnabled());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("; ").toStdString();
}

TEST_P(Registration, ADuplicateRegistrationIsRefusedAndLosesNothing)
{
    auto screen = Open(NewRegisterPersonFrame);
    auto& person = static_cast<TranscriptFrame&>(*screen);
    person.Term.EditTerm->Choose(1);
    person.EditCode->setText("101");
    person.FindByCode();
    ASSERT_EQ(person.QueryTranscript.Count(), 1);
    person.QueryTranscript.Append();
    person.QueryTranscript.Set("SubjectID", Thai);
    Script.Then("FormDialogDBError", pelorin::Press("BtnOk"));
    EXPECT_FALSE(Guard(&person, [&] { person.QueryTranscript.Post(); }));
    EXPECT_THAT(Script.Seen, testing::ElementsAre("FormDialogDBError"));
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ท21101 6 "));
}

TEST_P(Registration, TheSubjectScopeWritesTheStudyGroupOfANewRow)
{
    auto screen = Open(NewRegisterSubjectFrame);
    auto& subject = static_cast<TranscriptFrame&>(*screen);
    subject.Curriculum->EditCurriculum->Choose(Curriculum);
    subject.Term.EditTerm->Choose(1);
    subject.EditCode->setText("ท21101");
    subject.FindByCode();
    ASSERT_EQ(subject.ChosenID, 40000);
    subject.BtnGroup->click();
    subject.EditStudyGroup->Choose(1);
    subject.QueryTranscript.Append();
    subject.QueryTranscript.Set("PersonID", Ben);
    subject.QueryTranscript.Post();
    EXPECT_EQ(Db.Scalar("SELECT StudyGroupID FROM RegTTranscript WHERE PersonID = :Ben", {{"Ben", Ben}}).AsInt(), 1);
}

TEST_P(Registration, DeletingASubjectThatHasResultsIsRefused)
{
    auto screen = Open(NewSubjectFrame);
    auto& subjects = static_cast<SubjectFrame&>(*screen);
    subjects.Bar->EditCurriculum->Choose(Curriculum);
    ASSERT_TRUE(subjects.QuerySubject.Locate({{"SubjectID", Thai}}));
    Script.Then("FormDialogDBError", pelorin::Press("BtnOk"));
    EXPECT_FALSE(Guard(&subjects, [&] { subjects.QuerySubject.Delete(); }));
    EXPECT_THAT(Script.Seen, testing::ElementsAre("FormDialogDBError"));
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject WHERE SubjectID = 40000").AsInt(), 1);
    EXPECT_EQ(subjects.QuerySubject.Count(), 3);
}

TEST_P(Registration, ASecondSubjectWithACodeOfTheYearAndCurriculumIsRefusedNamingTheFirst)
{
    auto screen = Open(NewSubjectFrame);
    auto& subjects = static_cast<SubjectFrame&>(*screen);
    subjects.Bar->EditCurriculum->Choose(Curriculum);
    QStringList said;
    const auto refused = [&](const std::function<void()>& post) {
        Script.Then("ErrorMessage", [&said](QWidget* box) {
            said << TextOf(box, "LabelMessage");
            Click(box, "BtnOk");
        });
        EXPECT_FALSE(Guard(&subjects, post));
        EXPECT_TRUE(Script.IsDone());
    };
    const auto count = [&](const QString& code) {
        return Db.Scalar("SELECT COUNT(*) FROM RegMSubject WHERE SubjectCode = :Code", {{"Code", code}}).AsInt();
    };

    // A new row with Thai's code, and maths given Thai's code: both stay on the screen as typed, unsaved.
    subjects.QuerySubject.Append();
    subjects.QuerySubject.Set("SubjectCode", "ท21101");
    subjects.QuerySubject.Set("SubjectName", "ภาษาไทยเพิ่มเติม");
    refused([&] { subjects.QuerySubject.Post(); });
    ASSERT_EQ(said.size(), 1);
    EXPECT_THAT(said[0].toStdString(), testing::HasSubstr("รหัสวิชา ท21101 เป็นรหัสของวิชา วิชา ท21101"));
    EXPECT_TRUE(subjects.QuerySubject.IsEditing());
    EXPECT_EQ(subjects.QuerySubject["SubjectName"].AsString(), "ภาษาไทยเพิ่มเติม");
    // Blanks around the code make no other code.
    subjects.QuerySubject.Set("SubjectCode", "ท21101 ");
    refused([&] { subjects.QuerySubject.Post(); });
    ASSERT_EQ(said.size(), 2);
    subjects.QuerySubject.Cancel();
    ASSERT_TRUE(subjects.QuerySubject.Locate({{"SubjectID", Maths}}));
    subjects.QuerySubject.Edit();
    subjects.QuerySubject.Set("SubjectCode", "ท21101");
    refused([&] { subjects.QuerySubject.Post(); });
    subjects.QuerySubject.Cancel();
    EXPECT_EQ(count("ท21101"), 1);
    EXPECT_EQ(count("ค21101"), 1);

    // The code is free in another year and in another curriculum.
    Db.Insert("RegMSubject", {{"AcademicYear", 2568}, {"CurriculumID", Curriculum}, {"SubjectCode", "ส21101"}});
    Db.Insert("RegMSubject", {{"AcademicYear", 2567}, {"CurriculumID", Curriculum + 1}, {"SubjectCode", "ส21102"}});
    for (const char* code : {"ส21101", "ส21102"}) {
        subjects.QuerySubject.Append();
        subjects.QuerySubject.Set("SubjectCode", code);
        EXPECT_TRUE(Guard(&subjects, [&] { subjects.QuerySubject.Post(); })) << code;
    }

    // Twins that the database holds already are read, and one of them saved with its code, as ever.
    const int twin = Subject({}, "ค21101");
    subjects.QuerySubject.Refresh();
    ASSERT_TRUE(subjects.QuerySubject.Locate({{"SubjectID", twin}}));
    subjects.QuerySubject.Edit();
    subjects.QuerySubject.Set("SubjectName", "คณิตศาสตร์ (เดิม)");
    EXPECT_TRUE(Guard(&subjects, [&] { subjects.QuerySubject.Post(); }));
    EXPECT_EQ(count("ค21101"), 2);
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
}

TEST_P(Registration, ANewSubjectIsTypedFromItsCode)
{
    auto screen = Open(NewSubjectFrame);
    auto& subjects = static_cast<SubjectFrame&>(*screen);
    subjects.Bar->EditCurriculum->Choose(Curriculum);
    ASSERT_EQ(screen->focusWidget(), subjects.Bar->EditYear);
    subjects.QuerySubject.Append();
    EXPECT_EQ(screen->focusWidget(), screen->findChild<QWidget*>("DBESubjectCode"));
}

TEST_P(Registration, AYearTypedDigitByDigitIsTheYearTyped)
{
    // The year is given whole, by Enter: no digit on the way is a year of its own, to reopen the lists for.
    auto screen = Open(NewRegisterRoomFrame);
    auto& room = static_cast<TranscriptFrame&>(*screen);
    const int before = room.Bar->Year();
    room.Bar->EditYear->selectAll();
    QTest::keyClicks(room.Bar->EditYear, "2568");
    EXPECT_EQ(room.Bar->Year(), before);
    QTest::keyClick(room.Bar->EditYear, Qt::Key_Return);
    EXPECT_EQ(room.Bar->EditYear->value(), 2568);
    EXPECT_EQ(room.Bar->Year(), 2568);
}

TEST_P(Registration, ARowSavedByTheQuestionKeepsTheYearItWasTypedIn)
{
    auto screen = Open(NewSubjectFrame);
    auto& subjects = static_cast<SubjectFrame&>(*screen);
    subjects.Bar->EditCurriculum->Choose(Curriculum);
    subjects.QuerySubject.Append();
    subjects.QuerySubject.Set("SubjectCode", "ส21101");
    subjects.QuerySubject.Set("SubjectName", "สังคมศึกษา");
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk"));
    subjects.Bar->EditYear->setValue(2568);
    EXPECT_TRUE(Script.IsDone());
    const Records stored = Db.Select("SELECT AcademicYear, CurriculumID FROM RegMSubject WHERE SubjectCode = 'ส21101'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["AcademicYear"].AsInt(), 2567);
    EXPECT_EQ(stored[0]["CurriculumID"].AsInt(), Curriculum);
    EXPECT_EQ(subjects.Bar->Year(), 2568);
    EXPECT_EQ(subjects.QuerySubject.Count(), 0);
}

TEST_P(Registration, ARowSavedByTheQuestionKeepsTheTermYearAndGroupItWasTypedUnder)
{
    auto screen = Open(NewRegisterPersonFrame);
    auto& person = static_cast<TranscriptFrame&>(*screen);
    person.Term.EditTerm->Choose(1);
    person.EditCode->setText("101");
    person.FindByCode();
    // Another term, chosen while maths is typed for term 1.
    person.QueryTranscript.Append();
    person.QueryTranscript.Set("SubjectID", Maths);
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk"));
    person.Term.EditTerm->Choose(2);
    // Then another year, while science is typed for term 2 of 2567; Ann has no room in 2568.
    person.QueryTranscript.Append();
    person.QueryTranscript.Set("SubjectID", Science);
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk")).Then("FormDialogDataNotFound", pelorin::Press("BtnOk"));
    person.EditYear->setValue(2568);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    EXPECT_THAT(RoomSubjectsTest::Stored({"AcademicYear", "TermID"}),
                testing::ElementsAre("Ann ค21101 2567 1", "Ann ต21101 2567 2", "Ann ท21101 2567 1"));

    // A row of study group 1, while group 2 is chosen.
    auto other = Open(NewRegisterSubjectFrame);
    auto& subject = static_cast<TranscriptFrame&>(*other);
    subject.Curriculum->EditCurriculum->Choose(Curriculum);
    subject.Term.EditTerm->Choose(1);
    subject.EditCode->setText("ท21101");
    subject.FindByCode();
    subject.BtnGroup->click();
    subject.EditStudyGroup->Choose(1);
    subject.QueryTranscript.Append();
    subject.QueryTranscript.Set("PersonID", Ben);
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk"));
    subject.EditStudyGroup->Choose(2);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Db.Scalar("SELECT StudyGroupID FROM RegTTranscript WHERE PersonID = :Ben", {{"Ben", Ben}}), Value(1));
}

TEST_P(Registration, TabTakesTheChoicesAboveTheListInTheOrderShown)
{
    // The term chooser is made before the boxes beside it, and still comes after them.
    const std::pair<MakeScreen, QStringList> cases[] = {
        {NewRegisterRoomFrame, {"EditYear", "EditClass", "EditRoom", "EditTerm"}},
        {NewRegisterPersonFrame, {"EditYear", "EditTerm", "EditPerson"}},
        {NewRegisterSubjectFrame, {"EditYear", "EditCurriculum", "EditTerm", "EditSubject"}},
        {NewRegisterPlanFrame, {"EditYear", "EditClass", "EditRoom", "EditTerm", "EditCourse"}},
    };
    for (const auto& [make, order] : cases) {
        auto screen = Open(make);
        QStringList seen{order.front()};
        for (QWidget* box = screen->findChild<QWidget*>(order.front()); seen.size() < order.size();) {
            box = box->nextInFocusChain();
            // A spin box's own line is part of it.
            while (!(box->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                box = box->nextInFocusChain();
            seen << box->objectName();
        }
        EXPECT_EQ(seen, order) << screen->objectName().toStdString();
    }
}

ON_BOTH_ENGINES(Registration);

} // namespace
} // namespace pelorin
