/*
 * Builds certificate pages from a few seeded rows and checks what stands on them: the texts, their
 * places in millimetres and their font sizes. The fixture's constructor seeds a school, two
 * graduates and their results, and Room() gives the choices that print both. A test changes rows
 * or its own copy of the choices and then calls Certificate, so the changes must come before that
 * call. The test of the validity box works a real panel, and the last test needs no fixture, as it
 * only asks the frame which form a set of choices names.
 */
#include "reports/graduation/Certificate.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamsPanel.h"

#include "support/PageTexts.h"
#include "support/TestDatabase.h"
#include <QSpinBox>

namespace pelorin {
namespace {

/// A room of the third lower-secondary class in 2566 with two graduates approved on different dates: 301 with all
/// its data and two results, 302 without a birth date, with a name too long for its line and one result.
class Certificate_ : public DatabaseTest<Content::New> {
protected:
    // 301 stands first in the room and 302 second, and the tests count on it: index 0 of a room's
    // pages is 301, index 1 is 302.
    Certificate_()
    {
        // The name ends in an Arabic 2, which the Thai form must print as ๒. Prefix and name are
        // stored apart and joined on the page without a space, as โรงเรียนบ้านหนองบัว ๒.
        Db.Execute("UPDATE ComMSchool SET SchooPrefix = 'โรงเรียน', SchoolName = 'บ้านหนองบัว 2', AcademicArea = "
                   "'ประถมศึกษาเขต 1', SchoolNameEng = 'Ban Nong Bua School', DirectorName = 'นายสมชาย ใจดี', "
                   "RegisterName = 'นางสมศรี ใจงาม'");
        // 302 holds the awkward cases: a code that begins with a zero, no citizen id, no birth
        // date, and 30 letters in each name.
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PID, FirstName, LastName, BirthDate) "
                   "VALUES (301, 0, '301', '1234567890123', 'หนึ่ง', 'ใจดี', '2008-03-05'), "
                   "(302, 0, '0302', NULL, :Long, :Long, NULL)",
                   {{"Long", QString(30, QChar(u'ก'))}});
        // Only 301 has a row here, so 302 has no English name and no parents, and its English page
        // must still come out. An UPDATE of this table reaches 301 alone.
        Db.Execute("INSERT INTO RegMStudent (PersonID, FirstNameEng, LastNameEng) VALUES (301, 'Nueng', 'Jaidee')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (301, 2, '2024-03-31'), "
                   "(302, 2, '2024-04-10')");
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(301, 2566, 12, 1, 1), (302, 2566, 12, 1, 2)");
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectTypeID, "
            "SubjectGroupID) VALUES (1, 2, 'ท23101', 'ภาษาไทย', 1.5, 1, 1), (2, 2, 'ค23101', 'คณิต', 1, 1, 2)");
        // A grade id counts in halves, as the expected averages show: 8 is 4, 6 is 3 and 5 is 2.5.
        // So 301 has (1.5 × 4 + 1 × 2.5) / 2.5 = 3.40 for both terms and 4.00 for term 1 alone,
        // and 302 has 3.00.
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(301, 1, 2566, 1, 8), (301, 2, 2566, 2, 5), (302, 1, 2566, 1, 6)");
    }

    // Returned by value, so a test may change its choices freely. The GPA choices and the days of
    // validity stay at their defaults, and the tests that expect 3.40 and 120 days lean on that.
    static CertificateParams Room()
    {
        CertificateParams p;
        p.ByPerson = false;
        p.AcademicYear = 2566;
        p.ClassID = 12;
        p.RoomID = 1;
        p.CurriculumID = 2;
        p.ClassName = "มัธยมศึกษาปีที่ 3";
        p.ClassNameEng = "Grade 9";
        // The same day and month as 301's birth date, so only the year tells the two dates apart
        // on a page: 2568 for the issue and 2551 for the birth.
        p.IssueDate = QDate(2025, 3, 5);
        p.StatusKind = CertificateParams::Status::Graduated;
        return p;
    }

    // Answers presence only. A test that goes on to measure a mark keeps the pointer from FindText
    // instead.
    static bool Has(const Page& page, const QString& text) { return FindText(page, text) != nullptr; }
};

