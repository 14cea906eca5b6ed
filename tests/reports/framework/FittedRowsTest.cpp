#include "reports/framework/FittedRows.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Printing.h"
#include "platform/print/RuledList.h"
#include "platform/print/TextBlock.h"

#include <cmath>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

// A fitted text prints at 7 points or more: the family's size, before its stand-in's scale, rounded up to the half
// point. AngsanaUPC prints at 0.67 of its size (7 / 0.67 = 10.45), TH SarabunPSK at 0.66 (10.61), Tahoma as itself.
TEST(LegiblePoints, GivesTheHalfPointAtWhichEachFamilyPrintsAtSevenPoints)
{
    const std::pair<const char*, double> cases[] = {{"AngsanaUPC", 10.5}, {"TH SarabunPSK", 11}, {"Tahoma", 7}};
    for (const auto& [family, points] : cases)
        EXPECT_EQ(LegiblePoints({family, 14}), points) << family;
}

struct Rule {
    QPointF From, To;
};

std::vector<Rule> Rules(const Page& page)
{
    std::vector<Rule> rules;
    for (const Mark& mark : page.Marks)
        if (const auto* line = std::get_if<LineMark>(&mark))
            rules.push_back({line->From, line->To});
    return rules;
}

const TextMark& TextOf(const Page& page, const QString& text)
{
    for (const Mark& mark : page.Marks)
        if (const auto* each = std::get_if<TextMark>(&mark); each && each->Text == text)
            return *each;
    throw std::runtime_error("no such text");
}

// A list of a code and a subject 40 mm wide: the second subject, of 60 letters, is too wide for its cell even at the
// least fitted size. Without growing, it would shrink below 7 points or break into lines that the row's foot rule
// strikes and that run into the next row.
TEST(GrowWithTexts, ARowGrowsWithTheLinesOfALongTextAndItsRulesGoWithIt)
{
    const QString longName = "สังคมศึกษา ศาสนาและวัฒนธรรมเชิงวิเคราะห์ศึกษาพัฒนาทองชูณทองณ";
    const Column columns[] = {{"รหัสวิชา", 20, "SubjectCode"}, {"ชื่อวิชา", 40, "SubjectName"}};
    Report report = RuledList({.PageNumbers = false}, columns);
    GrowWithTexts(report.Detail, report.Font);
    Records rows;
    const std::pair<QString, QString> subjects[] = {
        {"ท21101", "ภาษาไทย 1"}, {"ส21101", longName}, {"ค21101", "คณิตศาสตร์ 1"}};
    for (const auto& [code, name] : subjects)
        rows.emplace_back(NamedValues{{"SubjectCode", code}, {"SubjectName", name}});
    const Pages pages = Prepare(report, rows);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(CheckLayout(pages), testing::IsEmpty());

    // The rules across the table, top to bottom: above the captions, under them and under each row.
    std::vector<double> across;
    for (const Rule& rule : Rules(pages[0]))
        if (rule.From.y() == rule.To.y())
            across.push_back(rule.From.y());
    std::ranges::sort(across);
    ASSERT_EQ(across.size(), 5u);
    const double first = across[2] - across[1], second = across[3] - across[2], third = across[4] - across[3];
    EXPECT_DOUBLE_EQ(first, 7);
    EXPECT_GT(second, 9);
    EXPECT_DOUBLE_EQ(third, 7);

    // The long subject is wrapped at 7 points or more, within its grown row, and the uprights run the rows unbroken.
    const TextMark& subject = TextOf(pages[0], longName);
    EXPECT_TRUE(subject.Wrap);
    EXPECT_GE(subject.Font->Points, 10.5);
    EXPECT_GT(subject.Box.top(), across[2]);
    EXPECT_LE(subject.Box.bottom(), across[3] + 1e-9);
    int uprights = 0;
    for (const Rule& rule : Rules(pages[0]))
        if (rule.From.x() == rule.To.x()) {
            ++uprights;
            EXPECT_NEAR(rule.From.y(), across[0], 1e-9) << rule.From.x();
            EXPECT_NEAR(rule.To.y(), across[4], 1e-9) << rule.From.x();
        }
    EXPECT_EQ(uprights, 3);
}

