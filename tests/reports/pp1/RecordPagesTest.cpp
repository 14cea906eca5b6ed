#include "RecordFixture.h"
#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/pp1/RecordBack.h"
#include "reports/pp1/RecordFront.h"
#include "support/PageTexts.h"

#include <algorithm>

namespace pelorin {
namespace {

using RecordFront_ = RecordFixture;

// Column lefts on A4 with 10 mm margins: 190 mm in three or four columns.
constexpr double Third = 10 + 190.0 / 3 * 2;
constexpr double Fourth = 10 + 190.0 / 4 * 3;

TEST_P(RecordFront_, SecondaryStudentInThreeColumns)
{
    const Pages pages = RecordFront(Person(201), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    for (const char* text : {"ปพ.1 : บ", "ระดับมัธยมศึกษาตอนต้น", "เด็กหญิงมัธยม", "บ้านหนองบัว", "ภาษาไทย ๑", "ภาคเรียนที่ 1"})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "แนะแนว")) << "activities belong to the back";
    // Credits earned: 1.5 + 1.5 + 1 (the 0 in งานบ้าน earns none); the average over 4.5 credits is 13 / 4.5.
    EXPECT_TRUE(Has(page, "4.0"));
    EXPECT_TRUE(Has(page, "2.88"));
    EXPECT_TRUE(Has(page, "2.50"));
    // The first year stands in the first column, the last year in the last, where the summary box is.
    EXPECT_LT(LeftOf(page, "ปีการศึกษา 2566 มัธยมศึกษาปีที่ 1"), 10 + 190.0 / 3);
    EXPECT_GE(LeftOf(page, "ปีการศึกษา 2566 มัธยมศึกษาปีที่ 1"), 0);
    EXPECT_GE(LeftOf(page, "ปีการศึกษา 2567 มัธยมศึกษาปีที่ 2"), Third);
    EXPECT_GE(LeftOf(page, "2.88"), Third);
}

TEST_P(RecordFront_, PrimaryStudentWeighsByHours)
{
    const Pages pages = RecordFront(Person(101), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    for (const char* text : {"ปพ.1 : ป", "ระดับประถมศึกษา", "รายวิชาพื้นฐาน"})
        EXPECT_TRUE(Has(page, text)) << text;
    // Hours 160 + 160 + 120; Thai (160 x 3.5 + 160 x 4) / 320 = 3.75, all 1500 / 440 = 3.409 cut to 3.40.
    EXPECT_TRUE(Has(page, "440"));
    EXPECT_TRUE(Has(page, "3.75"));
    EXPECT_TRUE(Has(page, "3.40"));
    EXPECT_FALSE(Has(page, "ปพ.1 : บ"));
}

TEST_P(RecordFront_, ARunAfterAnotherStartsAfresh)
{
    // A secondary record, then a primary one: the second keeps nothing of the first's captions.
    RecordFront(Person(201), Db, FrontForm::ThreeColumns);
    const Page front = RecordFront(Person(101), Db, FrontForm::ThreeColumns).at(0);
    EXPECT_TRUE(Has(front, "ปพ.1 : ป"));
    EXPECT_FALSE(Has(front, "ปพ.1 : บ"));
    EXPECT_FALSE(Has(front, "ระดับมัธยมศึกษาตอนต้น"));
    RecordBack(Person(201), Db, BackForm::General);
    const Page back = RecordBack(Person(101), Db, BackForm::General).at(0);
    EXPECT_TRUE(Has(back, "ปพ.1 : ป"));
    EXPECT_FALSE(Has(back, "ปพ.1 : บ"));
}

TEST_P(RecordFront_, FourColumnsNameTheAreasFromTheSchool)
{
    const Page page = RecordFront(Person(201), Db, FrontForm::FourColumns).at(0);
    EXPECT_TRUE(Has(page, "วิทยาศาสตร์และเทคโนโลยี"));
    EXPECT_GE(LeftOf(page, "ปีการศึกษา 2567 มัธยมศึกษาปีที่ 2"), Fourth);
    EXPECT_GE(LeftOf(page, "2.88"), Fourth);
}

TEST_P(RecordFront_, FourColumnsPrimaryStudent)
{
    const Page page = RecordFront(Person(101), Db, FrontForm::FourColumns).at(0);
    const std::vector<const TextMark*> marks = page.Texts();
    const auto points = [&](const QString& text) {
        const auto found = std::ranges::find_if(marks, [&](const TextMark* mark) { return mark->Text == text; });
        return found == marks.end() ? -1.0 : (*found)->Font->Points;
    };
    EXPECT_TRUE(Has(page, "ปพ.1 : ป"));
    // The school's own name of area 7, not the three-column form's caption.
    EXPECT_TRUE(Has(page, "การงานอาชีพ"));
    EXPECT_FALSE(Has(page, "การงานอาชีพและเทคโนโลยี"));
    // Hours 160 + 160 + 120 = 440 and the average 1500 / 440 cut to 3.40 in the total row, at 9 points; Thai's
    // (160 x 3.5 + 160 x 4) / 320 = 3.75 at 10.
    EXPECT_EQ(points("440"), 9);
    EXPECT_EQ(points("3.40"), 9);
    EXPECT_EQ(points("3.75"), 10);
    // The last year goes to the fourth column, at whose foot the box stands.
    EXPECT_GE(LeftOf(page, "ปีการศึกษา 2567 ประถมศึกษาปีที่ 5"), Fourth);
}

TEST_P(RecordFront_, ArtsCollegesPrimaryStudent)
{
    PP1Params params = Person(101);
    params.NewColumnPerYear = false;
    const Page page = RecordFront(params, Db, FrontForm::Arts).at(0);
    // No level of its own: the form's caption stands; the term heading carries its year, the last in column 3.
    EXPECT_TRUE(Has(page, "ระดับมัธยมศึกษาตอนปลาย วิทยาลัยนาฏศิลป์"));
    EXPECT_FALSE(Has(page, "ปพ.1 : ป"));
    EXPECT_GE(LeftOf(page, "ภาคเรียนที่ 1 / 2567 ประถมศึกษาปีที่ 5"), Third);
    // Credits, not hours: Thai 4 + 4, all 4 + 3 + 4; averages 30 / 8 and 37.5 / 11 cut to two places.
    for (const char* text : {"8.0", "11.0", "3.75", "3.40", "3.0", "2.50"})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "440"));
}

