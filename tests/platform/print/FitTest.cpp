#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

const QString Department = "สำนักงานคณะกรรมการการศึกษาขั้นพื้นฐาน";

Font At(double points)
{
    return {"AngsanaUPC", points};
}

double Wide(double points)
{
    return TextSize(Department, At(points)).width();
}

/// The height of the department broken at `width`, at `points`.
double Tall(double points, double width)
{
    return TextSize(Department, At(points), width).height();
}

/// The department's mark on a prepared page, from a band that holds it in `box` at 16 points, fitted down to 12.
TextMark Prepared(QRectF box, bool grow = false, double* bandHeight = nullptr)
{
    Report report{.Paper = {200, 100}, .Margins = {}};
    report.Font = At(16);
    report.Detail.Height = 5;
    Item item = Label(box, Department).Fitted(12);
    if (grow)
        item.Wrapped(true);
    report.Detail.Add(item);
    report.Detail.AfterPrint = [bandHeight](Printing& p) {
        if (bandHeight)
            *bandHeight = p.SpaceLeft();
    };
    const Pages pages = Prepare(report, Records{Record(NamedValues{{"Id", 1}})});
    for (const TextMark* mark : pages.at(0).Texts())
        if (mark->Text == Department)
            return *mark;
    ADD_FAILURE() << "the text is not on the page";
    return {};
}

TEST(FitText, TheLargestSizeThatStandsInItsBoxDownToTheFloor)
{
    const double oneLine = Tall(16, 0);
    struct Case {
        const char* What;
        QSizeF Box;
        double Points;
        bool Wrap;
    };
    const Case cases[] = {
        {"fits as it is", {Wide(16) + 0.01, oneLine}, 16, false},
        {"exactly fills its box", {Wide(16), oneLine}, 16, false},
        {"a hair too wide: half a point smaller", {Wide(15.5) + 0.01, oneLine}, 15.5, false},
        {"fits at 14.5", {Wide(14.5) + 0.01, oneLine}, 14.5, false},
        {"fits only at the floor", {Wide(12) + 0.01, oneLine}, 12, false},
        {"too wide at the floor, a line high: lines at the floor", {Wide(12) - 1, oneLine}, 12, true},
        {"too wide at the floor, room for its lines: lines at full size", {Wide(12) - 1, 100}, 16, true},
        {"room for its lines at 13 and not above", {Wide(12) - 1, Tall(13, Wide(12) - 1)}, 13, true},
        {"room for two lines: on them rather than smaller", {Wide(14) + 0.01, Tall(16, Wide(14) + 0.01)}, 16, true},
    };
    for (const Case& c : cases) {
        const TextFit fit = FitText(Department, At(16), 12, c.Box);
        EXPECT_EQ(fit.Font.Points, c.Points) << c.What;
        EXPECT_EQ(fit.Wrap, c.Wrap) << c.What;
        EXPECT_LE(fit.Size.width(), c.Box.width() + 1e-6) << c.What;
    }
    EXPECT_EQ(FitText({}, At(16), 12, {1, 1}).Font.Points, 16) << "nothing to fit";
    // A code is one word: below the floor, down to the legible 10.5 points, before it would break.
    const QString code = "0000000010760";
    const TextFit smaller = FitText(code, At(16), 12, {TextSize(code, At(11)).width() + 0.01, 100});
    EXPECT_EQ(smaller.Font.Points, 11);
    EXPECT_FALSE(smaller.Wrap);
    EXPECT_EQ(FitText(code, At(16), 12, {TextSize(code, At(9)).width(), 100}).Font.Points, 10.5);
    EXPECT_EQ(FitText(Department, At(8), 9, {1, 1}).Font.Points, 8) << "already below the floor: never larger";
}

TEST(FitText, ThaiGoesOnLinesOnlyBetweenWholeWords)
{
    // The box holds the widest word at 12 points: above that a word would break within; the fit is the size at
    // which every word stands whole on its line.
    const QString name = "สิทธิ์ประเสริฐวงศ์รุ่งเรืองทอง";
    const QStringList words{"สิทธิ์", "ประเสริฐ", "วงศ์", "รุ่งเรือง", "ทอง"};
    double word = 0;
    for (const QString& each : words)
        word = std::max(word, TextSize(each, At(12)).width());
    const QSizeF box(word + 0.01, 100);
    ASSERT_NE(WrapText(name, At(14), box.width()), words);
    const TextFit fit = FitText(name, At(14), 10, box);
    EXPECT_EQ(fit.Font.Points, 12);
    EXPECT_TRUE(fit.Wrap);
    EXPECT_EQ(WrapText(name, fit.Font, box.width()), words);
}

