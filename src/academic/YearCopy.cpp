#include "academic/YearCopy.h"

#include "platform/data/Connection.h"

namespace pelorin {

// NOT EXISTS rather than NOT IN: a single target row without a code would make NOT IN unknown for every source row,
// and the copy would silently add nothing. A source row without a code or name cannot be recognised later, so it is
// not copied.

int CopySubjects(Connection& db, int curriculumId, int fromYear, int toYear)
{
    return db.Execute(
        "INSERT INTO RegMSubject (CurriculumID, AcademicYear, SubjectCode, ReportSubjectCode, SubjectName, "
        "SubjectCodeEng, SubjectNameEng, Credits, SubjectHours, WeekHours, SubjectTypeID, SubjectGroupID, "
        "SubjectSubGroupID, Version, UserID) "
        "SELECT CurriculumID, :ToYear, SubjectCode, ReportSubjectCode, SubjectName, SubjectCodeEng, SubjectNameEng, "
        "Credits, SubjectHours, WeekHours, SubjectTypeID, SubjectGroupID, SubjectSubGroupID, Version, UserID "
        "FROM RegMSubject Source "
        "WHERE Source.AcademicYear = :FromYear AND Source.CurriculumID = :CurriculumID "
        "AND Source.SubjectCode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RegMSubject Target "
        "WHERE Target.AcademicYear = :ToYear AND Target.CurriculumID = :CurriculumID "
        "AND Target.SubjectCode = Source.SubjectCode)",
        {{"ToYear", toYear}, {"FromYear", fromYear}, {"CurriculumID", curriculumId}});
}

int CopyCourses(Connection& db, int curriculumId, int fromYear, int toYear)
{
    const NamedValues years{{"ToYear", toYear}, {"FromYear", fromYear}, {"CurriculumID", curriculumId}};
    // ActiveStatus is not copied: a copied plan starts in use, by the column's default.
    db.Execute("INSERT INTO RegMCourse (AcademicYear, CurriculumID, CourseName, Version, UserID) "
               "SELECT :ToYear, CurriculumID, CourseName, Version, UserID FROM RegMCourse Source "
               "WHERE Source.AcademicYear = :FromYear AND Source.CurriculumID = :CurriculumID "
               "AND Source.CourseName IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RegMCourse Target "
               "WHERE Target.AcademicYear = :ToYear AND Target.CurriculumID = :CurriculumID "
               "AND Target.CourseName = Source.CourseName)",
               years);
    // The rows take the stamp of the plan they now belong to.
    return db.Execute(
        "INSERT INTO RegTCourseDetail (CourseID, SubjectID, Version, UserID) "
        "SELECT CourseNew.CourseID, SubjectNew.SubjectID, CourseNew.Version, CourseNew.UserID "
        "FROM (((RegMCourse "
        "INNER JOIN RegMCourse CourseNew ON CourseNew.CourseName = RegMCourse.CourseName "
        "AND CourseNew.AcademicYear = :ToYear AND CourseNew.CurriculumID = RegMCourse.CurriculumID) "
        "INNER JOIN RegTCourseDetail ON RegTCourseDetail.CourseID = RegMCourse.CourseID) "
        "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTCourseDetail.SubjectID) "
        "INNER JOIN RegMSubject SubjectNew ON SubjectNew.SubjectCode = RegMSubject.SubjectCode "
        "AND SubjectNew.AcademicYear = CourseNew.AcademicYear AND SubjectNew.CurriculumID = CourseNew.CurriculumID "
        "WHERE RegMCourse.AcademicYear = :FromYear AND RegMCourse.CurriculumID = :CurriculumID "
        "AND NOT EXISTS (SELECT 1 FROM RegMCourse Held INNER JOIN RegTCourseDetail HeldDetail "
        "ON HeldDetail.CourseID = Held.CourseID WHERE Held.AcademicYear = :ToYear "
        "AND Held.CurriculumID = :CurriculumID AND HeldDetail.SubjectID = SubjectNew.SubjectID)",
        years);
}

} // namespace pelorin