TEST_P(RecordFront_, ArtsCollegesCountCreditsStudied)
{
    PP1Params params = Person(201);
    params.NewColumnPerYear = false;
    const Page page = RecordFront(params, Db, FrontForm::Arts).at(0);
    EXPECT_TRUE(Has(page, "ระดับมัธยมศึกษาตอนต้น วิทยาลัยนาฏศิลป์"));
    EXPECT_TRUE(Has(page, "ภาคเรียนที่ 1 / 2566 มัธยมศึกษาปีที่ 1"));
    // Studied credits count the 0 of งานบ้าน: 4.5.
    EXPECT_TRUE(Has(page, "4.5"));
    EXPECT_TRUE(Has(page, "0.5"));
}

TEST_P(RecordFront_, TheGenuineIssueLeavesOutTheCopysTitles)
{
    PP1Params params = Person(201);
    params.Genuine = true;
    const Page page = RecordFront(params, Db, FrontForm::ThreeColumns).at(0);
    EXPECT_FALSE(Has(page, "ปพ.1 : บ"));
    EXPECT_FALSE(Has(page, "นางสมศรี ใจดี"));
    EXPECT_TRUE(Has(page, "บ้านหนองบัว"));
}

TEST_P(RecordFront_, BadInputGivesASensiblePage)
{
    // A broken photo, no birth date, a very long name: the page prints, with the photo's place.
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
               "SELECT 202, SubjectID, AcademicYear, TermID, GradeID FROM RegTTranscript WHERE PersonID = 201");
    PP1Params params = Person(202);
    params.Picture = true;
    EXPECT_EQ(RecordFront(params, Db, FrontForm::ThreeColumns).size(), 1u);
    // A student without results in the curriculum or the years chosen, or without a record of the curriculum, one
    // never placed in a class, and a code that names nobody: each is told so, and what to do, rather than given a
    // form without the student's name or a row.
    params.HighestCurriculum = false;
    params.CurriculumID = 3;
    PP1Params before = Person(202);
    before.Range = PP1Params::Years::UpTo;
    before.Year = 2565;
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(401, 0, '401', 'สาม', 'ใจเย็น')");
    const QString front = "ไม่มีผลการเรียนในหลักสูตรและช่วงปีการศึกษาที่เลือก";
    const QString back = "ไม่มีประวัติการเรียนในหลักสูตรที่เลือก";
    const struct {
        PP1Params Chosen;
        QString Front, Back;
    } cases[] = {
        {params, "นักเรียนรหัส 202 " + front, "นักเรียนรหัส 202 " + back},
        {before, "นักเรียนรหัส 202 " + front, {}},
        {Person(401), "นักเรียนรหัส 401 ยังไม่มีชั้นเรียน", "นักเรียนรหัส 401 ยังไม่มีชั้นเรียน"},
        {Person(999), "ไม่พบนักเรียนที่เลือก", "ไม่พบนักเรียนที่เลือก"},
    };
    const auto told = [](const auto& print, const QString& message) {
        try {
            const Pages pages = print();
            EXPECT_TRUE(message.isEmpty()) << "no message: " << message.toStdString();
            EXPECT_EQ(pages.size(), 1u);
        } catch (const Error& error) {
            EXPECT_TRUE(!message.isEmpty() && error.Message().startsWith(message)) << error.Message().toStdString();
        }
    };
    for (const auto& each : cases) {
        for (const FrontForm form : {FrontForm::ThreeColumns, FrontForm::Arts})
            told([&] { return RecordFront(each.Chosen, Db, form); }, each.Front);
        // The back lists the record of the curriculum, whatever the years of the results.
        for (const BackForm form : {BackForm::General, BackForm::Arts})
            told([&] { return RecordBack(each.Chosen, Db, form); }, each.Back);
    }
    // A student nobody chose, and an empty room: the empty form.
    EXPECT_EQ(RecordFront(Person(-1), Db, FrontForm::Arts).size(), 1u);
    EXPECT_EQ(RecordFront(Room(12, 1, 2566), Db, FrontForm::FourColumns).size(), 1u);
}