// Dates are stored in the Christian era and the academic year in the Buddhist one, 543 ahead. The
// Thai form prints both as Buddhist years, 2024 + 543 = 2567, and the English status line both as
// Christian ones, 2566 - 543 = 2023.
TEST_P(Certificate_, EachGraduatePrintsTheirOwnApprovalDate)
{
    const Pages thai = Certificate(Room(), Db, CertificateForm::Thai);
    ASSERT_EQ(thai.size(), 2u);
    EXPECT_TRUE(Has(thai[0], "เป็นผู้สำเร็จการศึกษาภาคบังคับ  ปีการศึกษา ๒๕๖๖   เมื่อวันที่ ๓๑  เดือน มีนาคม  พ.ศ. ๒๕๖๗"));
    EXPECT_TRUE(Has(thai[1], "เป็นผู้สำเร็จการศึกษาภาคบังคับ  ปีการศึกษา ๒๕๖๖   เมื่อวันที่ ๑๐  เดือน เมษายน  พ.ศ. ๒๕๖๗"));
    const Pages english = Certificate(Room(), Db, CertificateForm::English);
    ASSERT_EQ(english.size(), 2u);
    EXPECT_TRUE(Has(english[0], "Graduation of lower secondary education.  Year 2023 on March 31, 2024"));
    EXPECT_TRUE(Has(english[1], "Graduation of lower secondary education.  Year 2023 on April 10, 2024"));
}

TEST_P(Certificate_, ParentsTooLongToShareALineTakeOneEach)
{
    // 100 letters each: side by side, neither could stand on its half of the line at a size one can read.
    const QString father = "Mr. Thanakritsada Phumiphattharakul Na Ayutthaya Wongsawatdikul Sirisakdisombat "
                           "Prasertsuksawat Than";
    const QString mother = "Mrs. Phumiphattharakul Na Ayutthaya Wongsawatdikul Sirisakdisombat Prasertsuksawat "
                           "Thanakritsada Phu";
    // Set on 301 alone, so that page 0 has the long names and page 1 still shows the two captions
    // sharing a line.
    Db.Execute("UPDATE RegMStudent SET FatherNameEng = :Father, MotherNameEng = :Mother WHERE PersonID = 301",
               {{"Father", father}, {"Mother", mother}});
    for (const CertificateForm form : {CertificateForm::English, CertificateForm::EnglishNoId}) {
        const Pages pages = Certificate(Room(), Db, form);
        ASSERT_EQ(pages.size(), 2u);
        const TextMark *fatherMark = FindText(pages[0], father), *motherMark = FindText(pages[0], mother);
        const TextMark* status =
            FindText(pages[0], "Graduation of lower secondary education.  Year 2023 on March 31, 2024");
        ASSERT_TRUE(fatherMark && motherMark && status);
        // Neither name may count on wrapping: a line of its own has to be enough for it.
        EXPECT_FALSE(fatherMark->Wrap || motherMark->Wrap);
        EXPECT_GE(motherMark->Box.top(), fatherMark->Box.bottom() - 1) << "the mother on the next line";
        EXPECT_GT(status->Box.top(), motherMark->Box.top() + 5) << "the status under her";
        // The rows below must move down with the status line. If only the parents' rows moved, the
        // status would run into the GPA.
        EXPECT_GE(FindText(pages[0], "GPA")->Box.top(), status->Box.bottom() - 1);
        // The size as it appears is the font's points times the scale of the family that
        // ChooseFont picks. It may not fall below 7 points, and 0.01 forgives rounding.
        for (const TextMark* mark : {fatherMark, motherMark})
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01);
        // The second student's parents, of no names, share their line as drawn.
        EXPECT_EQ(FindText(pages[1], "Father’s name")->Box.top(), FindText(pages[1], "Mother’s name")->Box.top());
    }
}

