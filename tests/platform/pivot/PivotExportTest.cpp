/*
 * Four export formats of a small pivot are read back as a consumer would read them: XML through a
 * stream reader, HTML and text as strings, Excel through the workbook reader. Marked supplies the
 * table for these checks, which pass a PivotSheet to PivotBytes in memory. The last test calls
 * WritePivot in a temporary folder to see what a failure leaves behind. Expected numbers, widths
 * and positions follow from Marked's rows and change with them.
 */
#include "platform/pivot/PivotExport.h"
#include "platform/base/Files.h"
#include "platform/workbook/Workbook.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

/// Two rooms, one named as if to break a markup, crossed with a date.
PivotTable Marked()
{
    PivotTable table(
        {{"Room", "ห้อง <ก>"}, {"Born", "วันเกิด"}, {"Score", "คะแนน", Summary::Sum, SummaryFormat::TwoDecimals}});
    table.SetData({{"Room", "Born", "Score"},
                   {Record({{"Room", R"(<b>A & "B" 'C'</b>)"}, {"Born", QDate(2010, 5, 17)}, {"Score", 1.5}}),
                    Record({{"Room", "ข"}, {"Born", QDate(2010, 5, 17)}, {"Score", 2}})}});
    // Both rows share one date, so its column repeats the grand total column and each sum shows up
    // twice in an export.
    table.Arrange({.Rows = {0}, .Columns = {1}, .Data = {2}});
    return table;
}

// Must stay letter for letter the first room in Marked; its 18 letters also set the column width
// in the text test.
const QString Awkward = R"(<b>A & "B" 'C'</b>)";

TEST(PivotExport, EachFormatGetsItsOwnExtension)
{
    // Only the last suffix is replaced, whatever its case, and a name without one gains it:
    // a.b.txt becomes a.b.xls.
    const struct {
        const char* Chosen;
        PivotFormat Format;
        const char* Written;
    } cases[] = {
        {"/tmp/a.htm", PivotFormat::Html, "/tmp/a.html"}, {"/tmp/a", PivotFormat::Xml, "/tmp/a.xml"},
        {"/tmp/a.XML", PivotFormat::Xml, "/tmp/a.xml"},   {"/tmp/a.b.txt", PivotFormat::Excel, "/tmp/a.b.xls"},
        {"/tmp/a.xls", PivotFormat::Text, "/tmp/a.txt"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(ExportFileName(one.Chosen, one.Format), one.Written) << one.Chosen;
}

TEST(PivotExport, XmlIsASpreadsheetWhoseTextsAndNumbersSurvive)
{
    const QByteArray xml = PivotBytes(PivotSheet(Marked()), PivotFormat::Xml);
    QXmlStreamReader reader(xml);
    QStringList texts, numbers;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Data") {
            // The attribute is looked up by namespace URI, so the prefix the writer picks does not
            // matter.
            const bool number =
                reader.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Type") == u"Number";
            (number ? numbers : texts) << reader.readElementText();
        }
    // A parse error also ends the loop above, so without this check a broken document would look
    // like one with missing texts.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(texts.contains(Awkward));
    EXPECT_TRUE(texts.contains("ห้อง <ก>"));
    EXPECT_TRUE(texts.contains("17/05/2553")) << "dates in the Buddhist era";
    // In document order, row by row: 1.5, then 2, then 1.5 + 2 = 3.5, each under the date and
    // again under the total.
    EXPECT_THAT(numbers, ElementsAre("1.5", "1.5", "2", "2", "3.5", "3.5"));
}

TEST(PivotExport, HtmlEscapesWhatWouldBeMarkup)
{
    const QString html = QString::fromUtf8(PivotBytes(PivotSheet(Marked()), PivotFormat::Html));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("&lt;b&gt;A &amp; &quot;B&quot; 'C'&lt;/b&gt;"));
    EXPECT_TRUE(html.contains("ห้อง &lt;ก&gt;"));
    EXPECT_FALSE(html.contains("<b>"));
    EXPECT_FALSE(html.contains("<?xml"));
}