TEST_P(RecordFront_, ARoomPrintsEachStudentOnAPageOfItsOwn)
{
    const Pages pages = RecordFront(Room(10, 1, 2566), Db, FrontForm::ThreeColumns);
    ASSERT_EQ(pages.size(), 1u) << "202 has no results";
    EXPECT_TRUE(Has(pages[0], "เด็กหญิงมัธยม"));
}

TEST_P(RecordFront_, LongSchoolTextsStayWithinTheirFields)
{
    const QString department = "สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน";
    // The zone's value after its caption, as long as the whole office's name.
    const QString area = "การประถมศึกษาเชียงใหม่ เขต 1 อำเภอเมืองเชียงใหม่ฝาง";
    Db.Execute("UPDATE ComMSchool SET Department = :Department, AcademicArea = :Area",
               {{"Department", department}, {"Area", area}});
    const Page page = RecordFront(Person(201), Db, FrontForm::ThreeColumns).at(0);
    const std::vector<const TextMark*> marks = page.Texts();
    // Each value ends before the caption to its right: สังกัด's before ชื่อ, the zone's before เลขประจำตัวประชาชน.
    for (const auto& [text, next] : {std::pair{department, "ชื่อ"}, std::pair{area, "เลขประจำตัวประชาชน"}}) {
        const auto found = std::ranges::find_if(marks, [&](const TextMark* mark) { return mark->Text == text; });
        ASSERT_NE(found, marks.end()) << text.toStdString();
        const TextMark& mark = **found;
        const double width = TextSize(mark.Text, mark.Font).width();
        EXPECT_LE(width, mark.Box.width() + 1e-6) << text.toStdString();
        EXPECT_LT(mark.Box.left() + width, LeftOf(page, next)) << text.toStdString();
        EXPECT_GE(mark.Font->Points, 9);
    }
    // The zone, alone on its line, is written smaller than the form's 12 points; the department keeps them, its
    // caption moved left of its place at 56 mm into the room that the school's short name leaves.
    const auto points = [&](const QString& text) {
        const auto found = std::ranges::find_if(marks, [&](const TextMark* mark) { return mark->Text == text; });
        return found == marks.end() ? -1.0 : (*found)->Font->Points;
    };
    EXPECT_LT(points(area), 12);
    EXPECT_EQ(points(department), 12);
    EXPECT_LT(LeftOf(page, "สังกัด"), 56);
    EXPECT_GT(LeftOf(page, "สังกัด"), LeftOf(page, "บ้านหนองบัว") + TextSize("บ้านหนองบัว", {"AngsanaUPC", 12}).width());
    // A short value keeps the form's size.
    const auto school = std::ranges::find_if(marks, [](const TextMark* mark) { return mark->Text == "บ้านหนองบัว"; });
    ASSERT_NE(school, marks.end());
    EXPECT_EQ((*school)->Font->Points, 12);
    // The zone's marks clear the dots of the district's row above it.
    for (const LayoutFinding& finding : CheckLayout({page}))
        ADD_FAILURE() << Describe(finding).toStdString();
    // A zone stored with the office's name follows the caption without it: the caption is not printed twice.
    Db.Execute("UPDATE ComMSchool SET AcademicArea = 'สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ เขต 1'");
    const Page named = RecordFront(Person(201), Db, FrontForm::ThreeColumns).at(0);
    EXPECT_TRUE(Has(named, "ประถมศึกษาเชียงใหม่ เขต 1"));
    EXPECT_FALSE(Has(named, "สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ เขต 1"));
}

