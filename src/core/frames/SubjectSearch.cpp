/*
 * Runs the subject search dialog on one SQL text, whose parameters Search fills anew for each text
 * sought. Execute stores the year, curriculum and optional teacher, opens the dialog and returns
 * what SelectRecord left. The teacher's condition and its three parameters belong together, so
 * Execute and Search both test TeacherID.
 */
#include "core/frames/SubjectSearch.h"

namespace pelorin {
namespace {

// The brackets around the OR make the year, the curriculum and a teacher condition appended later
// hold for a match by name as well as by code.
const char* const Subjects = "SELECT SubjectID, SubjectName, SubjectCode FROM RegMSubject "
                             "WHERE AcademicYear = :AcademicYear AND CurriculumID = :CurriculumID "
                             "AND (TRIM(SubjectCode) LIKE :SubjectCode OR SubjectName LIKE :SubjectName)";

} // namespace

const char* const TaughtBy =
    "EXISTS (SELECT 1 FROM RegTTeach WHERE RegTTeach.SubjectID = RegMSubject.SubjectID "
    "AND RegTTeach.AcademicYear = RegMSubject.AcademicYear AND (RegTTeach.PersonID = :Teacher1 "
    "OR RegTTeach.Person2ID = :Teacher2 OR RegTTeach.Person3ID = :Teacher3))";

SubjectSearch::SubjectSearch(QWidget* owner) : FindDialog(owner, "ค้นหารายวิชา")
{
    setObjectName("FormDialogFindSubject");
    resize(420, 300);
    QueryFind.SetSql(QString(Subjects) + " ORDER BY SubjectCode COLLATE Thai");
    GridFind->Bind(QueryFind, {{"SubjectCode", "รหัสวิชา"}, {"SubjectName", "ชื่อวิชา"}});
    GridFind->SetReadOnly(true);
    GridFind->SetAppending(false);
}

int SubjectSearch::Execute(int academicYear, int curriculumId, std::optional<int> teacherId, const QString& typed)
{
    AcademicYear = academicYear;
    CurriculumID = curriculumId;
    TeacherID = teacherId;
    if (TeacherID)
        QueryFind.SetSql(QString(Subjects) + " AND " + TaughtBy + " ORDER BY SubjectCode COLLATE Thai");
    // Cleared before exec(), so that leaving without a choice returns -1 even after an earlier
    // call found a subject.
    SelectedSubjectID = -1;
    if (!typed.isEmpty())
        EditFind->setText(typed);
    exec();
    return SelectedSubjectID;
}

void SubjectSearch::Search(const QString& text)
{
    // The text goes as typed: "%" and "_" are the user's wildcards, and a text rubbed out lists every subject.
    QueryFind.Close();
    QueryFind.SetParameter("AcademicYear", AcademicYear);
    QueryFind.SetParameter("CurriculumID", CurriculumID);
    // Typing "ท21" gives the pattern "ท21%", a match from the beginning only.
    QueryFind.SetParameter("SubjectCode", text + "%");
    QueryFind.SetParameter("SubjectName", text + "%");
    if (TeacherID)
        for (const char* name : {"Teacher1", "Teacher2", "Teacher3"})
            QueryFind.SetParameter(name, *TeacherID);
    QueryFind.Open();
}

// With no row to take, the dialog stays open for another search.
void SubjectSearch::SelectRecord()
{
    if (!QueryFind.IsOpen() || QueryFind.IsEmpty())
        return;
    SelectedSubjectID = QueryFind["SubjectID"].AsInt();
    accept();
}

} // namespace pelorin
