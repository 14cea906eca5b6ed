/*
 * Checks the report of students who miss a rule for finishing, both as a printed page and as the
 * sentence naming the rules missed. The fixture's constructor fills the school, the credits asked,
 * the placements and the results; the page tests then call RuleEndPersonFail for a year and a
 * class and look at the texts or marks of its first page. The last test needs no database: it
 * hands RuleFailureText records built by hand, one value for each rule.
 */
#include "reports/results/RuleFailures.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// ม.1 of 2567, whose curriculum asks 2 credits of basic subjects, studied and earned. 100 (room 10) passes
/// everything; 99 (room 10) failed mathematics, reading and an activity; 5 (room 2) has no result yet; 7 was in the
/// class the year before only.
class RuleFailures : public DatabaseTest<Content::New> {
protected:
    RuleFailures()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว'");
        // Additional subjects ask 0 credits, so the students here, who have none, do not miss that
        // rule; only the basic credits can fall short.
        Db.Execute("UPDATE SysMConfig SET CreditT1All2 = 2, CreditT1True2 = 2, CreditT2All2 = 0, CreditT2True2 = 0");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
                   "(1, 0, '100', 'สมชาย', 'ใจงาม'), (2, 0, '99', 'สมหญิง', 'ใจดี'), (3, 0, '5', 'สมศรี', 'มีสุข'), "
                   "(4, 0, '7', 'สมปอง', 'ดีงาม')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES "
                   "(1, 2567, 10, 10), (2, 2567, 10, 10), (3, 2567, 10, 2), (4, 2566, 10, 1)");
        // The two basic subjects (type 1) come to 1.5 + 1 = 2.5 credits, above the 2 asked, but
        // failing mathematics leaves 1 earned. The activity (type 9) carries no credits and so
        // changes neither sum.
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
                   "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
                   "(11, 2, 2567, 'ค21101', 'คณิตศาสตร์ 1', 1.5, 60, 1, 2), "
                   "(12, 2, 2567, 'ท21101', 'ภาษาไทย 1', 1, 40, 1, 1), (13, 2, 2567, 'ก21901', 'แนะแนว', 0, 20, 9, 0)");
        // Person 3 gets no row at all, which is the case of a student without results. Person 4
        // has a failed subject, but in 2566, so a list that ignored the year would show a fourth
        // student.
        Db.Execute(
            "INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID, "
            "AssessQualityID) VALUES "
            "(1, 11, 2567, 1, 8, 4, 4), (1, 12, 2567, 1, 8, 4, 4), (1, 13, 2567, 1, 11, 0, 0), "
            "(2, 11, 2567, 1, 1, 1, 3), (2, 12, 2567, 1, 8, 1, 3), (2, 13, 2567, 1, 12, 0, 0), "
            "(4, 11, 2566, 1, 1, 1, 1)");
    }
};

TEST_P(RuleFailures, ListsWhoMissesWhatByRoomNameAsText)
{
    const std::vector<QStringList> pages = PageTexts(RuleEndPersonFail({2567, 0, 10}, Db));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    EXPECT_EQ(page.mid(0, 2), QStringList({"โรงเรียนบ้านหนองบัว", "รายชื่อผู้ไม่ผ่านเกณฑ์การจบ  ระดับชั้นมัธยมศึกษาปีที่ 1"}));
    // The page is one flat list of texts, and the first row starts after the last column heading.
    // Were the heading missing, indexOf would give -1 and the comparison would start at the title
    // and fail.
    const qsizetype from = page.indexOf("รายละเอียด") + 1;
    // Room "10" sorts before room "2". Studied 2.5 basic credits, earned 1; reading not passed, characteristics
    // good, an activity not passed (grade 12 also leaves a result without a grade).
    EXPECT_EQ(page.mid(from, 13),
              QStringList({"1", "10", "99", "สมหญิง", "ใจดี", "2.5", "0", "1", "0", "ไม่ผ่าน", "ดี", "ไม่ผ่าน",
                           "มีรายวิชาที่ยังไม่มีผลการเรียน หรือติด ร มส มผ ได้หน่วยกิตรายวิชาพื้นฐานไม่ครบตามที่เรียน "
                           "ได้หน่วยกิตรายวิชาพื้นฐานไม่ถึงเกณฑ์ การอ่าน คิดวิเคราะห์และเขียนไม่ผ่าน ไม่ผ่านกิจกรรมพัฒนาผู้เรียน"}));
    // The row of 99 takes thirteen texts, so the next row starts thirteen further on.
    EXPECT_EQ(page.mid(from + 13, 5), QStringList({"2", "2", "5", "สมศรี", "มีสุข"}));
    EXPECT_TRUE(page.contains("ยังไม่มีผลการเรียนในหลักสูตรนี้"));
    // QStringList::contains compares whole texts, so this looks for a cell that is exactly the
    // code 100.
    EXPECT_FALSE(page.contains("100")) << "who meets every rule";
    EXPECT_FALSE(page.contains("สมปอง")) << "placed in another year";
}

