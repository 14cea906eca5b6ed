#include "reports/framework/ParamsPanel.h"
#include "core/DataModule.h"
#include "reports/graduation/Diploma.h"
#include "reports/graduation/GraduateList.h"
#include "reports/lists/TeachLists.h"
#include "reports/pp1/RecordParams.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace pelorin {
namespace {

class RecordBookFrame : public DatabaseTest<Content::New> {
protected:
    RecordBookFrame()
    {
        Module.Db().Open(Database.Settings());
        Module.State.AcademicYear = 2567;
        Db.Execute("INSERT INTO ComMPerson (PersonTypeID, PersonCode, FirstName, LastName) VALUES "
                   "(0, '1001', 'สมหญิง', 'รักเรียน'), (0, '1002', 'สมชาย', 'ใจดี'), (1, '9001', 'สมศรี', 'สอนดี')");
    }

    /// The frame, shown on the data module's database.
    std::unique_ptr<ParamsPanel> Show()
    {
        auto panel = std::make_unique<ParamsPanel>(ParamsPP1(), Module.Db());
        panel->ShowParams();
        return panel;
    }

    int IdOf(const QString& code)
    {
        return Db.Scalar("SELECT PersonID FROM ComMPerson WHERE PersonCode = :Code", {{"Code", code}}).AsInt();
    }

