/*
 * Checks the printed level, GPA and grade-count tables by reading the texts back off the pages.
 * The fixture seeds a handful of students whose results each land in a known cell; a test may add
 * rows, then builds the report and compares its cells in reading order with worked-out figures.
 * Where looks matter, the tests go to the text marks themselves for font, box and line breaks.
 * Expected figures rest on the seeded rows, so a change to the fixture shifts the counts, sums and
 * shares of several tests at once.
 */
#include "reports/statistics/LevelCounts.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "reports/statistics/GradeCounts.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// Term 1 of 2567, a subject of one credit a student. ม.1/1: 4.00, 2.50 and 1.00, each on a band's bound, and one
/// with an activity only, who has no GPA; ม.2/2: 1.50. Reading: 4, 3, none, none, and 1 for ม.2.
class LevelCountsTest : public DatabaseTest<Content::New> {
protected:
    // Runs anew for each test, which is why two tests can both add a person 6.
    LevelCountsTest()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
                   "(1, 0, '1', 'ก', 'ก'), (2, 0, '2', 'ข', 'ข'), (3, 0, '3', 'ค', 'ค'), (4, 0, '4', 'ง', 'ง'), "
                   "(5, 0, '5', 'จ', 'จ')");
        // Class 10 prints as ม.1 and class 11 as ม.2, so student 5 is alone in the second class
        // and in room 2.
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES "
                   "(1, 2567, 10, 1), (2, 2567, 10, 1), (3, 2567, 10, 1), (4, 2567, 10, 1), (5, 2567, 11, 2)");
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
            "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
            "(11, 2, 2567, 'ค21101', 'คณิตศาสตร์ 1', 1, 40, 1, 2), (13, 2, 2567, 'ก21901', 'แนะแนว', 0, 20, 9, 0)");
        // GradeID 8 is a 4.00, 5 a 2.50, 3 a 1.50 and 2 a 1.00. AssessLiteratureID 0 means not
        // assessed, while 1 is counted under the caption "ไม่ผ่าน ( 0 )". The last row is a term 2
        // result at grade 0: were it let into term 1, student 1 would fall from 4.00 to (4 + 0) /
        // 2 = 2.00.
        Db.Execute(
            "INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID) "
            "VALUES (1, 11, 2567, 1, 8, 4), (2, 11, 2567, 1, 5, 3), (3, 11, 2567, 1, 2, 0), "
            "(4, 13, 2567, 1, 11, 0), (5, 11, 2567, 1, 3, 1), (1, 11, 2567, 2, 1, 1)");
    }

    /// The table's rows after its captions, a row a list.
    static QStringList Table(const Pages& pages, const QString& lastCaption)
    {
        const QStringList page = PageTexts(pages).at(0);
        // If the caption is not found, indexOf gives -1 and the whole page comes back, so the
        // comparison fails with everything that was printed.
        return page.mid(page.indexOf(lastCaption) + 1);
    }
};

TEST_P(LevelCountsTest, GpaBandsOpenAtTheirBoundsAndTheMeanIsCut)
{
    // The flag after the measure chooses the rows: false gives one a class (ม.1), true one a room
    // (มัธยมศึกษาปีที่ 1/1).
    const QStringList page = PageTexts(LevelCounts({2567, 1}, Db, {Measure::Gpa, false})).at(0);
    EXPECT_EQ(page.value(0), "ระดับผลการเรียนเฉลี่ยของนักเรียนทุกระดับ\nของโรงเรียนบ้านหนองบัว  "
                             "หลักสูตรแกนกลางการศึกษาขั้นพื้นฐาน     ภาคเรียนที่ 1   ปีการศึกษา 2567");
    // The student without a GPA is no row; the mean of 4, 2.5 and 1 is 2.5, of all four 9 / 4.
    EXPECT_EQ(Table(LevelCounts({2567, 1}, Db, {Measure::Gpa, false}), "4.00"),
              QStringList({"ม.1",    "0",     "1",      "0",     "0",     "1",     "0",          "0",     "1",
                           "3",      "2.5",   "ม.2",    "0",     "0",     "1",     "0",          "0",     "0",
                           "0",      "0",     "1",      "1.5",   "รวม",   "0",     "1",          "1",     "0",
                           "1",      "0",     "0",      "1",     "4",     "2.25",  "คิดเป็นร้อยละ", "0.000", "25.000",
                           "25.000", "0.000", "25.000", "0.000", "0.000", "25.000"}));
    // The column heads are set at 14 points over the values' 12.
    const Pages pages = LevelCounts({2567, 1}, Db, {Measure::Gpa, false});
    for (const char* head : {"ชั้น", "ระดับผลการเรียนเฉลี่ย", "0 - 0.99", "รวม", "เฉลี่ย"}) {
        const TextMark* mark = FindText(pages.at(0), head);
        // Must be an ASSERT, since the mark is dereferenced on the next line.
        ASSERT_NE(mark, nullptr) << head;
        EXPECT_EQ(mark->Font->Points, 14) << head;
    }
    EXPECT_EQ(FindText(pages.at(0), "คิดเป็นร้อยละ")->Font->Points, 12);
}

