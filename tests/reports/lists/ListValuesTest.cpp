/*
 * Checks the values printed by the lists of subjects, course plans, class heads and teaching
 * assignments. The fixture stores a school, five subjects and two plans; a test adds the rows that
 * it alone needs and then calls the report function directly. Most checks work on the plain texts
 * of a page, where a match means a whole text and the order of the list matters; the column width
 * check reads the marks themselves for their font and box.
 */
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "reports/lists/HeadRoomList.h"
#include "reports/lists/SubjectLists.h"
#include "reports/lists/TeachLists.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// Three subjects of the lower secondary curriculum in 2567, two basic and one additional, and two plans of the
/// primary one, the second named first in the alphabet.
class ListValues : public DatabaseTest<Content::New> {
protected:
    ListValues()
    {
        // The lists print the two joined without a space, as โรงเรียนบ้านหนองบัว.
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว'");
        // The columns are ID, curriculum, code, name, credits, learning area and type. All are
        // strings so that they fit one array; the numeric ones are converted when they are bound.
        const char* subjects[][7] = {
            {"11", "2", "ค21101", "คณิตศาสตร์ 1", "1", "2", "1"},
            {"12", "2", "ท21101", "ภาษาไทย 1", "1.5", "1", "1"},
            {"13", "2", "ค21201", "คณิตศาสตร์เพิ่มเติม 1", "0.5", "2", "2"},
            {"14", "1", "ท11101", "ภาษาไทย", "1", "1", "1"},
            {"15", "1", "ค11101", "คณิตศาสตร์", "1", "2", "1"},
        };
        for (const auto& s : subjects)
            Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, "
                       "Credits, SubjectHours, WeekHours, SubjectGroupID, SubjectTypeID) "
                       "VALUES (:ID, :Curriculum, 2567, :Code, :Name, :Credits, 40, 2, :Group, :Type)",
                       {{"ID", QString(s[0]).toInt()},
                        {"Curriculum", QString(s[1]).toInt()},
                        {"Code", s[2]},
                        {"Name", s[3]},
                        {"Credits", QString(s[4]).toDouble()},
                        {"Group", QString(s[5]).toInt()},
                        {"Type", QString(s[6]).toInt()}});
        // The IDs run against the names, so a list ordered by CourseID would show the plans the
        // wrong way round and fail the plan test.
        Db.Execute("INSERT INTO RegMCourse (CourseID, AcademicYear, CurriculumID, CourseName) VALUES "
                   "(1, 2567, 1, 'ป.1 ภาคเรียนที่ 2'), (2, 2567, 1, 'ป.1 ภาคเรียนที่ 1')");
        // Plan 1 holds one subject and plan 2 holds two, which makes three rows to number across
        // the plans.
        Db.Execute("INSERT INTO RegTCourseDetail (CourseID, SubjectID) VALUES (1, 14), (2, 14), (2, 15)");
    }
};

TEST_P(ListValues, SubjectsAreGroupedAndCounted)
{
    // Curriculum 2 leaves out subjects 14 and 15, so the counts are 2 basic and 1 additional, 3 in
    // all.
    const std::vector<QStringList> pages = PageTexts(SubjectsByType({2567, 2, 0}, Db));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& texts = pages[0];
    EXPECT_EQ(texts.mid(0, 2), QStringList({"โรงเรียนบ้านหนองบัว", "รายวิชาเรียน หลักสูตรมัธยมศึกษาตอนต้น   ปีการศึกษา 2567"}));
    // Basic subjects by code, their count, then the additional one; credits of 1 print as 1.0.
    const qsizetype basic = texts.indexOf("รายวิชาพื้นฐาน");
    // A missing heading gives -1, and the next check would then compare the first texts of the
    // page.
    ASSERT_GE(basic, 0);
    EXPECT_EQ(texts.mid(basic + 1, 2), QStringList({"ค21101", "คณิตศาสตร์ 1"}));
    EXPECT_TRUE(texts.contains("1.0"));
    EXPECT_TRUE(texts.contains("1.5"));
    EXPECT_TRUE(texts.contains("0.5"));
    // count matches whole texts, so the closing total, which is worded differently, is not counted
    // here.
    EXPECT_EQ(texts.count("รวมจำนวน  2  รายวิชา"), 1);
    EXPECT_GT(texts.indexOf("รายวิชาเพิ่มเติม"), texts.indexOf("รวมจำนวน  2  รายวิชา"));
    EXPECT_EQ(texts.count("รวมจำนวน  1  รายวิชา"), 1);
    // The whole count closes the list, above the page footer's "หน้า" and number.
    EXPECT_EQ(texts.mid(texts.size() - 3), QStringList({"รวมทั้งหมดจำนวน  3  รายวิชา", "หน้า", "1"}));
}

