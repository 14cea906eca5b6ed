#include "reports/framework/FittedRows.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/RuledList.h"
#include "platform/print/TextBlock.h"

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

} // namespace
} // namespace pelorin
