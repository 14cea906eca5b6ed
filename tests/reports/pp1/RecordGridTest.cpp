#include "RecordFixture.h"
#include "platform/data/Connection.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/pp1/RecordBack.h"

#include <QTextLayout>

namespace pelorin {
namespace {

using RecordGrid = RecordFixture;

/// A student 203 with activities only, from 2566 on, lower-secondary unless said: for each year, the count of
/// its activities in each of its terms. The activities are named "ชุมนุม 100" on, in the order of the grid.
void ActivityYears(Connection& db, std::initializer_list<std::vector<int>> years, int curriculum = 2)
{
    db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(203, 0, '203', 'เด็กชายกิจกรรม', 'มากมาย')");
    db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, CauseID) VALUES (203, :C, 1)", {{"C", curriculum}});
    int year = 2566, subject = 100, index = 0;
    for (const std::vector<int>& terms : years) {
        // A repeater stays in the curriculum's last class.
        const int classId = (curriculum == 3 ? 13 : 10) + std::min(index++, 2);
        db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
                   "(203, :Year, :Class, 2, 1)",
                   {{"Year", year}, {"Class", classId}});
        for (int term = 1; term <= int(terms.size()); ++term)
            for (int activity = 0; activity < terms[term - 1]; ++activity, ++subject) {
                db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, "
                           "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:S, :C, :Code, :Name, 0, 10, 9, 9)",
                           {{"S", subject},
                            {"C", curriculum},
                            {"Code", QString("ก%1").arg(subject)},
                            {"Name", QString("ชุมนุม %1").arg(subject)}});
                db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                           "(203, :S, :Year, :Term, 11)",
                           {{"S", subject}, {"Year", year}, {"Term", term}});
            }
        ++year;
    }
}

/// The first text that equals `text`; a failure when there is none.
TextMark Find(const Page& page, const QString& text)
{
    for (const TextMark* mark : page.Texts())
        if (mark->Text == text)
            return *mark;
    ADD_FAILURE() << text.toStdString() << " is not on the page";
    return {};
}

// The grid's columns start 6, 245 and 484 px into the band, which starts at the 10 mm margin; rows are 15 px apart.
const double ColumnLeft[] = {10 + 6_px, 10 + 245_px, 10 + 484_px};
constexpr double Row = 15_px;

int ColumnOf(const TextMark& mark)
{
    for (int c = 2; c >= 0; --c)
        if (mark.Box.left() >= ColumnLeft[c] - 1e-6)
            return c + 1;
    return 0;
}

