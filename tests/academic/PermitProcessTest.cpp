#include "academic/GraduationTest.h"
#include "academic/PermitFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace pelorin {
namespace {

class PermitProcess : public GraduationTest {
protected:
    /// The screen on the final room of curriculum 3, whose students all graduated, with their causes and verdicts
    /// wiped so that the run has to write them again.
    void OpenFinalRoom(PermitFrame& screen)
    {
        Db.Execute("UPDATE RegTEducation SET CauseID = 0, DecisionSubjectNormalID = 0, DecisionLiteratureID = 0, "
                   "AssessLiteratureID = 0, PermitDate = NULL, EndDate = NULL WHERE CurriculumID = 3");
        const Room room = FinalRoom(3);
        screen.ShowFrame(2);
        screen.Bar->Show(room.ClassID, room.RoomID);
        screen.OpenEducation();
        ASSERT_GT(screen.QueryEducation.Count(), 10);
    }

    void Run(PermitFrame& screen, const QString& permit = "15/03/2568", const QString& end = "31/03/2568")
    {
        Script.Then("FormDialogPermitProcess", [=](QWidget* dialog) {
            Type(dialog, "EditPermitDate", permit);
            Type(dialog, "EditEndDate", end);
            Click(dialog, "BtnOk");
        });
        screen.BtnProcess->click();
        EXPECT_TRUE(Script.IsDone());
        EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join(", ").toStdString();
    }

    int Dated()
    {
        return Db.Scalar("SELECT COUNT(*) FROM RegTEducation WHERE CurriculumID = 3 AND PermitDate IS NOT NULL")
            .AsInt();
    }
};

// The run gives the cause of finishing upper secondary school to whoever the rule view says met every rule, as
// nearly all the invented school's graduates did, decides the rest from the same flags, dates everyone with the
// confirmed dates and stamps them; the second page shows it.
TEST_P(PermitProcess, GraduatesOfARoomPassAndAreDatedInOneRun)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen);
    const int students = screen.QueryEducation.Count();
    Run(screen);

    const Records rows = Db.Select(
        "SELECT e.* FROM RegTEducation e JOIN RegTClassRoom c ON c.PersonID = e.PersonID AND c.AcademicYear = 2567 "
        "AND c.ClassID = :C AND c.RoomID = :R WHERE e.CurriculumID = 3",
        {{"C", FinalRoom(3).ClassID}, {"R", FinalRoom(3).RoomID}});
    ASSERT_EQ(int(rows.size()), students);
    int passed = 0, movedIn = 0;
    for (const Record& row : rows) {
        movedIn += row["EntranceID"] == 5;
        EXPECT_EQ(row["PermitDate"].AsDate(), QDate(2025, 3, 15));
        EXPECT_EQ(row["EndDate"].AsDate(), QDate(2025, 3, 31));
        const Record rules = Db.First("SELECT * FROM VRegRuleEndPersonCheck WHERE PersonID = :P AND CurriculumID = 3",
                                      {{"P", row["PersonID"]}});
        const bool basic = rules["CreditT1Equ"] == 1 && rules["CreditT1All"] == 1 && rules["CreditT1True"] == 1;
        const bool extra = rules["CreditT2All"] == 1 && rules["CreditT2True"] == 1;
        const bool all = basic && extra && rules["NotGrade"] == 1;
        passed += all;
        EXPECT_EQ(row["CauseID"], all ? 3 : 0);
        EXPECT_EQ(row["DecisionSubjectNormalID"], basic ? 1 : 2);
        EXPECT_EQ(row["DecisionSubjectExtendID"], extra ? 1 : 2);
        EXPECT_EQ(row["DecisionLiteratureID"], 1);
        EXPECT_GE(row["AssessLiteratureID"].AsInt(), 2);
        EXPECT_EQ(row["DecisionActivityID"], 1);
        EXPECT_EQ(row["UserID"], 7);
    }
    // All but a couple pass; who moved in later lacks the credits of the years before.
    EXPECT_GE(passed, students - movedIn - 2);
    // No other room was touched.
    EXPECT_EQ(Dated(), students);
    EXPECT_EQ(screen.PageControl->currentIndex(), 1);
    EXPECT_EQ(screen.PanelTransfer->LabelStatus->text(), "ประมวลผลการประเมินเสร็จสิ้น");
    const QString passName = Db.Scalar("SELECT DecisionName FROM RegBDecision WHERE DecisionID = 1").AsString();
    EXPECT_EQ(screen.GridAssess->model()->index(0, 6).data().toString(), passName);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// A student who has failed is dated all the same, but keeps the cause he had and is told which rules he missed.
