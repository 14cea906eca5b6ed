/*
 * Keeps a student's education, earlier names and class beside the person record, and shows the
 * education of one curriculum at a time. Moving to a person selects the highest curriculum on
 * record and opens Education for it; choosing another in the box settles pending edits first. The
 * Curriculum box says what should be shown, while Education's CurriculumID parameter says what is
 * open, and the two differ while the save question stands. The test summary is derived from the
 * nine scores, on posting a changed row or for all scored rows in one run.
 */
#include "people/StudentFrame.h"

#include "core/DataModule.h"
#include "platform/widgets/Editors.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/LookupBox.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace pelorin {
// ScoresOf matches these to ONetScores by position, so a column moved here would count under
// another subject. The screen has an order of its own: SocialScore is second here, MathScore
// second there.
const char* const ScoreColumns[] = {"ThaiScore",   "SocialScore", "EngScore", "MathScore", "ScienceScore",
                                    "HealthScore", "ArtScore",    "JobScore", "ONetGPA"};

namespace {

ONetScores ScoresOf(const DataSet& education)
{
    ONetScores scores;
    for (size_t subject = 0; subject < scores.size(); ++subject)
        scores[subject] = education[ScoreColumns[subject]].OptionalFloat();
    return scores;
}

} // namespace

// The handlers and queries are set up before Arrange, whose page builders create Curriculum,
// PanelTransfer, Progress and Status. Those are null until then, so no record may be opened or
// moved to from in here.
StudentFrame::StudentFrame(Shell& shell, QWidget* parent)
    : PersonFrame(shell, 0, parent), Student(Dm().Db(), "QueryStudent"), Education(Dm().Db(), "QueryEducation"),
      NameChange(Dm().Db(), "QueryNameChange"), ClassRoom(Dm().Db(), "QueryClassRoom")
{
    setObjectName("TFrameDataStudent");
    Record_.Keep(Student, "RegMStudent");
    Record_.Keep(NameChange, "RegTNameChange");
    // Person and curriculum together pick the row. Curriculum 0 stands in until OpenEducation sets
    // the one in the box.
    Education.SetSql("SELECT * FROM RegTEducation WHERE PersonID = :PersonID AND CurriculumID = :CurriculumID");
    Education.SetParameter("CurriculumID", 0);
    Education.SetMaster(&Record_.Person, {"PersonID"});
    Education.SetDefault("CauseID", 0);
    for (const char* column :
         {"AssessLiteratureID", "AssessQualityID", "AssessActivityID", "DecisionSubjectNormalID",
          "DecisionSubjectExtendID", "DecisionLiteratureID", "DecisionQualityID", "DecisionActivityID"})
        Education.SetDefault(column, 0);
    for (DataSet* detail : {&Student, &Record_.Address, &Education, &NameChange, &Record_.Picture})
        Record_.Follow(*detail, true);

    // The scores as they were when the row's edit began; a new row of a curriculum begins with none.
    Education.BeforeInsert += [this](DataSet&) { ONetBefore = {}; };
    Education.BeforeEdit += [this](DataSet& education) { ONetBefore = ScoresOf(education); };
    Education.AfterInsert += [this](DataSet&) {
        if (Curriculum->Key().IsNull() || Curriculum->Key() == Value(0))
            Curriculum->setFocus();
    };
    // Registered after the record's own handler, which writes a new person first and gives the row its key. The
    // curriculum is set before the summary is written, since the summary's title comes from it.
    Education.BeforePost += [this](DataSet& education) {
        if (!education.IsEditing())
            return;
        // The curriculum the row was typed under: the box already names the next one while its question settles it.
        if (education.State() == DataState::Insert)
            education.Set("CurriculumID", education.Parameter("CurriculumID").AsInt());
        // The summary is rewritten only when a score differs from the start of the edit, so
        // wording typed into it by hand outlives a post that changes other columns. Changing
        // MathScore from 40 to 45 replaces it; a new row without scores gets none.
        const ONetScores scores = ScoresOf(education);
        if (scores != ONetBefore)
            education.Set("NationResult", ONetSummary(education["CurriculumID"].AsInt(), scores));
    };

    // The inner joins give no row for a student without a placement in the year, and the class box
    // then has nothing to show.
    ClassRoom.SetSql("SELECT RegTClassRoom.PersonID, RegBClass.ClassSName, RegBRoom.RoomName"
                     " FROM RegTClassRoom"
                     " INNER JOIN RegBRoom ON RegTClassRoom.RoomID = RegBRoom.RoomID"
                     " INNER JOIN RegBClass ON RegTClassRoom.ClassID = RegBClass.ClassID"
                     " WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.PersonID = :PersonID");
    ClassRoom.SetReadOnly(true);
    ClassRoom.SetMaster(&Record_.Person, {"PersonID"});
    // A missing class gives null rather than a lone separator. With class A, room 2 and a
    // separator of "/" the box reads A/2.
    ClassRoom.AddCalculated("ClassRoomName", [](const pelorin::Record& row) {
        if (row["ClassSName"].IsNull())
            return Value();
        return Value(row["ClassSName"].AsString() + Dm().State.Spliter + row["RoomName"].AsString());
    });

    Arrange(Head(Named::Prefix, {FamilyRows()}), Pages({{"การศึกษา", EducationPage()},
                                                        {"ที่อยู่", AddressPage(true)},
                                                        {"ภาษาอังกฤษ", EnglishPage()},
                                                        {"ประวัติ", HistoryPage()},
                                                        {"บันทึกช่วยจำ", Memo(Student, "Remark", "DBESRemark")}}));
}

