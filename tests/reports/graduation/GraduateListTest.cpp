#include "reports/graduation/GraduateList.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "support/PageTexts.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

#include <algorithm>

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

    /// Graduates `from` to `to` more, as the first twelve.
    void Enrol(int from, int to)
    {
        for (int n = from; n <= to; ++n) {
            Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, GenderID, FirstName, LastName) "
                       "VALUES (:Id, 0, :Code, 0, :First, 'สกุล')",
                       {{"Id", n}, {"Code", QString::number(n)}, {"First", QString("นักเรียน%1").arg(n)}});
            Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (:Id, 2, '2024-03-31')",
                       {{"Id", n}});
        }
    }
    /// Keeps the first `count` graduates of the list.
    void Keep(int count) { Db.Execute("DELETE FROM RegTEducation WHERE PersonID > :Count", {{"Count", count}}); }
    /// Gives graduates `from` to `to` a father and a mother whose names are as long as their fields hold, 30 and 40
    /// letters: 72 with the two spaces between, too wide for their column at any legible size.
    void LongParents(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            Db.Execute("INSERT INTO RegMStudent (PersonID, FatherFirstName, FatherLastName, MotherFirstName, "
                       "MotherLastName) VALUES (:Id, 'ชูศรีสุขเกียรติสิทธิ์ประเสริฐณ', "
                       "'ศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรือง', 'สุขเกียรติสิทธิ์ประเสริฐวงศ์ณณ', "
                       "'เกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรืองทองบุญ')",
                       {{"Id", n}});
    }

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
    // The back's year is stored at 300, 664, its top counted from 648 where the old designer's back heading began:
    // 16 pixels into the back's heading, not 664 down over its rows.
    const TextMark* year = FindText(pages[1], "2566");
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR(year->Box.left(), 10 + 79.375, 0.05);
    EXPECT_NEAR(year->Box.top(), 10 + 4.233, 0.05);
    // A designer's step of one pixel moves it by one pixel on paper.
    Db.Execute("UPDATE RegTPP3Design SET LH3L = 521 WHERE PP3ID = :Id", {{"Id", Design}});
    EXPECT_NEAR(FindText(GraduateListA3(Params(), Db)[0], "บ้านหนองบัว")->Box.left() - school->Box.left(), 25.4 / 96,
                0.01);
}