// The fixture places nobody in class 11, so the list has no row, yet a page is still expected.
TEST_P(RuleFailures, AClassThatMeetsTheRulesPrintsItsHeadingsAlone)
{
    const QStringList page = PageTexts(RuleEndPersonFail({2567, 0, 11}, Db))[0];
    // The page footer follows the last heading directly: no row comes between them.
    EXPECT_EQ(page.mid(page.indexOf("รายละเอียด") + 1), QStringList({"หน้า", "1"}));
}

ON_BOTH_ENGINES(RuleFailures);

TEST_P(RuleFailures, ALongCodeStaysOnALineAndLongNamesWrapAtTheListsSize)
{
    const QString first = "เกียรติสิทธิ์ประเสริฐวงศ์รุ่งณ", last = "บุญฤทธิ์ปู่จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์ชู";
    // Person 3 has no results and so stays on the list whatever the name, which makes it a row to
    // try long texts in.
    Db.Execute("UPDATE ComMPerson SET PersonCode = '0000000010760', FirstName = :First, LastName = :Last WHERE "
               "PersonID = 3",
               {{"First", first}, {"Last", last}});
    // The page is kept in a variable of its own because the marks found next point into it.
    const Page page = RuleEndPersonFail({2567, 0, 10}, Db).at(0);
    const TextMark *code = FindText(page, "0000000010760"), *firstName = FindText(page, first),
                   *lastName = FindText(page, last);
    ASSERT_TRUE(code && firstName && lastName);
    // Wraps a text again with the mark's own font and box width, to count the lines it takes in
    // its column.
    const auto lines = [](const TextMark* mark) { return WrapText(mark->Text, mark->Font, mark->Box.width()); };
    EXPECT_EQ(lines(code).size(), 1) << "a code does not break";
    // The code may be set smaller to fit, but not below 7 points once the family's scale is
    // applied; the 0.01 allows for rounding.
    EXPECT_GE(code->Font->Points * ChooseFont(code->Font->Family).Scale, 7 - 0.01);
    for (const TextMark* name : {firstName, lastName}) {
        EXPECT_EQ(name->Font->Points, 14) << "a name keeps the list's size";
        EXPECT_GE(lines(name).size(), 2);
    }
}

TEST(RuleFailureText, NamesEachRuleNotMetAndTheLevelsNotAssessed)
{
    // Builds a record in which the rules not passed as arguments are met (1). ResultCount stays at
    // 3, so these cases are about a student who has results.
    const auto rules = [](int notGrade, int t2True, int literature, int quality, Value activity) {
        return Record(NamedValues{{"ResultCount", 3},
                                  {"RuleNotGrade", notGrade},
                                  {"RuleT1Equ", 1},
                                  {"RuleT1All", 1},
                                  {"RuleT1True", 1},
                                  {"RuleT2All", 1},
                                  {"RuleT2True", t2True},
                                  {"LiteratureID", literature},
                                  {"QualityID", quality},
                                  {"ActivityID", activity}});
    };
    EXPECT_EQ(RuleFailureText(rules(1, 1, 2, 3, 1)), "");
    // Additional credits fall short and level 0 means characteristics not assessed, so two
    // sentences are joined by a blank. The empty activity adds none.
    EXPECT_EQ(RuleFailureText(rules(1, 0, 2, 0, Value())), "ได้หน่วยกิตรายวิชาเพิ่มเติมไม่ถึงเกณฑ์ ยังไม่มีผลคุณลักษณะอันพึงประสงค์");
    // Here 0 reports subjects without a grade, reading level 1 is not passed and activity 2 is not
    // passed; characteristics at 4 add nothing. The sentences keep the order of the rules.
    EXPECT_EQ(RuleFailureText(rules(0, 1, 1, 4, 2)),
              "มีรายวิชาที่ยังไม่มีผลการเรียน หรือติด ร มส มผ การอ่าน คิดวิเคราะห์และเขียนไม่ผ่าน ไม่ผ่านกิจกรรมพัฒนาผู้เรียน");
}

} // namespace
} // namespace pelorin
