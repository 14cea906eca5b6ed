#include "reports/statistics/AreaGpaList.h"
#include "platform/data/Connection.h"
#include "reports/statistics/StackedNames.h"
#include "support/NameCells.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// ม.1/1 of 2567. สมชาย (10): Thai 1 credit at 4 in 2566 term 2 and 2 credits at 3 in 2567 term 1 (10 / 3),
/// mathematics 1.5 at 2.5, a subject of area 10 at 1 in 2567 term 2; reading 3, 3, 4, 4 and characteristics 2, 2,
/// 3 and none. สมศรี (9): mathematics at 0, nothing assessed.
class AreaGpaListTest : public DatabaseTest<Content::New> {
protected:
    AreaGpaListTest()
    {
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
                   "(1, 0, '10', 'สมชาย', 'ใจงาม'), (2, 0, '9', 'สมศรี', 'มีสุข')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (1, 2567, 10, 1), "
                   "(2, 2567, 10, 1), (1, 2566, 9, 1)");
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
            "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
            "(11, 2, 2567, 'ค21101', 'คณิตศาสตร์ 1', 1.5, 60, 1, 2), (12, 2, 2566, 'ท21101', 'ภาษาไทย 1', 1, 40, 1, 1), "
            "(14, 2, 2567, 'ท21102', 'ภาษาไทย 2', 2, 80, 1, 1), (15, 2, 2567, 'I21201', 'ค้นคว้า', 1, 40, 2, 10)");
        Db.Execute(
            "INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID, "
            "AssessQualityID) VALUES "
            "(1, 12, 2566, 2, 8, 3, 2), (1, 14, 2567, 1, 6, 3, 2), (1, 11, 2567, 1, 5, 4, 3), "
            "(1, 15, 2567, 2, 2, 4, NULL), (2, 11, 2567, 1, 1, NULL, NULL)");
    }

    AreaGpaParams Params()
    {
        AreaGpaParams p;
        p.AcademicYear = 2567;
        p.TermID = 1;
        p.ClassID = 10;
        p.CurriculumID = 2;
        p.ClassName = "มัธยมศึกษาปีที่ 1";
        p.RoomID = 1;
        return p;
    }

    static QStringList Rows(const Pages& pages, const QString& lastCaption)
    {
        const QStringList page = PageTexts(pages).at(0);
        return page.mid(page.indexOf(lastCaption) + 1);
    }
};

TEST_P(AreaGpaListTest, AreasAreCutAndTheWholeCountsEveryAreaOfTheCurriculum)
{
    const QStringList page = PageTexts(AreaGpaList(Params(), Db, AreaGpaForm::Plain)).at(0);
    EXPECT_EQ(page.value(2), "ของนักเรียนชั้นมัธยมศึกษาปีที่ 1/1   ภาคเรียนที่ 1   ปีการศึกษา 2567");
    // Code 9 before 10. Thai 10 / 3, mathematics 3.75 / 1.5, the whole 14.75 / 5.5, each cut.
    EXPECT_EQ(Rows(AreaGpaList(Params(), Db, AreaGpaForm::Plain), "รวม"),
              QStringList({"1",    "9",    "สมศรี", "มีสุข",  "0.00", "0.00",  "0.00",  "0.00", "0.00", "0.00",
                           "0.00", "0.00", "0.00", "2",    "10",   "สมชาย", "ใจงาม", "3.33", "2.50", "0.00",
                           "0.00", "0.00", "0.00", "0.00", "0.00", "2.68",  "หน้า",   "1"}));
}

TEST_P(AreaGpaListTest, AWindowCountsItsTermsOnlyAndLeavesOutWhoHasNoneThere)
{
    AreaGpaParams p = Params();
    p.Window = true;
    p.YearBegin = p.YearEnd = 2566;
    p.TermBegin = p.TermEnd = 2;
    const std::vector<QStringList> pages = PageTexts(AreaGpaList(p, Db, AreaGpaForm::Plain));
    EXPECT_EQ(pages[0].value(3), "เริ่มจากภาคเรียนที่ 2 ปีการศึกษา 2566  ถึงภาคเรียนที่ 2 ปีการศึกษา 2566");
    EXPECT_EQ(Rows(AreaGpaList(p, Db, AreaGpaForm::Plain), "รวม"),
              QStringList({"1", "10", "สมชาย", "ใจงาม", "4.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                           "4.00", "หน้า", "1"}));
    // The levels count the window's one result too: characteristics 2 and reading 3 (score 2), where all four
    // results would give reading 4.
    EXPECT_EQ(Rows(AreaGpaList(p, Db, AreaGpaForm::WithLevels), "อ่าน\nคิดฯ").mid(13, 2), QStringList({"1", "2"}));
}

TEST_P(AreaGpaListTest, TheLevelsAreTheCommonestWithTheirScores)
{
    // สมชาย: reading 4 of two against 3 of two, the higher; characteristics 2 (twice) over 3 and 0. สมศรี: 0.
    const QStringList rows = Rows(AreaGpaList(Params(), Db, AreaGpaForm::WithLevels), "อ่าน\nคิดฯ");
    EXPECT_EQ(rows.mid(13, 2), QStringList({"-", "-"}));
    EXPECT_EQ(rows.mid(28, 2), QStringList({"1", "3"}));
}

TEST_P(AreaGpaListTest, AResultWithoutALevelCountsForNone)
{
    // สมศรี: Thai at 3 in both, mathematics and the term-2 subject without levels. Level 3 is the only one
    // recorded, and prints its score 2; the two blanks are no level 0.
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID, AssessLiteratureID, "
               "AssessQualityID) VALUES (2, 14, 2567, 1, 5, 3, 3), (2, 15, 2567, 2, 2, NULL, NULL)");
    EXPECT_EQ(Rows(AreaGpaList(Params(), Db, AreaGpaForm::WithLevels), "อ่าน\nคิดฯ").mid(13, 2), QStringList({"2", "2"}));
}

TEST_P(AreaGpaListTest, ALongNameGoesOnTwoLinesInARowThatGrows)
{
    Db.Execute("UPDATE ComMPerson SET PrefixID = 0, PersonCode = '1234567890123', FirstName = :First, "
               "LastName = :Last WHERE PersonID = 1",
               {{"First", LongFirstName}, {"Last", LongLastName}});
    // The name's cells hold 59.1 mm on the plain form, where the last name's 56.9 at 14 points fits a line, and
    // 52.7 beside the levels, where it takes 12.5.
    for (const auto& [form, points] : {std::pair(AreaGpaForm::Plain, 14.0), std::pair(AreaGpaForm::WithLevels, 12.5)})
        EXPECT_EQ(ExpectNamesStacked(AreaGpaList(Params(), Db, form), "เด็กชาย" + LongFirstName, LongLastName), points);
}

ON_BOTH_ENGINES(AreaGpaListTest);

TEST(MostFrequentLevel, TakesTheHigherOfATieAndNoneWithoutCounts)
{
    EXPECT_EQ(MostFrequentLevel({0, 0, 0, 2, 2}), 4);
    EXPECT_EQ(MostFrequentLevel({0, 0, 2, 1, 0}), 2);
    EXPECT_EQ(MostFrequentLevel({3, 0, 0, 0, 1}), 0);
    EXPECT_EQ(MostFrequentLevel({0, 0, 0, 0, 0}), -1);
}

} // namespace
} // namespace pelorin