TEST_P(RecordGrid, ARepeatersFourthYearIsKept)
{
    // Four upper-secondary years of two terms of three activities: nine rows a year, 36 in all. The first two
    // years open columns 1 and 2; the third would leave the fourth no column, so it goes on below the second and
    // the fourth follows it: every activity is on the page, on the general back and the arts back alike.
    ActivityYears(Db, {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 3);
    for (const BackForm form : {BackForm::General, BackForm::Arts}) {
        const Page page = RecordBack(Person(203), Db, form).at(0);
        for (int subject = 100; subject < 124; ++subject)
            EXPECT_TRUE(Has(page, QString("ชุมนุม %1").arg(subject))) << subject << " form " << int(form);
        EXPECT_EQ(ColumnOf(Find(page, "ชุมนุม 100")), 1);
        EXPECT_EQ(ColumnOf(Find(page, "ชุมนุม 106")), 2);
        EXPECT_EQ(ColumnOf(Find(page, "ชุมนุม 123")), 3);
        if (form == BackForm::General) {
            // 2568's class is repeated in 2569: its heading says so, as the front's does.
            EXPECT_EQ(ColumnOf(Find(page, "ปีการศึกษา 2568 (ซ้ำชั้น ไม่นับรวม)")), 2);
            EXPECT_EQ(ColumnOf(Find(page, "ปีการศึกษา 2569")), 3);
        } else {
            EXPECT_EQ(ColumnOf(Find(page, "ภาคเรียนที่  1 / 2569")), 3);
        }
    }
    // Years that fit keep a column each: three of them, the third in the last column.
    Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = 203 AND AcademicYear = 2569");
    const Page three = RecordBack(Person(203), Db, BackForm::General).at(0);
    const TextMark repeated = Find(three, "ปีการศึกษา 2568 (ซ้ำชั้น ไม่นับรวม)");
    EXPECT_EQ(ColumnOf(repeated), 3);
    EXPECT_NEAR(repeated.Box.top(), Find(three, "ปีการศึกษา 2566").Box.top(), 1e-6);
}

TEST_P(RecordGrid, ARepeatersGridThatOutgrowsTheBackGoesOnOntoASheetOfItsOwn)
{
    // A repeater of the upper secondary's first class: four years of two terms of three activities, each named long
    // enough to take two lines of its cell. A year is three headings and 12 rows, 60 in all, and a back holds 48:
    // the first three years take its columns, and the fourth goes on at the top of a second sheet, which names the
    // student and holds the grid alone. Every activity is printed once, on each form; in a room's print the sheet
    // follows its student's back, before the next student's.
    ActivityYears(Db, {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 3);
    const auto name = [](int subject) { return QString("ชุมนุม %1 แนะแนวการประยุกต์ขั้นสูงเชิงวิเคราะห์ศึกษาพัฒนา").arg(subject); };
    for (int subject = 100; subject < 124; ++subject)
        Db.Execute("UPDATE RegMSubject SET SubjectName = :Name WHERE SubjectID = :S",
                   {{"Name", name(subject)}, {"S", subject}});
    ASSERT_EQ(WrapText(name(100), Font{"EucrosiaUPC", 10}, 190_px - 0.5_mm).size(), 2);
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(204, 0, '204', 'เด็กชายต่อไป', 'ห้องเดียวกัน')");
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, CauseID) VALUES (204, 3, 1)");
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
               "(204, 2569, 15, 2, 2)");
    for (const BackForm form : {BackForm::General, BackForm::NationalTests, BackForm::Arts}) {
        SCOPED_TRACE(int(form));
        const Pages pages = RecordBack(Person(203), Db, form);
        ASSERT_EQ(pages.size(), 2u);
        for (int subject = 100; subject < 124; ++subject)
            EXPECT_TRUE(Has(pages[subject < 118 ? 0 : 1], name(subject)) &&
                        !Has(pages[subject < 118 ? 1 : 0], name(subject)))
                << subject;
        const QString fourth = form == BackForm::Arts ? "ภาคเรียนที่  1 / 2569" : "ปีการศึกษา 2569";
        const TextMark heading = Find(pages[1], fourth);
        EXPECT_EQ(ColumnOf(heading), 1);
        EXPECT_NEAR(heading.Box.top(),
                    Find(pages[0], form == BackForm::Arts ? "ภาคเรียนที่  1 / 2566" : "ปีการศึกษา 2566").Box.top(), 1e-6);
        EXPECT_TRUE(Has(pages[1], "ผลการประเมินกิจกรรมพัฒนาผู้เรียน (ต่อ)"));
        EXPECT_TRUE(Has(pages[1], "เด็กชายกิจกรรม  มากมาย"));
        EXPECT_TRUE(Has(pages[1], "203"));
        EXPECT_FALSE(Has(pages[1], "สรุปผลการประเมิน"));
        EXPECT_TRUE(Has(pages[0], "สรุปผลการประเมิน"));
        for (const LayoutFinding& finding : CheckLayout(pages))
            ADD_FAILURE() << Describe(finding).toStdString();
    }
    const Pages room = RecordBack(Room(15, 2, 2569), Db, BackForm::General);
    ASSERT_EQ(room.size(), 3u);
    EXPECT_TRUE(Has(room[1], "เด็กชายกิจกรรม  มากมาย"));
    EXPECT_TRUE(Has(room[1], name(123)));
    EXPECT_FALSE(Has(room[2], name(123)));
}

