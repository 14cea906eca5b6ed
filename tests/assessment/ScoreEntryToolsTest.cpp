#include "ScoreEntry.h"

#include "platform/widgets/Editors.h"
#include "platform/widgets/GridColumn.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

namespace pelorin {
namespace {

class Ratings : public ScoreEntry {
protected:
    /// Every student's SL1 to SL5 and SQ1 to SQ8, one row a line: "3 - - - - / 1 - - - - - - -".
    QString Stored13(int student)
    {
        QStringList items;
        for (const char* prefix : {"SL", "SQ"})
            for (int item = 1; item <= (prefix[1] == 'L' ? 5 : 8); ++item) {
                const Value value = Stored(student, Thai, prefix + QString::number(item));
                items << (value.IsNull() ? "-" : value.AsString());
            }
        items.insert(5, "/");
        return items.join(' ');
    }
};

TEST_P(Ratings, OkGivesEveryRowEveryItemAndAnEmptyBoxClearsIt)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Scores(Students[0], Thai, {{"SL2", 1}, {"SQ1", 1}, {"SQ8", 2}});
    Scores(Students[2], Thai, {{"SL1", 0}, {"SQ5", 3}});
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    Script.Then("FormDialogScoreSet", [](QWidget* dialog) {
        pelorin::Type(dialog, "EditSL1", "3");
        pelorin::Type(dialog, "EditSQ4", "2");
        Click(dialog, "BtnOk");
    });
    QTest::mouseClick(Screen->BtnSetScore, Qt::LeftButton);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
    for (int student : Students) {
        EXPECT_EQ(Stored13(student), "3 - - - - / - - - 2 - - - -");
        EXPECT_EQ(Stored(student, Thai, "UserID").AsInt(), 1);
        EXPECT_EQ(Stored(student, Thai, "Version").AsString().size(), 14);
    }
    // The grid shows the results of the new items: reading has one item at 3 (id 4); the characteristics lack seven
    // items, which the criterion gives no result.
    EXPECT_EQ(Screen->QueryTranscript.ValueAt(1, "LGradeID").AsInt(), 4);
    EXPECT_EQ(Screen->QueryTranscript.ValueAt(1, "QGradeID").AsInt(), 0);
    // Maths, not on screen, is left alone.
    EXPECT_TRUE(Db.Scalar("SELECT SL1 FROM RegTTranscript WHERE SubjectID = :S AND PersonID = :P",
                          {{"S", Maths}, {"P", Students[0]}})
                    .IsNull());
}

TEST_P(Ratings, ABoxThatIsNoRatingIsShownAndChangesNoRow)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Scores(Students[0], Thai, {{"SL1", 2}});
    Open();
    Load("ท11101");
    QString shown;
    Script
        .Then("FormDialogScoreSet",
              [](QWidget* dialog) {
                  pelorin::Type(dialog, "EditSL1", "3");
                  pelorin::Type(dialog, "EditSQ2", "256");
                  QTimer::singleShot(0, dialog, [dialog] { Click(dialog, "BtnOk"); });
              })
        .Then("ErrorMessage",
              [&](QWidget* box) {
                  shown = TextOf(box, "LabelMessage");
                  Click(box, "BtnOk");
              })
        // Still open: the user gives up.
        .Then("FormDialogScoreSet", Press("BtnCancel"));
    Screen->SetRatings();
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(shown.contains("เกณฑ์คุณลักษณะฯ ข้อที่ 2")) << shown.toStdString();
    EXPECT_EQ(Stored13(Students[0]), "2 - - - - / - - - - - - - -");
    EXPECT_FALSE(Screen->QueryTranscript.IsEditing());

    // Cancel after typing leaves every row as it was.
    Script.Then("FormDialogScoreSet", [](QWidget* dialog) {
        pelorin::Type(dialog, "EditSL1", "1");
        Click(dialog, "BtnCancel");
    });
    Screen->SetRatings();
    EXPECT_EQ(Stored13(Students[0]), "2 - - - - / - - - - - - - -");
}