TEST_P(Certificate_, ALongCodeAndAreaStayWholeOnTheirLines)
{
    // A code of 13 characters beside a name of 30 and 40 letters; an area of 100 letters.
    const QString area = QString("หมู่บ้านสุขุมวิทหนองบัวทุ่งซอยถนนทองชูณ").repeated(3).left(100);
    Db.Execute("UPDATE ComMSchool SET AcademicArea = :Area", {{"Area", area}});
    Db.Execute("UPDATE ComMPerson SET PersonCode = '0000000010760', FirstName = :First, LastName = :Last WHERE "
               "PersonID = 301",
               {{"First", "กุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ"}, {"Last", "วงศ์รุ่งเรืองทองบุญฤทธิ์ปู่จุ้ยชื่นฤดีณณ"}});
    // A copy of the page, not a reference: the list that Certificate returns is gone after this
    // line, while the marks found below are still read.
    const Page page = Certificate(Room(), Db, CertificateForm::Thai).at(0);
    const TextMark* code = FindText(page, "๐๐๐๐๐๐๐๐๑๐๗๖๐");
    const std::vector<const TextMark*> texts = page.Texts();
    // The area is printed after fixed words in one text, so it is looked up by its beginning. The
    // iterator points into texts, which therefore has to be a named vector.
    const auto areaMark = std::ranges::find_if(
        texts, [&](const TextMark* mark) { return mark->Text.startsWith("สำนักงานเขตพื้นที่การศึกษา"); });
    const TextMark* name = FindText(page, "กุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ   วงศ์รุ่งเรืองทองบุญฤทธิ์ปู่จุ้ยชื่นฤดีณณ");
    ASSERT_TRUE(code && name && areaMark != texts.end());
    // Wraps the code again at the width of its own box. The lines are joined with a bar, so a
    // break would show in the failure message as well as spoil the comparison.
    const QString codeLine = WrapText(code->Text, *code->Font, code->Box.width()).join('|');
    EXPECT_EQ(codeLine, code->Text) << "the code on one line";
    // The area stands whole above the rule, on one line or on two within its place.
    for (const LayoutFinding& finding : CheckLayout({page}))
        EXPECT_NE(finding.Text, (*areaMark)->Text) << Describe(finding).toStdString();
    // Unlike the code, the name may take a second line, as long as its box ends a millimetre
    // before the caption of the code.
    EXPECT_LE(WrapText(name->Text, *name->Font, name->Box.width()).size(), 2);
    EXPECT_LE(name->Box.right(), FindText(page, "เลขประจำตัวนักเรียน")->Box.left() - 1) << "the name clear of the code";
    for (const TextMark* mark : {code, name, *areaMark})
        EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << mark->Text.toStdString();
}

TEST_P(Certificate_, TheLongestEnglishSchoolNameAndAddressTakeTheirLinesAboveTheRule)
{
    // A name of 150 letters and an address of 255: each on two lines at the least legible size, the address under
    // the name and the rule under both, clear of the first row.
    const auto words = [](int length) { return QString("Wongwiwatthanakul ").repeated(20).left(length); };
    // The word and its space are 18 characters, 360 in twenty copies, enough for both cuts. 150
    // ends six letters into the ninth word and 255 three letters into the fifteenth, so neither
    // text ends in a space.
    Db.Execute("UPDATE ComMSchool SET SchoolNameEng = :Name, SchoolAddressEng = :Address",
               {{"Name", words(150)}, {"Address", words(255)}});
    for (const CertificateForm form : {CertificateForm::English, CertificateForm::EnglishNoId}) {
        const Page page = Certificate(Room(), Db, form).at(0);
        // Any finding on the page fails here, while the test of the long area minds only those on
        // the area's own text.
        for (const LayoutFinding& finding : CheckLayout({page}))
            ADD_FAILURE() << Describe(finding).toStdString() << ' ' << int(form);
        const TextMark* name = FindText(page, words(150));
        const TextMark* address = FindText(page, words(255));
        ASSERT_TRUE(name && address);
        for (const TextMark* mark : {name, address}) {
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01);
            // Exactly two lines: one would mean a type too small or a box too wide, three a text
            // that has outgrown its place.
            EXPECT_EQ(WrapText(mark->Text, *mark->Font, mark->Box.width()).size(), 2);
        }
        // TextSize with a width gives the height of the wrapped text, so this compares the address
        // with the foot of the name's second line. 1e-6 covers the rounding of the sum.
        EXPECT_GE(address->Box.top(),
                  name->Box.top() + TextSize(name->Text, *name->Font, name->Box.width()).height() - 1e-6);
    }
}

