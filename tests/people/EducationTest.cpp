#include "people/PeopleTest.h"
#include "people/StudentFrame.h"
#include "people/TeacherFrame.h"
#include "platform/widgets/LookupBox.h"

namespace pelorin {
namespace {

using Education = PeopleTest;

// A new student's first education row is written with its keys, and its summary has the curriculum's title.
TEST_P(Education, ANewRowHasItsKeysBeforeItsSummaryIsWritten)
{
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    DataSet& person = screen.Record().Person;
    person.Append();
    person.Set("PersonCode", "77");
    screen.ChooseCurriculum(3);
    TypeInto(&screen, "DBEThaiScore", "45.5");
    TypeInto(&screen, "DBEMathScore", "28.75");
    screen.Education.Post();

    EXPECT_EQ(person.State(), DataState::Browse);
    const QueryResult rows = Db.Query("SELECT PersonID, CurriculumID, NationResult, UserID FROM RegTEducation");
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Rows[0]["PersonID"], Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = '77'"));
    EXPECT_EQ(rows.Rows[0]["CurriculumID"], 3);
    EXPECT_EQ(rows.Rows[0]["UserID"], 7);
    EXPECT_TRUE(rows.Rows[0]["NationResult"].AsString().startsWith("O-NET ระดับชั้นมัธยมศึกษาปีที่ 6\nภาษาไทย"));
}

// Another curriculum asks before the row being edited gives way, and keeps it when asked to.
TEST_P(Education, ChoosingAnotherCurriculumAsksFirst)
{
    const int id = AddPerson(0, "1", "ก");
    Db.Insert("RegTEducation", {{"PersonID", id}, {"CurriculumID", 1}, {"PP1NO", "A"}});
    Db.Insert("RegTEducation", {{"PersonID", id}, {"CurriculumID", 3}, {"PP1NO", "C"}});
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    EXPECT_EQ(screen.CurriculumShown(), 3);
    TypeInto(&screen, "DBEPP1NO", "9");

    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    screen.ChooseCurriculum(1);
    EXPECT_EQ(script.Seen, QStringList{"FormDialogSaveData"});
    EXPECT_EQ(Db.Scalar("SELECT PP1NO FROM RegTEducation WHERE CurriculumID = 3"), "C9");
    EXPECT_EQ(screen.Education["PP1NO"], "A");

    TypeInto(&screen, "DBEPP1NO", "x");
    script.Then("FormDialogSaveData", Press("BtnCancel"));
    screen.ChooseCurriculum(3);
    EXPECT_EQ(Db.Scalar("SELECT PP1NO FROM RegTEducation WHERE CurriculumID = 1"), "A");
    EXPECT_EQ(screen.Education["PP1NO"], "C9");
    EXPECT_TRUE(script.Unexpected.isEmpty());
}

// A first row typed for one curriculum is saved under it when the box chooses another and the user says yes.
TEST_P(Education, ARowSavedByTheQuestionKeepsItsCurriculum)
{
    const int id = AddPerson(0, "1", "ก");
    Db.Insert("RegTEducation", {{"PersonID", id}, {"CurriculumID", 3}, {"PP1NO", "C"}});
    StudentFrame screen(Shell);
    screen.ShowFrame(2);
    auto* box = screen.findChild<LookupBox*>("EditCurriculumID");
    ASSERT_TRUE(box);
    box->Choose(1);
    ASSERT_TRUE(screen.Education.IsEmpty());
    TypeInto(&screen, "DBEPP1NO", "B");

    ModalScript script;
    script.Then("FormDialogSaveData", Press("BtnOk"));
    box->Choose(2);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(script.Unexpected.isEmpty());
    EXPECT_EQ(Db.Scalar("SELECT CurriculumID FROM RegTEducation WHERE PP1NO = 'B'"), 1);
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegTEducation WHERE PersonID = :ID", {{"ID", id}}), 2);
    EXPECT_EQ(screen.CurriculumShown(), 2);
}

// A degree is a list of its own: it leaves the teacher as it is, but a new teacher is written before it.
TEST_P(Education, ATeachersDegreeWritesANewTeacherFirst)
{
    AddPerson(1, "T1", "ครู");
    TeacherFrame screen(Shell);
    screen.ShowFrame(2);
    screen.Graduate.Append();
    screen.Graduate.Set("DegreeName", "ค.บ.");
    EXPECT_EQ(screen.Record().Person.State(), DataState::Browse);
    screen.Graduate.Post();

    DataSet& person = screen.Record().Person;
    person.Append();
    person.Set("PersonCode", "T2");
    TypeInto(&screen, "DBEPositionName", "ครูชำนาญการ");
    screen.Graduate.Append();
    screen.Graduate.Set("DegreeName", "กศ.ม.");
    screen.Graduate.Post();
    const Value id = Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = 'T2'");
    EXPECT_EQ(Db.Scalar("SELECT PersonTypeID FROM ComMPerson WHERE PersonCode = 'T2'"), 1);
    EXPECT_EQ(Db.Scalar("SELECT PersonID FROM PsnTGraduate WHERE DegreeName = 'กศ.ม.'"), id);
    EXPECT_EQ(Db.Scalar("SELECT PositionName FROM PsnMTeacher WHERE PersonID = :ID", {{"ID", id}}), "ครูชำนาญการ");
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM PsnTGraduate WHERE UserID = 7"), 2);
}

ON_BOTH_ENGINES(Education);

} // namespace
} // namespace pelorin