/// The look of a cell as the grid draws it, in words: "over", "low" or "".
class Marks : public ScoreEntry {
protected:
    QString MarkAt(int row, const QString& field)
    {
        const GridColumn& column = Screen->GridSubject->Model()->Column(ColumnOf(field));
        if (!column.Look)
            return "";
        const CellLook look = column.Look(Screen->QueryTranscript, row);
        if (look.Background == QColor(255, 0, 0) && look.Text == QColor(255, 255, 0))
            return "over";
        if (!look.Background.isValid() && look.Text == QColor(255, 0, 0))
            return "low";
        return look.Background.isValid() || look.Text.isValid() ? "?" : "";
    }
};

TEST_P(Marks, ScoresAboveTheFullScoreOrBelowHalfItAndRatingsOutsideTheLevelsStandOut)
{
    // Before 5 objectives, middle 10, after 3, final 2: 20 objectives, the middle ones repaired from slot 21 on.
    std::vector<double> full(20, 10.0);
    full[0] = 5;  // SC1
    full[1] = 0;  // SC2: set to nothing below
    full[6] = 12; // SC7, the second middle objective, repaired in SC22
    SetUp(Thai, {5, 10, 3, 2}, full, true, Teacher);
    Db.Execute("UPDATE RegTTeach SET SC2 = NULL");
    struct Case {
        const char* Field;
        QVariant Typed;
        const char* Mark;
    };
    const Case cases[] = {
        {"SC1", 7, "over"}, {"SC1", 2, "low"},    {"SC1", 2.5, ""},        {"SC1", 5, ""},  {"SC2", 1, "over"},
        {"SC2", 0, ""},     {"SC22", 13, "over"}, {"SC22", 5, "low"},      {"SC22", 9, ""}, {"SL1", 4, "over"},
        {"SL1", 0, "low"},  {"SQ8", 3, ""},       {"SQ8", QVariant(), ""},
    };
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    for (const Case& each : cases) {
        Screen->QueryTranscript.MoveTo(0);
        Screen->QueryTranscript.Edit();
        Screen->QueryTranscript.Set(each.Field, each.Typed.isValid() ? Value(each.Typed.toDouble()) : Value());
        Screen->QueryTranscript.Post();
        EXPECT_EQ(MarkAt(0, each.Field), each.Mark) << each.Field << " " << each.Typed.toString().toStdString();
    }
    // The sums against the set-up's: the before section's full score is 5 + 0 + 10 + 10 + 10 = 35.
    Scores(Students[1], Thai, {{"SC3", 10}, {"SC4", 10}, {"SC5", 10}});
    Screen->LoadScores();
    EXPECT_EQ(MarkAt(1, "SumSB"), "");
    EXPECT_EQ(MarkAt(2, "SumSB"), "low"); // 0 of 35
    EXPECT_EQ(MarkAt(1, "SumST"), "low"); // 30 of 35 + 102 + 30 + 20
}

class Finding : public ScoreEntry {};

TEST_P(Finding, ATeacherFindsOnlyHisOwnSubjectsAndNoGroupWithoutATeachingRecord)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Other);
    Db.Execute("UPDATE RegTTeach SET Person3ID = :Me", {{"Me", Teacher}});
    // Maths is taught by the other teacher alone; science by nobody yet.
    SetUp(Maths, {0, 0, 0, 1}, {100}, false, Other);
    Subject("ว11101", "วิทยาศาสตร์");
    Module.State.PersonID = Teacher;
    Open(3);

    // Typed: another teacher's subject is no subject of his.
    Script.Then("FormDialogDataNotFound", Press("BtnOk"));
    Load("ค11101");
    EXPECT_TRUE(Script.IsDone());
    EXPECT_EQ(Screen->Choice().SubjectID, -1);
    EXPECT_FALSE(Screen->QueryTranscript.IsOpen());

    // Searched: the search starts from the code typed on the screen; every subject of the year is asked for, his
    // own alone is offered.
    QStringList offered;
    QString started;
    Screen->EditSubject->setText("ค11");
    Script.Then("FormDialogFindSubject", [&](QWidget* dialog) {
        started = dialog->findChild<QLineEdit*>("EditFind")->text();
        pelorin::Type(dialog, "EditFind", "%");
        auto* grid = dialog->findChild<Grid*>();
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            offered << grid->Model()->index(row, 0).data().toString();
        QTest::keyClick(dialog->findChild<QLineEdit*>("EditFind"), Qt::Key_Return);
    });
    Screen->FindData();
    EXPECT_EQ(started, "ค11");
    EXPECT_EQ(offered, QStringList{"ท11101"});
    EXPECT_EQ(Screen->Choice().SubjectID, Thai);
    EXPECT_EQ(Screen->QueryTranscript.Count(), 3);

    // A group of his subject that no teaching record gives him: nothing of it is shown.
    Screen->EditRoom->Choose(2);
    Screen->LoadScores();
    EXPECT_EQ(Screen->LabelError->text(), AssessmentFrame::NoTeacher);
    EXPECT_FALSE(Screen->QueryTranscript.IsOpen());
}