TEST(FitText, APreparedPageSetsTheTextAsTheRuleSays)
{
    const TextMark smaller = Prepared({0, 0, Wide(14.5) + 0.01, 5});
    EXPECT_EQ(smaller.Font->Points, 14.5);
    EXPECT_FALSE(smaller.Wrap);
    EXPECT_TRUE(smaller.Shrunk);

    const double narrow = Wide(12) - 1;
    const TextMark lines = Prepared({0, 0, narrow, Tall(13, narrow)});
    EXPECT_EQ(lines.Font->Points, 13);
    EXPECT_TRUE(lines.Wrap);
    EXPECT_EQ(lines.Box.width(), narrow) << "broken at its box, not over its neighbour";

    // A growing field makes its band as tall as its lines at the size they were set at.
    double spaceLeft = 0;
    const TextMark grown = Prepared({0, 2, narrow, 1}, true, &spaceLeft);
    EXPECT_EQ(grown.Font->Points, 12);
    EXPECT_NEAR(100 - spaceLeft, 2 + Tall(12, narrow), 1e-6);

    // A field that may grow goes on lines before it is set smaller than prints legibly: 10.5 points of this face
    // print at 7; a fixed field keeps the floor it asks.
    Report report{.Paper = {200, 100}, .Margins = {}};
    report.Font = At(14);
    report.Detail.Height = 5;
    report.Detail.Add(Label({0, 0, Wide(8) + 0.01, 5}, Department).Fitted(8).Wrapped(true));
    report.Detail.Add(Label({0, 50, Wide(8) + 0.01, 5}, Department).Fitted(8));
    const Pages pages = Prepare(report, Records{Record(NamedValues{{"Id", 1}})});
    const std::vector<const TextMark*> marks = pages.at(0).Texts();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->Font->Points, 10.5);
    EXPECT_TRUE(marks[0]->Wrap);
    EXPECT_EQ(marks[1]->Font->Points, 8);
    EXPECT_FALSE(marks[1]->Wrap);
}

// A row that grows to hold a fitted text's lines takes its rules along: the uprights to its new foot, the rule
// along its foot below the lines.
TEST(FitText, ARowThatGrowsTakesItsRulesAlong)
{
    Report report{.Paper = {200, 100}, .Margins = {}};
    report.Font = At(16);
    const double narrow = Wide(12) - 1;
    report.Detail.Height = 8;
    report.Detail.Add(Label({1, 0, narrow, 8}, Department).Fitted(12).Wrapped(true));
    report.Detail.Add(VLine(0, 0, 8)).Add(HLine(0, 8, 50)).Add(HLine(0, 0, 50));
    const Pages pages = Prepare(report, Records{Record(NamedValues{{"Id", 1}})});
    std::vector<LineMark> lines;
    for (const Mark& mark : pages.at(0).Marks)
        if (const auto* line = std::get_if<LineMark>(&mark))
            lines.push_back(*line);
    const double foot = Tall(12, narrow);
    ASSERT_GT(foot, 8);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].To.y(), foot, 1e-6) << "the upright";
    EXPECT_NEAR(lines[1].From.y(), foot, 1e-6) << "the foot";
    EXPECT_NEAR(lines[2].From.y(), 0, 1e-6) << "the head stays";
}

TEST(ShareRoom, TheSecondMovesOnlyAsFarAsTheFirstNeeds)
{
    const QString shortName = "มานี", longName = "ปรียาภรณ์วรรณวิไลลักษณ์", lastName = "ศรีสุข";
    const auto wide = [](const QString& text, double points) { return TextSize(text, At(points)).width(); };
    const double gap = 1.5;
    struct Case {
        const char* What;
        QString First;
        double Right;
        double Split;
        double Points;
    };
    // The room runs from 0 to Right; the second's place is at 20.
    const double roomy = 20 + wide(lastName, 16) + 5;
    const double tight = wide(longName, 14) + gap + wide(lastName, 14) + 0.01;
    const Case cases[] = {
        {"both fit their places", shortName, roomy, 20, 16},
        {"a long first pushes the second on", longName, wide(longName, 16) + gap + wide(lastName, 16) + 1,
         wide(longName, 16) + gap, 16},
        {"both smaller to share the room", longName, tight, wide(longName, 14) + gap, 14},
    };
    for (const Case& c : cases) {
        const SharedRoom room = ShareRoom(c.First, lastName, At(16), 12, {0, 20, c.Right}, gap);
        EXPECT_NEAR(room.Split, std::max(20.0, c.Split), 1e-6) << c.What;
        EXPECT_EQ(room.Points, c.Points) << c.What;
        EXPECT_FALSE(room.Crowded) << c.What;
    }
    // Past the floor they share the room by their lengths.
    const double narrow = 10;
    const SharedRoom room = ShareRoom(longName, lastName, At(16), 12, {0, 5, narrow}, gap);
    EXPECT_EQ(room.Points, 12);
    EXPECT_TRUE(room.Crowded);
    const double a = wide(longName, 12), b = wide(lastName, 12);
    EXPECT_NEAR(room.Split, gap + (narrow - gap) * a / (a + b), 1e-6);
}

} // namespace
} // namespace pelorin