TEST_P(Certificate_, ThaiPageInThaiDigits)
{
    const Pages pages = Certificate(Room(), Db, CertificateForm::Thai);
    ASSERT_EQ(pages.size(), 2u);
    const Page& first = pages[0];
    // The citizen id is set in groups of 1, 4, 5, 2 and 1 digits. The 120 days come from the
    // default of the parameters, as Room() sets none.
    for (const char* text : {"ใบรับรองผลการศึกษา", "โรงเรียนบ้านหนองบัว ๒", "หนึ่ง   ใจดี", "๓๐๑", "๑ ๒๓๔๕ ๖๗๘๙๐ ๑๒ ๓", "๕",
                             "มีนาคม", "๒๕๕๑", "( นายสมชาย ใจดี )", "( นางสมศรี ใจงาม )", "ออกให้ ณ วันที่", "๒๕๖๘",
                             "หมายเหตุ : เอกสารสำคัญฉบับนี้มีอายุการใช้งานภายใน ๑๒๐ วัน"})
        EXPECT_TRUE(Has(first, text)) << text;
    // Credits 1.5 at 4 and 1 at 2.5: 8.5 / 2.5.
    EXPECT_TRUE(Has(first, "๓.๔๐"));
    // The second graduate: the code keeps its zero, the birth date is empty, the long name is set smaller and stays
    // within its dots.
    const Page& second = pages[1];
    EXPECT_TRUE(Has(second, "๐๓๐๒"));
    // 2551 is the birth year of 301, so this also shows that nothing of the first page is carried
    // over to the second.
    EXPECT_FALSE(Has(second, "๒๕๕๑"));
    EXPECT_TRUE(Has(second, "๓.๐๐"));
    // First and last name make one text with three spaces between them, 63 characters here.
    const TextMark* name = FindText(second, QString(30, QChar(u'ก')) + "   " + QString(30, QChar(u'ก')));
    ASSERT_NE(name, nullptr);
    EXPECT_LT(name->Font->Points * 1.0, 14.0);
    // The dots end 144.4 mm from the paper's edge: the margin of 10 and 134.4 within it.
    EXPECT_LE(name->Box.right(), 10 + 72.8 + 61.6 + 0.01);
}

// These forms drop the caption along with the number, so no empty row is left behind, and the
// student's own code stays.
TEST_P(Certificate_, FormsWithoutTheCitizenId)
{
    const Page thai = Certificate(Room(), Db, CertificateForm::ThaiNoId).at(0);
    EXPECT_FALSE(Has(thai, "๑ ๒๓๔๕ ๖๗๘๙๐ ๑๒ ๓"));
    EXPECT_FALSE(Has(thai, "เลขประจำตัวประชาชน"));
    EXPECT_TRUE(Has(thai, "๓๐๑"));
    const Page english = Certificate(Room(), Db, CertificateForm::EnglishNoId).at(0);
    EXPECT_FALSE(Has(english, "1 2345 67890 12 3"));
    EXPECT_TRUE(Has(english, "Nueng Jaidee"));
    EXPECT_TRUE(Has(english, "March   5,   2008"));
    EXPECT_TRUE(Has(english, "March   5,   2025"));
    EXPECT_TRUE(Has(english, "3.40"));
}

