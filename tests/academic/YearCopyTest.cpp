/*
 * Checks that copying one school year's subjects and plans into another adds what the target lacks
 * and leaves its own rows alone. The helpers seed curriculum 2 with distinct stamps and user
 * numbers, so a row read back shows whether it was copied or already there. Subjects are copied
 * before plans, and each copy is run twice to show that the second run adds nothing.
 */
#include "academic/YearCopy.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

using testing::ElementsAre;

class YearCopyTest : public DatabaseTest<Content::New> {
protected:
    // The code is a Value so that {} can store a subject without a code; the stamp is given per
    // row because the tests tell source rows from target rows by it.
    int Subject(int year, const Value& code, const QString& name = "วิชา", const QString& stamp = "20240101000000")
    {
        return Db
            .Insert("RegMSubject", {{"CurriculumID", 2},
                                    {"AcademicYear", year},
                                    {"SubjectCode", code},
                                    {"SubjectName", name},
                                    {"Credits", 1.5},
                                    {"Version", stamp},
                                    {"UserID", 4}})["SubjectID"]
            .AsInt();
    }

    // The stamp is built from the year, so a plan of 2567 carries 20252567 and one of 2568 carries
    // 20252568. The detail rows get no stamp here, which sets them apart from copied ones.
    int Course(int year, const Value& name, const std::vector<int>& subjects)
    {
        const int course = Db.Insert("RegMCourse", {{"CurriculumID", 2},
                                                    {"AcademicYear", year},
                                                    {"CourseName", name},
                                                    {"Version", QString("2025%1").arg(year)},
                                                    {"UserID", 5}})["CourseID"]
                               .AsInt();
        for (int subject : subjects)
            Db.Insert("RegTCourseDetail", {{"CourseID", course}, {"SubjectID", subject}});
        return course;
    }

    // Gives "code/stamp/user" for each subject of the year; a subject without a code starts with
    // the bare slash.
    QStringList Codes(int year)
    {
        QStringList codes;
        for (const Record& row : Db.Select("SELECT SubjectCode, Version, UserID FROM RegMSubject WHERE AcademicYear = "
                                           ":Year AND CurriculumID = 2 ORDER BY SubjectCode",
                                           {{"Year", year}}))
            codes << row["SubjectCode"].AsString() + "/" + row["Version"].AsString() + "/" + row["UserID"].AsString();
        return codes;
    }
};

TEST_P(YearCopyTest, CopiesTheMissingCodesEvenWhenTheTargetHasASubjectWithoutCode)
{
    Subject(2567, "ท21101", "ภาษาไทย", "20240101000000");
    Subject(2567, "ค21101", "คณิตศาสตร์", "20240202000000");
    Subject(2567, {}, "ไม่มีรหัส");
    // In SQL, NOT IN over a list holding NULL matches no row, so a copy that looked for missing
    // codes that way would add nothing once this row exists.
    Subject(2568, {}, "ยังไม่ได้ตั้งรหัส", "20250505000000");
    Subject(2568, "ค21101", "คณิตศาสตร์ใหม่", "20250505000000");

    // Of three source subjects only Thai counts: maths is there already, and the one without a
    // code is not copied.
    EXPECT_EQ(CopySubjects(Db, 2, 2567, 2568), 1);
    // The code the year lacked came with its source's stamp; the one it had is left as it was.
    EXPECT_THAT(Codes(2568), ElementsAre("/20250505000000/4", "ค21101/20250505000000/4", "ท21101/20240101000000/4"));
    EXPECT_EQ(CopySubjects(Db, 2, 2567, 2568), 0);
    // Another curriculum's subjects are not touched.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMSubject WHERE CurriculumID <> 2").AsInt(), 0);
}

TEST_P(YearCopyTest, CopiesPlansWithTheirSubjectsAndSkipsASubjectAnyTargetPlanHolds)
{
    const int thai = Subject(2567, "ท21101");
    const int maths = Subject(2567, "ค21101");
    const int science = Subject(2567, "ว21101");
    Course(2567, "ม.1 ภาค 1", {thai, maths});
    Course(2567, "ม.1 ภาค 2", {science, maths});
    Course(2568, {}, {});
    CopySubjects(Db, 2, 2567, 2568);
    // The target year's science has its own SubjectID, which exists only after the subjects are
    // copied.
    const int held =
        Db.Scalar("SELECT SubjectID FROM RegMSubject WHERE AcademicYear = 2568 AND SubjectCode = 'ว21101'").AsInt();
    Course(2568, "แผนเดิม", {held});

    CopyCourses(Db, 2, 2567, 2568);
    QStringList plans;
    for (const Record& row : Db.Select(
             "SELECT RegMCourse.CourseName, RegMSubject.SubjectCode, RegTCourseDetail.Version FROM RegMCourse "
             "INNER JOIN RegTCourseDetail ON RegTCourseDetail.CourseID = RegMCourse.CourseID INNER JOIN RegMSubject "
             "ON RegMSubject.SubjectID = RegTCourseDetail.SubjectID WHERE RegMCourse.AcademicYear = 2568 "
             "ORDER BY RegMCourse.CourseName, RegMSubject.SubjectCode"))
        plans << row["CourseName"].AsString() + ":" + row["SubjectCode"].AsString() + ":" + row["Version"].AsString();
    // Sorted again by QString, so the expected order does not hang on the database's collation of
    // Thai.
    plans.sort();
    // Science is skipped for every plan, since a plan of the target year holds it already; the copied rows take
    // their new plan's stamp.
    EXPECT_THAT(plans, ElementsAre("ม.1 ภาค 1:ค21101:20252567", "ม.1 ภาค 1:ท21101:20252567",
                                   "ม.1 ภาค 2:ค21101:20252567", "แผนเดิม:ว21101:"));
    // Two plans of the target's own and two copied. The unnamed plan holds no subjects, so the
    // inner joins above leave it out and only this count covers it.
    EXPECT_EQ(Db.Scalar("SELECT COUNT(*) FROM RegMCourse WHERE AcademicYear = 2568 AND ActiveStatus = 1").AsInt(), 4);
    EXPECT_EQ(CopyCourses(Db, 2, 2567, 2568), 0);
}

ON_BOTH_ENGINES(YearCopyTest);

} // namespace
} // namespace pelorin
