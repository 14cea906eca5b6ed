#include "reports/graduation/GraduateList.h"
#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// Twelve graduates of curriculum 2 approved on 31 March 2024, seven men and five women, codes 1 to 12; graduate 1
/// has one result of 1.5 credits at grade 4 and one of 1 credit failed; the standard design of a new database.
class GraduateList_ : public DatabaseTest<Content::New> {
protected:
    GraduateList_()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', DirectorName = 'นายสมชาย ใจดี'");
        for (int n = 1; n <= 12; ++n) {
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, GenderID, FirstName, LastName, "
                       "BirthDate) VALUES (:Id, 0, :Code, :Gender, :First, 'สกุล', '2010-01-05')",
                       {{"Id", n},
                        {"Code", QString::number(n)},
                        {"Gender", n <= 7 ? 0 : 1},
                        {"First", QString("นักเรียน%1").arg(n)}});
            Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (:Id, 2, '2024-03-31')",
                       {{"Id", n}});
        }
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectTypeID, "
            "SubjectGroupID) VALUES (1, 2, 'ท23101', 'ภาษาไทย', 1.5, 1, 1), (2, 2, 'ค23101', 'คณิต', 1, 1, 2)");
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(1, 1, 2566, 1, 8), (1, 2, 2566, 1, 1)");
        Design = Db.Scalar("SELECT MIN(PP3ID) FROM RegTPP3Design").AsInt();
    }

    GraduateListParams Params() const { return {QDate(2024, 3, 31), 2, "2566", 2, Design}; }

    int Design = 0;
};

TEST_P(GraduateList_, FrontThenBackWithTheFeetOfTheWholeList)
{
    const Pages pages = GraduateListA3(Params(), Db);
    // 147 mm of a front hold 10 rows of 14 mm; the other two go on the back.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(FindText(pages[0], "นักเรียน10"));
    EXPECT_FALSE(FindText(pages[0], "นักเรียน11"));
    EXPECT_TRUE(FindText(pages[1], "นักเรียน11"));
    EXPECT_TRUE(FindText(pages[1], "12")) << "the numbers run on over the page";
    // The front's foot: 7 men, 5 women, 12 in all, and the approval date.
    for (const char* text : {"7", "5", "12", "นายสมชาย ใจดี", "31 มีนาคม 2567", "บ้านหนองบัว", "2566"})
        EXPECT_TRUE(FindText(pages[0], text)) << text;
    EXPECT_FALSE(FindText(pages[1], "31 มีนาคม 2567")) << "a back prints no foot";
    EXPECT_FALSE(FindText(pages[1], "บ้านหนองบัว")) << "nor the front's heading";
    EXPECT_TRUE(FindText(pages[1], "2566"));
    // Graduate 1: studied 2.5, earned 1.5; GPA (1.5 x 4 + 1 x 0) / 2.5 = 2.40.
    EXPECT_TRUE(FindText(pages[0], "2.5/1.5"));
    EXPECT_TRUE(FindText(pages[0], "2.40"));
    EXPECT_TRUE(FindText(pages[0], "5 มกราคม"));
    EXPECT_TRUE(FindText(pages[0], "2553"));
}

TEST_P(GraduateList_, PrintsAtTheDesignsPlacesOnA3)
{
    const Pages pages = GraduateListA3(Params(), Db);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].Paper.width(), 420, 1e-9);
    EXPECT_NEAR(pages[0].Paper.height(), 297, 1e-9);
    // The first row starts under the 66 mm heading, 10 mm down; the name is stored at 358, -3 and its last name 26
    // pixels lower; the school's name at 520, 124 of the heading.
    const TextMark* first = FindText(pages[0], "นักเรียน1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Box.left(), 10 + 94.721, 0.05);
    EXPECT_NEAR(first->Box.top(), 76 - 0.794, 0.05);
    const TextMark* school = FindText(pages[0], "บ้านหนองบัว");
    ASSERT_NE(school, nullptr);
    EXPECT_NEAR(school->Box.left(), 10 + 137.583, 0.05);
    EXPECT_NEAR(school->Box.top(), 10 + 32.808, 0.05);
    // A designer's step of one pixel moves it by one pixel on paper.
    Db.Execute("UPDATE RegTPP3Design SET LH3L = 521 WHERE PP3ID = :Id", {{"Id", Design}});
    EXPECT_NEAR(FindText(GraduateListA3(Params(), Db)[0], "บ้านหนองบัว")->Box.left() - school->Box.left(), 25.4 / 96,
                0.01);
}

TEST_P(GraduateList_, EmptyValuesOfADesignTakeTheStandardOnes)
{
    // A design saved with the name's place and the row height left empty, and one that does not exist: both print
    // as the standard design does, 10 rows of 14 mm on the front.
    Db.Execute("INSERT INTO RegTPP3Design (PP3Name, Form, TopMargin, LeftMargin, Header1Size, Header2Size, "
               "DetailSize) VALUES ('ว่าง', 1, 10, 10, 66, 20, NULL)");
    const int empty = Db.Scalar("SELECT MAX(PP3ID) FROM RegTPP3Design").AsInt();
    for (const int id : {empty, empty + 1}) {
        GraduateListParams p = Params();
        p.DesignID = id;
        const Pages pages = GraduateListA3(p, Db);
        ASSERT_EQ(pages.size(), 2u) << id;
        const TextMark* first = FindText(pages[0], "นักเรียน1");
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->Box.left(), 10 + 94.721, 0.05) << id;
    }
}

ON_BOTH_ENGINES(GraduateList_);

} // namespace
} // namespace pelorin
