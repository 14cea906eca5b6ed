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

/// The department's mark on a prepared page, from a band that holds it in `box` at 12 points, fitted down to 9.
TextMark Prepared(QRectF box, bool grow = false, double* bandHeight = nullptr)
{
    Report report{.Paper = {200, 100}, .Margins = {}};
    report.Font = At(12);
    report.Detail.Height = 5;
    Item item = Label(box, Department).Fitted(9);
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

TEST(FitText, SmallerDownToTheFloorThenLines)
{
    const double oneLine = Tall(12, 0);
    struct Case {
        const char* What;
        QSizeF Box;
        double Points;
        bool Wrap;
    };
    const Case cases[] = {
        {"fits as it is", {Wide(12) + 0.01, oneLine}, 12, false},
        {"exactly fills its box", {Wide(12), oneLine}, 12, false},
        {"a hair too wide: half a point smaller", {Wide(11.5) + 0.01, oneLine}, 11.5, false},
        {"fits at 10.5", {Wide(10.5) + 0.01, oneLine}, 10.5, false},
        {"fits only at the floor", {Wide(9) + 0.01, oneLine}, 9, false},
        {"too wide at the floor, a line high: lines at the floor", {Wide(9) - 1, oneLine}, 9, true},
        {"too wide at the floor, room for its lines: lines at full size", {Wide(9) - 1, 100}, 12, true},
        {"room for its lines at 10 and not above", {Wide(9) - 1, Tall(10, Wide(9) - 1)}, 10, true},
    };
    for (const Case& c : cases) {
        const TextFit fit = FitText(Department, At(12), 9, c.Box);
        EXPECT_EQ(fit.Font.Points, c.Points) << c.What;
        EXPECT_EQ(fit.Wrap, c.Wrap) << c.What;
        EXPECT_LE(fit.Size.width(), c.Box.width() + 1e-6) << c.What;
    }
    EXPECT_EQ(FitText({}, At(12), 9, {1, 1}).Font.Points, 12) << "nothing to fit";
    EXPECT_EQ(FitText(Department, At(8), 9, {1, 1}).Font.Points, 8) << "already below the floor: never larger";
}

TEST(FitText, APreparedPageSetsTheTextAsTheRuleSays)
{
    const TextMark smaller = Prepared({0, 0, Wide(10.5) + 0.01, 5});
    EXPECT_EQ(smaller.Font->Points, 10.5);
    EXPECT_FALSE(smaller.Wrap);

    const double narrow = Wide(9) - 1;
    const TextMark lines = Prepared({0, 0, narrow, Tall(10, narrow)});
    EXPECT_EQ(lines.Font->Points, 10);
    EXPECT_TRUE(lines.Wrap);
    EXPECT_EQ(lines.Box.width(), narrow) << "broken at its box, not over its neighbour";

    // A growing field makes its band as tall as its lines at the size they were set at.
    double spaceLeft = 0;
    const TextMark grown = Prepared({0, 2, narrow, 1}, true, &spaceLeft);
    EXPECT_EQ(grown.Font->Points, 9);
    EXPECT_NEAR(100 - spaceLeft, 2 + Tall(9, narrow), 1e-6);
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
    const double roomy = 20 + wide(lastName, 12) + 5;
    const double tight = wide(longName, 10) + gap + wide(lastName, 10) + 0.01;
    const Case cases[] = {
        {"both fit their places", shortName, roomy, 20, 12},
        {"a long first pushes the second on", longName, wide(longName, 12) + gap + wide(lastName, 12) + 1,
         wide(longName, 12) + gap, 12},
        {"both smaller to share the room", longName, tight, wide(longName, 10) + gap, 10},
    };
    for (const Case& c : cases) {
        const SharedRoom room = ShareRoom(c.First, lastName, At(12), 9, {0, 20, c.Right}, gap);
        EXPECT_NEAR(room.Split, std::max(20.0, c.Split), 1e-6) << c.What;
        EXPECT_EQ(room.Points, c.Points) << c.What;
        EXPECT_FALSE(room.Crowded) << c.What;
    }
    // Past the floor they share the room by their lengths.
    const double narrow = 10;
    const SharedRoom room = ShareRoom(longName, lastName, At(12), 9, {0, 5, narrow}, gap);
    EXPECT_EQ(room.Points, 9);
    EXPECT_TRUE(room.Crowded);
    const double a = wide(longName, 9), b = wide(lastName, 9);
    EXPECT_NEAR(room.Split, gap + (narrow - gap) * a / (a + b), 1e-6);
}

} // namespace
} // namespace pelorin
