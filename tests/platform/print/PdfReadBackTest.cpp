#include "platform/print/Output.h"
#include "platform/print/Report.h"
#include "platform/print/TextBlock.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

const Font Body{"AngsanaUPC", 14};

struct Case {
    const char* Name;
    std::vector<Mark> Marks;
    /// The kind of each finding on the case's page, in the order they are reported.
    std::vector<QString> Found;
};

TextMark Text(double x, double y, QString text)
{
    return {QRectF(x, y, 60, TextSize(text, Body).height()), std::move(text), Body};
}

LineMark Rule(QPointF from, QPointF to, Qt::PenStyle style = Qt::SolidLine)
{
    return {from, to, 0, style};
}

// The read-back check of the printed pages, on a PDF that the print layer writes: a page for each case, and for
// each the findings the script reports on that page.
TEST(PdfReadBack, FindsTextsOverTextsStruckOrOutOfTheirBoxAndLetsWhatTheFormMeans)
{
    const QString name = "สมศักดิ์ ทุ่งทอง";
    const double height = TextSize(name, Body).height(), wide = TextSize(name, Body).width();
    // The middle of a Thai letter's body, and a rule a millimetre under the ink's foot.
    const double middle = 20 + height * 0.6, under = 20 + height + 1;
    TextMark opaque = Text(20, 20, name);
    opaque.Background = Qt::white;
    // A heading turned to read upwards, its letters' tops to the left; a rule under them, past their baseline, meets
    // only the blank part of the font's box.
    TextMark turned{QRectF(100, 20, height, wide + 2), name, Body};
    turned.Angle = 90;
    const double across = 100 + height * 0.6, right = 100 + height * 0.8;
    const std::vector<Case> cases = {
        {"a text alone", {Text(20, 20, name)}, {}},
        {"a text on its row's rule below it", {Text(20, 20, name), Rule({10, under}, {120, under})}, {}},
        {"a value on its dotted line",
         {Text(20, 20, name), Rule({10, middle + 1}, {120, middle + 1}, Qt::DotLine)},
         {}},
        {"a rule that an opaque text covers", {Rule({10, middle}, {120, middle}), opaque}, {}},
        {"two texts side by side", {Text(20, 20, name), Text(20 + wide + 2, 20, name)}, {}},
        {"a text over a text", {Text(20, 20, name), Text(20 + wide / 2, 20.5, name)}, {"overlap"}},
        {"a rule through a text", {Text(20, 20, name), Rule({10, middle}, {120, middle})}, {"struck"}},
        {"a rule through a text drawn after it", {Rule({10, middle}, {120, middle}), Text(20, 20, name)}, {"struck"}},
        {"a text across its box's upright",
         {Text(20, 20, name), Rule({20 + wide / 4, 10}, {20 + wide / 4, 40})},
         {"out of its box"}},
        {"a turned heading with its cell's rule under its letters", {turned, Rule({right, 10}, {right, 60})}, {}},
        {"a turned heading with a rule along it", {turned, Rule({across, 10}, {across, 60})}, {"struck"}},
    };
    Pages pages;
    for (const Case& each : cases)
        pages.push_back({Paper::A4, each.Marks});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath("cases.pdf");
    WritePdf(pages, pdf);

    QProcess script;
    script.start(PDF_LAYOUT, {pdf});
    ASSERT_TRUE(script.waitForFinished(60000)) << script.errorString().toStdString();
    const QString out = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_EQ(script.exitCode(), 1) << QString::fromUtf8(script.readAllStandardError()).toStdString();
    std::map<int, std::vector<QString>> found;
    static const QRegularExpression Line(R"(\tpage (\d+)\t[\d.]+, [\d.]+ mm\t([^\t]+)\t)");
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = Line.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        found[match.captured(1).toInt()].push_back(match.captured(2));
    }
    for (std::size_t index = 0; index < cases.size(); ++index)
        EXPECT_EQ(found[int(index + 1)], cases[index].Found) << cases[index].Name << "\n" << out.toStdString();
}

} // namespace
} // namespace pelorin