TEST_P(RecordFront_, LongNamesShareTheirLineWithoutOverlapping)
{
    const auto line = [&](const QString& first, const QString& last) {
        Db.Execute("UPDATE ComMPerson SET PrefixID = 1, FirstName = :First, LastName = :Last WHERE PersonID = 201",
                   {{"First", first}, {"Last", last}});
        const Page page = RecordFront(Person(201), Db, FrontForm::ThreeColumns).at(0);
        std::vector<const TextMark*> found(2, nullptr);
        for (const TextMark* mark : page.Texts())
            for (int n = 0; n < 2; ++n)
                if (mark->Text == (n == 0 ? "เด็กหญิง" + first : last))
                    found[n] = mark;
        EXPECT_TRUE(found[0] && found[1]) << first.toStdString();
        return std::tuple{page, found[0] ? *found[0] : TextMark{}, found[1] ? *found[1] : TextMark{}};
    };
    const auto right = [](const TextMark& mark) {
        return mark.Box.left() + (mark.Wrap ? mark.Box.width() : TextSize(mark.Text, mark.Font).width());
    };
    // The form's places at its size; a long first name moves the last name's caption on. Never into the caption,
    // nor past the line's end at 168 mm, 2 mm before the photo. Two names too long to share the line at the least
    // legible size (10.5 points of this face) stand on a row each, the last name's caption under the first's at
    // 98 mm, a row of 21 px lower, and keep the form's size.
    // The record writes the prefix before the first name; the longest names the database holds come last.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"มัธยม", "ขยันยิ่ง", false},
        {"ปรียาภรณ์วรรณวิไล", "ใจดี", false},
        {"ปรียาภรณ์วรรณวิไลลักษณ์", "ศรีสุวรรณวิจิตรโชติวัฒนากุลพงษ์ไพบูลย์", true},
    };
    for (const auto& [first, last, rows] : cases) {
        const auto [page, firstMark, lastMark] = line(first, last);
        const double caption = LeftOf(page, "ชื่อสกุล");
        EXPECT_LE(right(lastMark), 168 + 1e-6) << last;
        EXPECT_LE(right(firstMark), 168 + 1e-6) << first;
        EXPECT_GT(lastMark.Box.left(), caption) << last;
        EXPECT_EQ(firstMark.Font->Points, 12) << first;
        EXPECT_EQ(lastMark.Font->Points, 12) << last;
        if (rows) {
            EXPECT_NEAR(caption, 10 + 98, 1e-6) << last;
            EXPECT_NEAR(lastMark.Box.top(), firstMark.Box.top() + 21_px, 1e-6) << last;
        } else {
            EXPECT_LT(right(firstMark), caption) << first;
            EXPECT_NEAR(lastMark.Box.top(), firstMark.Box.top(), 1e-6) << last;
        }
        // No line of them reaches the row below.
        EXPECT_LE(firstMark.Box.height(), 7.0) << first;
        EXPECT_LE(TextSize(firstMark.Text, firstMark.Font, firstMark.Wrap ? firstMark.Box.width() : 0).height(),
                  firstMark.Box.height() + 1e-6)
            << first;
    }
    EXPECT_EQ(std::get<1>(line("มัธยม", "ขยันยิ่ง")).Box.left(), std::get<1>(line("ปรียา", "ใจดี")).Box.left());
}

/// A lower-secondary graduate 204 with three years of two terms, each of eleven subjects of one line.
void ThreeFullYears(Connection& db)
{
    db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(204, 0, '204', 'เด็กชายสามปี', 'ครบถ้วน')");
    db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, CauseID) VALUES (204, 2, 2)");
    int subject = 300;
    for (int year = 2565; year <= 2567; ++year) {
        db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(204, :Year, :Class, 3, 1)",
                   {{"Year", year}, {"Class", year - 2555}});
        for (int term = 1; term <= 2; ++term)
            for (int n = 1; n <= 11; ++n, ++subject) {
                db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, "
                           "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:S, 2, :Code, :Name, 1, 40, 1, :Area)",
                           {{"S", subject},
                            {"Code", QString("ท%1").arg(subject)},
                            {"Name", QString("วิชา %1").arg(subject)},
                            {"Area", 1}});
                db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                           "(204, :S, :Year, :Term, 8)",
                           {{"S", subject}, {"Year", year}, {"Term", term}});
            }
    }
}

TEST_P(RecordFront_, ThreeFullYearsFitOnePageAtTheFormsPitch)
{
    ThreeFullYears(Db);
    for (const FrontForm form : {FrontForm::ThreeColumns, FrontForm::FourColumns}) {
        const Pages pages = RecordFront(Person(204), Db, form);
        ASSERT_EQ(pages.size(), 1u) << "the summary and the signature stay on the page";
        // 66 credits at 4: the summary's total and average, and the registrar's line at the foot.
        EXPECT_TRUE(Has(pages[0], "66.0"));
        EXPECT_TRUE(Has(pages[0], "4.00"));
        EXPECT_TRUE(Has(pages[0], "นายทะเบียน"));
        // Subject rows 15 px (3.97 mm) apart.
        const auto top = [&](const QString& text) {
            for (const TextMark* mark : pages[0].Texts())
                if (mark->Text == text)
                    return mark->Box.top();
            ADD_FAILURE() << text.toStdString();
            return 0.0;
        };
        EXPECT_NEAR(top("วิชา 301") - top("วิชา 300"), 15_px, 1e-6);
        EXPECT_NEAR(top("วิชา 310") - top("วิชา 300"), 10 * 15_px, 1e-6);
    }
}