TEST_P(Certificate_, GpaOfATermAndTheRowsThatPrint)
{
    CertificateParams p = Room();
    p.GpaMode = CertificateParams::Gpas::Term;
    p.GpaYear = 2566;
    // Term 1 holds only the subject of 1.5 credits at grade 4, so the average is 6 / 1.5 = 4.00.
    // The 3.40 of both terms would mean that the term was ignored.
    p.GpaTerm = 1;
    p.Major = false;
    const Page page = Certificate(p, Db, CertificateForm::Thai).at(0);
    const TextMark* caption = FindText(page, "ระดับผลการเรียนเฉลี่ยของชั้นมัธยมศึกษาปีที่ ๓ ปีการศึกษา ๒๕๖๖ ภาคเรียนที่ ๑");
    ASSERT_NE(caption, nullptr);
    // Without the plan, behaviour and ability rows the GPA takes the first row's place, 460 units below the top
    // margin, and the issue date follows 40 + 10 units lower.
    EXPECT_NEAR(caption->Box.top(), 10 + 460_px, 0.05);
    EXPECT_NEAR(FindText(page, "ออกให้ ณ วันที่")->Box.top(), 10 + 510_px, 0.05);
    const TextMark* gpa = FindText(page, "๔.๐๐");
    ASSERT_NE(gpa, nullptr);
    // The average stands 24 units after the end of its caption, not in a fixed column, so the
    // caption's box must be as wide as its text.
    EXPECT_NEAR(gpa->Box.left(), caption->Box.right() + 24_px, 0.05);
    EXPECT_FALSE(Has(page, "แผนการเรียน"));

    // The same choices go on to the English form, still without the plan row. GpaTerm keeps its 1,
    // which the caption of a year's average does not show.
    p.StatusKind = CertificateParams::Status::Studying;
    p.GpaMode = CertificateParams::Gpas::Year;
    p.Behave = "ดี";
    const Page english = Certificate(p, Db, CertificateForm::English).at(0);
    EXPECT_TRUE(Has(english, "Studying  at Grade 9  Year 2023,  Ban Nong Bua School"));
    EXPECT_TRUE(Has(english, "GPA of Grade 9 Academic Year 2566"));
    EXPECT_NEAR(FindText(english, "Behavior")->Box.top(), 10 + 460_px, 0.05);
    // The behaviour row now takes the place at 460, and the GPA follows one row of 40 units lower.
    EXPECT_NEAR(FindText(english, "GPA of Grade 9 Academic Year 2566")->Box.top(), 10 + 500_px, 0.05);
}

TEST_P(Certificate_, OneStudentIsCertifiedInTheirOwnClassOfTheYearWhateverTheClassBoxShows)
{
    // The class box stands at its first row, ป.1 of the primary curriculum; 301 is in ม.3 of 2566.
    CertificateParams p = Room();
    // With ByPerson set, class, names and curriculum are to come from the student's placement in
    // AcademicYear. The primary values below are all wrong for 301, so any of them on the page
    // shows that the box was read instead.
    p.ByPerson = true;
    p.PersonID = 301;
    p.ClassID = 4;
    p.RoomID = 1;
    p.CurriculumID = 1;
    p.ClassName = "ประถมศึกษาปีที่ 1";
    p.ClassNameEng = "Grade 1";
    p.StatusKind = CertificateParams::Status::Studying;
    const Pages thai = Certificate(p, Db, CertificateForm::Thai);
    ASSERT_EQ(thai.size(), 1u);
    EXPECT_TRUE(Has(thai[0], "เป็นนักเรียนของโรงเรียนบ้านหนองบัว ๒  กำลังศึกษาชั้นมัธยมศึกษาปีที่ ๓  ปีการศึกษา ๒๕๖๖"));
    // The lower-secondary GPA: 8.5 / 2.5.
    EXPECT_TRUE(Has(thai[0], "๓.๔๐"));
    const Pages english = Certificate(p, Db, CertificateForm::English);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_TRUE(Has(english[0], "Studying  at Grade 9  Year 2023,  Ban Nong Bua School"));

    // In a year without a placement there is no class to certify: the message says so, with the student's code.
    p.AcademicYear = 2567;
    // Caught by hand rather than with EXPECT_THROW, because the wording matters too. ADD_FAILURE
    // is reached only if the call returns.
    try {
        Certificate(p, Db, CertificateForm::Thai);
        ADD_FAILURE() << "no message for a student without a placement";
    } catch (const Error& error) {
        // Only the beginning is compared, so the advice that follows may be reworded. Code and
        // year stand in Arabic digits here, unlike on the page.
        EXPECT_TRUE(error.Message().startsWith("นักเรียนรหัส 301 ไม่มีชั้นเรียนในปีการศึกษา 2567"))
            << error.Message().toStdString();
    }
    // Nobody chosen yet prints nothing.
    p.PersonID = -1;
    // The year is still 2567, in which 301 has no placement, yet nothing is thrown: an id of -1
    // ends the work before a placement is asked for.
    EXPECT_TRUE(Certificate(p, Db, CertificateForm::English).empty());
}