TEST_P(GraduateList_, TheStocksAreaFollowsTheOfficesCaptionThatTheStockPrints)
{
    // The A3 stock prints "สำนักงานเขตพื้นที่การศึกษา" before the area's place: an area that begins with that caption
    // prints without it, any other as stored.
    const struct {
        const char *Stored, *Printed;
    } cases[] = {
        {"สำนักงานเขตพื้นที่การศึกษาประถมศึกษาเชียงใหม่ เขต 1", "ประถมศึกษาเชียงใหม่ เขต 1"},
        {"สำนักงานเขตพื้นที่การศึกษา มัธยมศึกษาเขต 34", "มัธยมศึกษาเขต 34"},
        {"ประถมศึกษาลำพูน เขต 2", "ประถมศึกษาลำพูน เขต 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        Db.Execute("UPDATE ComMSchool SET AcademicArea = :Area", {{"Area", QString(c.Stored)}});
        const Page page = GraduateListA3(Params(), Db).at(0);
        EXPECT_TRUE(FindText(page, c.Printed));
        EXPECT_FALSE(std::ranges::any_of(
            page.Texts(), [](const TextMark* mark) { return mark->Text.contains(u"สำนักงานเขตพื้นที่การศึกษา"_qs); }));
    }
}

TEST_P(GraduateList_, ALongNameOnA3IsSetSmallerThanRunUnderTheBirthDate)
{
    // Names of 29 and 38 characters, near the 30 and 40 that the fields hold; the last name is far wider at 14 points
    // than the 43.7 mm between the name's place (358) and the birth date's (523) of the standard design.
    const QString first = "เจ้าพระยาศรีธรรมราชวงศ์สุริยา", last = "ณ อยุธยาวัฒนาพงศ์ไพศาลศักดิ์ศรีสวัสดิ์";
    Db.Execute("UPDATE ComMPerson SET FirstName = :First, LastName = :Last WHERE PersonID = 3",
               {{"First", first}, {"Last", last}});
    const Page page = GraduateListA3(Params(), Db).at(0);
    const double birthLeft = 10 + 523 * 25.4 / 96;
    for (const QString& name : {first, last}) {
        const TextMark* mark = FindText(page, name);
        ASSERT_NE(mark, nullptr) << name.toStdString();
        EXPECT_NEAR(mark->Box.left(), 10 + 358 * 25.4 / 96, 0.05);
        EXPECT_LE(mark->Box.right(), birthLeft - 1 + 0.01) << name.toStdString();
        EXPECT_GE(mark->Font->Points, 10) << name.toStdString();
    }
    EXPECT_LT(FindText(page, last)->Font->Points, 14);
    // A name that fits keeps its size.
    EXPECT_EQ(FindText(page, "นักเรียน1")->Font->Points, 14);
}

TEST_P(GraduateList_, ALongParentsNameOnA3TakesWholeRowsOfTheStock)
{
    // Graduate 3's parents' names break into two lines each at the legible size, one under the other: more than
    // the 14 mm of a row of the stock, less than two. The row takes two, and the next graduate starts on the
    // stock's row after them; the 10 rows of a front then hold 9 graduates.
    LongParents(3, 3);
    const Pages pages = GraduateListA3(Params(), Db);
    EXPECT_THAT(CheckLayout(pages), testing::IsEmpty());
    ASSERT_EQ(pages.size(), 2u);
    const auto top = [&](const char* name) {
        const TextMark* mark = FindText(pages[0], name);
        return mark ? mark->Box.top() : -1000.0;
    };
    EXPECT_NEAR(top("นักเรียน3") - top("นักเรียน2"), 14, 1e-6);
    EXPECT_NEAR(top("นักเรียน4") - top("นักเรียน3"), 28, 1e-6);
    EXPECT_TRUE(FindText(pages[0], "นักเรียน9"));
    EXPECT_FALSE(FindText(pages[0], "นักเรียน10"));
    EXPECT_TRUE(FindText(pages[1], "นักเรียน10"));
    const QString father = "ชูศรีสุขเกียรติสิทธิ์ประเสริฐณ  ศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรือง";
    const TextMark* name = FindText(pages[0], father);
    ASSERT_NE(name, nullptr) << "the name stands whole";
    EXPECT_GE(name->Font->Points, LegiblePoints(*name->Font));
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

TEST_P(GraduateList_, TheDrawnFormHoldsTenOnAFrontAndFourteenOnABackWithTheFeetOnFronts)
{
    GraduateListParams p = Params();
    p.Copy = true;
    const Pages pages = GraduateListF4(p, Db, GraduateListFace::Angsana);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].Paper.width(), 355.6, 1e-9);
    EXPECT_NEAR(pages[0].Paper.height(), 215.9, 1e-9);
    EXPECT_TRUE(FindText(pages[0], "นักเรียน10"));
    EXPECT_FALSE(FindText(pages[0], "นักเรียน11"));
    EXPECT_TRUE(FindText(pages[1], "นักเรียน12"));
    EXPECT_TRUE(FindText(pages[1], "11")) << "the numbers run on over the page";
    for (const char* text : {"7", "5", "12", "นายสมชาย ใจดี", "31 มีนาคม 2567", "บ้านหนองบัว", "2566", "2",
                             "ระดับมัธยมศึกษาตอนต้น", "ปพ.3 : บ", "อนุมัติการจบการศึกษา", "2.5/1.5", "2.40", "2553"})
        EXPECT_TRUE(FindText(pages[0], text)) << text;
    EXPECT_FALSE(FindText(pages[1], "31 มีนาคม 2567")) << "a back prints no foot";
    EXPECT_FALSE(FindText(pages[1], "บ้านหนองบัว")) << "nor the front's heading";
    EXPECT_FALSE(FindText(pages[1], "ระดับมัธยมศึกษาตอนต้น"));
    EXPECT_TRUE(FindText(pages[1], "ปพ.3 : บ")) << "the copy's form code is on every page";

    // Legal landscape at 20 mm left and 10 mm top: the school's name at 124.9, 17.2 of the heading; the first
    // graduate's name at 85.7 of the first row, under the 52.9 mm heading, 0.3 mm up; the count of all in the
    // middle of its cell, 26.5 mm into the 44.2 mm foot above the 10 mm bottom margin.
    const TextMark* school = FindText(pages[0], "บ้านหนองบัว");
    ASSERT_NE(school, nullptr);
    EXPECT_NEAR(school->Box.left(), 20 + 124.9, 0.05);
    EXPECT_NEAR(school->Box.top(), 10 + 17.2, 0.05);
    const TextMark* first = FindText(pages[0], "นักเรียน1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Box.left(), 20 + 85.7, 0.05);
    EXPECT_NEAR(first->Box.top(), 10 + 52.9 - 0.3, 0.05);
    const TextMark* all = FindText(pages[0], "12");
    ASSERT_NE(all, nullptr);
    EXPECT_NEAR(all->Box.center().x(), 20 + (55.8 + 70.4) / 2, 0.05);
    EXPECT_NEAR(all->Box.top(), 215.9 - 10 - 44.2 + 26.5, 0.05);
    // The genuine issue goes onto stock that has the heading already.
    EXPECT_FALSE(FindText(GraduateListF4(Params(), Db, GraduateListFace::Angsana)[0], "กระทรวงศึกษาธิการ"));
}

TEST_P(GraduateList_, TheLastPageIsFilledWithEmptyRowsAndAnEmptyBackFollowsAFrontOnRequest)
{
    // Every page is ruled to its foot: the rows of the last page, empty ones included, are all there.
    const auto rowsOnLastPage = [](const Pages& pages) {
        int rules = 0;
        for (const Mark& mark : pages.back().Marks)
            if (const auto* line = std::get_if<LineMark>(&mark);
                line && line->From.y() == line->To.y() && std::abs(line->To.x() - line->From.x() - 323.9) < 0.01)
                ++rules;
        return rules - 2; // the heading's two
    };
    // Graduates; pages and rows on the last one, without and with the empty back. A front takes 10 rows, a back 14.
    const int cases[][5] = {
        {25, 3, 10, 4, 14}, {11, 2, 14, 2, 14}, {10, 1, 10, 2, 14}, {7, 1, 10, 2, 14}, {0, 1, 0, 1, 0}};
    Enrol(13, 25);
    // The first row of page 2 is number 11, of page 3 number 25.
    const Pages three = GraduateListF4(Params(), Db, GraduateListFace::Angsana);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_TRUE(FindText(three[1], "11") && FindText(three[1], "24") && !FindText(three[1], "25"));
    EXPECT_TRUE(FindText(three[2], "25") && FindText(three[2], "31 มีนาคม 2567"));
    for (const auto& [graduates, pages, rows, pagesWithBack, rowsWithBack] : cases) {
        Keep(graduates);
        GraduateListParams p = Params();
        const Pages plain = GraduateListF4(p, Db, GraduateListFace::Angsana);
        ASSERT_EQ(plain.size(), size_t(pages)) << graduates;
        EXPECT_EQ(rowsOnLastPage(plain), rows) << graduates;
        p.BlankBack = true;
        const Pages withBack = GraduateListF4(p, Db, GraduateListFace::Angsana);
        ASSERT_EQ(withBack.size(), size_t(pagesWithBack)) << graduates;
        EXPECT_EQ(rowsOnLastPage(withBack), rowsWithBack) << graduates;
    }
}

TEST_P(GraduateList_, GrownRowsOnTheDrawnFormTakeTheRoomOfRowsAfterThemAndEmptyRowsFillWhatIsLeft)
{
    // The first three graduates' parents take two lines each, and their rows more than 3 mm more than the 9.5 mm of
    // a row: the 98.8 mm of a front hold them and at most six more, so graduate 10 goes on to the back, whose 14
    // rows of 9.5 mm hold the other three and eleven empty ones.
    LongParents(1, 3);
    const double foot = 215.9 - 10 - 44.2;
    for (const GraduateListFace face : {GraduateListFace::Angsana, GraduateListFace::Sarabun}) {
        const Pages pages = GraduateListF4(Params(), Db, face);
        EXPECT_THAT(CheckLayout(pages), testing::IsEmpty());
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_FALSE(FindText(pages[0], "นักเรียน10"));
        EXPECT_TRUE(FindText(pages[1], "นักเรียน10") && FindText(pages[1], "นักเรียน12"));
        // The rules under the rows: the front is filled with empty rows to less than a row above its foot, the
        // back holds its 14 rows.
        std::vector<double> front, back;
        for (const auto& [page, rules] : {std::pair{&pages[0], &front}, std::pair{&pages[1], &back}})
            for (const Mark& mark : page->Marks)
                if (const auto* line = std::get_if<LineMark>(&mark);
                    line && line->From.y() == line->To.y() && std::abs(line->To.x() - line->From.x() - 323.9) < 0.01)
                    rules->push_back(line->From.y());
        std::ranges::sort(front);
        ASSERT_GT(front.size(), 3u);
        EXPECT_LT(front.size() - 2, 10u) << "fewer rows than a front of plain rows";
        const double left = foot - (front.back() + 0.5);
        EXPECT_GE(left, -1e-6);
        EXPECT_LT(left, 9.5);
        EXPECT_EQ(back.size() - 2, 14u);
    }
}

TEST_P(GraduateList_, ARemarkOfThreeLinesStandsLineUnderLineAndItsRowGrowsToHoldThem)
{
    // Three lines of 10 points take more than the 9.8 mm from the row's top, 0.8 mm up, to its rule at 9.0: the
    // row grows, and the next graduate's row starts lower than 9.5 mm under it.
    Db.Execute("UPDATE RegTEducation SET RemarkPP3 = :Remark WHERE PersonID = 2",
               {{"Remark", u"ย้ายเข้า\nซ้ำชั้น\nพักการเรียน"_qs}});
    const Pages pages = GraduateListF4(Params(), Db, GraduateListFace::Angsana);
    EXPECT_THAT(CheckLayout(pages), testing::IsEmpty());
    const TextMark* remark = FindText(pages.at(0), u"ย้ายเข้า\nซ้ำชั้น\nพักการเรียน"_qs);
    ASSERT_NE(remark, nullptr);
    const TextMark* second = FindText(pages[0], "นักเรียน2");
    const TextMark* third = FindText(pages[0], "นักเรียน3");
    ASSERT_TRUE(second && third);
    EXPECT_NEAR(remark->Box.top(), second->Box.top() + 0.3 - 0.8, 0.05);
    EXPECT_GT(third->Box.top() - second->Box.top(), 9.5 + 2);
    EXPECT_NEAR(second->Box.top() - FindText(pages[0], "นักเรียน1")->Box.top(), 9.5, 1e-6);
}

TEST_P(GraduateList_, AGraduateWithAHighIdIsNoEmptyRow)
{
    // Ids from 99999 up once marked the empty rows, and a graduate with one lost his number, birth date and sums.
    Keep(2);
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, GenderID, FirstName, LastName, BirthDate) "
               "VALUES (100000, 0, '99', 1, 'สูงสุด', 'สกุล', '2011-02-07')");
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate, RemarkPP3) VALUES "
               "(100000, 2, '2024-03-31', 'ย้ายเข้า')");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
               "(100000, 2, 2566, 1, 8)");
    const Pages pages = GraduateListF4(Params(), Db, GraduateListFace::Angsana);
    ASSERT_EQ(pages.size(), 1u);
    const TextMark* name = FindText(pages[0], "สูงสุด");
    ASSERT_NE(name, nullptr);
    const auto onItsRow = [&](const QString& text) {
        for (const TextMark* mark : pages[0].Texts())
            if (mark->Text == text && std::abs(mark->Box.top() - name->Box.top()) < 5)
                return true;
        return false;
    };
    // The third row: number 3, 7 February 2011, one credit of grade 4.
    for (const char* text : {"3", "7 กุมภาพันธ์", "2554", "1.0/1.0", "4.00"})
        EXPECT_TRUE(onItsRow(text)) << text;
    // A one-line remark stands on the middle of the three remark lines, 1.9 mm down the row, in red unless black
    // was chosen.
    const TextMark* remark = FindText(pages[0], "ย้ายเข้า");
    ASSERT_NE(remark, nullptr);
    EXPECT_NEAR(remark->Box.top() - (name->Box.top() + 0.3), 1.9, 0.05);
    EXPECT_EQ(remark->Font->Color, QColor(Qt::red));
    GraduateListParams plain = Params();
    plain.RedRemarks = false;
    plain.Dotted = false;
    const Pages black = GraduateListF4(plain, Db, GraduateListFace::Angsana);
    EXPECT_EQ(FindText(black[0], "ย้ายเข้า")->Font->Color, QColor(Qt::black));
    // Without the dotted lines no row holds a text of dots.
    for (const TextMark* mark : black[0].Texts()) {
        const bool inRows = mark->Box.top() > name->Box.top() - 1 && mark->Box.top() < 215.9 - 10 - 44.2 - 1;
        EXPECT_FALSE(inRows && !mark->Text.isEmpty() && mark->Text.count('.') == mark->Text.size());
    }
    // The seven empty rows under it print their rules and dots, and no number, no birth date and no sums.
    for (const TextMark* mark : pages[0].Texts()) {
        const bool below = mark->Box.top() > name->Box.top() + 9 && mark->Box.top() < 215.9 - 10 - 44.2 - 1;
        EXPECT_TRUE(!below || mark->Text.count('.') == mark->Text.size()) << mark->Text.toStdString();
    }
}