    DataModule Module;
};

TEST_P(RecordBookFrame, ShowsTheDesignDefaultsAndReadsThemIntoTheReportsValue)
{
    auto panel = Show();
    const PP1Params p = ReadPP1Params(panel->Current());
    EXPECT_EQ(panel->ReportIndex(), 0);
    EXPECT_TRUE(p.ByPerson);
    EXPECT_EQ(p.PersonID, -1);
    EXPECT_EQ(p.AcademicYear, 2567);
    EXPECT_EQ(p.Year, 2567);
    // The first active rows of the new database's lists: the kindergarten classes are not in use, so Grade 1,
    // whose curriculum is the primary one, is kept with it.
    EXPECT_EQ(p.ClassID, 4);
    EXPECT_EQ(panel->Current().Int("EditClass.CurriculumID"), 1);
    EXPECT_EQ(p.RoomID, 1);
    EXPECT_EQ(p.TermID, Db.Scalar("SELECT MIN(TermID) FROM RegBTerm WHERE ActiveStatus = 1").AsInt());
    EXPECT_EQ(p.IssueDate, QDate::currentDate());
    EXPECT_TRUE(p.PrintDate && p.ClassAfterYear && p.NewColumnPerYear && p.HighestCurriculum);
    EXPECT_FALSE(p.Genuine || p.Picture || p.Primary46 || p.ArtSchool);
    EXPECT_EQ(p.Range, PP1Params::Years::All);
    EXPECT_EQ(p.Scores, PP1Params::ONet::BlankScores);
    // Printing by person: the room's controls and their labels wait.
    EXPECT_FALSE(panel->findChild<QWidget*>("EditClass")->isEnabled());
    EXPECT_TRUE(panel->findChild<QWidget*>("EditPerson")->isEnabled());
    EXPECT_TRUE(panel->findChild<QRadioButton*>("EditONet7")->isChecked());
}

TEST_P(RecordBookFrame, TheBoxesOfAPanelStartInOneColumn)
{
    auto panel = Show();
    panel->resize(250, 900);
    panel->show();
    QApplication::processEvents();
    const auto left = [&](const char* name) {
        QWidget* box = panel->findChild<QWidget*>(name);
        return box->mapTo(panel.get(), QPoint()).x();
    };
    // The year's caption is the widest of its panel; the class's and the room's are short.
    EXPECT_EQ(left("EditClass"), left("EditAcademicYear"));
    EXPECT_EQ(left("EditRoom"), left("EditAcademicYear"));
}

TEST_P(RecordBookFrame, TheVariantFollowsPageFourColumnsAndNationalTest)
{
    auto panel = Show();
    struct Step {
        const char* Control;
        const char* Value;
        int Index;
    };
    // Worked from the rules: front 0 or 2 with four columns; back 1, or 3 with the national test.
    const Step steps[] = {{"EditPrint4Col", "1", 2}, {"EditBack", "1", 3},      {"EditFront", "1", 2},
                          {"EditPrint4Col", "0", 0}, {"EditPrintONet", "0", 0}, {"EditBack", "1", 1},
                          {"EditPrint4Col", "1", 1}, {"EditPrintONet", "1", 3}, {"EditFront", "1", 2}};
    for (const Step& step : steps) {
        panel->Use(step.Control, step.Value);
        EXPECT_EQ(panel->ReportIndex(), step.Index) << step.Control << '=' << step.Value;
    }
    panel->Use("EditPrintONet", "0");
    for (const char* weight : {"EditONet1", "EditONet5"})
        EXPECT_FALSE(panel->findChild<QWidget*>(weight)->isEnabled()) << weight;
    for (const char* blank : {"EditONet6", "EditONet7"})
        EXPECT_TRUE(panel->findChild<QWidget*>(blank)->isEnabled()) << blank;
}

TEST_P(RecordBookFrame, EnablesTheRoomOrThePersonAndAutoSelectsTheRange)
{
    auto panel = Show();
    panel->Use("EditPrintRoom", "1");
    EXPECT_TRUE(panel->findChild<QWidget*>("EditRoom")->isEnabled());
    EXPECT_FALSE(panel->findChild<QWidget*>("EditPerson")->isEnabled());
    EXPECT_FALSE(panel->findChild<QWidget*>("BtnFind")->isEnabled());
    EXPECT_FALSE(panel->findChild<QRadioButton*>("EditPrintPerson")->isChecked());
    EXPECT_FALSE(ReadPP1Params(panel->Current()).ByPerson);

    // Choosing a term while all years are chosen chooses "up to"; a from-range stays.
    panel->Use("EditTermID", panel->Current()["EditTermID"].AsString());
    EXPECT_EQ(ReadPP1Params(panel->Current()).Range, PP1Params::Years::UpTo);
    EXPECT_TRUE(panel->findChild<QRadioButton*>("EditYearEnd")->isChecked());
    panel->Use("EditYearStart", "1");
    panel->Use("EditYear", "2565");
    EXPECT_EQ(ReadPP1Params(panel->Current()).Range, PP1Params::Years::From);
    EXPECT_EQ(ReadPP1Params(panel->Current()).Year, 2565);

    panel->Use("EditCurriculumID", "2");
    EXPECT_FALSE(ReadPP1Params(panel->Current()).HighestCurriculum);
    EXPECT_EQ(ReadPP1Params(panel->Current()).CurriculumID, 2);
    EXPECT_THROW(panel->Use("EditClass", "999"), Error);
    EXPECT_THROW(panel->Use("EditNoSuch", "1"), Error);
    EXPECT_THROW(panel->Use("EditFront", "2"), Error);
}

TEST_P(RecordBookFrame, AnArtsInstituteStartsOnItsOwnFormsWithTheirOptionsLocked)
{
    Db.Execute("UPDATE ComMSchool SET Department = :Department", {{"Department", ArtDepartment}});
    auto panel = Show();
    EXPECT_EQ(panel->ReportIndex(), 4);
    EXPECT_FALSE(panel->findChild<QWidget*>("EditPrint4Col")->isEnabled());
    EXPECT_FALSE(panel->findChild<QCheckBox*>("EditClassPrint")->isChecked());
    EXPECT_TRUE(panel->findChild<QRadioButton*>("EditNotNew")->isChecked());
    panel->Use("EditBack", "1");
    EXPECT_EQ(panel->ReportIndex(), 5);

    // One character short of the institute's name is an ordinary school.
    Db.Execute("UPDATE ComMSchool SET Department = :Department", {{"Department", ArtDepartment.chopped(1)}});
    EXPECT_EQ(Show()->ReportIndex(), 0);
}

TEST_P(RecordBookFrame, FindsAStudentByCodeAndKeepsTheChoiceWhenTheSearchIsCancelled)
{
    auto panel = Show();
    auto* name = panel->findChild<QLabel*>("LabelPersonName");
    panel->Use("EditPerson", "1002");
    EXPECT_EQ(panel->Current().Int("EditPerson"), IdOf("1002"));
    EXPECT_EQ(name->text(), "สมชาย  ใจดี");

    // Leaving the search dialog without a choice keeps the student chosen before, id and name alike.
    ModalScript script;
    script.Then("FormDialogFindPerson", Press("BtnCancel"));
    panel->findChild<QToolButton*>("BtnFind")->click();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(panel->Current().Int("EditPerson"), IdOf("1002"));
    EXPECT_EQ(name->text(), "สมชาย  ใจดี");

    // The search starts from what is typed in the box, not taken yet; left without a choice, the box shows the code
    // of the student chosen before again.
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto* box = panel->findChild<QLineEdit*>("EditPerson");
    TypeOver(box, "10");
    QString started;
    script.Then("FormDialogFindPerson", [&started](QWidget* dialog) {
        started = DialogChild<QLineEdit>(dialog, "EditFind")->text();
        Press("BtnCancel")(dialog);
    });
    panel->findChild<QToolButton*>("BtnFind")->click();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(started, "10");
    EXPECT_EQ(box->text(), "1002");
    EXPECT_EQ(panel->Current().Int("EditPerson"), IdOf("1002"));
    EXPECT_EQ(name->text(), "สมชาย  ใจดี");

    // A teacher's code is no student's; nothing found clears the choice and says so.
    script.Then("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    panel->Use("EditPerson", "9001");
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(panel->Current().Int("EditPerson"), -1);
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
}

// A name as a workbook or another program stored it, marks and all, is shown as written: never as markup that
// hides part of it or draws a link.
TEST_P(RecordBookFrame, AFoundNameIsShownAsItIsStored)
{
    const QString first = "<i>สมชาย</i>";
    const QString last = "<a href=\"http://e.net\">ใจดี</a>";
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonCode = '1002'",
               {{"First", first}, {"Last", last}});
    auto panel = Show();
    panel->Use("EditPerson", "1002");
    const auto* name = panel->findChild<QLabel*>("LabelPersonName");
    EXPECT_EQ(name->text(), first + "  " + last);
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
}

ON_BOTH_ENGINES(RecordBookFrame);

/// The frame of the teachers of a subject, which finds the subject in the chosen curriculum.
// The certificate and the list of graduates open on a date that has graduates of the curriculum shown, and follow the
// curriculum to its own last date; a date that has some stays.
TEST_P(RecordBookFrame, TheGraduatesFramesStartOnADateWithGraduates)
{
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES "
               "(:First, 1, '2023-03-31'), (:Second, 1, '2024-03-28'), (:First, 2, '2022-03-31')",
               {{"First", IdOf("1001")}, {"Second", IdOf("1002")}});
    Module.State.PermitDate = QDate(2025, 3, 31);
    for (const ParamsFrame* frame : {&ParamsPP2(), &ParamsPP3()}) {
        ParamsPanel panel(*frame, Module.Db());
        panel.ShowParams();
        panel.Use("EditCurriculumID", "1");
        EXPECT_EQ(panel.Current()["EditDate"].AsDate(), QDate(2024, 3, 28)) << frame->Name.toStdString();
        panel.Use("EditCurriculumID", "2");
        EXPECT_EQ(panel.Current()["EditDate"].AsDate(), QDate(2022, 3, 31));
        panel.Use("EditDate", "31/03/2565");
        panel.Use("EditCurriculumID", "3");
        EXPECT_EQ(panel.Current()["EditDate"].AsDate(), QDate(2022, 3, 31)) << "no graduates of its own: kept";
        panel.Use("EditCurriculumID", "1");
        panel.Use("EditDate", "31/03/2566");
        EXPECT_EQ(panel.Current()["EditDate"].AsDate(), QDate(2023, 3, 31));
    }
}