TEST_P(RecordFront_, ASchoolAndAreaTooLongForTheirRowsGoOnOntoTheNextAboveTheResults)
{
    const QString name = "บ้านสวนวิทยาคมอนุสรณ์ราษฎร์บำรุงพัฒนาสามัคคีหนองบัวทุ่งศึกษาชูณวิทยาคมอนุสรณ์ราษฎร์บำรุงพัฒนาสามัคคี";
    const QString area = "หมู่บ้านสุขุมวิทหนองบัวทุ่งซอยถนนทองชูณหมู่บ้านสุขุมวิทหนองบัวทุ่งซอยถนนชู";
    Db.Execute("UPDATE ComMSchool SET SchoolName = :Name, AcademicArea = :Area", {{"Name", name}, {"Area", area}});
    for (const FrontForm form : {FrontForm::ThreeColumns, FrontForm::FourColumns}) {
        const Page page = RecordFront(Person(201), Db, form).at(0);
        const auto find = [&](const QString& text) {
            for (const TextMark* mark : page.Texts())
                if (mark->Text.endsWith(text))
                    return mark;
            return static_cast<const TextMark*>(nullptr);
        };
        const TextMark *school = find(name), *office = find(area), *department = find("สังกัด"),
                       *results = find("ผลการเรียนรายวิชา");
        ASSERT_TRUE(school && office && department && results);
        const auto bottom = [](const TextMark* mark) {
            return mark->Box.top() + TextSize(mark->Text, mark->Font, mark->Box.width()).height();
        };
        for (const TextMark* mark : {school, office}) {
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01);
            EXPECT_EQ(WrapText(mark->Text, mark->Font, mark->Box.width()).size(), 2);
        }
        // The department on a row of its own under the school's two lines; the results' heading under the column.
        EXPECT_GE(department->Box.top(), bottom(school) - 1);
        EXPECT_GE(results->Box.top(), bottom(find("ชั้นเรียนสุดท้าย")));
    }
}

TEST_P(RecordFront_, TheSchoolsPlaceSharesItsRowByLengthsOrPutsTheProvinceOnTheNext)
{
    struct Case {
        int Province, District, Tambon;
        QString TambonName, DistrictName, ProvinceName;
        bool OwnRow;
    };
    // Long names of one province share the row; a tambon and district as long beside the longest province do not,
    // even at the legible size.
    const Case cases[] = {
        {80, 8001, 800114, "มะม่วงสองต้น", "เมืองนครศรีธรรมราช", "นครศรีธรรมราช", false},
        {14, 1401, 141007, "คลองพระยาบันลือ", "พระนครศรีอยุธยา", "พระนครศรีอยุธยา", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TambonName.toStdString());
        Db.Execute("UPDATE ComMSchool SET ProvinceID = :Province, DistrictID = :District, TambonID = :Tambon",
                   {{"Province", c.Province}, {"District", c.District}, {"Tambon", c.Tambon}});
        const Page page = RecordFront(Person(201), Db, FrontForm::ThreeColumns).at(0);
        // The last text that equals `text`: the province where the district bears its name.
        const auto find = [&](const QString& text) {
            const TextMark* found = nullptr;
            for (const TextMark* mark : page.Texts())
                if (mark->Text == text)
                    found = mark;
            return found;
        };
        const TextMark *tambon = find(c.TambonName), *province = find(c.ProvinceName);
        ASSERT_TRUE(tambon && province);
        for (const QString& text : {c.TambonName, c.DistrictName, c.ProvinceName}) {
            const TextMark* mark = find(text);
            ASSERT_TRUE(mark) << text.toStdString();
            // Whole on one line within its place, at a size still read with ease.
            EXPECT_LE(TextSize(mark->Text, mark->Font).width(), mark->Box.width() + 1e-6) << text.toStdString();
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << text.toStdString();
        }
        if (c.OwnRow) {
            EXPECT_GT(province->Box.top(), tambon->Box.top() + 4);
            EXPECT_LT(province->Box.left(), 30);
        } else {
            EXPECT_NEAR(province->Box.top(), tambon->Box.top(), 0.01);
        }
        // Nothing over the zone's row below, nor struck by its dots.
        for (const LayoutFinding& finding : CheckLayout({page}))
            ADD_FAILURE() << Describe(finding).toStdString();
    }
}

TEST_P(RecordFront_, ALongSubjectNameWrapsAtALegibleSizeInARowThatHoldsIt)
{
    const QString name = QString("ภาษาไทยและเทคโนโลยีการประยุกต์ขั้นสูงเชิงวิเคราะห์ศึกษาพัฒนา").left(60);
    Db.Execute("UPDATE RegMSubject SET SubjectName = :Name WHERE SubjectName = 'ภาษาไทย ๑'", {{"Name", name}});
    const Page page = RecordFront(Person(201), Db, FrontForm::ThreeColumns).at(0);
    const TextMark* mark = FindText(page, name);
    ASSERT_TRUE(mark);
    EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01);
    EXPECT_GT(WrapText(mark->Text, mark->Font, mark->Box.width()).size(), 1);
    EXPECT_GE(mark->Box.height() + 0.01, TextSize(mark->Text, mark->Font, mark->Box.width()).height())
        << "its lines within its box";
}

ON_BOTH_ENGINES(RecordFront_);

using RecordBack_ = RecordFixture;