// The year is read at each opening and set before the base class opens its data, so the class
// shown belongs to the year now in use.
void StudentFrame::OpenData()
{
    ClassRoom.SetParameter("AcademicYear", Dm().State.AcademicYear);
    PersonFrame::OpenData();
}

// The order matters: OpenEducation reads its curriculum from the box that SelectLastCurriculum has
// just set.
void StudentFrame::PersonMoved()
{
    SelectLastCurriculum();
    OpenEducation(Record_.Person["PersonID"]);
}

// A person not yet stored has no id to look up, so Education is opened on curriculum 0 and person
// -1 to start without a row.
void StudentFrame::PersonBegun()
{
    Curriculum->SetKey(0);
    OpenEducation(-1);
}

Value StudentFrame::CurriculumShown() const
{
    return Curriculum->Key();
}

// Last means the highest id, not the latest date: with rows under 2 and 5 the box goes to 5. MAX
// over no rows is null.
void StudentFrame::SelectLastCurriculum()
{
    const Value last = Dm().Db().Scalar("SELECT MAX(CurriculumID) FROM RegTEducation WHERE PersonID = :PersonID",
                                        {{"PersonID", Record_.Person["PersonID"].AsInt()}});
    Curriculum->SetKey(last.AsInt());
}

void StudentFrame::OpenEducation(const Value& personID)
{
    Education.Close();
    Education.SetParameter("PersonID", personID.IsNull() ? Value(0) : personID);
    Education.SetParameter("CurriculumID", Curriculum->Key().AsInt());
    Education.Open();
}

// The box may already show the new key, so the old one is taken from Education's parameter. With 3
// open and 5 chosen, an exception from the question puts 3 back and goes on to the caller;
// otherwise 5 is set and opened.
void StudentFrame::ChooseCurriculum(const Value& curriculumID)
{
    const Value shown = Education.Parameter("CurriculumID");
    try {
        AskBeforeReplacing(Education);
    } catch (...) {
        Curriculum->SetKey(shown);
        throw;
    }
    Curriculum->SetKey(curriculumID);
    OpenEducation(Record_.Person["PersonID"]);
}

// After the delete the highest remaining curriculum is shown: of 2 and 5, deleting 5 leads to 2.
// An exception from Delete leaves the box where it was.
void StudentFrame::DeleteEducation()
{
    if (!Education.IsOpen())
        return;
    if (!Education.IsEmpty())
        Education.Delete();
    SelectLastCurriculum();
    OpenEducation(Record_.Person["PersonID"]);
}

// Column names are put together from prefix and part, so FatherPID goes to GuardianPID. The row is
// left in edit, not posted, and the copy can still be cancelled.
void StudentFrame::CopyToGuardian(const QString& parent)
{
    Student.Edit();
    for (const char* part : {"PrefixID", "FirstName", "LastName", "PID"})
        Student.Set(QString("Guardian") + part, Student[parent + part]);
}

// Unlike the post handler this compares nothing: each selected row gets a new summary, and wording
// typed by hand is replaced. Rows with other scores but no Thai score are left alone.
void StudentFrame::RewriteAllSummaries()
{
    if (Record_.Person.IsReadOnly())
        return;
    PanelTransfer->show();
    Status->setText("กำลังปรับความสวยงาม");
    DataSet rows(Dm().Db(), "QueryONetUpdate");
    rows.SetSql("SELECT * FROM RegTEducation WHERE ThaiScore IS NOT NULL");
    rows.Open();
    Progress->setRange(0, rows.Count());
    for (int row = 0; row < rows.Count(); ++row) {
        rows.MoveTo(row);
        Progress->setValue(row + 1);
        // The loop does not return to the event loop between rows, so the bar has to be painted
        // here to be seen moving.
        Progress->repaint();
        rows.Edit();
        rows.Set("NationResult", ONetSummary(rows["CurriculumID"].AsInt(), ScoresOf(rows)));
        rows.Post();
    }
    Status->setText("ปรับความสวยงามเสร็จสิ้น");
}

// Changes all matching persons in the table, not just the one shown. Pending edits are settled
// first and the record is read again afterwards, since the UPDATE goes past the data sets. A
// second run leaves changed titles alone, because 2 and 3 fail PrefixID < 2; a null BirthDate
// matches nothing.
void StudentFrame::GrowUpTitles()
{
    if (Record_.Person.IsReadOnly())
        return;
    AskSave();
    // 15 years of 365.25 days is 5478.75 days: a person born 5479 days ago or earlier is 15.
    Dm().Db().Execute("UPDATE ComMPerson SET PrefixID = PrefixID + 2 WHERE PrefixID < 2 AND BirthDate <= :Born",
                      {{"Born", QDate::currentDate().addDays(-5479)}});
    Record_.Person.Refresh();
}

} // namespace pelorin
