/*
 * Checks the graduate grade list from GpaSend and the major heading from MajorLine. The fixture
 * seeds three students of one class, and the page tests read the result either as the flat list of
 * texts on each page or as placed text marks. Params gives the common request, which tests then
 * adjust for six terms, another date or a single run without a split by major. Expected rows are
 * found by position after the text "28", so the order in which texts are drawn matters. MajorLine
 * is tested directly, without a database.
 */
#include "reports/results/GpaSend.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// ม.6 of 2567. 300 has no major: Thai of 1.5 credits at 2.5 and 1 at 2 (5.75 / 2.5, which a floor of the double
/// quotient makes 2.29), mathematics at 3.5, and a subject of area 10 at 4. 301 has no result. 302 studies
/// English-French, graduated on 31 March 2025, and has Thai at 3.
class GpaSendTest : public DatabaseTest<Content::New> {
protected:
    GpaSendTest()
    {
        Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', SchoolCode = '123456', Department = 'สพฐ.'");
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, PID) VALUES "
                   "(1, 0, '300', 'สมชาย', 'ใจงาม', '1234567890123'), (2, 0, '301', 'สมหญิง', 'ใจดี', NULL), "
                   "(3, 0, '302', 'สมศรี', 'มีสุข', '12345')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES "
                   "(1, 2567, 15, 1), (2, 2567, 15, 1), (3, 2567, 15, 2)");
        // Only 302 gets an education row. 300 and 301 therefore have neither a major nor a permit
        // date, which decides both their heading and whether a six-term list can hold them.
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, MajorID, PermitDate) VALUES "
                   "(3, 3, 3, :Date)",
                   {{"Date", QDate(2025, 3, 31)}});
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
            "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES "
            "(21, 3, 2565, 'ท31101', 'ภาษาไทย 1', 1.5, 60, 1, 1), (22, 3, 2565, 'ท31102', 'ภาษาไทย 2', 1, 40, 1, 1), "
            "(23, 3, 2565, 'ค31101', 'คณิตศาสตร์ 1', 1, 40, 1, 2), (24, 3, 2565, 'I30201', 'การศึกษาค้นคว้า', 1, 40, 2, "
            "10)");
        // The grade is stored by id, and for the ids used here it is half the id: 5 is 2.5, 7 is
        // 3.5, 8 is 4. The results lie in 2565 and 2566 while the list is asked for 2567, so
        // averages must reach over earlier years.
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(1, 21, 2565, 1, 5), (1, 22, 2565, 2, 4), (1, 23, 2565, 1, 7), (1, 24, 2566, 1, 8), "
                   "(3, 21, 2565, 1, 6)");
    }

    GpaSendParams Params()
    {
        // SixTerms, Flag and SplitByMajor keep their defaults, which the first test relies on:
        // five terms and a page for each major. In that mode the permit date does not filter, as
        // 300 is listed without one.
        return {.AcademicYear = 2567, .ClassID = 15, .CurriculumID = 3, .PermitDate = QDate(2025, 3, 31)};
    }
};