TEST_P(Certificate_, TheValidityIsANumberOfDaysFromTheFramesNumberBox)
{
    // The panel works on the module's own connection to the same test database, while Certificate
    // below reads through Db.
    DataModule module;
    module.Db().Open(Database.Settings());
    module.State.AcademicYear = 2566;
    ParamsPanel panel(ParamsPP7(), module.Db());
    panel.ShowParams();
    EXPECT_EQ(ReadCertificateParams(panel.Current()).Days, 120);
    // A refused value must throw and also leave the number as it was, which the check of 120 after
    // both calls shows.
    EXPECT_THROW(panel.Use("EditExp", "abc"), Error);
    EXPECT_THROW(panel.Use("EditExp", "0"), Error);
    EXPECT_EQ(ReadCertificateParams(panel.Current()).Days, 120);
    // Typed into the box, letters go nowhere and digits replace the number.
    auto* days = panel.findChild<QSpinBox*>("EditExp");
    ASSERT_NE(days, nullptr);
    // Selected first, so that keys replace the number instead of joining its digits.
    days->selectAll();
    QTest::keyClicks(days, "abc");
    EXPECT_EQ(days->value(), 120);
    days->selectAll();
    QTest::keyClicks(days, "45");
    EXPECT_EQ(ReadCertificateParams(panel.Current()).Days, 45);
    panel.Use("EditExp", "90");
    CertificateParams p = Room();
    // Only the days are taken from the panel. Its other choices are not those of the seeded room,
    // so Room() supplies them.
    p.Days = ReadCertificateParams(panel.Current()).Days;
    EXPECT_TRUE(
        Has(Certificate(p, Db, CertificateForm::Thai).at(0), "หมายเหตุ : เอกสารสำคัญฉบับนี้มีอายุการใช้งานภายใน ๙๐ วัน"));
}

// TEST_P only registers the bodies above. Without this line the suite has no parameters to run
// with.
ON_BOTH_ENGINES(Certificate_);

} // namespace
} // namespace pelorin

namespace pelorin {
namespace {

// Four cases cover both languages with and without the citizen id, and the names must match the
// frame's own spelling exactly.
TEST(CertificateFrame, LanguageAndCitizenIdChooseTheForm)
{
    const ParamsFrame& frame = ParamsPP7();
    ParamChoices c(frame);
    const struct {
        bool English, Id;
        const char* Form;
    } cases[] = {
        {false, true, "Thai"}, {false, false, "ThaiNoId"}, {true, true, "English"}, {true, false, "EnglishNoId"}};
    for (const auto& test : cases) {
        // One ParamChoices serves all the cases, so each sets all three boxes and nothing lingers
        // from the case before. The two language boxes are set against each other: English without
        // the id is 1, 0, 0 and gives EnglishNoId.
        c.Set("EditEng", test.English ? 1 : 0);
        c.Set("EditThai", test.English ? 0 : 1);
        c.Set("EditPID", test.Id ? 1 : 0);
        EXPECT_EQ(frame.Form(c), test.Form);
    }
}

} // namespace
} // namespace pelorin