TEST_P(RecordGrid, AHeadingGoesWithItsFirstActivity)
{
    // 2566: year and term headings, then 13 activities of term 1 down to row 15. Term 2's heading would stand
    // alone on row 16: it opens column 2 with its activity. On the arts back, without year headings, a year of
    // 14 activities puts term 2's heading on row 16 the same way.
    for (const BackForm form : {BackForm::General, BackForm::Arts}) {
        Db.Execute("DELETE FROM RegTTranscript WHERE PersonID = 203");
        Db.Execute("DELETE FROM RegTClassRoom WHERE PersonID = 203");
        Db.Execute("DELETE FROM RegTEducation WHERE PersonID = 203");
        Db.Execute("DELETE FROM ComMPerson WHERE PersonID = 203");
        Db.Execute("DELETE FROM RegMSubject WHERE SubjectID >= 100");
        ActivityYears(Db, {{form == BackForm::Arts ? 14 : 13, 1}});
        PP1Params params = Person(203);
        params.NewColumnPerYear = false;
        const Page page = RecordBack(params, Db, form).at(0);
        const QString term2 = form == BackForm::Arts ? "ภาคเรียนที่  2 / 2566" : "ภาคเรียนที่  2";
        const TextMark heading = Find(page, term2), last = Find(page, form == BackForm::Arts ? "ชุมนุม 113" : "ชุมนุม 112");
        EXPECT_EQ(ColumnOf(last), 1) << int(form);
        EXPECT_EQ(ColumnOf(heading), 2) << int(form);
        const TextMark first = Find(page, form == BackForm::Arts ? "ชุมนุม 114" : "ชุมนุม 113");
        EXPECT_EQ(ColumnOf(first), 2) << int(form);
        EXPECT_NEAR(first.Box.top(), heading.Box.top() + Row, 1e-6) << int(form);
    }
}

/// Where a turned text's ink lies on the page: each of its lines as the painter turns them.
QRectF TurnedInk(const TextMark& mark)
{
    QRectF ink;
    for (const QRectF& line : LineInks(ShapeText(mark))) {
        const QRectF& box = mark.Box;
        ink |= mark.Angle == 90
                   ? QRectF(QPointF(box.left() + line.top(), box.bottom() - line.right()), line.size().transposed())
                   : QRectF(QPointF(box.right() - line.bottom(), box.top() + line.left()), line.size().transposed());
    }
    return ink;
}

TEST_P(RecordGrid, TheTurnedHeadingsKeepOffTheirCellsRules)
{
    // Each cell of the grid's heading row is 21 px (5.6 mm) wide between its rules; its two turned lines, at the
    // least legible size, share the room their inks leave equally, so that each ink keeps clear of either rule and
    // of the other line, reading upwards and downwards: 0.15 mm where the marks of "(ชั่วโมง)" take the most.
    for (const BackForm form : {BackForm::General, BackForm::Arts}) {
        const Page page = RecordBack(Person(201), Db, form).at(0);
        std::vector<double> uprights;
        for (const Mark& mark : page.Marks)
            if (const auto* line = std::get_if<LineMark>(&mark); line && std::abs(line->From.x() - line->To.x()) < 1e-6)
                uprights.push_back(line->From.x());
            else if (const auto* box = std::get_if<RectMark>(&mark))
                uprights.insert(uprights.end(), {box->Box.left(), box->Box.right()});
        std::vector<QRectF> inks;
        for (const TextMark* mark : page.Texts())
            if (mark->Angle != 0 && mark->Box.top() < 60)
                inks.push_back(TurnedInk(*mark));
        ASSERT_EQ(inks.size(), 12u);
        for (const QRectF& ink : inks) {
            double before = 1e9, after = 1e9;
            for (const double x : uprights) {
                if (x <= ink.left())
                    before = std::min(before, ink.left() - x);
                if (x >= ink.right())
                    after = std::min(after, x - ink.right());
            }
            EXPECT_GE(before, 0.15) << int(form) << ' ' << ink.left();
            EXPECT_GE(after, 0.15) << int(form) << ' ' << ink.right();
            for (const QRectF& other : inks) {
                const double apart = std::max(other.left() - ink.right(), ink.left() - other.right());
                if (&other != &ink && std::abs(other.center().x() - ink.center().x()) < 6) {
                    EXPECT_GE(apart, 0.15) << int(form);
                }
            }
        }
    }
}

