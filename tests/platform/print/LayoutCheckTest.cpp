#include "platform/print/LayoutCheck.h"
#include "platform/print/Output.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "support/Printers.h"

#include <QImage>
#include <QPainter>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using Kind = LayoutFinding::Kind;

const Font Body{"AngsanaUPC", 14};
/// A line's height in the body's font.
double LineHeight()
{
    return TextSize("ทุ่ง", Body).height();
}

TextMark Text(double x, double y, QString text, double width = 40)
{
    return {QRectF(x, y, width, LineHeight()), std::move(text), Body};
}

LineMark Rule(double x, double y, double length, Qt::PenStyle style = Qt::SolidLine)
{
    return {{x, y}, {x + length, y}, 0, style};
}

std::vector<Kind> Kinds(std::vector<Mark> marks)
{
    std::vector<Kind> out;
    for (const LayoutFinding& finding : CheckLayout({Page{Paper::A4, std::move(marks)}}))
        out.push_back(finding.What);
    return out;
}

struct Case {
    const char* Name;
    std::vector<Mark> Marks;
    std::vector<Kind> Found;
};

// Each mark alone or with what it meets, on an A4 page; the texts in 14 point, their boxes a line high.
TEST(LayoutCheck, FindsWhatAReaderSeesAndLetsWhatTheFormMeans)
{
    const double Line = LineHeight();
    const QString name = "สมศักดิ์ ทุ่งทอง";
    const double wide = TextSize(name, Body).width();
    const QString leader = "(" + QString(60, '.') + ")";
    const double dots = TextSize(leader, Body).width();
    const double paren = TextSize("(", Body).width();
    TextMark opaque = Text(20, 20, name);
    opaque.Background = Qt::white;
    TextMark wrapped = Text(20, 20, name + " " + name, wide + 1);
    wrapped.Wrap = true;
    TextMark tall = wrapped;
    tall.Box.setHeight(2 * Line);
    // "ประเสริฐ" is wider than 8 mm; the others fit it.
    TextMark broken = Text(20, 20, "สิทธิ์ประเสริฐวงศ์", 8);
    broken.Box.setHeight(4 * Line);
    broken.Wrap = true;
    TextMark words = broken;
    words.Text = "สิทธิ์วงศ์ทอง";
    const RectMark fill{QRectF(15, 15, wide + 10, Line + 10), 0, Qt::NoPen, Qt::black, Qt::white};
    TextMark small = Text(20, 20, name);
    small.Font = Font{"AngsanaUPC", 8.5};
    TextMark centred = Text(20, 20, name, wide - 2);
    centred.Align = Qt::AlignHCenter | Qt::AlignTop;
    const Case cases[] = {
        {"two texts apart", {Text(20, 20, name), Text(22 + wide, 20, name)}, {}},
        {"a text over the next", {Text(20, 20, name), Text(18 + wide, 20, name)}, {Kind::Overlap}},
        {"a line below the next", {Text(20, 20, name), Text(20, 20 + Line, name)}, {}},
        {"a rule through the text", {Text(20, 20, name), Rule(10, 20 + Line / 2, 100)}, {Kind::Struck}},
        {"an upright through the text", {Text(20, 20, name), LineMark{{25, 10}, {25, 40}}}, {Kind::Struck}},
        {"the row's rules around it", {Rule(10, 20, 100), Text(20, 20, name), Rule(10, 20 + Line, 100)}, {}},
        {"its box around it", {RectMark{QRectF(19, 20, wide + 2, Line)}, Text(20, 20, name)}, {}},
        {"a box narrower than the text",
         {RectMark{QRectF(19, 20, wide - 5, Line)}, Text(20, 20, name)},
         {Kind::Struck}},
        {"a dotted line under its value", {Text(20, 20, name), Rule(15, 20 + Line * 0.7, 100, Qt::DotLine)}, {}},
        {"a dotted line through its middle",
         {Text(20, 20, name), Rule(15, 20 + Line * 0.3, 100, Qt::DotLine)},
         {Kind::Struck}},
        {"a solid line under its value", {Text(20, 20, name), Rule(15, 20 + Line * 0.7, 100)}, {Kind::Struck}},
        {"a value on its dots", {Text(20, 20, leader, dots), Text(20 + paren + 2, 19, name)}, {}},
        {"a value past its dots", {Text(20, 20, leader, dots), Text(20 + dots - wide + 1, 19, name)}, {Kind::Overlap}},
        {"an opaque text over a rule", {Rule(10, 20 + Line / 2, 100), opaque}, {}},
        {"an opaque caption over its dots", {Text(20, 20, leader, dots), opaque}, {}},
        {"an opaque text over a text", {Text(20, 20, name), opaque}, {Kind::Overlap}},
        {"a rule over an opaque text", {opaque, Rule(10, 20 + Line / 2, 100)}, {Kind::Struck}},
        {"a rule that a band's fill covers", {Rule(10, 20 + Line / 2, 100), fill, Text(20, 20, name)}, {}},
        {"a rule drawn over a band's fill", {fill, Rule(10, 20 + Line / 2, 100), Text(20, 20, name)}, {Kind::Struck}},
        {"two lines in a box of one", {wrapped}, {Kind::Overflow}},
        {"two lines in a box of two", {tall}, {}},
        {"a second line across a rule below its box",
         {wrapped, Rule(10, 20 + Line * 1.5, 100)},
         {Kind::Overflow, Kind::Struck}},
        {"two lines in a box of two across a rule", {tall, Rule(10, 20 + Line * 1.5, 100)}, {Kind::Struck}},
        {"a text within the margin", {Text(3, 20, name)}, {Kind::Margin}},
        {"a text off the paper", {Text(210 - wide / 2, 20, name)}, {Kind::Margin}},
        {"a text at the margin", {Text(5.5, 5.5, name)}, {}},
        {"a text too small to read", {small}, {Kind::Small}},
        {"a word broken across lines", {broken}, {Kind::Broken}},
        {"lines broken between words", {words}, {}},
        {"a text 2 mm wider than its box", {Text(20, 20, name, wide - 2)}, {Kind::Outside}},
        {"a centred text wider than its box", {centred}, {Kind::Outside}},
        // ไ hangs a little left of where its text starts, as the leading vowels do.
        {"a leading vowel's bearing out of its box", {Text(20, 20, "ไปรษณีย์")}, {}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Kinds(each.Marks), each.Found) << each.Name;
}

/// The top and the foot of a text's ink as it is painted, in millimetres from the paper's top: the first and the
/// last row of the picture, drawn at 40 dots a millimetre, that are more than half inked. The text stands within 10
/// to 70 by 10 to 40 mm.
std::pair<double, double> InkRows(const TextMark& mark)
{
    constexpr int PerMm = 40;
    QImage image(60 * PerMm, 30 * PerMm, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(PerMm * 1000);
    image.setDotsPerMeterY(PerMm * 1000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintPage(painter, Page{Paper::A4, {mark}}, {-10, -10});
    }
    int top = -1, foot = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                foot = y;
                break;
            }
    return {10 + double(top) / PerMm, 10 + (foot + 1.0) / PerMm};
}

// A line of text whose letters rest on a rule, or come within a quarter of a point of it, is struck as a reader
// sees it, as one whose letters a rule only grazes at the top; one clear of it by more is not, and a value on its
// dotted line stays what the form means.
TEST(LayoutCheck, ALineRestingOnARuleIsStruck)
{
    const QString name = "สมศักดิ์ ทุ่งทอง";
    const TextMark one = Text(20, 20, name);
    TextMark two = Text(20, 20, name + " " + name, TextSize(name, Body).width() + 1);
    two.Wrap = true;
    two.Box.setHeight(2 * LineHeight());
    const auto [top, foot] = InkRows(one);
    const double secondFoot = InkRows(two).second;
    // Found from the picture to within a dot, 0.025 mm.
    ASSERT_GT(top, 20);
    ASSERT_GT(foot, top);
    ASSERT_GT(secondFoot, foot + LineHeight() / 2);
    const double quarter = 0.25 * 25.4 / 72;
    const Case cases[] = {
        {"a line resting on a rule", {one, Rule(10, foot, 100)}, {Kind::Struck}},
        {"a rule just into the line's foot", {one, Rule(10, foot - 0.05, 100)}, {Kind::Struck}},
        {"a rule within a quarter point under it", {one, Rule(10, foot + quarter / 2, 100)}, {Kind::Struck}},
        {"a rule clear of it by more", {one, Rule(10, foot + quarter + 0.05, 100)}, {}},
        {"a second line resting on the rule", {two, Rule(10, secondFoot, 100)}, {Kind::Struck}},
        {"a second line clear of it", {two, Rule(10, secondFoot + quarter + 0.05, 100)}, {}},
        {"a value resting on its dotted line", {one, Rule(15, foot, 100, Qt::DotLine)}, {}},
        {"a rule through the top of its letters", {one, Rule(10, top + 0.05, 100)}, {Kind::Struck}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Kinds(each.Marks), each.Found) << each.Name;
}

// A text the print layer shrank to fit may go down to 7 points as printed, a text set by its form to 6: 10 points
// of this face print at 6.7.
TEST(LayoutCheck, HoldsAShrunkTextToAHigherFloorThanOneSetSmall)
{
    TextMark mark = Text(20, 20, "สมศักดิ์ ทุ่งทอง");
    mark.Font = Font{"AngsanaUPC", 10};
    EXPECT_THAT(Kinds({mark}), testing::IsEmpty());
    mark.Shrunk = true;
    const std::vector<LayoutFinding> found = CheckLayout({Page{Paper::A4, {mark}}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].What, Kind::Small);
    EXPECT_EQ(found[0].Detail, "shrunk to 6.7 pt");
    mark.Font = Font{"AngsanaUPC", 10.5};
    EXPECT_THAT(Kinds({mark}), testing::IsEmpty());
}

} // namespace
} // namespace pelorin