TEST_P(RecordBack_, SecondaryStudentOnTheGeneralBack)
{
    const Page page = RecordBack(Person(201), Db, BackForm::General).at(0);
    for (const char* text : {"ปพ.1 : บ", "ปีการศึกษา 2566", "ภาคเรียนที่  1", "แนะแนว", "40", "ผ", "นางสมศรี ใจดี",
                             "คะแนนสอบระดับชาติ", "1. จำนวนหน่วยกิตรายวิชาพื้นฐานที่เรียน"})
        EXPECT_TRUE(Has(page, text)) << text;
    // Basic credits studied and earned 4.0; additional studied 0.5, earned 0.0.
    EXPECT_TRUE(Has(page, "4.0"));
    EXPECT_TRUE(Has(page, "0.5"));
    EXPECT_TRUE(Has(page, "0.0"));
    EXPECT_TRUE(Has(page, "5  มีนาคม  2567"));
}

TEST_P(RecordBack_, PrimaryStudentPassedAll)
{
    const Page page = RecordBack(Person(101), Db, BackForm::General).at(0);
    EXPECT_TRUE(Has(page, "ปพ.1 : ป"));
    EXPECT_TRUE(Has(page, "ผ่านทุกรายวิชา"));
    EXPECT_TRUE(Has(page, "ลูกเสือ"));
    EXPECT_FALSE(Has(page, "ภาคเรียนที่  1")) << "primary pages have no term headings";
}

/// A primary graduate 102 whose subjects carry hours and no credits, as primary subjects are stored: Thai 200 hours
/// at 4 and mathematics 160 hours at 0 in grade 4, science 80 hours at 3 in grade 5.
void HoursOnlyGraduate(Connection& db)
{
    db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(102, 0, '102', 'เด็กหญิงชั่วโมง', 'เรียนครบ')");
    db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, CauseID) VALUES (102, 1, 1)");
    db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
               "(102, 2566, 7, 2, 1), (102, 2567, 8, 2, 1)");
    db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectHours, "
               "SubjectTypeID, SubjectGroupID) VALUES (21, 1, 'ท14102', 'ภาษาไทย ป.4', 0, 200, 1, 1), "
               "(22, 1, 'ค14102', 'คณิตศาสตร์ ป.4', NULL, 160, 1, 2), (23, 1, 'ว15102', 'วิทยาศาสตร์ ป.5', 0, 80, 2, 3)");
    db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
               "(102, 21, 2566, 1, 8), (102, 22, 2566, 1, 1), (102, 23, 2567, 1, 6)");
}

TEST_P(RecordBack_, PrimaryResultsWeighTheirHours)
{
    HoursOnlyGraduate(Db);
    PP1Params params = Person(102);
    params.ONetForm = true;
    const Page page = RecordBack(params, Db, BackForm::NationalTests).at(0);
    // Weights 200 / 40 = 5, 160 / 40 = 4 and 80 / 40 = 2, 11 in all; the average (5 x 4 + 4 x 0 + 2 x 3) / 11 =
    // 26 / 11, cut to 2.36; by area 4.00, 0.00 and 3.00.
    for (const char* text : {"5.0", "4.0", "2.0", "11.0", "2.36", "4.00", "3.00"})
        EXPECT_TRUE(Has(page, text)) << text;
    // Mathematics failed: 11 studied against 7 earned.
    EXPECT_FALSE(Has(RecordBack(params, Db, BackForm::General).at(0), "ผ่านทุกรายวิชา"));
    // Once it is passed, all 11 are earned.
    Db.Execute("UPDATE RegTTranscript SET GradeID = 2 WHERE PersonID = 102 AND SubjectID = 22");
    EXPECT_TRUE(Has(RecordBack(params, Db, BackForm::General).at(0), "ผ่านทุกรายวิชา"));
}

TEST_P(RecordBack_, NationalTestsWeighTheAverage)
{
    PP1Params params = Person(201);
    params.Scores = PP1Params::ONet::Weight8020;
    const Page page = RecordBack(params, Db, BackForm::NationalTests).at(0);
    // 0.8 x 2.88 = 2.304, the stored 0.85, and their sum 3.15.
    for (const char* text : {"80", "20", "2.30", "0.85", "3.15", "2.88", "4.00", "ภาษาไทย", "-"})
        EXPECT_TRUE(Has(page, text)) << text;
    const Page primary = RecordBack(Person(101), Db, BackForm::NationalTests).at(0);
    EXPECT_TRUE(Has(primary, "ผลการเรียนเฉลี่ยตลอด 3 ปี (ป.4-6)"));
    EXPECT_TRUE(Has(primary, "3.40")); // 37.5 / 11 credits
}

TEST_P(RecordBack_, ArtsCollegesHaveTheirOwnCaptions)
{
    PP1Params params = Person(201);
    params.Scores = PP1Params::ONet::Weight7030;
    const Page page = RecordBack(params, Db, BackForm::Arts).at(0);
    for (const char* text : {"วันอนุมัติการจบหลักสูตร", "ภาคเรียนที่  1 / 2566", "70", "30", "2.01"})
        EXPECT_TRUE(Has(page, text)) << text; // 0.7 x 2.88 = 2.016
    EXPECT_FALSE(Has(page, "ปีการศึกษา 2566"));
}