TEST_P(RecordGrid, AStudentWithoutResultsHasNoAverages)
{
    // 202 has no results: the learning areas' averages and the total are empty, not 0.00, and the research row
    // keeps its dash. 201's research row has no credit either.
    const auto averages = [&](int person) {
        QStringList found;
        const Page page = RecordBack(Person(person), Db, BackForm::NationalTests).at(0);
        // The averages' column runs from 684 px to the band's right edge.
        for (const TextMark* mark : page.Texts())
            if (mark->Box.left() >= 10 + 684_px - 1e-6 && mark->Box.top() > 10 + 62_px + 390_px &&
                mark->Box.top() < 10 + 62_px + 560_px && !mark->Text.isEmpty())
                found << mark->Text;
        return found;
    };
    EXPECT_EQ(averages(202), QStringList{"-"});
    // 201 has results: Thai 4.00 (a 4 in ท21101), an area without results 0.00, research "-", and the total.
    const QStringList counted = averages(201);
    EXPECT_EQ(counted.size(), 10) << counted.join(' ').toStdString();
    EXPECT_EQ(counted.front(), "4.00");
    EXPECT_TRUE(counted.contains("0.00"));
    EXPECT_EQ(counted.count("-"), 1);
}

TEST_P(RecordGrid, TheArtsShareOfTheNationalTestsIsLegible)
{
    // The weight block's second caption wraps onto two lines at the block's size; its figure stands on the last,
    // and the third line below both.
    PP1Params params = Person(201);
    params.Scores = PP1Params::ONet::Weight7030;
    const Page page = RecordBack(params, Db, BackForm::Arts).at(0);
    const TextMark caption = Find(page, "ของผลการทดสอบทางการศึกษาระดับชาติขั้นพื้นฐาน");
    const TextMark lead = Find(page, "2. ร้อยละ");
    EXPECT_EQ(caption.Font->Points, lead.Font->Points);
    EXPECT_EQ(WrapText(caption.Text, caption.Font, caption.Box.width()).size(), 2);
    const TextMark figure = Find(page, "0.85");
    EXPECT_GT(figure.Box.top(), caption.Box.top() + 1);
    EXPECT_GE(Find(page, "3. ผลการเรียนเฉลี่ยรวม").Box.top(),
              caption.Box.top() + TextSize(caption.Text, caption.Font, caption.Box.width()).height() - 1e-6);
    for (const LayoutFinding& finding : CheckLayout({page}))
        ADD_FAILURE() << Describe(finding).toStdString();
}