// A ruled row of two columns that print a father over a mother, with dots between the two lines, and a number
// across both lines; its rule stands 0.5 mm above its foot, as on the drawn graduates' list. The second row's father
// has a name of 72 letters, which even at the legible size takes two lines of its 50 mm.
Report TwoLineList(const TwoLines& lines)
{
    Report report;
    report.Font = {"AngsanaUPC", 12};
    Band& row = report.Detail;
    row.Height = 9.5;
    row.Add(HLine(0, 9.0, 80));
    for (const double x : {0.0, 20.0, 80.0})
        row.Add(VLine(x, 0, 9.5));
    row.Add(Label({20.3, 0.8, 59.4, 5.3}, QString(80, '.')).Named("Dots"));
    row.Add(Label({1, 1.9, 18, 5.3}, {}).Named("Number").Centre());
    row.Add(Field({21, -0.3, 50, 5.3}, "Father").Named("Father"));
    row.Add(Field({21, 4.0, 50, 5.3}, "Mother").Named("Mother"));
    row.BeforePrint = [](Band& band, Printing& p) { band["Number"].Text = QString::number(p.RowNumber()); };
    GrowTwoLines(row, report.Font, lines);
    return report;
}

TEST(GrowTwoLines, ALongUpperValuePushesTheLowerLineAndItsDotsDownAndTheRowGrowsWithItsRules)
{
    const QString longName = "นายชูศรีสุขเกียรติสิทธิ์ประเสริฐณ  ศรีสุขเกียรติสิทธิ์ประเสริฐวงศ์รุ่งเรือง";
    Records rows;
    for (const QString& father : {u"นายสมชาย  ใจดี"_qs, longName, u"นายสมศักดิ์  ใจดี"_qs})
        rows.emplace_back(NamedValues{{"Father", father}, {"Mother", u"นางสมศรี  ใจดี"_qs}});
    for (const bool wholeRows : {false, true}) {
        const Pages pages = Prepare(TwoLineList({.Upper = {"Father"},
                                                 .Lower = {"Mother"},
                                                 .Between = {"Dots"},
                                                 .CentreTheRest = true,
                                                 .WholeRows = wholeRows,
                                                 .FootRule = 0.5}),
                                    rows);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(CheckLayout(pages), testing::IsEmpty()) << wholeRows;

        // The rules under the rows: the first row keeps its 9.5 mm, the second grows (by whole rows of 9.5 mm on a
        // stock), the third keeps its 9.5 mm again; each rule stays 0.5 mm above its row's foot.
        std::vector<double> across;
        for (const Rule& rule : Rules(pages[0]))
            if (rule.From.y() == rule.To.y())
                across.push_back(rule.From.y());
        std::ranges::sort(across);
        ASSERT_EQ(across.size(), 3u);
        const double top = 10, second = across[1] - across[0];
        EXPECT_NEAR(across[0], top + 9.0, 1e-9);
        EXPECT_GT(second, 9.5 + 3);
        if (wholeRows) {
            EXPECT_NEAR(std::fmod(second + 1e-9, 9.5), 0, 1e-6) << second;
        }
        EXPECT_NEAR(across[2] - across[1], 9.5, 1e-9);

        // The long name stands whole on two lines at 7 points or more; the mother and the dots go down together,
        // as far under it as they stood under a short one, and the number keeps to the grown row's middle.
        const TextMark& father = TextOf(pages[0], longName);
        EXPECT_TRUE(father.Wrap);
        EXPECT_GE(father.Font->Points, 10.5);
        const double rowTop = across[0] + 0.5;
        std::vector<const TextMark*> mothers, dots;
        for (const TextMark* mark : pages[0].Texts())
            (mark->Text.startsWith("...") ? dots : mothers).push_back(mark);
        std::erase_if(mothers, [](const TextMark* mark) { return !mark->Text.startsWith(u"นางสมศรี"_qs); });
        ASSERT_EQ(mothers.size(), 3u);
        ASSERT_EQ(dots.size(), 3u);
        const double down = mothers[1]->Box.top() - (rowTop + 4.0);
        EXPECT_GT(down, 3);
        EXPECT_NEAR(dots[1]->Box.top(), rowTop + 0.8 + down, 1e-6);
        EXPECT_GE(mothers[1]->Box.top(), father.Box.top() + father.Box.height() - 1);
        const TextMark& number = TextOf(pages[0], "2");
        EXPECT_NEAR(number.Box.center().y(), rowTop + 1.9 + 5.3 / 2 + (second - 9.5) / 2, 1e-6);
        // The rows that fit are as they were drawn.
        EXPECT_NEAR(mothers[0]->Box.top(), top + 4.0, 1e-9);
        EXPECT_NEAR(mothers[2]->Box.top(), across[1] + 0.5 + 4.0, 1e-9);
    }
}

} // namespace
} // namespace pelorin
