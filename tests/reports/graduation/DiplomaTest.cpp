#include "reports/graduation/Diploma.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// Three graduates of curriculum 2 approved on 31 March 2024, with codes that sort 42, 100, 0300 as padded text, one
/// without a birth date, and a graduate of another date; a saved layout with one place left empty.
class Diploma_ : public DatabaseTest<Content::New> {
protected:
    Diploma_()
    {
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว ๒', Department = "
                   "'สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน', DirectorName = 'นายสมชาย ใจดี'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PrefixID, FirstName, LastName, "
                   "BirthDate) VALUES (1, 0, '100', NULL, 'สอง', 'ร้อย', '2010-03-05'), "
                   "(2, 0, '42', NULL, 'หนึ่ง', 'สี่สิบสอง', '2009-12-31'), (3, 0, '0300', NULL, 'สาม', 'ไม่มีวันเกิด', NULL), "
                   "(4, 0, '7', NULL, 'อื่น', 'วันอื่น', '2009-01-01')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (1, 2, '2024-03-31'), "
                   "(2, 2, '2024-03-31'), (3, 2, '2024-03-31'), (4, 2, '2024-04-01')");
        Layout = Db.Scalar("SELECT MIN(PP2ID) FROM RegTPP2Design").AsInt();
    }

    DiplomaParams Params(bool thai = true) const
    {
        return {.PermitDate = QDate(2024, 3, 31), .CurriculumID = 2, .LayoutID = Layout, .ThaiDigits = thai};
    }

    int Layout = 0;
};

TEST_P(Diploma_, NumbersTheGraduatesInTheOrderOfTheirCodes)
{
    const Pages pages = Diploma(Params(), Db, DiplomaForm::New);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(FindText(pages[0], "หนึ่ง   สี่สิบสอง"));
    EXPECT_TRUE(FindText(pages[1], "สอง   ร้อย"));
    EXPECT_TRUE(FindText(pages[2], "สาม   ไม่มีวันเกิด"));
    EXPECT_TRUE(FindText(pages[2], "๓")) << "the last certificate is number 3";
    // 5 March 2010 in Thai digits; the approval date on every page.
    for (const char* text : {"๕", "มีนาคม", "๒๕๕๓", "๓๑", "๒๕๖๗", "โรงเรียนบ้านหนองบัว ๒", "(นายสมชาย ใจดี)"})
        EXPECT_TRUE(FindText(pages[1], text)) << text;
    // No birth date: its places are empty, the rest prints.
    EXPECT_FALSE(FindText(pages[2], "๒๕๕๓"));
    EXPECT_TRUE(FindText(pages[2], "๒๕๖๗"));

    const Pages arabic = Diploma(Params(false), Db, DiplomaForm::Old);
    ASSERT_EQ(arabic.size(), 3u);
    for (const char* text : {"2", "5", "2553", "บ้านหนองบัว 2"})
        EXPECT_TRUE(FindText(arabic[1], text)) << text;
    EXPECT_FALSE(FindText(arabic[1], "(นายสมชาย ใจดี)")) << "the old form has no director's block";
}

TEST_P(Diploma_, PrintsAtTheStoredPlacesInMillimetres)
{
    // The student's name is stored at 330, 130 report pixels: 10 mm + 330 / 96 inch from the left, 10 mm + 130 / 96
    // inch from the top of A5 landscape.
    Db.Execute("UPDATE RegTPP2Design SET LH5L = 331, LH5T = 130, LH1L = NULL WHERE PP2ID = :Id", {{"Id", Layout}});
    const Pages pages = Diploma(Params(), Db, DiplomaForm::New);
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].Paper.width(), 210, 1e-9);
    EXPECT_NEAR(pages[0].Paper.height(), 148, 1e-9);
    const TextMark* name = FindText(pages[0], "หนึ่ง   สี่สิบสอง");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->Box.left(), 10 + 87.577, 0.05);
    EXPECT_NEAR(name->Box.top(), 10 + 34.396, 0.05);
    // One step of the designer moved it one report pixel.
    EXPECT_NEAR(name->Box.left() - (10 + 330 * 25.4 / 96), 25.4 / 96, 0.01);
    // The number's empty place takes the standard layout's, 620 pixels from the left.
    EXPECT_NEAR(FindText(pages[0], "๑")->Box.left(), 10 + 164.042, 0.05);
}

TEST_P(Diploma_, NoGraduateOnTheDateSaysSo)
{
    DiplomaParams p = Params();
    p.PermitDate = QDate(2024, 5, 1);
    try {
        Diploma(p, Db, DiplomaForm::New);
        FAIL() << "no graduates printed a page";
    } catch (const Error& error) {
        EXPECT_TRUE(QString(error.what()).contains("01/05/2567")) << error.what();
    }
}

ON_BOTH_ENGINES(Diploma_);

} // namespace
} // namespace pelorin
