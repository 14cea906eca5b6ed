#include "academic/RegisterPlanFrame.h"
#include "academic/RoomSubjects.h"
#include "academic/Screens.h"
#include "core/frames/RoomBar.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace pelorin {
namespace {

// The popup's commands, in the order of the menu.
enum Command { Withdraw, WholeRoom, Group1, Group2 };

/// The room of RoomSubjectsTest, Ben numbered past 32767 too, and a plan (numbered past 32767 as well) that holds
/// maths and science. The grid's subject columns go by code: maths, science, Thai.
class RegisterPlan : public RoomSubjectsTest {
protected:
    RegisterPlan() : RoomSubjectsTest(70000) { Plan({Maths, Science}, 40001); }

    /// "who subject group grade user" for each stored registration, sorted.
    QStringList Stored() { return RoomSubjectsTest::Stored({"StudyGroupID", "GradeID", "UserID"}); }

    /// The screen on class 7, room 1, term 1, and the plan.
    RegisterPlanFrame& Open(int permit = 2)
    {
        Screen.reset(NewRegisterPlanFrame(Shell, nullptr));
        Screen->ShowFrame(permit);
        auto& grid = static_cast<RegisterPlanFrame&>(*Screen);
        grid.Bar->EditClass->Choose(7);
        grid.Term.EditTerm->Choose(1);
        return grid;
    }

    /// Selects the cells from (row, column) to (lastRow, lastColumn) and runs a command of the popup on them.
    static void Run(RegisterPlanFrame& grid, Command command, int row, int column, int lastRow = -1,
                    int lastColumn = -1)
    {
        grid.GridReg->clearSelection();
        grid.GridReg->setRangeSelected({row, column, lastRow < 0 ? row : lastRow, lastColumn < 0 ? column : lastColumn},
                                       true);
        grid.PopupMenu->actions().at(command)->trigger();
    }

    static QString Cell(const RegisterPlanFrame& grid, int row, int column)
    {
        const QTableWidgetItem* item = grid.GridReg->item(row, column);
        return item ? item->text() : "(none)";
    }

    void TakeScienceAway()
    {
        Db.Execute("DELETE FROM RegTCourseDetail WHERE SubjectID = :SubjectID", {{"SubjectID", Science}});
        Db.Execute("DELETE FROM RegMSubject WHERE SubjectID = :SubjectID", {{"SubjectID", Science}});
    }