TEST_P(Finding, TheSearchAsksToSaveTheRowBeingTypedFirst)
{
    SetUp(Thai, {0, 0, 0, 1}, {100}, false, Teacher);
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    Screen->GridSubject->setFocus();
    Screen->GridSubject->setCurrentIndex(Screen->GridSubject->Model()->index(1, ColumnOf("SC1")));
    Type("64");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(Screen->QueryTranscript.IsEditing());
    Script.Then("FormDialogSaveData", Press("BtnOk")).Then("FormDialogFindSubject", Press("BtnCancel"));
    Screen->FrameKeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(",").toStdString();
    EXPECT_EQ(Stored(Students[1], Thai, "SC1").AsFloat(), 64);
}

TEST_P(Marks, TheNamesStayInSightBesideTheLastColumnsAndTheSectionsAreBanded)
{
    SetUp(Thai, {10, 5, 10, 10}, std::vector<double>(35, 2.0), false, Teacher);
    Open();
    Load("ท11101");
    Screen->ShowPage(1);
    Grid* grid = Screen->GridSubject;
    auto* names = grid->findChild<QTableView*>("GridSubjectFrozen");
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->isVisible());
    // The note, last of all, is brought out to the right of the codes and names, which still show the students.
    grid->setFocus();
    grid->setCurrentIndex(grid->Model()->index(2, ColumnOf("Comment")));
    const int covered = names->columnWidth(0) + names->columnWidth(1) + names->columnWidth(2);
    EXPECT_GE(grid->visualRect(grid->currentIndex()).left(), covered);
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(names->model()->index(2, 1).data().toString(), "นักเรียน103");
    EXPECT_EQ(names->visualRect(names->model()->index(2, 1)).left(), names->columnWidth(0));
    const auto& columns = grid->Model()->Columns();
    EXPECT_EQ(columns[ColumnOf("SC26")].Band, "คะแนนปลายภาค/ปี");
    EXPECT_EQ(columns[ColumnOf("SumSF")].Band, "คะแนนปลายภาค/ปี");
    EXPECT_EQ(columns[ColumnOf("FirstName")].Band, "นักเรียน");
}

class SetUps : public ScoreEntry {};

TEST_P(SetUps, MoreThan35ColumnsKeepTheUserOnTheFullScoresPage)
{
    // 10 + 10 + 5 + 5 objectives, the middle ten repaired: 40 columns.
    SetUp(Thai, {10, 10, 5, 5}, std::vector<double>(30, 1.0), true, Teacher);
    Open();
    Load("ท11101");
    EXPECT_EQ(Screen->LabelError->text(), AssessmentFrame::TooManyObjectives);
    for (int page : {1, 2}) {
        Screen->ShowPage(page);
        EXPECT_EQ(Screen->PageControl1->currentIndex(), 0);
        EXPECT_TRUE(Screen->BtnTab[0]->isChecked());
    }
    // Without the repairs the same counts take 30 columns, and the results open.
    QTest::mouseClick(Screen->DBERepairStatus, Qt::LeftButton);
    Screen->ShowPage(1);
    EXPECT_EQ(Screen->PageControl1->currentIndex(), 1);
    EXPECT_FALSE(Screen->LabelError->isVisible());
    EXPECT_EQ(Db.Scalar("SELECT RepairStatus FROM RegTTeach WHERE SubjectID = :S", {{"S", Thai}}).AsInt(), 0);
}