class SubjectFrame : public RecordBookFrame {};

TEST_P(SubjectFrame, ChoosingTheCurriculumForgetsTheSubjectFoundInTheOldOne)
{
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName) VALUES "
               "(71, 1, 2567, 'ท11101', 'ภาษาไทย'), (72, 1, 2567, ' ค11101 ', 'คณิตศาสตร์')");
    ParamsPanel panel(ParamsSubjectYearTerm(), Module.Db());
    panel.ShowParams();
    EXPECT_EQ(panel.findChild<QGroupBox*>("PanelClassRoom")->title(), "กำหนดข้อมูลรายชั้น");
    EXPECT_EQ(panel.findChild<QGroupBox*>("PanelSubject")->title(), "กำหนดข้อมูลรายวิชา");
    QStringList captions;
    for (const QLabel* label : panel.findChild<QGroupBox*>("PanelSubject")->findChildren<QLabel*>())
        captions << label->text();
    EXPECT_TRUE(captions.contains("รหัสวิชาเรียน")) << captions.join(", ").toStdString();
    panel.Use("EditCurriculum", "1");
    panel.Use("EditSubject", "ท11101");
    ASSERT_EQ(panel.Current().Int("EditSubject"), 71);
    EXPECT_EQ(panel.findChild<QLabel*>("LabelSubjectName")->text(), "ภาษาไทย");
    // A code stored with blanks around it, as an import of an older database may leave it, is the code typed.
    panel.Use("EditSubject", "ค11101");
    EXPECT_EQ(panel.Current().Int("EditSubject"), 72);

    // Even choosing the same curriculum again forgets the subject, its code and its name.
    panel.Use("EditCurriculum", "1");
    EXPECT_EQ(panel.Current().Int("EditSubject"), -1);
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditSubject")->text(), "");
    EXPECT_EQ(panel.findChild<QLabel*>("LabelSubjectName")->text(), "");
    EXPECT_EQ(ReadSubjectParams(panel.Current()).Key, -1);

    // The find button searches the year's subjects of the chosen curriculum; leaving it keeps what was chosen.
    ModalScript script;
    script.Then("FormDialogFindSubject", [](QWidget* dialog) {
        Type(dialog, "EditFind", "ท");
        QTest::keyClick(dialog->findChild<QLineEdit*>("EditFind"), Qt::Key_Return);
    });
    panel.findChild<QToolButton*>("BtnFind")->click();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(panel.Current().Int("EditSubject"), 71);
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditSubject")->text(), "ท11101");
    EXPECT_EQ(panel.findChild<QLabel*>("LabelSubjectName")->text(), "ภาษาไทย");
    script.Then("FormDialogFindSubject", Press("BtnCancel"));
    panel.findChild<QToolButton*>("BtnFind")->click();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(panel.Current().Int("EditSubject"), 71);
    EXPECT_TRUE(script.Unexpected.isEmpty()) << script.Unexpected.join(", ").toStdString();
}

ON_BOTH_ENGINES(SubjectFrame);

} // namespace
} // namespace pelorin