TEST_P(GpaSendTest, EachMajorStartsAPageAndThePagesCountTheRealTotal)
{
    const std::vector<QStringList> pages = PageTexts(GpaSend(Params(), Db));
    ASSERT_EQ(pages.size(), 2u);
    const QStringList& first = pages[0];
    EXPECT_TRUE(first.contains("หน้า 1/2"));
    EXPECT_TRUE(pages[1].contains("หน้า 2/2"));
    EXPECT_TRUE(first.contains("ที่จบหลักสูตร 01: แกนกลางการศึกษาขั้นพื้นฐาน มัธยมศึกษาตอนปลาย ปีการศึกษา 2567 (* 5 ภาคเรียน *)"));
    EXPECT_TRUE(first.contains("ประเภทวิชา 01 : สามัญ สาขาวิชา 00 : ไม่ระบุ"));
    EXPECT_TRUE(first.contains("สถานศึกษา 123456     โรงเรียนบ้านหนองบัว"));
    // GPAX 13.25 / 4.5, cut; Thai 5.75 / 2.5 is 2.30; mathematics 3.50; the other areas have no weight.
    const qsizetype from = first.indexOf("28") + 1;
    // The 4 in area 10 has no column among these but counts in the first average: (3.75 + 2 + 3.5
    // + 4) / 4.5 = 2.944, shown as 2.94. Without it the figure would be 9.25 / 3.5 = 2.64. A
    // 13-digit PID is grouped with dashes.
    EXPECT_EQ(first.mid(from, 14), QStringList({"1", "300", "1-2345-67890-12-3", "สมชาย", "ใจงาม", "2.94", "2.30",
                                                "3.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_FALSE(first.contains("301")) << "no result of the curriculum";
    EXPECT_TRUE(first.contains("หมายเหตุ รวมจำนวนนักเรียนทุกสาขาวิชา : 2 คน"));
    // The running number goes on into the next major's page.
    const QStringList& second = pages[1];
    EXPECT_TRUE(second.contains("ประเภทวิชา 01 : สามัญ สาขาวิชา 03 : อังกฤษ-ฝรั่งเศส"));
    // A PID of another length, here five digits, is printed as stored. With Thai as the only
    // result, both averages are 3.00.
    EXPECT_EQ(second.mid(second.indexOf("28") + 1, 7),
              QStringList({"2", "302", "12345", "สมศรี", "มีสุข", "3.00", "3.00"}));
}

TEST_P(GpaSendTest, SixTermsListTheGraduatesOfTheDateInOneRun)
{
    GpaSendParams p = Params();
    p.SixTerms = true;
    p.Flag = "ไม่พร้อมรุ่น";
    p.SplitByMajor = false;
    const std::vector<QStringList> pages = PageTexts(GpaSend(p, Db));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("ที่จบหลักสูตร 01: แกนกลางการศึกษาขั้นพื้นฐาน มัธยมศึกษาตอนปลาย ปีการศึกษา 2567 (* ไม่พร้อมรุ่น *)"));
    EXPECT_TRUE(pages[0].contains("302"));
    EXPECT_FALSE(pages[0].contains("300"));
    // Without the split the heading names no major, even though the only student listed has major
    // 3.
    EXPECT_TRUE(pages[0].contains("ประเภทวิชา 01 : สามัญ สาขาวิชา 00 : ไม่ระบุ"));
    // One day later nobody matches, yet a page with its number and a total of zero is still
    // printed.
    p.PermitDate = QDate(2025, 4, 1);
    const QStringList none = PageTexts(GpaSend(p, Db))[0];
    EXPECT_TRUE(none.contains("หน้า 1/1"));
    EXPECT_TRUE(none.contains("หมายเหตุ รวมจำนวนนักเรียนทุกสาขาวิชา : 0 คน"));
}

ON_BOTH_ENGINES(GpaSendTest);

TEST_P(GpaSendTest, ALongNameTakesASecondLineAndItsRowGrows)
{
    // left(30) counts UTF-16 units, so vowel and tone marks count too; the cut falls just after
    // พัฒน์.
    const QString first = QString("ปู่จุ้ยชื่นฤดีณศักดิ์ภูมิพัฒน์กุลชูณณ").left(30), last = "พัฒน์กุลชูศรีสุขเกียรติสิทธิ์ประเสริฐทอง";
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 1",
               {{"First", first}, {"Last", last}});
    GpaSendParams p = Params();
    // Keeps 302 on the same page as 300, so that its code can mark the top of the next row.
    p.SplitByMajor = false;
    const Page page = GpaSend(p, Db).at(0);
    const TextMark *firstName = FindText(page, first), *lastName = FindText(page, last), *next = FindText(page, "302");
    ASSERT_TRUE(firstName && lastName && next);
    for (const TextMark* name : {firstName, lastName}) {
        // The font may shrink to fit, but not below an effective 7 points once the family's scale
        // is applied.
        EXPECT_GE(name->Font->Points * ChooseFont(name->Font->Family).Scale, 7 - 0.01);
        const double height = TextSize(name->Text, name->Font, name->Box.width()).height();
        // The unwrapped width stays within two cell widths, which bounds how far a name may spill
        // over.
        EXPECT_LE(TextSize(name->Text, name->Font).width(), 2 * name->Box.width());
        EXPECT_GE(next->Box.top(), name->Box.top() + height - 0.5) << "the next row below the name's lines";
    }
    EXPECT_GT(WrapText(lastName->Text, lastName->Font, lastName->Box.width()).size(), 1);
}

TEST(MajorLine, CodesTheMajorAsTheOfficeDoes)
{
    EXPECT_EQ(MajorLine(false, 3, "อังกฤษ-ฝรั่งเศส"), "ประเภทวิชา 01 : สามัญ สาขาวิชา 03 : อังกฤษ-ฝรั่งเศส");
    EXPECT_EQ(MajorLine(false, 12, "ศิลป์"), "ประเภทวิชา 01 : สามัญ สาขาวิชา 12 : ศิลป์");
    EXPECT_EQ(MajorLine(false, 0, "ทั่วไป"), "ประเภทวิชา 01 : สามัญ สาขาวิชา 00 : ไม่ระบุ");
    EXPECT_EQ(MajorLine(false, Value(), ""), "ประเภทวิชา 01 : สามัญ สาขาวิชา 00 : ไม่ระบุ");
    // The id stays 5 in these three calls while the codes change, so with the first argument true
    // the name decides. A name that is not recognised gives 00 for both type and major.
    EXPECT_EQ(MajorLine(true, 5, "ละคร"), "ประเภทวิชา 01 : นาฏศิลป์ไทย สาขาวิชา 02 : ละคร");
    EXPECT_EQ(MajorLine(true, 5, "ดนตรีพื้นบ้านภาคใต้"), "ประเภทวิชา 04 : ดนตรีและการแสดงพื้นบ้าน สาขาวิชา 07 : ดนตรีพื้นบ้านภาคใต้");
    EXPECT_EQ(MajorLine(true, 5, "วิทย์-คณิต"), "ประเภทวิชา 00 : ไม่ระบุ สาขาวิชา 00 : ไม่ระบุ");
}

} // namespace
} // namespace pelorin