TEST_P(PermitProcess, AStudentWhoFailedIsDatedWithTheFailedVerdicts)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen);
    const Value failing = screen.QueryEducation.ValueAt(0, "PersonID");
    // Every basic-subject grade of the student becomes 0: no credit earned, and a result without a grade.
    Db.Execute("UPDATE RegTTranscript SET GradeID = 0 WHERE PersonID = :P AND SubjectID IN "
               "(SELECT SubjectID FROM RegMSubject WHERE SubjectTypeID = 1 AND CurriculumID = 3)",
               {{"P", failing}});
    Run(screen);

    const Record row =
        Db.First("SELECT * FROM RegTEducation WHERE PersonID = :P AND CurriculumID = 3", {{"P", failing}});
    EXPECT_EQ(row["PermitDate"].AsDate(), QDate(2025, 3, 15));
    EXPECT_EQ(row["CauseID"], 0);
    EXPECT_EQ(row["DecisionSubjectNormalID"], 2);
    EXPECT_EQ(row["DecisionSubjectExtendID"], 1);
}

// A rule view that cannot be read stops the run before any student is dated, and says why.
TEST_P(PermitProcess, AViewThatFailsStopsTheRunBeforeAnyoneIsDated)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen);
    Db.ExecuteScript("DROP VIEW VRegActivityPerson");
    Run(screen);

    EXPECT_EQ(Dated(), 0);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_NE(screen.PanelTransfer->LabelStatus->text(), "ประมวลผลการประเมินเสร็จสิ้น");
    EXPECT_TRUE(screen.QueryEducation["PermitDate"].IsNull());
}

// A refusal at the last student undoes the students written before it: the run is one transaction.
TEST_P(PermitProcess, ARefusalHalfWayUndoesTheWholeRun)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen);
    const int last = screen.QueryEducation.ValueAt(screen.QueryEducation.Count() - 1, "PersonID").AsInt();
    // A level that no byte column holds, for the last student only.
    Db.ExecuteScript("DROP VIEW VRegAccessPerson");
    Db.ExecuteScript(QString("CREATE VIEW VRegAccessPerson AS SELECT PersonID, CurriculumID, "
                             "CASE WHEN PersonID = %1 THEN 999 ELSE 3 END AS LiteratureID, 3 AS QualityID "
                             "FROM RegTEducation")
                         .arg(last));
    Run(screen);

    EXPECT_EQ(Dated(), 0);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTEducation WHERE CauseID = 3 AND CurriculumID = 3 "
                        "AND PermitDate IS NOT NULL"),
              0);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_NE(screen.PanelTransfer->LabelStatus->text(), "ประมวลผลการประเมินเสร็จสิ้น");
    EXPECT_FALSE(screen.QueryEducation.IsEditing());
    screen.QueryEducation.First();
    EXPECT_TRUE(screen.QueryEducation["PermitDate"].IsNull());
}

// Cancelling the confirmation writes nothing and shows no panel.
TEST_P(PermitProcess, ACancelledConfirmationChangesNothing)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen);
    Script.Then("FormDialogPermitProcess", Press("BtnCancel"));
    screen.BtnProcess->click();
    EXPECT_EQ(Dated(), 0);
    EXPECT_FALSE(screen.PanelTransfer->isVisible());
}

ON_BOTH_ENGINES(PermitProcess);

} // namespace
} // namespace pelorin