TEST_P(LevelCountsTest, LevelsCountByRoomAndTheUnassessedCountInTheTotalOnly)
{
    // A row is the total, then the levels from the highest down. In ม.1/1 the four students give 1
    // and 1, and the two unassessed show in the total alone. The shares divide by that total too:
    // 1 of 5 is 20.000, and the four shares add up to 60, not 100.
    EXPECT_EQ(Table(LevelCounts({2567, 1}, Db, {Measure::Literature, true}), "ไม่ผ่าน ( 0 )"),
              QStringList({"มัธยมศึกษาปีที่ 1/1",
                           "4",
                           "1",
                           "1",
                           "0",
                           "0",
                           "มัธยมศึกษาปีที่ 2/2",
                           "1",
                           "0",
                           "0",
                           "0",
                           "1",
                           "รวม",
                           "5",
                           "1",
                           "1",
                           "0",
                           "1",
                           "คิดเป็นร้อยละ",
                           "100",
                           "20.000",
                           "20.000",
                           "0.000",
                           "20.000"}));
}

TEST_P(LevelCountsTest, AClassWhoseStudentsFallInSeveralPartsIsOneLineInItsPlace)
{
    // The school is read in parts of the students' ids: the newest student of ม.1/1 comes after ม.2/2's.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(6, 0, '6', 'ฉ', 'ฉ')");
    // Student 6 has the highest id but sits in the first room, so reading by id meets ม.1/1, ม.2/2
    // and then ม.1/1 again. Counts have to be gathered by room, or the room would print twice.
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (6, 2567, 10, 1)");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID) "
               "VALUES (6, 11, 2567, 1, 8, 4)");
    // Shares are rounded to three decimals, 1 of 6 giving 16.667, unlike the means, which are cut.
    EXPECT_EQ(Table(LevelCounts({2567, 1}, Db, {Measure::Literature, true}), "ไม่ผ่าน ( 0 )"),
              QStringList({"มัธยมศึกษาปีที่ 1/1",
                           "5",
                           "2",
                           "1",
                           "0",
                           "0",
                           "มัธยมศึกษาปีที่ 2/2",
                           "1",
                           "0",
                           "0",
                           "0",
                           "1",
                           "รวม",
                           "6",
                           "2",
                           "1",
                           "0",
                           "1",
                           "คิดเป็นร้อยละ",
                           "100",
                           "33.333",
                           "16.667",
                           "0.000",
                           "16.667"}));
    // 4, 2.5, 1 and 4 in ม.1: 11.5 / 4.
    const QStringList gpa = Table(LevelCounts({2567, 1}, Db, {Measure::Gpa, false}), "4.00");
    // 11.5 / 4 is 2.875, which prints as 2.87; rounding would give 2.88.
    EXPECT_EQ(gpa.mid(0, 11), QStringList({"ม.1", "0", "1", "0", "0", "1", "0", "0", "2", "4", "2.87"}));
    // A class row has eleven cells: its name, eight bands, the count and the mean. ม.2 at index 11
    // therefore shows that ม.1 took a single row.
    EXPECT_EQ(gpa.value(11), "ม.2");
}