TEST_P(RecordBack_, EachStudentOfARoomStartsBlank)
{
    const Pages pages = RecordBack(Room(10, 1, 2566), Db, BackForm::NationalTests);
    ASSERT_EQ(pages.size(), 2u);
    // 202 is numbered first; its page carries none of 201's activities or credits.
    EXPECT_FALSE(Has(pages[0], "แนะแนว"));
    EXPECT_FALSE(Has(pages[0], "2.88"));
    EXPECT_TRUE(Has(pages[1], "แนะแนว"));
    EXPECT_EQ(RecordBack(Room(12, 1, 2566), Db, BackForm::General).size(), 1u);
}

/// The page's horizontal rules, or its uprights, rectangles' edges among them, as (y, from x, to x) or (x, from y,
/// to y).
std::vector<std::array<double, 3>> Rules(const Page& page, bool upright = false)
{
    std::vector<std::array<double, 3>> rules;
    for (const Mark& mark : page.Marks) {
        if (const auto* line = std::get_if<LineMark>(&mark)) {
            QPointF from = line->From, to = line->To;
            if (upright)
                from = from.transposed(), to = to.transposed();
            if (std::abs(from.y() - to.y()) < 1e-6)
                rules.push_back({from.y(), std::min(from.x(), to.x()), std::max(from.x(), to.x())});
        }
        if (const auto* rect = std::get_if<RectMark>(&mark); rect && rect->Style != Qt::NoPen) {
            const QRectF& r = rect->Box;
            const QRectF box = upright ? QRectF(r.top(), r.left(), r.height(), r.width()) : r;
            for (const double y : {box.top(), box.bottom()})
                rules.push_back({y, box.left(), box.right()});
        }
    }
    return rules;
}

/// Two rules, or two uprights, that run along each other less than 1 mm apart, as "y1/y2 x1-x2 x1-x2".
std::vector<std::string> Doubled(const Page& page)
{
    std::vector<std::string> doubled;
    for (const bool upright : {false, true}) {
        const auto rules = Rules(page, upright);
        for (size_t i = 0; i < rules.size(); ++i)
            for (size_t j = i + 1; j < rules.size(); ++j) {
                const auto& [y1, a1, b1] = rules[i];
                const auto& [y2, a2, b2] = rules[j];
                if (std::abs(y1 - y2) > 1e-6 && std::abs(y1 - y2) < 1 && std::min(b1, b2) - std::max(a1, a2) > 1)
                    doubled.push_back(QString("%1%2/%3 %4-%5 %6-%7")
                                          .arg(upright ? "x " : "")
                                          .arg(y1, 0, 'f', 1)
                                          .arg(y2, 0, 'f', 1)
                                          .arg(a1)
                                          .arg(b1)
                                          .arg(a2)
                                          .arg(b2)
                                          .toStdString());
            }
    }
    return doubled;
}

TEST_P(RecordBack_, RulesCaptionsAndValuesStayApart)
{
    PP1Params params = Person(201);
    params.Scores = PP1Params::ONet::Weight8020;
    const auto find = [](const Page& page, const QString& text, int nth = 0) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text && nth-- == 0)
                return *mark;
        ADD_FAILURE() << text.toStdString();
        return TextMark{};
    };
    const auto inked = [](const TextMark& mark) { return TextSize(mark.Text, mark.Font).width(); };
    for (const BackForm form : {BackForm::General, BackForm::NationalTests, BackForm::Arts})
        EXPECT_THAT(Doubled(RecordBack(params, Db, form).at(0)), testing::IsEmpty()) << int(form);

    // The general back: the issue date stands above the rule over the national results, and the signature
    // column's rule stops there. The rule runs the page's width from the 10 mm margin.
    const Page general = RecordBack(params, Db, BackForm::General).at(0);
    const TextMark date = find(general, "5  มีนาคม  2567");
    double nation = 1e9;
    for (const auto& [y, from, to] : Rules(general))
        if (y > date.Box.top() && from < 10.5 && to > 199 && y < nation)
            nation = y;
    EXPECT_LE(date.Box.top() + TextSize(date.Text, date.Font).height(), nation);
    int columnRules = 0;
    for (const Mark& mark : general.Marks)
        if (const auto* line = std::get_if<LineMark>(&mark); line && std::abs(line->From.x() - (10 + 478_px)) < 1e-6) {
            EXPECT_LE(std::max(line->From.y(), line->To.y()), nation + 1e-6);
            ++columnRules;
        }
    EXPECT_EQ(columnRules, 1);
    // The summary's rules end on the signature column's rule, none running on into the signatures.
    for (const auto& [y, from, to] : Rules(general))
        if (y < nation - 1e-6 && from < 10.5 && to < 199) {
            EXPECT_LE(to, 10 + 478_px + 1e-6) << y;
        }

    // The national tests' back: the credits studied stand clear of "ได้".
    const Page tests = RecordBack(params, Db, BackForm::NationalTests).at(0);
    EXPECT_GE(find(tests, "ได้").Box.left() - find(tests, "4.0").Box.right(), 1.5);

    // The arts back: each weight before its caption, each caption, on as many lines as it takes, before its "=".
    const Page arts = RecordBack(params, Db, BackForm::Arts).at(0);
    const QString shares[] = {"ของผลการเรียนเฉลี่ยตลอดหลักสูตร", "ของผลการทดสอบทางการศึกษาระดับชาติขั้นพื้นฐาน"};
    for (int n = 0; n < 2; ++n) {
        const TextMark weight = find(arts, n == 0 ? "80" : "20"), share = find(arts, shares[n]);
        EXPECT_LT(weight.Box.center().x() + inked(weight) / 2, share.Box.left()) << n;
        EXPECT_LT(share.Box.left() + TextSize(share.Text, share.Font, share.Box.width()).width(),
                  find(arts, "=", n).Box.left())
            << n;
    }
}