TEST(PivotExport, ExcelKeepsNumbersAndDatesAsSuch)
{
    const xls::Workbook book = xls::Workbook::FromBytes(PivotBytes(PivotSheet(Marked()), PivotFormat::Excel));
    const xls::Sheet& sheet = book.sheets.front();
    // Row 0: the column field, then the date; row 1: the captions; then a row a room and the grand total.
    const xls::Cell* date = sheet.Find(1, 0);
    // Find and Text take the column first, then the row. Stopping here keeps a missing cell from
    // being dereferenced below.
    ASSERT_TRUE(date);
    ASSERT_TRUE(std::holds_alternative<QDateTime>(date->value));
    // The stored year is 2010, not the 2553 that the XML export writes as text.
    EXPECT_EQ(std::get<QDateTime>(date->value).date(), QDate(2010, 5, 17));
    EXPECT_EQ(sheet.Text(0, 2), Awkward) << "Latin sorts before Thai";
    EXPECT_EQ(sheet.Find(1, 2)->Number(), 1.5);
    EXPECT_EQ(sheet.Find(2, 4)->Number(), 3.5);
    EXPECT_EQ(sheet.Text(0, 4), "รวมทั้งสิ้น");
}

TEST(PivotExport, TextLinesUpItsColumns)
{
    PivotTable table = Marked();
    table.Arrange({.Rows = {0}, .Data = {2}});
    const QString text = QString::fromUtf8(PivotBytes(PivotSheet(table), PivotFormat::Text)).remove(QChar(0xFEFF));
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    // The widest room, 18 letters, decides the first column; the caption, 10 letters, the second, in which numbers
    // stand at the right. Thai marks above and below take no room: "ห้อง <ก>" and "รวมทั้งสิ้น" are 7 wide.
    ASSERT_EQ(lines.size(), 4);
    const auto blanks = [](int count) { return QString(count, ' '); };
    EXPECT_EQ(lines[0], "ห้อง <ก>" + blanks(12) + "ผลรวมคะแนน");
    // One blank parts the columns, so a line is 18 + 1 + 10 = 29 wide: here 18 letters, 8 blanks
    // and the 3 of "1.5".
    EXPECT_EQ(lines[1], Awkward + blanks(8) + "1.5");
    EXPECT_EQ(lines[2], "ข" + blanks(27) + "2");
    EXPECT_EQ(lines[3], "รวมทั้งสิ้น" + blanks(19) + "3.5");
}

TEST(PivotExport, ATooLongSheetOrAFailedWriteSaysSoAndLeavesTheOldFile)
{
    PivotTable table(std::vector<PivotField>{{"Code", "รหัส"}});
    Records rows;
    // The codes are all distinct, so each gets its own row; the caption and the grand total bring
    // the sheet to 70,002.
    for (int i = 0; i < 70000; ++i)
        rows.push_back(Record({{"Code", i}}));
    table.SetData({{"Code"}, std::move(rows)});
    table.Arrange({.Rows = {0}, .Data = {0}});
    const PivotSheet sheet(table);

    QTemporaryDir dir;
    const QString path = dir.filePath("pivot.xls");
    WriteFile(path, "before");
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked for the row
    // limit.
    try {
        WritePivot(sheet, PivotFormat::Excel, path);
        ADD_FAILURE() << "70,002 rows went into an .xls sheet";
    } catch (const Error& error) {
        EXPECT_TRUE(error.Message().contains("65536")) << error.Message().toStdString();
    }
    EXPECT_EQ(ReadFile(path), "before");
    // Has to run before the text export below adds a second file to the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pivot.xls"}) << "nothing left beside it";

    // The other formats hold any length; a folder that is not there is refused.
    WritePivot(sheet, PivotFormat::Text, dir.filePath("pivot.txt"));
    EXPECT_GT(ReadFile(dir.filePath("pivot.txt")).count('\n'), 70000);
    EXPECT_THROW(WritePivot(sheet, PivotFormat::Html, dir.filePath("none/pivot.html")), Error);
}

} // namespace
} // namespace pelorin
