/*
 * Drives the information screens 3101, 3102 and 3103 over the sample school and compares what they
 * show with counts that the tests take straight from the database. A test builds its frame from a
 * screen code, shows it, works the filters above the grid and reads the resulting rows from
 * `QueryInfor`. The fixture sets the school year first, because the frames and the tests' own SQL
 * must speak of the same year. Where an action opens a modal dialog, its answer is queued in a
 * `ModalScript` beforehand, since the action does not return until the dialog closes.
 */
#include "analysis/AnalysisScreens.h"
#include "analysis/FilterBar.h"
#include "analysis/GroupByBox.h"
#include "analysis/InformationFrame.h"
#include "core/DataModule.h"
#include "platform/widgets/Grid.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTreeView>

namespace pelorin {
namespace {

class Information : public ScreenTest<InformationFrame, Content::Sample> {
protected:
    // Runs before a test builds its frame, so the filters start at a year that has placements. The
    // tests bind the same value as `:Year`.
    Information() : ScreenTest({.Shown = Errors::Unchanged})
    {
        // The invented school's latest year.
        Module.State.AcademicYear = Db.Scalar("SELECT MAX(AcademicYear) FROM RegTClassRoom").AsInt();
    }
};

// Picks a class, term and subject known to hold a grade 10, then checks the column sums on the
// screen against direct counts for the same three keys.
TEST_P(Information, EachGradeCountStandsUnderItsOwnCaptionAndACancelledSearchKeepsTheSubject)
{
    // A result of ร (grade 10) and its class, term and subject.
    const Record result = Db.First("SELECT r.TermID, r.ClassID, r.SubjectID, s.SubjectCode FROM VBaseResult r "
                                   "JOIN RegMSubject s ON s.SubjectID = r.SubjectID "
                                   "WHERE r.GradeID = 10 AND r.Counts = 1 AND r.AcademicYear = :Year",
                                   {{"Year", Module.State.AcademicYear}});
    // A blank record would hand empty keys to the filters, and the comparisons below would prove
    // nothing.
    ASSERT_FALSE(result.IsBlank());
    // Counts the results of one grade for the record's term, class and subject. Only the grade
    // varies between calls, so two captions can be checked under the same conditions.
    const auto sql = [&](int grade) {
        return Db.Scalar("SELECT COUNT(*) FROM VBaseResult WHERE Counts = 1 AND AcademicYear = :Year AND "
                         "TermID = :TermID AND ClassID = :ClassID AND SubjectID = :SubjectID AND GradeID = :Grade",
                         {{"TermID", result["TermID"]},
                          {"ClassID", result["ClassID"]},
                          {"SubjectID", result["SubjectID"]},
                          {"Grade", grade},
                          {"Year", Module.State.AcademicYear}});
    };

    // The cast is not checked at run time, so the code given must belong to a screen that is built
    // as an `InformationFrame`.
    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3103), &Shell.Panel));
    frame->ShowFrame(2);
    frame->Filters->EditTerm->Choose(result["TermID"]);
    frame->Filters->EditClass->Choose(result["ClassID"]);
    // Term and class alone must not fill the grid; this screen waits for a subject as well.
    EXPECT_EQ(frame->QueryInfor.Count(), 0) << "no subject chosen yet";
    frame->Filters->EditSubject->setText(result["SubjectCode"].AsString());
    QTest::keyClick(frame->Filters->EditSubject, Qt::Key_Return);
    ASSERT_GT(frame->QueryInfor.Count(), 0);

    // Goes from the caption to the column's field and sums that field over the rows. A caption
    // tied to another grade's field therefore gives a wrong total, which reading the field by name
    // would not reveal.
    const auto total = [&](const char* caption) {
        const auto& columns = FindAnalysisScreen(3103)->Columns;
        auto at = std::ranges::find(columns, QString(caption), &GridColumn::Caption);
        EXPECT_NE(at, columns.end()) << caption;
        qint64 sum = 0;
        for (int row = 0; row < frame->QueryInfor.Count(); ++row)
            sum += frame->QueryInfor.ValueAt(row, at->Field).AsInt64();
        return sum;
    };
    EXPECT_EQ(total("ร"), sql(10).AsInt64());
    // Equality alone would also hold for 0 and 0. The record chosen at the top is itself a grade
    // 10 result, so at least one must be counted.
    EXPECT_GT(total("ร"), 0);
    EXPECT_EQ(total("มส."), sql(9).AsInt64());

    // Leaving the search without a choice keeps the subject, its name and the rows.
    const QString name = frame->Filters->LabelSubjectName->text();
    const int rows = frame->QueryInfor.Count();
    // Queued before `FindData()`, which blocks while the search dialog is open.
    ModalScript script;
    script.Then("FormDialogFindSubject", [](QWidget* dialog) { Click(dialog, "BtnCancel"); });
    frame->FindData();
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(frame->Filters->SubjectID(), result["SubjectID"].AsInt());
    EXPECT_EQ(frame->Filters->LabelSubjectName->text(), name);
    // Choosing the same term again shows that the kept subject still takes part in the query, and
    // not only in the label.
    frame->Filters->EditTerm->Choose(result["TermID"]);
    EXPECT_EQ(frame->QueryInfor.Count(), rows);
}