TEST_P(GraduateList_, TheTwoFacesDifferInTypeAndTwoLabelsAndNeitherPrintsAnEmptyTerm)
{
    Db.Execute("UPDATE ComMSchool SET DirectorPostID = NULL");
    GraduateListParams p = Params();
    p.HasTerm = false;
    for (const auto& [face, family, writer, date] :
         {std::tuple{GraduateListFace::Angsana, "AngsanaUPC", 148.7, 245.3},
          std::tuple{GraduateListFace::Sarabun, "TH SarabunPSK", 147.9, 244.2}}) {
        const Pages pages = GraduateListF4(p, Db, face);
        ASSERT_FALSE(pages.empty());
        const TextMark* signer = FindText(pages[0], "ผู้เขียน/ผู้พิมพ์");
        ASSERT_NE(signer, nullptr);
        EXPECT_EQ(signer->Font->Family, family);
        EXPECT_NEAR(signer->Box.left(), 20 + writer, 0.05);
        // Without a position the date stands on the line under the director, 33.3 mm into the foot.
        const TextMark* caption = nullptr;
        for (const TextMark* mark : pages[0].Texts())
            if (mark->Text == u"วันที่"_qs)
                caption = mark;
        ASSERT_NE(caption, nullptr);
        EXPECT_NEAR(caption->Box.left(), 20 + date, 0.05);
        EXPECT_NEAR(caption->Box.top(), 215.9 - 10 - 44.2 + 33.3, 0.05);
        // No term chosen: nothing stands at the term's place, where a term of 0 reads "ตลอดปี".
        for (const TextMark* mark : pages[0].Texts())
            EXPECT_FALSE(std::abs(mark->Box.left() - (20 + 58.5)) < 0.05 && !mark->Text.isEmpty())
                << mark->Text.toStdString();
        GraduateListParams whole = Params();
        whole.TermID = 0;
        EXPECT_TRUE(FindText(GraduateListF4(whole, Db, face)[0], "ตลอดปี"));
    }
}

