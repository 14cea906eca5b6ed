#include "core/frames/SubjectSearch.h"

namespace pelorin {

SubjectSearch::SubjectSearch(QWidget* owner) : FindDialog(owner, "ค้นหารายวิชา")
{
    setObjectName("FormDialogFindSubject");
    resize(420, 300);
    QueryFind.SetSql("SELECT SubjectID, SubjectName, SubjectCode FROM RegMSubject "
                     "WHERE AcademicYear = :AcademicYear AND CurriculumID = :CurriculumID "
                     "AND (SubjectCode LIKE :SubjectCode OR SubjectName LIKE :SubjectName) ORDER BY SubjectCode");
    GridFind->Bind(QueryFind, {{"SubjectCode", "รหัสวิชา"}, {"SubjectName", "ชื่อวิชา"}});
    GridFind->SetReadOnly(true);
    GridFind->SetAppending(false);
}

int SubjectSearch::Execute(int academicYear, int curriculumId)
{
    AcademicYear = academicYear;
    CurriculumID = curriculumId;
    SelectedSubjectID = -1;
    exec();
    return SelectedSubjectID;
}

void SubjectSearch::Search(const QString& text)
{
    // The text goes as typed: "%" and "_" are the user's wildcards, and a text rubbed out lists every subject.
    QueryFind.Close();
    QueryFind.SetParameter("AcademicYear", AcademicYear);
    QueryFind.SetParameter("CurriculumID", CurriculumID);
    QueryFind.SetParameter("SubjectCode", text + "%");
    QueryFind.SetParameter("SubjectName", text + "%");
    QueryFind.Open();
}

void SubjectSearch::SelectRecord()
{
    if (!QueryFind.IsOpen() || QueryFind.IsEmpty())
        return;
    SelectedSubjectID = QueryFind["SubjectID"].AsInt();
    accept();
}

} // namespace pelorin