// Adds the eight bands of each class and compares the sum with the number of students graded 0 to
// 4. A GPA on a border that fell into two bands would make the sum one too high, and one that fell
// between bands would make it one too low.
TEST_P(Information, GpaBandsCountEachClassOfTheChosenTerm)
{
    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3101), &Shell.Panel));
    frame->ShowFrame(2);
    ASSERT_GT(frame->QueryInfor.Count(), 0);
    // The frame's own parameters are bound to the checking query too, so both sides count the same
    // year, term and curriculum; only the class is added per row.
    const NamedValues chosen = frame->Filters->Parameters();
    // Each row's bands add up to its students with a GPA of 0 to 4.
    for (int row = 0; row < frame->QueryInfor.Count(); ++row) {
        qint64 sum = 0;
        for (const char* band : {"G0", "G1", "G15", "G2", "G25", "G3", "G35", "G4"})
            sum += frame->QueryInfor.ValueAt(row, band).AsInt64();
        EXPECT_EQ(sum, Db.Scalar("SELECT COUNT(*) FROM VRegGPANumber WHERE AcademicYear = :AcademicYear AND "
                                 "TermID = :TermID AND CurriculumID = :CurriculumID AND ClassID = :ClassID AND "
                                 "GPA >= 0 AND GPA <= 4",
                                 chosen + NamedValues{{"ClassID", frame->QueryInfor.ValueAt(row, "ClassID")}})
                           .AsInt64());
    }
}