TEST_P(GraduateList_, ALongDirectorPositionAndAreaStayWholeAndLegible)
{
    const QString director = "นายกุลชูศรีสุขเกียรติสิทธิ์วงศ์ณณ ชูศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรืองทองณ";
    // No space to part the position at: it wraps across the position's two lines.
    const QString post = "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่เชี่ยวชาญมัธยมศึกษาสำนักงาน"
                         "ผู้อำนวยการโรงเรียนชำนาญการพิเศษปฏิบัติหน้าที่";
    const QString area = "หมู่บ้านสุขุมวิทหนองบัวทุ่งซอยถนนทองชูณหมู่บ้านสุขุมวิทหนองบัวทุ่งซอยถนนชู";
    Db.Execute("INSERT INTO ComBDirectorPost (DirectorPostID, DirectorPostName) VALUES (9, :Post)", {{"Post", post}});
    Db.Execute("UPDATE ComMSchool SET DirectorName = :Name, DirectorPostID = 9, AcademicArea = :Area",
               {{"Name", director}, {"Area", area}});
    for (const GraduateListFace face : {GraduateListFace::Angsana, GraduateListFace::Sarabun}) {
        const Page page = GraduateListF4(Params(), Db, face).at(0);
        const TextMark *name = FindText(page, director), *position = FindText(page, post),
                       *office = FindText(page, area);
        const TextMark* date = nullptr;
        for (const TextMark* mark : page.Texts())
            if (mark->Text == u"วันที่"_qs)
                date = mark;
        ASSERT_TRUE(name && position && office && date);
        const auto lines = [](const TextMark* mark) { return WrapText(mark->Text, mark->Font, mark->Box.width()); };
        const auto bottom = [](const TextMark* mark) {
            return mark->Box.top() + TextSize(mark->Text, mark->Font, mark->Box.width()).height();
        };
        EXPECT_EQ(lines(name).size(), 1);
        EXPECT_EQ(lines(position).size(), 2);
        EXPECT_LE(lines(office).size(), 2);
        for (const TextMark* mark : {name, position, office})
            EXPECT_GE(mark->Font->Points * ChooseFont(mark->Font->Family).Scale, 7 - 0.01) << mark->Text.toStdString();
        EXPECT_GE(position->Box.top(), name->Box.top() + 4) << "the position under the name";
        EXPECT_GE(date->Box.top(), bottom(position) - 1.5) << "the date under the position's two lines";
        EXPECT_LE(bottom(office), FindText(page, "ลำดับที่")->Box.top()) << "the area above the table";
        // The bracketed line runs under the whole name.
        const TextMark* brackets = nullptr;
        for (const TextMark* mark : page.Texts())
            if (mark->Text.startsWith("(.") && std::abs(mark->Box.top() - name->Box.top()) < 2)
                brackets = mark;
        ASSERT_TRUE(brackets);
        EXPECT_GE(TextSize(brackets->Text, brackets->Font).width(), TextSize(name->Text, name->Font).width());
    }
}

ON_BOTH_ENGINES(GraduateList_);

} // namespace
} // namespace pelorin