    std::unique_ptr<Frame> Screen;
};

TEST_P(RegisterPlan, ShowsThePlanAndTheRegisteredSubjectsAndSavesTheChangesInOneGo)
{
    RegisterPlanFrame& grid = Open();
    ASSERT_EQ(grid.GridReg->columnCount(), 6);
    QStringList headings;
    for (int column = 0; column < 6; ++column)
        headings << grid.GridReg->horizontalHeaderItem(column)->text();
    EXPECT_THAT(headings, testing::ElementsAre("รหัส", "ชื่อ", "สกุล", "ค21101", "ต21101", "ท21101"));
    EXPECT_EQ(Cell(grid, 0, 0), "101");
    EXPECT_EQ(Cell(grid, 0, 5), "ชั้น/ห้อง");
    EXPECT_EQ(Cell(grid, 1, 5), "");
    EXPECT_EQ(grid.LabeRecordCoun->text(), "2");

    // With "all" on, one cell of a column registers the whole room for it.
    Run(grid, WholeRoom, 1, 3);
    grid.BtnSelect->click();
    Run(grid, Group2, 0, 5);
    Run(grid, Group1, 1, 4);
    // A cell changed and changed back writes nothing.
    Run(grid, Group1, 0, 4);
    Run(grid, Withdraw, 0, 4);
    EXPECT_EQ(Cell(grid, 1, 4), "กลุ่ม 1");
    EXPECT_FALSE(grid.IsSaved());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ท21101 0 6 "));

    Press(&grid, "BtnSave");
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    // Ann's Thai keeps its grade under its new group; Ben (70000) and Thai (40000) are bound whole.
    EXPECT_THAT(Stored(),
                testing::ElementsAre("Ann ค21101 0 0 1", "Ann ท21101 2 6 1", "Ben ค21101 0 0 1", "Ben ต21101 1 0 1"));
    EXPECT_TRUE(grid.IsSaved());
    EXPECT_FALSE(grid.BtnSave->isEnabled());

    // Withdrawing Ben's maths deletes his row; a later save writes only what changed since.
    Db.Execute("UPDATE RegTTranscript SET UserID = 5");
    Module.State.UserID = 2;
    Run(grid, Withdraw, 1, 3);
    Press(&grid, "BtnSave");
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ค21101 0 0 5", "Ann ท21101 2 6 5", "Ben ต21101 1 0 5"));
}

TEST_P(RegisterPlan, ARefusedStatementWritesNothingAndKeepsEveryChangeToSave)
{
    RegisterPlanFrame& grid = Open();
    Run(grid, WholeRoom, 0, 3, 0, 4);
    grid.BtnSelect->click();
    Run(grid, Withdraw, 0, 5);
    // Maths is written first, then science is refused by the engine: it went while the grid showed it. Ann's Thai
    // goes with its grade, as the question allows.
    TakeScienceAway();
    Script.Then("FormDialogConfirm", pelorin::Press("BtnOk")).Then("ErrorMessage", [](QWidget* box) {
        static_cast<QDialog*>(box)->accept();
    });
    Press(&grid, "BtnSave");

    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ท21101 0 6 "));
    EXPECT_FALSE(grid.IsSaved());
    EXPECT_TRUE(grid.BtnSave->isEnabled());
    EXPECT_EQ(Cell(grid, 1, 3), "ชั้น/ห้อง");

    // Once the subject is back, the same changes save whole.
    Subject(Science, "ต21101");
    Script.Then("FormDialogConfirm", pelorin::Press("BtnOk"));
    Press(&grid, "BtnSave");
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    EXPECT_THAT(Stored(),
                testing::ElementsAre("Ann ค21101 0 0 1", "Ann ต21101 0 0 1", "Ben ค21101 0 0 1", "Ben ต21101 0 0 1"));
    EXPECT_TRUE(grid.IsSaved());
}

TEST_P(RegisterPlan, ChangingASelectorWithChangesAsksFirst)
{
    const struct {
        const char* Answer;
        bool Refused;
        QStringList Expected;
        int Term;
    } cases[] = {
        {"BtnOk", false, {"Ann ค21101 0 0 1", "Ann ท21101 0 6 ", "Ben ค21101 0 0 1"}, 2},
        {"BtnCancel", false, {"Ann ท21101 0 6 "}, 2},
        // A save that fails keeps the term, and the changes, on the screen.
        {"BtnOk", true, {"Ann ท21101 0 6 "}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(test.Answer).arg(test.Refused).toStdString());
        Db.Execute("DELETE FROM RegTTranscript WHERE SubjectID <> :Thai", {{"Thai", Thai}});
        if (Db.Scalar("SELECT COUNT(*) FROM RegMSubject WHERE SubjectID = :SubjectID", {{"SubjectID", Science}})
                .AsInt() == 0)
            Subject(Science, "ต21101");
        RegisterPlanFrame& grid = Open();
        Run(grid, WholeRoom, 0, test.Refused ? 4 : 3);
        if (test.Refused)
            TakeScienceAway();
        Script.Then("FormDialogSaveData", pelorin::Press(test.Answer));
        if (test.Refused)
            Script.Then("ErrorMessage", [](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
        grid.Term.EditTerm->Choose(2);

        EXPECT_TRUE(Script.IsDone());
        EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
        EXPECT_THAT(Stored(), testing::ElementsAreArray(test.Expected));
        EXPECT_EQ(grid.Term.TermID().AsInt(), test.Term);
        EXPECT_EQ(grid.IsSaved(), !test.Refused);
        EXPECT_EQ(Cell(grid, 0, test.Refused ? 4 : 3), test.Refused ? "ชั้น/ห้อง" : "");
    }
}

TEST_P(RegisterPlan, AWithdrawalThatWouldDeleteGradesOrScoresAsksFirstNamingTheSubjectsAndStudents)
{
    // Ben has a score in maths and Ann none; Ann has a grade in Thai.
    for (const auto& [person, score] : {std::pair{Ann, Value()}, std::pair{Ben, Value(7.5)}})
        Db.Insert("RegTTranscript", {{"PersonID", person},
                                     {"SubjectID", Maths},
                                     {"AcademicYear", 2567},
                                     {"TermID", 1},
                                     {"SC1", score},
                                     {"Version", "20200101000000"}});
    const QStringList before{"Ann ค21101 0 0 ", "Ann ท21101 0 6 ", "Ben ค21101 0 0 "};
    RegisterPlanFrame& grid = Open();
    ASSERT_THAT(Stored(), testing::ElementsAreArray(before));
    QString asked;
    const auto answer = [&asked](const char* button) {
        return [&asked, button](QWidget* dialog) {
            asked = TextOf(dialog, "LabelQuestion");
            Click(dialog, button);
        };
    };

    // The whole room withdrawn from all three subjects. Kept, nothing is written and the grid stays to be saved.
    Run(grid, Withdraw, 0, 3, 0, 5);
    Script.Then("FormDialogConfirm", answer("BtnCancel"));
    Press(&grid, "BtnSave");
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(asked.split('\n'), testing::ElementsAre(testing::_, "  วิชา ค21101 วิชา ค21101  นักเรียน 1 คน",
                                                        "  วิชา ท21101 วิชา ท21101  นักเรียน 1 คน", testing::_));
    EXPECT_THAT(Stored(), testing::ElementsAreArray(before));
    EXPECT_FALSE(grid.IsSaved());
    EXPECT_TRUE(grid.BtnSave->isEnabled());
    EXPECT_EQ(Cell(grid, 0, 5), "");

    // Kept when the term changes: the term goes back with the changes; kept when leaving, the screen stays.
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk")).Then("FormDialogConfirm", pelorin::Press("BtnCancel"));
    grid.Term.EditTerm->Choose(2);
    EXPECT_EQ(grid.Term.TermID().AsInt(), 1);
    Script.Then("FormDialogSaveData", pelorin::Press("BtnOk")).Then("FormDialogConfirm", pelorin::Press("BtnCancel"));
    EXPECT_THROW(grid.AskSave(), Abort);
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Stored(), testing::ElementsAreArray(before));

    // Agreed, every withdrawn row goes.
    Script.Then("FormDialogConfirm", pelorin::Press("BtnOk"));
    Press(&grid, "BtnSave");
    EXPECT_TRUE(Script.IsDone());
    EXPECT_THAT(Stored(), testing::IsEmpty());
    EXPECT_TRUE(grid.IsSaved());

    // A withdrawal of rows that hold nothing is saved without a question.
    Db.Insert("RegTTranscript", {{"PersonID", Ann}, {"SubjectID", Science}, {"AcademicYear", 2567}, {"TermID", 1}});
    RegisterPlanFrame& again = Open();
    Run(again, Withdraw, 0, 4);
    Press(&again, "BtnSave");
    EXPECT_THAT(Stored(), testing::IsEmpty());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
}

TEST_P(RegisterPlan, ReadOnlyChangesOnlyTheScreenAndNeverAsks)
{
    RegisterPlanFrame& grid = Open(1);
    EXPECT_TRUE(grid.BtnSave->isHidden());
    EXPECT_TRUE(grid.BtnCancel->isHidden());
    Run(grid, WholeRoom, 0, 3);
    EXPECT_EQ(Cell(grid, 1, 3), "ชั้น/ห้อง");
    grid.Term.EditTerm->Choose(2);
    grid.AskSave();
    EXPECT_THAT(Script.Seen, testing::IsEmpty());
    EXPECT_THAT(Script.Unexpected, testing::IsEmpty());
    EXPECT_THAT(Stored(), testing::ElementsAre("Ann ท21101 0 6 "));
}

ON_BOTH_ENGINES(RegisterPlan);

} // namespace
} // namespace pelorin