// Adds one student to a class and follows the lowest band through two states: unchanged while the
// only result has no grade, one higher once that result is a 0.
TEST_P(Information, AStudentWithoutAGradeYetFallsInNoGpaBand)
{
    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3101), &Shell.Panel));
    frame->ShowFrame(2);
    ASSERT_GT(frame->QueryInfor.Count(), 0);
    const NamedValues chosen = frame->Filters->Parameters();
    const Value classId = frame->QueryInfor.ValueAt(0, "ClassID");
    // Runs the band query afresh with the frame's parameters, because the rows in the frame were
    // fetched before the inserts below. It gives -1, which cannot be a count, if the class has no
    // row.
    const auto lowest = [&] {
        for (const Record& row : Db.Select(GpaBandSql(), chosen))
            if (row["ClassID"] == classId)
                return row["G0"].AsInt64();
        return qint64(-1);
    };
    const qint64 before = lowest();

    // A newcomer to the class with a subject of the term not graded yet.
    const Value subject = Db.Scalar("SELECT MIN(SubjectID) FROM RegMSubject WHERE AcademicYear = :AcademicYear AND "
                                    "CurriculumID = :CurriculumID AND SubjectTypeID = 1 AND (Credits > 0 OR "
                                    "SubjectHours > 0)",
                                    chosen);
    ASSERT_FALSE(subject.IsNull());
    // The name must be one of the frame's parameters, as the found element is read directly.
    const auto chosenValue = [&](const char* name) {
        return std::ranges::find_if(chosen, [&](const NamedValue& each) { return each.Name == name; })->Content;
    };
    const Value year = chosenValue("AcademicYear");
    // The person goes in first, since the placement and the result both carry the new `PersonID`.
    const int person = Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", "99999"}})["PersonID"].AsInt();
    Db.Insert("RegTClassRoom", {{"PersonID", person}, {"AcademicYear", year}, {"ClassID", classId}, {"RoomID", 1}});
    Db.Insert("RegTTranscript", {{"PersonID", person},
                                 {"SubjectID", subject},
                                 {"AcademicYear", year},
                                 {"TermID", chosenValue("TermID")},
                                 {"GradeID", 0}});
    // A null GPA meets neither `>= 0` nor `<= 4`. Were it taken as 0, the next count would already
    // be one higher.
    EXPECT_TRUE(Db.Scalar("SELECT GPA FROM VRegGPANumber WHERE PersonID = :P", {{"P", person}}).IsNull());
    EXPECT_EQ(lowest(), before);
    // A 0 given is a GPA of 0.00, and counts.
    Db.Execute("UPDATE RegTTranscript SET GradeID = 1 WHERE PersonID = :P", {{"P", person}});
    // `GradeID` is a key and not the mark: 0 means not graded yet, while 1 stands for the mark 0.
    EXPECT_EQ(lowest(), before + 1);
}

// Groups by a dropped column and compares the tree with groups worked out here, then reruns the
// query and ends the grouping.
TEST_P(Information, AColumnDroppedIntoTheBoxGroupsTheRowsUntilTheGroupingEnds)
{
    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3101), &Shell.Panel));
    frame->ShowFrame(2);
    const int rows = frame->QueryInfor.Count();
    ASSERT_GT(rows, 1);
    // How many classes have each count of the band 3.00-3.49, counted here from the rows.
    std::map<qint64, int> classes;
    // The map keeps its keys in ascending order, which is the order expected of the groups. Rows
    // with 3, 0 and 3 students in the band give {0: 1, 3: 2}, so the first heading must end in "0
    // (1 รายการ)" and the second in "3 (2 รายการ)".
    for (int row = 0; row < rows; ++row)
        ++classes[frame->QueryInfor.ValueAt(row, "G3").AsInt64()];

    // What a header's drag carries, dropped into the box.
    const std::unique_ptr<QMimeData> dragged(GroupByBox::ColumnData(6, "3.00-3.49"));
    EXPECT_TRUE(frame->GroupBox->Drop(*dragged));
    EXPECT_EQ(frame->GroupColumn(), 6);
    EXPECT_TRUE(frame->GridInfor->isHidden());
    EXPECT_FALSE(frame->TreeInfor->isHidden());
    // This pointer is read again after the query has rerun, so the test relies on the tree keeping
    // the same model object.
    const auto* groups = static_cast<QStandardItemModel*>(frame->TreeInfor->model());
    ASSERT_EQ(groups->rowCount(), int(classes.size()));
    int at = 0;
    for (const auto& [count, members] : classes) {
        EXPECT_EQ(groups->item(at)->text(), QString("3.00-3.49 : %1 (%2 รายการ)").arg(count).arg(members));
        EXPECT_EQ(groups->item(at)->rowCount(), members);
        ++at;
    }
    // The grouping holds when the choices above run the query again, and ends with the box's button.
    frame->Filters->EditYear->setValue(frame->Filters->EditYear->value());
    // The choices keep their values, so the rerun must bring back the same number of groups.
    frame->Filters->EditTerm->Choose(frame->Filters->EditTerm->Key());
    EXPECT_EQ(groups->rowCount(), int(classes.size()));
    Click(frame->GroupBox, "BtnUngroup");
    // -1 stands for no grouping, and the plain grid takes the tree's place again.
    EXPECT_EQ(frame->GroupColumn(), -1);
    EXPECT_FALSE(frame->GridInfor->isHidden());
}

