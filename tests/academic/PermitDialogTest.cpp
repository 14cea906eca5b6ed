/*
 * Runs the permit dialog from the button of its screen, with a script that answers the modal
 * window, and compares what the database then holds. Each dialog test first opens a final-year
 * room through OpenFinalRoom, then queues its script step before clicking, since the click is what
 * brings the dialog up. Two further tests call the numbering function and the bulk edit step
 * directly, without the dialog.
 */
#include "academic/BulkEdit.h"
#include "academic/GraduationTest.h"
#include "academic/PermitDialogs.h"
#include "academic/PermitFrame.h"
#include "platform/widgets/LookupBox.h"

#include <QPlainTextEdit>

namespace pelorin {
namespace {

class PermitDialog : public GraduationTest {
protected:
    // Returns void because ASSERT macros need it. More than two records are required, so that
    // numbering and writing are seen over several rows.
    void OpenFinalRoom(PermitFrame& screen, int curriculum)
    {
        const Room room = FinalRoom(curriculum);
        screen.ShowFrame(2);
        screen.Bar->Show(room.ClassID, room.RoomID);
        screen.OpenEducation();
        ASSERT_GT(screen.QueryEducation.Count(), 2);
    }
};

// The cause preset is the one whose id is the curriculum's, which the processing writes and the records print:
// a lower-secondary graduate must not be recorded as having finished primary school.
TEST_P(PermitDialog, TheCauseStartsAsTheCurriculumsOwn)
{
    for (int curriculum : {1, 2, 3}) {
        PermitFrame screen(Shell);
        OpenFinalRoom(screen, curriculum);
        // The script step fills these by reference while the dialog is open; they are compared
        // once the click has returned. Cancel closes the dialog without asking for a write.
        Value preset;
        QString date;
        Script.Then("FormDialogPermit", [&](QWidget* dialog) {
            auto* shown = static_cast<FormDialogPermit*>(dialog);
            preset = shown->EditCauseID->Key();
            date = shown->EditEndDate->Box->text();
            Click(dialog, "BtnCancel");
        });
        screen.BtnDefault->click();
        EXPECT_EQ(preset, curriculum);
        // The fixture's permit date, 31 March 2025, shown in the Buddhist era: 2025 + 543 = 2568.
        EXPECT_EQ(date, "31/03/2568");
    }
    EXPECT_TRUE(Script.Unexpected.isEmpty());
}

// OK writes the chosen values into every listed record and numbers the books in list order at the typed width;
// a box left empty keeps each record's own value.
TEST_P(PermitDialog, OkWritesEveryRecordAndAnEmptyBoxKeepsItsValue)
{
    PermitFrame screen(Shell);
    OpenFinalRoom(screen, 2);
    DataSet& rows = screen.QueryEducation;
    const int count = rows.Count();
    // Cause 5 differs from the preset, which is 2 for this curriculum, so a kept value can be told
    // from a written preset. The update goes past the data set, hence the Refresh.
    Db.Execute("UPDATE RegTEducation SET Remark = 'เดิม', CauseID = 5 WHERE CurriculumID = 2");
    rows.Refresh();
    Script.Then("FormDialogPermit", [&](QWidget* dialog) {
        auto* shown = static_cast<FormDialogPermit*>(dialog);
        // The leading zero matters: "098" gives both the first number, 98, and the width, 3.
        Type(dialog, "EditPP1NO", "098");
        Type(dialog, "EditPP1SET", "67");
        // The box opens with a preset cause, so it has to be emptied by key to test the empty
        // case.
        shown->EditCauseID->setFocus();
        QTest::keyClick(shown->EditCauseID, Qt::Key_Delete);
        shown->EditAssessQualityID->SetKey(2);
        Click(dialog, "BtnOk");
    });
    screen.BtnDefault->click();
    // Without this, a dialog that never opened would show up only as wrong values in the records
    // below.
    ASSERT_TRUE(Script.IsDone());

    for (int row = 0; row < count; ++row) {
        const Record stored = Db.First("SELECT * FROM RegTEducation WHERE PersonID = :P AND CurriculumID = 2",
                                       {{"P", rows.ValueAt(row, "PersonID")}});
        // Rows 0, 1 and 2 expect 098, 099 and 100, so the count runs past the last two-digit
        // number at the same width. ValueAt follows the list, which ties each number to its place
        // there.
        EXPECT_EQ(stored["PP1NO"], QString::number(98 + row).rightJustified(3, '0'));
        EXPECT_EQ(stored["PP1SET"], "67");
        EXPECT_EQ(stored["CauseID"], 5);
        EXPECT_EQ(stored["Remark"], "เดิม");
        EXPECT_EQ(stored["AssessQualityID"], 2);
        EXPECT_EQ(stored["AssessLiteratureID"], 3);
        EXPECT_EQ(stored["DecisionSubjectNormalID"], 1);
        EXPECT_EQ(stored["PermitDate"].AsDate(), QDate(2025, 3, 31));
        EXPECT_EQ(stored["UserID"], 7);
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join("\n").toStdString();
}

// The width is a minimum: 100 at width 2 keeps its three digits.
TEST(PP1Number, PadsToTheWidthAndNeverCuts)
{
    EXPECT_EQ(PP1Number(1, 4), "0001");
    EXPECT_EQ(PP1Number(12, 4), "0012");
    EXPECT_EQ(PP1Number(100, 2), "100");
    EXPECT_EQ(PP1Number(0, 1), "0");
}

// The shared step: a value applies to the rows it is meant for; an empty box keeps or clears, as the dialog says.
TEST_P(PermitDialog, TheBulkStepKeepsOrClearsWhatWasLeftEmpty)
{
    DataSet rows(Module.Db(), "QueryTranscript");
    rows.SetSql("SELECT t.PersonID, t.SubjectID, t.AcademicYear, t.TermID, t.GradeID, t.AssessLiteratureID, "
                "t.AssessQualityID, t.Version, t.UserID, s.SubjectTypeID FROM RegTTranscript t "
                "JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE t.PersonID = :P AND t.AcademicYear = 2567 "
                "AND t.TermID = 1");
    // The query joins two tables; SubjectTypeID is read only for the condition on rows, and posts
    // go to the transcript table.
    rows.SetUpdateTable("RegTTranscript");
    rows.SetParameter("P", Db.Scalar("SELECT MIN(PersonID) FROM RegTTranscript WHERE AcademicYear = 2567"));
    // The stamp on each post is what the check for user 7 further down relies on.
    rows.BeforePost += [this](DataSet& row) { Module.Stamp(row); };
    rows.Open();
    ASSERT_GT(rows.Count(), 3);
    const auto activity = [](const DataSet& row) { return row["SubjectTypeID"] == 9; };
    // The grade is meant only for rows of subject type 9; the other two values have no condition.
    // The second call then empties the quality column in every row.
    EditEveryRow(rows, {{"AssessLiteratureID", 2},
                        {"AssessQualityID", {}, WhenEmpty::Keep},
                        {"GradeID", 12, WhenEmpty::Keep, activity}});
    EditEveryRow(rows, {{"AssessQualityID", {}, WhenEmpty::Clear}});

    const Records stored =
        Db.Select("SELECT t.*, s.SubjectTypeID FROM RegTTranscript t JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                  "WHERE t.PersonID = :P AND t.AcademicYear = 2567 AND t.TermID = 1",
                  {{"P", rows.Parameter("P")}});
    // Counted so that the grade check cannot pass merely because the student has no row of type 9.
    int activities = 0;
    for (const Record& row : stored) {
        EXPECT_EQ(row["AssessLiteratureID"], 2);
        EXPECT_TRUE(row["AssessQualityID"].IsNull());
        EXPECT_EQ(row["UserID"], 7);
        if (row["SubjectTypeID"] == 9) {
            ++activities;
            EXPECT_EQ(row["GradeID"], 12);
        } else {
            EXPECT_NE(row["GradeID"], 12);
        }
    }
    EXPECT_GT(activities, 0);
}

// TEST_P cases run only once instantiated; PP1Number is a plain TEST and needs no engine.
ON_BOTH_ENGINES(PermitDialog);

} // namespace
} // namespace pelorin