TEST_P(ListValues, TheLongestLearningAreaStaysInItsColumn)
{
    // Area 2 belongs to subjects 11 and 13 of this curriculum, hence the two marks expected below.
    Db.Execute("UPDATE RegBSubjectGroup SET SubjectGroupName = 'สังคมศึกษา ศาสนา และวัฒนธรรม' WHERE SubjectGroupID = 2");
    const Pages pages = SubjectsByType({2567, 2, 0}, Db);
    // Counting the marks keeps the test from passing when the name is not found as one text and no
    // width is measured.
    int found = 0;
    for (const TextMark* mark : pages.at(0).Texts())
        if (mark->Text == "สังคมศึกษา ศาสนา และวัฒนธรรม") {
            ++found;
            EXPECT_LE(TextSize(mark->Text, mark->Font).width(), mark->Box.width()) << "it runs into the credits";
        }
    EXPECT_EQ(found, 2) << "the two subjects of the area";
}

TEST_P(ListValues, PlansTakePagesOfTheirOwnAndNumberOnAcrossThem)
{
    const std::vector<QStringList> pages = PageTexts(CoursePlans({2567, 1, 0}, Db));
    ASSERT_EQ(pages.size(), 2u);
    // Curricula up to 1 weigh by hours; the plans go by name, and the count runs on into the second.
    EXPECT_TRUE(pages[0].contains("ชั่วโมง"));
    // This is plan 2, first by name, with rows 1 and 2; plan 1 follows on the second page with row
    // 3.
    EXPECT_TRUE(pages[0].contains("ป.1 ภาคเรียนที่ 1"));
    EXPECT_TRUE(pages[0].contains("2"));
    EXPECT_FALSE(pages[0].contains("3"));
    EXPECT_TRUE(pages[1].contains("ป.1 ภาคเรียนที่ 2"));
    EXPECT_TRUE(pages[1].contains("3"));
    // filter also matches parts of a text, so this finds the signature line whatever follows the
    // word.
    EXPECT_EQ(pages[1].filter("ลงชื่อ").size(), 1);
    // Curriculum 2 has no plans here, yet its page still prints the heading for credits.
    EXPECT_TRUE(PageTexts(CoursePlans({2567, 2, 0}, Db))[0].contains("หน่วยกิต"));
}

TEST_P(ListValues, AClassWithoutHeadsGivesTheHeadingsAlone)
{
    const std::vector<QStringList> pages = PageTexts(HeadRoomList({2567, 0, 10}, Db));
    ASSERT_EQ(pages.size(), 1u);
    // The whole page is compared, so a stray row would fail too. No class has a head in this
    // database, and the heading ends at ชั้น without a class name.
    EXPECT_EQ(pages[0], QStringList({"โรงเรียนบ้านหนองบัว", "รายชื่อหัวหน้าห้อง", "ปีการศึกษา 2567    ชั้น", "ห้อง", "เลขประจำตัว",
                                     "ชื่อ - สกุล", "หน้า", "1"}));
}

TEST_P(ListValues, AnAssignmentListsEachTeacherItNamesAndKeepsItsRowWithoutAFirstOne)
{
    // One teacher: second of ค21101, which names no first teacher, and first of ท21101.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) "
               "VALUES (100, 1, 'T1', 'สมศักดิ์', 'ใจดี')");
    // The empty first place of ค21101 still makes a row, while the empty second place of ท21101
    // makes none.
    Db.Execute("INSERT INTO RegTTeach (AcademicYear, TermID, SubjectID, ClassID, RoomID, PersonID, Person2ID) VALUES "
               "(2567, 1, 11, 10, 1, NULL, 100), (2567, 1, 12, 10, 2, 100, NULL)");
    const QStringList bySubject = PageTexts(TeachBySubject({2567, 1, true}, Db))[0];
    // ค21101 has the nameless row of its first place and the teacher's of the second; ท21101 the teacher's.
    EXPECT_EQ(bySubject.filter("รวมจำนวนรายวิชาที่สอน").size(), 2);
    EXPECT_TRUE(bySubject.contains("รวมจำนวนรายวิชาที่สอน  2  รายวิชา"));
    EXPECT_TRUE(bySubject.contains("รวมจำนวนรายวิชาที่สอน  1  รายวิชา"));
    // Three rows but two names: the teacher stands once under each subject.
    EXPECT_EQ(bySubject.count("สมศักดิ์  ใจดี"), 2);

    // The teacher's own list takes in both places, second for ค21101 and first for ท21101, so its
    // total is 2.
    const QStringList byTeacher = PageTexts(TeachByTeacher({2567, 1, false, 100}, Db))[0];
    EXPECT_TRUE(byTeacher.contains("T1  สมศักดิ์  ใจดี"));
    EXPECT_TRUE(byTeacher.contains("ค21101"));
    EXPECT_TRUE(byTeacher.contains("ท21101"));
    EXPECT_TRUE(byTeacher.contains("รวมจำนวนรายวิชาที่สอน  2  รายวิชา"));
}

ON_BOTH_ENGINES(ListValues);

} // namespace
} // namespace pelorin