TEST_P(RecordGrid, AYearAfterAFullColumnStartsTheNextOne)
{
    // The grid's second and third columns start 245 and 484 px into the band, which starts at the 10 mm margin;
    // its rows are 15 px apart.
    const double second = 10 + 245_px, third = 10 + 484_px, row = 15_px;
    // 2566 fills column 1 exactly (16 lines), 2567 fits column 2 with one line to spare, 2568 takes column 3.
    ActivityYears(Db, {{14}, {13}, {2}});
    const Page page = RecordBack(Person(203), Db, BackForm::General).at(0);
    const auto at = [&](const QString& text) {
        for (const TextMark* mark : page.Texts())
            if (mark->Text == text)
                return mark->Box.topLeft();
        ADD_FAILURE() << text.toStdString() << " is not on the page";
        return QPointF();
    };
    const QPointF first = at("ปีการศึกษา 2566");
    EXPECT_NEAR(at("ชุมนุม 113").y(), first.y() + 15 * row, 1e-6) << "the year's last line, on row 16";
    EXPECT_NEAR(at("ปีการศึกษา 2567").x(), second, 1e-6);
    EXPECT_NEAR(at("ปีการศึกษา 2567").y(), first.y(), 1e-6);
    EXPECT_NEAR(at("ชุมนุม 126").y(), first.y() + 14 * row, 1e-6);
    EXPECT_NEAR(at("ปีการศึกษา 2568").x(), third, 1e-6);
    EXPECT_NEAR(at("ปีการศึกษา 2568").y(), first.y(), 1e-6);
    EXPECT_TRUE(Has(page, "ชุมนุม 128"));
}

TEST_P(RecordGrid, ALongActivityNameTakesTwoRowsOfItsColumn)
{
    // 2566: the year and term headings on rows 1 and 2, then 14 activities. The first of them, named at its
    // longest, wraps within its cell onto row 4; so the others stand a row lower and the last, which would fall on
    // row 17, opens column 2.
    ActivityYears(Db, {{14}});
    const QString name = "แนะแนวการประยุกต์ขั้นสูงเชิงวิเคราะห์ศึกษาพัฒนาทองชูณขั้นสูง";
    Db.Execute("UPDATE RegMSubject SET SubjectName = :Name WHERE SubjectID = 100", {{"Name", name}});
    const Page page = RecordBack(Person(203), Db, BackForm::General).at(0);
    const auto mark = [&](const QString& text) {
        for (const TextMark* found : page.Texts())
            if (found->Text == text)
                return *found;
        ADD_FAILURE() << text.toStdString() << " is not on the page";
        return TextMark{};
    };
    const double row = 15_px, top = mark("ปีการศึกษา 2566").Box.top();
    const TextMark wrapped = mark(name);
    EXPECT_TRUE(wrapped.Wrap);
    EXPECT_NEAR(wrapped.Box.top(), top + 2 * row, 1e-6);
    // Its two lines stand within the cell, left of the hours' rule 196 px into the band, and above the next row.
    EXPECT_LE(wrapped.Box.right(), 10 + 196_px);
    EXPECT_EQ(WrapText(name, wrapped.Font, wrapped.Box.width()).size(), 2);
    EXPECT_LE(TextSize(name, wrapped.Font, wrapped.Box.width()).height(), wrapped.Box.height() + 1e-6);
    EXPECT_NEAR(mark("ชุมนุม 101").Box.top(), top + 4 * row, 1e-6);
    EXPECT_NEAR(mark("ชุมนุม 112").Box.top(), top + 15 * row, 1e-6);
    EXPECT_NEAR(mark("ชุมนุม 113").Box.left(), 10 + 245_px, 1e-6);
    EXPECT_NEAR(mark("ชุมนุม 113").Box.top(), top, 1e-6);
}

TEST_P(RecordGrid, WithoutNewColumnsTheYearsRunOn)
{
    // 2566 fills column 1; 2567 goes on at the top of column 2 and its last line falls on that column's row 16.
    ActivityYears(Db, {{14}, {14}});
    PP1Params params = Person(203);
    params.NewColumnPerYear = false;
    const Page page = RecordBack(params, Db, BackForm::General).at(0);
    EXPECT_NEAR(LeftOf(page, "ปีการศึกษา 2567"), 10 + 245_px, 1e-6);
    EXPECT_NEAR(LeftOf(page, "ชุมนุม 127"), 10 + 245_px, 1e-6);
}

ON_BOTH_ENGINES(RecordGrid);

} // namespace
} // namespace pelorin