// Every turned heading, over the activities' hours and results and over the learning areas' sums, at a legible
// size and clear of its cell's rules and of its neighbours; the grid's two-line headings a text a line, read in
// order across the cell (the first to the left reading upwards, to the right reading downwards).
TEST_P(RecordBack_, TheTurnedHeadingsAreLegibleInTheirCells)
{
    const std::pair<QString, QString> headings[] = {{"เวลา", "(ชั่วโมง)"}, {"ผลการ", "ประเมิน"}};
    for (const int person : {101, 201})
        for (const BackForm form : {BackForm::General, BackForm::NationalTests, BackForm::Arts}) {
            const std::string where = std::to_string(person) + " form " + std::to_string(int(form));
            const Page page = RecordBack(Person(person), Db, form).at(0);
            std::vector<const TextMark*> turned;
            for (const TextMark* mark : page.Texts())
                if (mark->Angle != 0)
                    turned.push_back(mark);
            EXPECT_EQ(turned.size(), form == BackForm::NationalTests ? 14u : 12u) << where;
            for (const TextMark* mark : turned)
                EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, LeastFittedPoints - 1e-6)
                    << mark->Text.toStdString() << ' ' << where;
            const auto lines = [&](const QString& text) {
                std::vector<const TextMark*> found;
                std::ranges::copy_if(turned, std::back_inserter(found),
                                     [&](const TextMark* mark) { return mark->Text == text; });
                return found;
            };
            for (const auto& [first, second] : headings) {
                const auto firsts = lines(first), seconds = lines(second);
                ASSERT_EQ(firsts.size(), 3u) << first.toStdString() << ' ' << where;
                ASSERT_EQ(seconds.size(), 3u) << second.toStdString() << ' ' << where;
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(firsts[c]->Angle, form == BackForm::Arts ? 270 : 90);
                    const double order = seconds[c]->Box.center().x() - firsts[c]->Box.center().x();
                    EXPECT_GT(form == BackForm::Arts ? -order : order, 2) << first.toStdString() << ' ' << c;
                }
            }
            for (const LayoutFinding& finding : CheckLayout({page}))
                EXPECT_TRUE(
                    std::ranges::none_of(turned, [&](const TextMark* mark) { return mark->Text == finding.Text; }))
                    << Describe(finding).toStdString() << ' ' << where;
        }
}

TEST_P(RecordBack_, ALongDirectorWrapsBetweenTheBracketsAboveTheDate)
{
    // Seventy-odd letters: wider than the signature column at the least legible size, 10.5 points of this face.
    const QString director = "นายกุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ ชูศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรืองทองณ";
    Db.Execute("UPDATE ComMSchool SET DirectorName = :Name", {{"Name", director}});
    for (const BackForm form : {BackForm::General, BackForm::NationalTests}) {
        const Page page = RecordBack(Person(201), Db, form).at(0);
        std::vector<TextMark> opening, closing;
        TextMark name, date;
        for (const TextMark* mark : page.Texts()) {
            if (mark->Text == "(")
                opening.push_back(*mark);
            if (mark->Text == ")")
                closing.push_back(*mark);
            if (mark->Text == director)
                name = *mark;
            if (mark->Text == "วันที่")
                date = *mark;
        }
        ASSERT_EQ(opening.size(), 2u) << int(form);
        ASSERT_EQ(closing.size(), 2u) << int(form);
        ASSERT_EQ(name.Text, director) << int(form);
        // Two lines at the least size, between the director's brackets, and the date below both.
        EXPECT_TRUE(name.Wrap) << int(form);
        EXPECT_GE(name.Font->Points, 10.5) << int(form);
        EXPECT_EQ(WrapText(director, name.Font, name.Box.width()).size(), 2) << int(form);
        EXPECT_GE(name.Box.left(), opening[1].Box.right() - 1e-6) << int(form);
        EXPECT_LE(name.Box.right(), closing[1].Box.left() + 1e-6) << int(form);
        EXPECT_LE(TextSize(director, name.Font, name.Box.width()).height(), name.Box.height() + 1e-6) << int(form);
        EXPECT_GE(date.Box.top(), name.Box.bottom()) << int(form);
    }
}

ON_BOTH_ENGINES(RecordBack_);

} // namespace
} // namespace pelorin