TEST_P(LevelCountsTest, ATermWithoutResultsLeavesTheSharesEmpty)
{
    // No result carries term 0, so no class has a row and the sums' line comes first.
    const QStringList rows = Table(LevelCounts({2567, 0}, Db, {Measure::Quality, false}), "ไม่ผ่าน ( 0 )");
    EXPECT_EQ(rows.mid(0, 6), QStringList({"รวม", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(rows.value(6), "คิดเป็นร้อยละ");
    // With a total of 0 there is nothing to divide by: the caption of the shares stands alone,
    // without even the 100 under the total.
    EXPECT_EQ(rows.size(), 7) << "no share of no student";
}

TEST_P(LevelCountsTest, GradeCountsLeaveZerosEmptyAndSumTheColumns)
{
    // One more of ม.1, in room 3, whose result is not finished; the activity counts in no grade column.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES (6, 0, '6', "
               "'ฉ', 'ฉ')");
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (6, 2567, 10, 3)");
    Db.Execute(
        "INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES (6, 11, 2567, 1, 10)");
    const ClassTermParams cls{2567, 1, 10, 2, "มัธยมศึกษาปีที่ 1"};
    const QStringList page = PageTexts(GradesByClass(cls, Db)).at(0);
    EXPECT_EQ(page.value(1), "สรุปผลการเรียน ของนักเรียนชั้นมัธยมศึกษาปีที่ 1   ภาคเรียนที่ 1   ปีการศึกษา 2567");
    // Grades 1, 2.5, 4 and ร once each, of 4; the sums under them, and no whole in the sums' line.
    EXPECT_EQ(page.mid(page.indexOf("มส") + 2),
              QStringList({"ค21101", "คณิตศาสตร์ 1", "1", "1", "1", "1", "4", "รวม", "1", "1", "1", "1", "หน้า", "1"}));

    const QStringList bySubject = PageTexts(GradesBySubject({cls, 11}, Db)).at(0);
    EXPECT_EQ(bySubject.value(1), "สรุปผลการเรียนวิชา ค21101 : คณิตศาสตร์ 1   ของนักเรียนชั้นมัธยมศึกษาปีที่ 1   ภาคเรียนที่ 1   "
                                  "ปีการศึกษา 2567");
    // Zeros leave no text, so the cells run together: room 1 with three grades and its whole 3,
    // then room 3 with one grade and its whole 1. The student with only the activity is not in
    // room 1's whole.
    EXPECT_EQ(bySubject.mid(bySubject.indexOf("มส") + 2),
              QStringList({"1", "1", "1", "1", "3", "3", "1", "1", "รวม", "1", "1", "1", "1", "หน้า", "1"}));
    // With -1 for the subject the page still prints, and its heading says that none is chosen.
    EXPECT_TRUE(
        PageTexts(GradesBySubject({cls, -1}, Db)).at(0).value(1).startsWith("สรุปผลการเรียนวิชา (ยังไม่ได้เลือกรายวิชา)"));

    // The lines at 16 points; the sums' line at 14 under its "รวม", in bold on the subjects' list, which also sets
    // each line's whole in bold.
    struct Case {
        // Holds the pages for as long as the loop body uses pointers to their marks.
        Pages Printed;
        qsizetype Count, Whole, Total;
        bool Bold;
    };
    // The numbers index the filled cells after the captions, as in the lists expected above. By
    // class: code 0, name 1, counts 2 to 5, whole 6, "รวม" 7. By subject: the second room's whole
    // is 7 and "รวม" 8.
    for (const Case& c :
         {Case{GradesByClass(cls, Db), 2, 6, 7, true}, Case{GradesBySubject({cls, 11}, Db), 1, 7, 8, false}}) {
        std::vector<const TextMark*> marks = c.Printed.at(0).Texts();
        // Empty marks would shift those indexes.
        std::erase_if(marks, [](const TextMark* mark) { return mark->Text.isEmpty(); });
        // Puts the marks in reading order. Tops are rounded to whole millimetres so that small
        // differences within a row do not outweigh the order from left to right.
        std::ranges::stable_sort(marks, [](auto* a, auto* b) {
            return std::pair(std::lround(a->Box.top()), a->Box.left()) <
                   std::pair(std::lround(b->Box.top()), b->Box.left());
        });
        qsizetype from = 0;
        while (marks[from]->Text != u"มส")
            ++from;
        // Steps over "มส" and the one caption after it.
        from += 2;
        const auto font = [&](qsizetype at) {
            return std::pair(marks[from + at]->Font->Points, marks[from + at]->Font->Bold);
        };
        EXPECT_EQ(font(c.Count), std::pair(16.0, false));
        EXPECT_EQ(font(c.Whole), std::pair(16.0, c.Bold));
        // Confirms that the indexes hit the sums' line before its fonts are judged.
        EXPECT_EQ(marks[from + c.Total]->Text, "รวม");
        EXPECT_EQ(font(c.Total), std::pair(16.0, true));
        EXPECT_EQ(font(c.Total + 1), std::pair(14.0, c.Bold));
    }
}

TEST_P(LevelCountsTest, ASubjectNameAtItsLongestKeepsTheSubjectsHeadingWholeOnThePaper)
{
    const QString name = "คณิตศาสตร์การประยุกต์ขั้นสูงเชิงวิเคราะห์ศึกษาพัฒนาทองชูณทอง";
    Db.Execute("UPDATE RegMSubject SET SubjectName = :Name WHERE SubjectID = 11", {{"Name", name}});
    const Pages pages = GradesBySubject({{2567, 1, 10, 2, "มัธยมศึกษาปีที่ 1"}, 11}, Db);
    EXPECT_EQ(PageTexts(pages).at(0).value(1),
              "สรุปผลการเรียนวิชา ค21101 : " + name + "   ของนักเรียนชั้นมัธยมศึกษาปีที่ 1   ภาคเรียนที่ 1   ปีการศึกษา 2567");
    // The text comparison above cannot tell whether the heading fits its place; the layout check
    // does, each finding failing the test with its description.
    for (const LayoutFinding& finding : CheckLayout(pages))
        ADD_FAILURE() << Describe(finding).toStdString();

    // Without a term the year follows the class on the line the name fills: it goes on to the next line whole.
    const Pages yearly = GradesBySubject({{2567, 0, 10, 2, "มัธยมศึกษาปีที่ 1"}, 11}, Db);
    const TextMark* heading = nullptr;
    for (const TextMark* mark : yearly.at(0).Texts())
        if (mark->Text.startsWith("สรุปผลการเรียนวิชา"))
            heading = mark;
    ASSERT_TRUE(heading);
    // Wrapping with the mark's own font and box width gives the lines the heading takes.
    const QStringList lines = WrapText(heading->Text, heading->Font, heading->Box.width());
    // The last line has to hold caption and number together; a break between them would leave
    // "2567" alone.
    EXPECT_EQ(lines.value(lines.size() - 1), "ปีการศึกษา 2567") << lines.join('|').toStdString();
    for (const LayoutFinding& finding : CheckLayout(yearly))
        ADD_FAILURE() << Describe(finding).toStdString();
}

// A school's name of 100 letters fills the heading's line: the term and year go on under it together, never the
// year's caption on one line and its number on the next.
TEST_P(LevelCountsTest, ALongSchoolNameKeepsTheYearWholeInTheHeading)
{
    // The 100 counts QString characters, so Thai vowel signs and tone marks are included.
    const QString school = QString("บ้านสวนวิทยาคมอนุสรณ์ราษฎร์บำรุงพัฒนาสามัคคีหนองบัวทุ่งศึกษาชูณ").repeated(2).left(100);
    Db.Execute("UPDATE ComMSchool SET SchoolName = :Name", {{"Name", school}});
    for (const bool byRoom : {false, true}) {
        // A copy of the page, because the marks taken from it below must outlive the temporary
        // pages.
        const Page page = LevelCounts({2567, 1}, Db, {Measure::Gpa, byRoom}).at(0);
        const std::vector<const TextMark*> texts = page.Texts();
        const auto title = std::ranges::find_if(
            texts, [](const TextMark* mark) { return mark->Text.startsWith("ระดับผลการเรียนเฉลี่ย"); });
        ASSERT_NE(title, texts.end());
        const QStringList lines = WrapText((*title)->Text, (*title)->Font, (*title)->Box.width());
        // The heading's own line break ends the first line, the school and curriculum fill the
        // second, and the term and year make the third.
        EXPECT_EQ(lines.size(), 3) << lines.join('|').toStdString();
        EXPECT_EQ(lines.last().trimmed(), "ภาคเรียนที่ 1   ปีการศึกษา 2567") << lines.join('|').toStdString();
    }
}

// TEST_P bodies run only once their fixture is instantiated, which happens here.
ON_BOTH_ENGINES(LevelCountsTest);

} // namespace
} // namespace pelorin