TEST_P(SetUps, TheRemedialBoxSaysWhetherItIsOpenAsLoaded)
{
    // Thai's set-up has its remedial work open, maths's not; maths is loaded first.
    SetUp(Thai, {0, 1, 0, 1}, {50, 50}, true, Teacher);
    SetUp(Maths, {0, 1, 0, 1}, {50, 50}, false, Teacher);
    Open();
    for (const auto& [code, caption, ticked] :
         {std::tuple{"ค11101", "ไม่มีการเปิดให้ซ่อม", false}, std::tuple{"ท11101", "มีการเปิดให้ซ่อม", true},
          std::tuple{"ค11101", "ไม่มีการเปิดให้ซ่อม", false}}) {
        SCOPED_TRACE(code);
        Load(code);
        EXPECT_EQ(Screen->DBERepairStatus->isChecked(), ticked);
        EXPECT_EQ(Screen->DBERepairStatus->text(), caption);
    }
}

TEST_P(SetUps, APastedSetUpTakesEverythingButTheTeachersAndKeys)
{
    SetUp(Thai, {2, 1, 0, 1}, {10, 15, 25, 50}, true, Teacher);
    Db.Execute("UPDATE RegTTeach SET Comment = 'ครึ่งปี', ScoreGradeID = 1, SC3 = NULL");
    // The same subject studied by study group 1, set up by another teacher with other counts.
    Db.Insert("RegTTeach", {{"AcademicYear", 2567},
                            {"TermID", 1},
                            {"SubjectID", Thai},
                            {"StudyGroupID", 1},
                            {"ClassID", 4},
                            {"RoomID", 1},
                            {"PersonID", Other},
                            {"Before", 5},
                            {"SC3", 9}});
    Db.Execute("UPDATE RegTTranscript SET StudyGroupID = 1 WHERE SubjectID = :S", {{"S", Thai}});
    Open();
    Load("ท11101");
    Screen->Copy();
    EXPECT_TRUE(Screen->BtnPaste->isEnabled());
    QTest::mouseClick(Screen->BtnGroup, Qt::LeftButton);
    Screen->EditStudyGroup->Choose(1);
    ASSERT_TRUE(Screen->QueryTeach.IsOpen());
    EXPECT_EQ(Screen->QueryTeach["Before"].AsInt(), 5);
    QTest::mouseClick(Screen->BtnPaste, Qt::LeftButton);
    const Record group = Db.First("SELECT * FROM RegTTeach WHERE SubjectID = :S AND StudyGroupID = 1", {{"S", Thai}});
    EXPECT_EQ(group["Comment"].AsString(), "ครึ่งปี");
    EXPECT_EQ(group["ScoreGradeID"].AsInt(), 1);
    EXPECT_EQ(group["Before"].AsInt(), 2);
    EXPECT_EQ(group["Middle"].AsInt(), 1);
    EXPECT_EQ(group["Final"].AsInt(), 1);
    EXPECT_EQ(group["RepairStatus"].AsInt(), 1);
    EXPECT_EQ(group["SC2"].AsFloat(), 15);
    EXPECT_TRUE(group["SC3"].IsNull()); // an empty full score stays empty
    EXPECT_EQ(group["PersonID"].AsInt(), Other);
    EXPECT_EQ(group["Version"].AsString().size(), 14);
    // The grid was laid out again for the pasted counts: two before, one middle with its repair, one final.
    EXPECT_EQ(ColumnOf("SC5"), ColumnOf("SC3") + 1);
}

ON_BOTH_ENGINES(Ratings);
ON_BOTH_ENGINES(SetUps);
ON_BOTH_ENGINES(Marks);
ON_BOTH_ENGINES(Finding);

} // namespace
} // namespace pelorin
