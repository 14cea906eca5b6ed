/*
 * Fills small workbooks, imports them into a new database and compares the stored rows and the
 * progress lines, for course results, O-NET scores and B-NET scores. The cases share one path:
 * students and placements are inserted first, SheetRow and Book write the sheet, Import runs it,
 * then Db and Progress are read. The placements matter, since a result is refused for a student
 * who has no class in the row's year. Import clears Progress first, so the lines belong to the
 * last run.
 */
#include "WorkbookTest.h"
#include "rules/ONetText.h"

namespace pelorin {
namespace {

class ResultSteps : public WorkbookTest {};

constexpr WorkbookKind T = WorkbookKind::Transcript;

// Six rows go in and three are stored. The first two share a subject code, so 2 subjects and 3
// results make the 5 added rows that the log counts.
TEST_P(ResultSteps, ResultsFindOrAddTheirSubjectOnceARunAndTheirGradeByName)
{
    const qint64 first = Student("65001"), second = Student("65002");
    Place(first, 2567, 11);
    Place(second, 2567, 11);
    // The code exists, but on a person of type 1, while Student inserts type 0. The row that names
    // T01 must therefore be refused as no student.
    Db.Insert("ComMPerson", {{"PersonTypeID", 1}, {"PersonCode", "T01"}});
    const std::vector<QStringList> rows{
        SheetRow(T, {{0, "2567"},
                     {1, "1"},
                     {2, "ท21101"},
                     {3, "ภาษาไทย"},
                     {4, "1.5"},
                     {5, "พื้นฐาน"},
                     {6, "ภาษาไทย"},
                     {7, "ภาษาไทย"},
                     {9, "3"},
                     {10, "65001"},
                     {11, "4"}}),
        // The same subject on the next row: its own name and credits change nothing of it. A grade that the sheet's
        // format shows with a decimal ("1.0") is the grade of that number.
        SheetRow(T, {{0, "2567"},
                     {1, "1"},
                     {2, "ท21101"},
                     {3, "ภาษาไทย 2"},
                     {4, "3"},
                     {10, "65002"},
                     {11, "3.5"},
                     {12, "1.0"}}),
        SheetRow(T, {{0, "2567"},
                     {1, "ภาคเรียนที่ 2"},
                     {2, "ก21901"},
                     {3, "แนะแนว"},
                     {5, "กิจกรรม"},
                     {7, "แนะแนว"},
                     {8, "40"},
                     {10, "65001"},
                     {11, "ผ"}}),
        SheetRow(T, {{0, "2566"}, {1, "1"}, {2, "ท11101"}, {10, "65001"}, {11, "4"}}), // not placed in 2566
        SheetRow(T, {{0, "2567"}, {1, "1"}, {2, "ท21101"}, {10, "T01"}, {11, "4"}}),   // a teacher's code
        SheetRow(T, {{0, "ปีนี้"}, {1, "1"}, {2, "ท21101"}, {10, "65001"}, {11, "4"}}),
    };
    Import(T, Book(T, rows));

    // Descending order puts ท before ก, so the Thai subject is index 0 and guidance index 1.
    const Records subjects = Db.Select("SELECT * FROM RegMSubject ORDER BY SubjectCode DESC");
    ASSERT_EQ(subjects.size(), 2u);
    const Record& thai = subjects[0];
    EXPECT_EQ(thai["SubjectCode"], "ท21101");
    EXPECT_EQ(thai["ReportSubjectCode"], "ท21101");
    EXPECT_EQ(thai["SubjectName"], "ภาษาไทย");
    EXPECT_EQ(thai["CurriculumID"], 2);
    EXPECT_EQ(thai["AcademicYear"], 2567);
    EXPECT_EQ(thai["SubjectTypeID"], 1);
    EXPECT_EQ(thai["SubjectGroupID"], 1);
    EXPECT_EQ(thai["SubjectSubGroupID"], 10);
    EXPECT_EQ(thai["Credits"], 1.5);
    // The hours cell of that row is empty, so the hours come from the credits: 1.5 credits give 60
    // hours, 40 to a credit, and 3 a week.
    EXPECT_EQ(thai["SubjectHours"], 60);
    EXPECT_EQ(thai["WeekHours"], 3);
    const Record& guidance = subjects[1];
    EXPECT_EQ(guidance["SubjectTypeID"], 9);
    EXPECT_EQ(guidance["SubjectGroupID"], 9);
    EXPECT_EQ(guidance["SubjectSubGroupID"], 91);
    EXPECT_EQ(guidance["SubjectHours"], 40);
    // The other way round, the credits cell is empty and the 40 hours give 1.0 credit.
    EXPECT_EQ(guidance["Credits"], 1.0);

    const auto result = [&](qint64 person, const Value& subject) {
        return Db.First("SELECT * FROM RegTTranscript WHERE PersonID = :Person AND SubjectID = :Subject",
                        {{"Person", person}, {"Subject", subject}});
    };
    // The ids are not the grades themselves: 4 is stored as 8, 3.5 as 7, 1.0 as 2 and ผ as 11.
    EXPECT_EQ(result(first, thai["SubjectID"])["GradeID"], 8);
    EXPECT_EQ(result(first, thai["SubjectID"])["TermID"], 1);
    EXPECT_EQ(result(second, thai["SubjectID"])["GradeID"], 7);
    EXPECT_EQ(result(second, thai["SubjectID"])["ReGradeID"], 2);
    EXPECT_EQ(result(first, guidance["SubjectID"])["GradeID"], 11);
    EXPECT_EQ(result(first, guidance["SubjectID"])["TermID"], 2);
    EXPECT_EQ(Count("RegTTranscript"), 3);
    // The last three rows are not placed: each is traced by its row of the sheet, with why, and counted.
    const QString left = "แถว %1 %2 จึงไม่ได้นำเข้าผลการเรียนของแถวนี้: %3 แล้วถ่ายโอนอีกครั้ง";
    // Sheet rows are counted from 1 with the titles as the first, so the fourth data row is แถว 5.
    // The whole list is compared, so an extra line fails as well as a changed one.
    EXPECT_EQ(
        Progress.Lines(),
        (QStringList{
            "1: กำลังโอนแฟ้มผลการเรียน",
            "2: " + left.arg(5).arg("นักเรียนรหัส 65001 ไม่มีห้องเรียนในปีการศึกษา 2566", "จัดห้องเรียนของปีนั้นให้นักเรียนก่อน"),
            "3: " + left.arg(6).arg("รหัสนักเรียน \"T01\" ไม่มีในประวัตินักเรียน", "แก้รหัสในแฟ้ม หรือเพิ่มนักเรียนที่ประวัตินักเรียนก่อน"),
            "4: " + left.arg(7).arg("ปีการศึกษา \"ปีนี้\" ไม่ใช่ตัวเลข", "แก้ปีการศึกษาในแฟ้ม"),
            "5: แฟ้ม book.xls (รายวิชา, การลงทะเบียนและผลการเรียน): อ่าน 6 แถว เพิ่ม 5 แถว แก้ไข 0 แถว "
            "ไม่ได้จัดเก็บ 3 แถว"}));

    // Again, with a grade that no grade is named: the rows are found, and the stored grade stays.
    std::vector<QStringList> again = rows;
    // Were the unknown grade written as an empty one, the id 8 read again below would be lost.
    again[0][11] = "A";
    Import(T, Book(T, again, "again.xls"));
    EXPECT_EQ(Count("RegMSubject"), 2);
    EXPECT_EQ(Count("RegTTranscript"), 3);
    EXPECT_EQ(result(first, thai["SubjectID"])["GradeID"], 8);
}

// A code read from the file is quoted as it stands, whatever it holds: "%2" is no place for the year.
TEST_P(ResultSteps, ALineQuotesACodeThatLooksLikeAPlaceholderAsItStands)
{
    // The student exists but has no class, so the row reaches the message that takes both a code
    // and a year. Filling in the year after the code would turn this %2 into 2566.
    Student("%2");
    Import(T, Book(T, {SheetRow(T, {{0, "2566"}, {1, "1"}, {2, "ท11101"}, {10, "%2"}, {11, "4"}})}));
    ASSERT_GE(Progress.Lines().size(), 2);
    EXPECT_EQ(Progress.Lines()[1], "2: แถว 2 นักเรียนรหัส %2 ไม่มีห้องเรียนในปีการศึกษา 2566 จึงไม่ได้นำเข้าผลการเรียนของแถวนี้: "
                                   "จัดห้องเรียนของปีนั้นให้นักเรียนก่อน แล้วถ่ายโอนอีกครั้ง");
}

TEST_P(ResultSteps, ONetScoresGoToTheClassOfTheYearAndMakeTheSummary)
{
    const qint64 student = Student("65001", "1103700012345");
    Place(student, 2567, 12);
    // The record already holds scores, so the import has to change it in place. Science 38.0 and
    // Art 70.0 are not in the sheet, yet they count in the summary.
    Db.Insert("RegTEducation",
              {{"PersonID", student}, {"CurriculumID", 2}, {"ScienceScore", 38.0}, {"ArtScore", 70.0}});
    const WorkbookKind kind = WorkbookKind::ONet;
    // The student is found by the PID in column 0. Were the dashes of the second row stripped, it
    // would match too, and its 99 would replace the 45.5 checked below.
    Import(kind,
           Book(kind,
                {SheetRow(kind,
                          {{0, "1103700012345"}, {1, "45.5"}, {2, "32.75"}, {8, "41.25"}, {5, "ไม่มา"}, {9, "39.37"}}),
                 SheetRow(kind, {{0, "1-1037-00012-34-5"}, {1, "99"}})}));
    const Record row = Db.First("SELECT * FROM RegTEducation WHERE PersonID = :Id", {{"Id", student}});
    EXPECT_EQ(row["ThaiScore"], 45.5);
    EXPECT_EQ(row["MathScore"], 32.75);
    EXPECT_EQ(row["EngScore"], 41.25);
    EXPECT_EQ(row["ScienceScore"], 38.0); // an empty cell leaves the stored score
    EXPECT_TRUE(row["HealthScore"].IsNull());
    EXPECT_EQ(row["ONetGPA"], 39.37);
    // The expected summary joins the sheet's scores with the kept ones; Health is left unset
    // because its cell was refused.
    ONetScores scores;
    ScoreOf(scores, ONetSubject::Thai) = 45.5;
    ScoreOf(scores, ONetSubject::Math) = 32.75;
    ScoreOf(scores, ONetSubject::Science) = 38.0;
    ScoreOf(scores, ONetSubject::English) = 41.25;
    ScoreOf(scores, ONetSubject::Art) = 70.0;
    ScoreOf(scores, ONetSubject::Result) = 39.37;
    // This comparison goes through ONetSummary itself, so the next line pins the heading by its
    // literal text. The 2 is the CurriculumID of the record inserted above.
    EXPECT_EQ(row["NationResult"], ONetSummary(2, scores));
    EXPECT_TRUE(row["NationResult"].AsString().startsWith("O-NET ระดับชั้นมัธยมศึกษาปีที่ 3\n"));
    // The dashed id of the second row finds nobody; the refused score is said.
    EXPECT_EQ(Count("RegTEducation"), 1);
    EXPECT_TRUE(Progress.Lines().join('\n').contains("HealthScore \"ไม่มา\" ใช้ไม่ได้ จึงเว้นว่างไว้"));
}

TEST_P(ResultSteps, BNetScoresBecomeTheRemarkWithTheHeadingOfTheirOwnCurriculum)
{
    const qint64 lower = Student("1", "1111111111111"), primary = Student("2", "2222222222222");
    Place(lower, 2567, 12);
    Place(primary, 2567, 9);
    const WorkbookKind kind = WorkbookKind::BNet;
    // Columns 1 to 4 print as two lines of pairs, 1 beside 3 and 2 beside 4, and an empty score
    // prints as 00: first 45 and 60.5, then 00 and 70.
    Import(kind, Book(kind, {SheetRow(kind, {{0, "1111111111111"}, {1, "45"}, {3, "60.5"}, {4, "70"}}),
                             SheetRow(kind, {{0, "2222222222222"}, {1, "50"}})}));
    EXPECT_EQ(Db.Scalar("SELECT Remark FROM RegTEducation WHERE PersonID = :Id", {{"Id", lower}}),
              "B-NET ระดับชั้นมัธยมศึกษาปีที่ 3\n"
              "ภาษาบาลี     ได้ 45     ธรรม  ได้ 60.5\n"
              "พุทธประวัติ   ได้ 00     วินัย    ได้ 70\n");
    // A primary student gets no heading, and not the one of the student before.
    EXPECT_EQ(Db.Scalar("SELECT Remark FROM RegTEducation WHERE PersonID = :Id", {{"Id", primary}}),
              "\nภาษาบาลี     ได้ 50     ธรรม  ได้ 00\nพุทธประวัติ   ได้ 00     วินัย    ได้ 00\n");
    // A row of no score keeps the remark stored, counted kept.
    const Value remark = Db.Scalar("SELECT Remark FROM RegTEducation WHERE PersonID = :Id", {{"Id", lower}});
    Import(kind, Book(kind, {SheetRow(kind, {{0, "1111111111111"}})}, "again.xls"));
    EXPECT_EQ(Count("RegTEducation"), 2);
    EXPECT_EQ(Db.Scalar("SELECT Remark FROM RegTEducation WHERE PersonID = :Id", {{"Id", lower}}), remark);
    EXPECT_TRUE(Progress.Lines().contains("3: 1 แถว (แถวแรกคือแถว 2) เว้นช่องคะแนน B-NET ทุกช่องไว้ จึงคงค่าที่บันทึกไว้ของช่องนั้น: "
                                          "ใส่ค่าในแฟ้มถ้าจะแก้ แล้วถ่ายโอนอีกครั้ง"))
        << Progress.Lines().join('\n').toStdString();
    EXPECT_TRUE(Progress.Lines().contains(
        "2: แฟ้ม again.xls (ข้อมูลการศึกษา): อ่าน 1 แถว เพิ่ม 0 แถว แก้ไข 0 แถว คงเดิม 1 แถว ไม่ได้จัดเก็บ 0 แถว"))
        << Progress.Lines().join('\n').toStdString();
}

// TEST_P cases run only for the parameters that an instantiation supplies.
ON_BOTH_ENGINES(ResultSteps);

} // namespace
} // namespace pelorin
