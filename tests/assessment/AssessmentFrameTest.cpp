#include "ScoreEntry.h"
#include "core/frames/StudentList.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/LookupBox.h"
#include "platform/widgets/Navigator.h"
#include "support/CaptionColour.h"
#include "support/MousePick.h"

namespace pelorin {
namespace {

TEST_P(ScoreEntry, AColumnTypedWithEnterPostsEachRowWithItsSumsAndGrade)
{
    // Two objectives before the mid-term, one mid-term, one after, one final exam: 10 + 10 + 20 + 10 + 50.
    SetUp(Thai, {2, 1, 1, 1}, {10, 10, 20, 10, 50}, false, Teacher);
    Scores(Students[0], Thai, {{"SC1", 8}, {"SC2", 9.5}, {"SC3", 15}, {"SC4", 7}});
    Scores(Students[1], Thai, {{"SC1", 5}, {"SC2", 5}, {"SC3", 10}, {"SC4", 5.25}});
    Open();
    Load("ท11101");
    EXPECT_FALSE(Screen->LabelError->isVisible()) << Screen->LabelError->text().toStdString();
    // The full scores' sums read alike, a decimal only where there is one: 10 + 10, 20, 10, 50 and their 100.
    for (const auto& [name, sum] :
         {std::pair{"DBESumSB", "20"}, std::pair{"DBESumSM", "20"}, std::pair{"DBESumSA", "10"},
          std::pair{"DBESumSF", "50"}, std::pair{"DBESumST", "100"}})
        EXPECT_EQ(Screen->findChild<QLabel*>(name)->text(), sum) << name;
    Screen->ShowPage(1);
    ASSERT_EQ(Screen->GridSubject->Model()->rowCount(), 3);
    EXPECT_TRUE(Screen->GridSubject->Model()->Column(ColumnOf("SumSB")).Caption.endsWith("\n20"));
    // 5 + 5 before the mid-term.
    EXPECT_EQ(Cell(1, "SumSB"), "10");

    const int final = ColumnOf("SC5");
    TypeCell(0, final, "40");
    // Enter went down the column: the first row is stored, the second is the one being typed.
    EXPECT_EQ(Screen->GridSubject->currentIndex().row(), 1);
    EXPECT_EQ(Screen->GridSubject->currentIndex().column(), final);
    EXPECT_EQ(Stored(Students[0], Thai, "SC5").AsFloat(), 40);
    Type("30");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Type("5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Stored(Students[1], Thai, "SC5").AsFloat(), 30);

    // 8 + 9.5 = 17.5, 15, 7, 40: 79.5, kept to a whole 80, a 4.
    EXPECT_EQ(Cell(0, "SumSB"), "17.5");
    EXPECT_EQ(Cell(0, "SumST"), "80");
    EXPECT_EQ(Cell(0, "CGradeID"), "4");
    // 5.25 after the mid-term is kept as 5.3: 10 + 10 + 5.3 + 30 = 55.3, a whole 55, a 1.5.
    EXPECT_EQ(Cell(1, "SumSA"), "5.3");
    EXPECT_EQ(Cell(1, "SumST"), "55");
    EXPECT_EQ(Cell(1, "CGradeID"), "1.5");
    // Only the final exam: 5, above 0 and below every bound, a 0.
    EXPECT_EQ(Cell(2, "SumST"), "5");
    EXPECT_EQ(Cell(2, "CGradeID"), "0");

    // The summary posts the last row and counts what the grid shows.
    Screen->ShowPage(2);
    EXPECT_EQ(Stored(Students[2], Thai, "SC5").AsFloat(), 5);
    EXPECT_EQ(Screen->SummaryLabels.at("LStdA")->text(), "3");
    EXPECT_EQ(Screen->SummaryLabels.at("LStdT")->text(), "3");
    EXPECT_EQ(Screen->SummaryLabels.at("LG4")->text(), "1");
    EXPECT_EQ(Screen->SummaryLabels.at("LG15")->text(), "1");
    EXPECT_EQ(Screen->SummaryLabels.at("LG0")->text(), "1");
    EXPECT_EQ(Screen->SummaryLabels.at("LSH")->text(), "80");
    EXPECT_EQ(Screen->SummaryLabels.at("LSL")->text(), "5");
    EXPECT_EQ(Stored(Students[0], Thai, "UserID").AsInt(), 1);
    EXPECT_EQ(Stored(Students[0], Thai, "Version").AsString().size(), 14);
}

TEST_P(ScoreEntry, ASetUpIsGradedByTheScaleItNamesElseByTheFirstActiveOne)
{
    // Scale 1, retired since, with its own bounds: 60 for a 4 down to 30 for a 1. Scale 0 keeps 80 down to 50.
    Db.Execute("UPDATE RegBScoreGrade SET ActiveStatus = 0, Begin4 = 60, Begin3Haft = 55, Begin3 = 50, "
               "Begin2Haft = 45, Begin2 = 40, Begin1Haft = 35, Begin1 = 30 WHERE ScoreGradeID = 1");
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    SetUp(Maths, {0, 0, 0, 1}, {100}, false, Other);
    Db.Execute("UPDATE RegTTeach SET ScoreGradeID = 1 WHERE SubjectID = :SubjectID", {{"SubjectID", Thai}});
    Db.Execute("UPDATE RegTTeach SET ScoreGradeID = NULL WHERE SubjectID = :SubjectID", {{"SubjectID", Maths}});
    for (int subject : {Thai, Maths})
        Scores(Students[0], subject, {{"SC1", 40}});
    Open();
    // 40 reaches the retired scale's 2.
    Load("ท11101");
    EXPECT_EQ(Cell(0, "CGradeID"), "2");
    // Loaded next, a set-up that names no scale is graded by scale 0, the first active one, not by the last used:
    // 40 is below its 50 for a 1.
    Load("ค11101");
    EXPECT_EQ(Cell(0, "SumST"), "40");
    EXPECT_EQ(Cell(0, "CGradeID"), "0");
}

TEST_P(ScoreEntry, ARemedialScoreRaisesTheMiddleSumUpToHalfItsFullScore)
{
    // Two mid-term objectives of 20 each, remedial work open: their remedial scores stand in slots 3 and 4.
    SetUp(Thai, {0, 2, 0, 0}, {20, 20}, true, Teacher);
    Scores(Students[0], Thai, {{"SC1", 5}, {"SC2", 6}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    EXPECT_EQ(ColumnOf("SC3"), ColumnOf("SC1") + 1); // each objective is followed by its remedial score
    // 11 is below half of 40; the remedial scores 15 (over 5) and 4 (under 6, which counts) give 21, capped at 20.
    TypeCell(0, ColumnOf("SC3"), "15");
    TypeCell(0, ColumnOf("SC4"), "4");
    EXPECT_EQ(Cell(0, "SumSM"), "11");
    EXPECT_EQ(Cell(0, "SumSR"), "20");
    EXPECT_EQ(Cell(0, "SumST"), "20");
    EXPECT_EQ(Cell(1, "SumSR"), ""); // nothing entered: no remedial sum
    // The second student's special grade, picked with the mouse: his remedial cells, which nobody touched, are
    // kept as 0 in the post, not left empty.
    Grid* grid = Screen->GridSubject;
    grid->setFocus();
    const QModelIndex special = grid->Model()->index(1, ColumnOf("SGradeID"));
    grid->setCurrentIndex(special);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(special).center());
    auto* editor = static_cast<GridDelegate*>(grid->itemDelegate())->OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(PickWithMouse(*static_cast<LookupBox*>(editor), "มส"));
    Screen->ShowPage(2);
    // The remedial scores are kept under their objectives' own slots.
    EXPECT_EQ(Stored(Students[0], Thai, "SR1").AsFloat(), 15);
    EXPECT_EQ(Stored(Students[0], Thai, "SR2").AsFloat(), 4);
    EXPECT_EQ(Stored(Students[1], Thai, "SGradeID").AsInt(), GradeId::NotAllowed);
    for (const char* field : {"SR1", "SR2"}) {
        const Value kept = Stored(Students[1], Thai, field);
        EXPECT_FALSE(kept.IsNull()) << field;
        EXPECT_EQ(kept.AsFloat(), 0) << field;
    }
}

TEST_P(ScoreEntry, ARemedialScoreLeftInItsCellAsTheTickPostsTheRowIsKeptUnderItsObjective)
{
    SetUp(Thai, {0, 2, 0, 0}, {20, 20}, true, Teacher);
    Scores(Students[0], Thai, {{"SC1", 5}, {"SC2", 6}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    Navigator tick({Navigator::Button::Post});
    tick.SetData(Shell.Navigated);
    tick.setParent(&Shell.Panel);
    tick.show();
    // The first remedial score goes with Tab, past the second objective, and the second remedial score is still in
    // its cell as ✓ is clicked.
    Grid* grid = Screen->GridSubject;
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(0, ColumnOf("SC3")));
    Type("15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(grid->currentIndex().column(), ColumnOf("SC4"));
    Type("4");
    QTest::mouseClick(tick.ButtonOf(Navigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(Stored(Students[0], Thai, "SC4").AsFloat(), 4);
    EXPECT_EQ(Stored(Students[0], Thai, "SR1").AsFloat(), 15);
    EXPECT_EQ(Stored(Students[0], Thai, "SR2").AsFloat(), 4);
}

TEST_P(ScoreEntry, ATeacherSeesAndChangesOnlyTheGroupsHeTeaches)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    SetUp(Maths, {0, 0, 0, 1}, {100}, false, Other);
    // He teaches maths to room 2; room 1 is the other teacher's.
    Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                            {"TermID", 1},
                            {"SubjectID", Maths},
                            {"StudyGroupID", 0},
                            {"ClassID", 4},
                            {"RoomID", 2},
                            {"PersonID", Teacher}});
    Module.State.PersonID = Teacher;
    Open(3);
    Load("ค11101");
    EXPECT_EQ(Screen->LabelError->text(), AssessmentFrame::NotYourGroup);
    EXPECT_FALSE(Screen->QueryTranscript.IsOpen());
    EXPECT_FALSE(Screen->QueryTeach.IsOpen());

    Load("ท11101");
    EXPECT_FALSE(Screen->LabelError->isVisible());
    ASSERT_EQ(Screen->QueryTranscript.Count(), 3);
    EXPECT_FALSE(Screen->QueryTranscript.IsReadOnly());
    EXPECT_FALSE(Screen->BtnTransfer->isEnabled()); // the school has not opened the transfer to teachers

    // Last year's group is shown but not changed.
    Screen->EditYear->setValue(2566);
    Module.State.AcademicYear = 2567;
    EXPECT_TRUE(Screen->QueryTeach.IsReadOnly() || !Screen->QueryTeach.IsOpen());
}

TEST_P(ScoreEntry, TheTransferWritesTheGradeWithTheSpecialGradeFirst)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Scores(Students[0], Thai, {{"SC1", 85}, {"SL1", 3}, {"SL2", 3}, {"SL3", 2}});
    Scores(Students[1], Thai, {{"SC1", 62}, {"SGradeID", 9}});
    Scores(Students[2], Thai, {{"GradeID", 6}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    // The third has no score at all: the send asks first.
    Script.Then("ConfirmMissingScores", Press("BtnOk"));
    QTest::mouseClick(Screen->BtnTransfer, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Screen->LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น");
    EXPECT_EQ(Stored(Students[0], Thai, "GradeID").AsInt(), GradeId::Four);
    EXPECT_EQ(Stored(Students[0], Thai, "AssessLiteratureID").AsInt(), 4); // most of the items at 3
    EXPECT_EQ(Stored(Students[1], Thai, "GradeID").AsInt(), GradeId::NotAllowed);
    // No scores: no grade, over the one typed by hand.
    EXPECT_EQ(Stored(Students[2], Thai, "GradeID").AsInt(), GradeId::None);
    EXPECT_EQ(Stored(Students[2], Thai, "Version").AsString().size(), 14);
}

// A send that would grade a student from scores not all entered says how many and asks first: ไม่ใช่, Enter on its
// default or the title bar's close send nothing; ใช่ sends every row. A student with a special grade, and an empty
// remedial slot, are no missing scores.
TEST_P(ScoreEntry, ASendFromMissingScoresAsksFirstAndNoSendsNothing)
{
    // An objective after the mid-term of 20, remedial work open, and the final exam of 80.
    SetUp(Thai, {0, 0, 1, 1}, {20, 80}, true, Teacher);
    Scores(Students[0], Thai, {{"SC1", 18}, {"SC2", 70}, {"GradeID", GradeId::Three}});
    Scores(Students[1], Thai, {{"SC1", 15}, {"GradeID", GradeId::Three}});
    Scores(Students[2], Thai, {{"SC1", 20}, {"SGradeID", GradeId::NotAllowed}, {"GradeID", GradeId::Three}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    const auto grades = [&] {
        return std::vector<int>{Stored(Students[0], Thai, "GradeID").AsInt(),
                                Stored(Students[1], Thai, "GradeID").AsInt(),
                                Stored(Students[2], Thai, "GradeID").AsInt()};
    };
    const std::vector<int> before{GradeId::Three, GradeId::Three, GradeId::Three};
    ASSERT_EQ(grades(), before);
    const struct {
        const char* How;
        ModalScript::Act Answer;
    } declines[] = {
        {"ไม่ใช่", Press("BtnCancel")},
        {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"the title bar's close", Press("BtnClose")},
    };
    for (const auto& decline : declines) {
        SCOPED_TRACE(decline.How);
        QString asked;
        Script.Then("ConfirmMissingScores", [&](QWidget* box) {
            asked = TextOf(box, "LabelMessage");
            decline.Answer(box);
        });
        QTest::mouseClick(Screen->BtnTransfer, Qt::LeftButton);
        EXPECT_TRUE(Script.IsDone());
        EXPECT_TRUE(asked.startsWith(u"นักเรียน 1 คนจาก 3 คนยังกรอกคะแนนไม่ครบทุกช่อง"_qs)) << asked.toStdString();
        EXPECT_EQ(grades(), before);
        EXPECT_NE(Screen->LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น");
    }
    // Yes: 18 + 70 = 88 is a 4, 15 of the 20 entered is a 0, and the special grade goes first.
    Script.Then("ConfirmMissingScores", Press("BtnOk"));
    QTest::mouseClick(Screen->BtnTransfer, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Screen->LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น");
    EXPECT_EQ(grades(), (std::vector<int>{GradeId::Four, GradeId::Zero, GradeId::NotAllowed}));
}

// The code column is sized as on every list of persons, by the longest code the database holds, whatever codes the
// group loaded: the same with short codes as with one of 13 digits, which shows whole on an 800-wide screen, so that
// the rows can be told apart; the names give way.
TEST_P(ScoreEntry, TheCodeColumnHoldsAnyCodeWhateverIsLoaded)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Open();
    const auto codeWidth = [&] {
        Load("ท11101");
        Screen->ShowPage(1);
        QApplication::processEvents();
        return Screen->GridSubject->columnWidth(ColumnOf("PersonCode"));
    };
    const int shortCodes = codeWidth();
    ASSERT_EQ(Screen->GridSubject->Model()->rowCount(), 3);
    Grid* grid = Screen->GridSubject;
    EXPECT_GE(shortCodes, grid->fontMetrics().horizontalAdvance(PersonCodeSample()) + 6) << shortCodes;

    const QString longest = u"0000000010762"_qs;
    AddStudent(longest, {Thai});
    const int withLongest = codeWidth();
    ASSERT_EQ(Screen->GridSubject->Model()->rowCount(), 4);
    EXPECT_EQ(withLongest, shortCodes);
    EXPECT_GE(withLongest, Screen->GridSubject->fontMetrics().horizontalAdvance(longest) + 6);
    EXPECT_EQ(Cell(3, "PersonCode"), longest);
}

// A code stored with blanks around it, as an import of an older database may leave it, is found by the code typed,
// as every other screen finds it.
TEST_P(ScoreEntry, ASubjectIsFoundByItsCodeWithoutTheBlanksAroundIt)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Db.Execute("UPDATE RegMSubject SET SubjectCode = ' ท11101 ' WHERE SubjectID = :ID", {{"ID", Thai}});
    Open();
    for (const QString& typed : {u"ท11101"_qs, u" ท11101  "_qs}) {
        Load(typed);
        EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
        EXPECT_EQ(Screen->LabelSubjectName->text(), "ภาษาไทย") << typed.toStdString();
        EXPECT_EQ(Screen->GridSubject->Model()->rowCount(), 3) << typed.toStdString();
    }
}

// The send moves through the rows without laying the screen out again: the counter keeps the room of its widest
// figure from the start, and reads whole at every row ("10/12", never "10/1").
TEST_P(ScoreEntry, TheCounterReadsWholeAtEveryRowOfTheTransfer)
{
    for (int student = 104; student <= 112; ++student)
        AddStudent(QString::number(student), {Thai});
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    QApplication::processEvents();
    auto* counter = Screen->findChild<QLabel*>("LabeCnt");
    ASSERT_TRUE(counter);
    ASSERT_EQ(counter->text(), "1/12");
    // In the counters' colour of the other screens.
    EXPECT_GT(CaptionColourPixels(counter), 0);
    QStringList cut;
    int shown = 0;
    Screen->GridSubject->Counted.Add(Screen.get(), [&](const QString& text) {
        ++shown;
        if (counter->contentsRect().width() < counter->fontMetrics().horizontalAdvance(text))
            cut << text;
    });
    Script.Then("ConfirmMissingScores", Press("BtnOk"));
    QTest::mouseClick(Screen->BtnTransfer, Qt::LeftButton);
    EXPECT_EQ(Screen->LabelStatus->text(), "ส่งผลการประเมินเสร็จสิ้น");
    EXPECT_GE(shown, 12);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

TEST_P(ScoreEntry, ARefusedTransferSaysSoAndSendsNoGradeAtAll)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    for (int student : Students)
        Scores(student, Thai, {{"SC1", 85}, {"GradeID", GradeId::One}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    // The last student's row goes while the screen shows it: its post finds nothing to change.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = :P AND SubjectID = :S", {{"P", Students[2]}, {"S", Thai}});
    QString said;
    Script.Then("FormDialogDBError", [&said](QWidget* box) {
        for (const QLabel* label : box->findChildren<QLabel*>())
            said += label->text() + "\n";
        static_cast<QDialog*>(box)->accept();
    });
    QTest::mouseClick(Screen->BtnTransfer, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(said.contains(ScoreGroup::TransferFailed)) << said.toStdString();
    EXPECT_EQ(Screen->LabelStatus->text(), "ส่งผลการประเมินไม่สำเร็จ ไม่มีผลการเรียนใดถูกเปลี่ยน");
    for (int student : {Students[0], Students[1]})
        EXPECT_EQ(Stored(student, Thai, "GradeID").AsInt(), GradeId::One);
    EXPECT_FALSE(Screen->QueryTranscript.IsEditing());
}

TEST_P(ScoreEntry, TheTermIsPickedFromItsListAndTheClassesFollowTheCurriculum)
{
    Open();
    LookupBox* term = Screen->EditTerm;
    ASSERT_EQ(term->text(), "ภาคเรียนที่ 1");
    // A click on the text opens the list; typing changes nothing; the arrow keys step through the terms. The
    // curriculum, class and room beside it are lists in the same way.
    for (LookupBox* box : {term, Screen->EditCurriculum, Screen->EditClass, Screen->EditRoom}) {
        const QString shown = box->text();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
        EXPECT_TRUE(box->IsListOpen()) << box->objectName().toStdString();
        box->CloseList(false);
        QTest::keyClicks(box, "abc");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
    }
    QTest::keyClick(term, Qt::Key_Down);
    EXPECT_EQ(term->Key().AsInt(), 2);
    EXPECT_EQ(term->text(), "ภาคเรียนที่ 2");
    QTest::keyClick(term, Qt::Key_Up);
    EXPECT_EQ(term->Key().AsInt(), 1);

    // Upper secondary: ป.1 gives way to ม.4, and the class list offers ม.4 to ม.6 only.
    Screen->EditCurriculum->Choose(3);
    EXPECT_EQ(Screen->EditClass->text(), "ม.4");
    Screen->EditClass->OpenList();
    EXPECT_EQ(Screen->EditClass->Offered().rowCount(), 3);
    Screen->EditClass->CloseList(false);
    // The arrows step through the classes offered: before ม.4 there is none of upper secondary, ม.3 is not one.
    Screen->EditClass->Choose(13);
    QTest::keyClick(Screen->EditClass, Qt::Key_Up);
    EXPECT_EQ(Screen->EditClass->text(), "ม.4");
    QTest::keyClick(Screen->EditClass, Qt::Key_Down);
    EXPECT_EQ(Screen->EditClass->text(), "ม.5");
    // A class of the chosen curriculum stays.
    Screen->EditClass->Choose(15);
    Screen->EditCurriculum->Choose(3);
    EXPECT_EQ(Screen->EditClass->text(), "ม.6");
}

TEST_P(ScoreEntry, AChangeOfTheChoiceAsksToSaveTheRowBeingTyped)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    Screen->GridSubject->setFocus();
    Screen->GridSubject->setCurrentIndex(Screen->GridSubject->Model()->index(0, ColumnOf("SC1")));
    Type("77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(Screen->QueryTranscript.IsEditing());
    Script.Then("FormDialogSaveData", Press("BtnOk"));
    // Typing another code would close the scores: the question comes first, and yes keeps the score.
    Screen->EditSubject->setFocus();
    QTest::keyClick(Screen->EditSubject, Qt::Key_Backspace);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
    EXPECT_EQ(Stored(Students[0], Thai, "SC1").AsFloat(), 77);
    EXPECT_FALSE(Screen->QueryTranscript.IsOpen());
}

TEST_P(ScoreEntry, ASetUpSavedByTheQuestionGoesToTheRoomItWasTypedFor)
{
    Open();
    Load("ท11101");
    ASSERT_EQ(Screen->LabelError->text(), AssessmentFrame::NoTeacher);
    // The teacher named for room 1, and room 2 chosen before the set-up was written.
    Screen->QueryTeach.Edit();
    Screen->QueryTeach.Set("PersonID", Teacher);
    Script.Then("FormDialogSaveData", Press("BtnOk"));
    Screen->EditRoom->Choose(2);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
    const Records stored =
        Db.Select("SELECT AcademicYear, TermID, SubjectID, ClassID, RoomID, PersonID FROM RegTTeach");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["RoomID"].AsInt(), 1);
    EXPECT_EQ(stored[0]["ClassID"].AsInt(), 4);
    EXPECT_EQ(stored[0]["SubjectID"].AsInt(), Thai);
    EXPECT_EQ(stored[0]["PersonID"].AsInt(), Teacher);
}

ON_BOTH_ENGINES(ScoreEntry);

} // namespace
} // namespace pelorin