TEST_P(Information, AnotherClassLooksTheTypedCodeUpInItsOwnCurriculum)
{
    // A subject with results, and a class of another curriculum, whose subjects have other codes.
    const Record result = Db.First("SELECT r.TermID, r.ClassID, s.SubjectCode, s.CurriculumID FROM VBaseResult r "
                                   "JOIN RegMSubject s ON s.SubjectID = r.SubjectID "
                                   "WHERE r.Counts = 1 AND r.AcademicYear = :Year ORDER BY r.ClassID",
                                   {{"Year", Module.State.AcademicYear}});
    ASSERT_FALSE(result.IsBlank());
    // `<>` is not true for a null, so a class without a curriculum cannot be picked here.
    const Value other = Db.Scalar("SELECT MIN(ClassID) FROM RegBClass WHERE ActiveStatus = 1 AND CurriculumID <> "
                                  ":CurriculumID",
                                  {{"CurriculumID", result["CurriculumID"]}});
    ASSERT_FALSE(other.IsNull());

    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3103), &Shell.Panel));
    frame->ShowFrame(2);
    frame->Filters->EditTerm->Choose(result["TermID"]);
    frame->Filters->EditClass->Choose(result["ClassID"]);
    frame->Filters->EditSubject->setText(result["SubjectCode"].AsString());
    QTest::keyClick(frame->Filters->EditSubject, Qt::Key_Return);
    ASSERT_GT(frame->QueryInfor.Count(), 0);

    ModalScript script;
    // Choosing the class looks the typed code up at once and reports the failure in a modal
    // dialog, so the answer has to be waiting.
    script.Then("FormDialogDataNotFound", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    frame->Filters->EditClass->Choose(other);
    EXPECT_TRUE(script.IsDone());
    // -1 stands for no subject. The subject found for the first class must not linger, or the grid
    // would show results of the wrong curriculum.
    EXPECT_EQ(frame->Filters->SubjectID(), -1);
    EXPECT_EQ(frame->Filters->LabelSubjectName->text(), "");
    EXPECT_EQ(frame->Filters->EditSubject->text(), result["SubjectCode"].AsString()) << "the typed code stays";
    EXPECT_EQ(frame->QueryInfor.Count(), 0);
}

TEST_P(Information, NoRowsGiveAnEmptyTableAndAPrintWithItsCaptions)
{
    auto* frame = static_cast<InformationFrame*>(NewAnalysisFrame(Shell, *FindAnalysisScreen(3102), &Shell.Panel));
    frame->ShowFrame(2);
    // A year without data, set through the filters as a user would, so that the empty result comes
    // from the screen's own query.
    frame->Filters->EditYear->setValue(2400);
    frame->Filters->EditTerm->Choose(2);
    EXPECT_EQ(frame->QueryInfor.Count(), 0);
    EXPECT_EQ(frame->LabeRecordCoun->text(), "0/0");
    // With no rows there are no groups either, yet the print must still come to one page and not
    // to none.
    frame->GroupBy(0);
    const Pages pages = frame->PrintPages();
    ASSERT_EQ(pages.size(), 1u);
    QStringList texts;
    for (const TextMark* mark : pages[0].Texts())
        texts << mark->Text;
    EXPECT_TRUE(texts.contains("ชื่อวิชา"));
    // The heading has to come from the filters, as there is no row to take the year and term from.
    EXPECT_TRUE(texts.contains("ปีการศึกษา 2400  ภาคเรียนที่ 2")) << texts.join('|').toStdString();
}

// The `TEST_P` bodies above run only for the engines that are supplied here.
ON_BOTH_ENGINES(Information);

} // namespace
} // namespace pelorin
