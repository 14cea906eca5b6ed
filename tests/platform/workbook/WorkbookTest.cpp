/*
 * Writes .xls workbooks, reads them back and compares values, looks, long texts and the columns of
 * tables, and checks what is refused. Some cases stay in memory with ToBytes and FromBytes; those
 * that need a file use Save and Load in a temporary folder of their own. Cells are addressed
 * column first, then row, from zero, so (255, 65535) is the last cell, IV65536. Some bad content
 * is accepted while a book is built and refused only when it is written.
 */
#include "platform/workbook/Workbook.h"
#include "Peer.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/workbook/Table.h"
#include "support/Printers.h"

#include <QTemporaryDir>
#include <cmath>

namespace pelorin::xls {
namespace {

// UTC keeps the machine's time zone and its clock changes out of the comparisons.
QDateTime Utc(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

// Numbers the file keeps in four bytes (whole, a hundredth of whole, or with few bits) and those it cannot.
const double Numbers[] = {0,      1,     -1,   536870911,     -536870912, 536870912, 0.5,   12.34,  -0.01,      0.1,
                          1e-300, 1e300, M_PI, 123456789.123, -0.0,       79.5,      2.675, 3.0e-5, 1073741823, 0.07};

TEST(Workbooks, KeepTheirValuesThroughAFile)
{
    Workbook book;
    Sheet& sheet = book.AddSheet("ผลการประเมิน");
    for (int i = 0; i < int(std::size(Numbers)); ++i)
        sheet.Set(0, i, Numbers[i]);
    sheet.Set(1, 0, "ผลการประเมินวิชา ท21101: ภาษาไทย  ชั้นม.1/1");
    sheet.Set(1, 1, "สระ ำ ุ ู ็ ่ ้ ๊ ๋ ์ and 𝄞 and \"quotes\"");
    sheet.Set(1, 2, Utc(QDate(2024, 2, 29)));
    // Day 1 of the format's calendar, which counts a 29 February 1900 that never was, so dates
    // before 1 March 1900 are one day off the count of later ones.
    sheet.Set(1, 3, Utc(QDate(1900, 1, 1)));
    // The Buddhist year 2567 is 2024. 13:30:15 is 48615 of 86400 seconds, a fraction of a day that
    // a double cannot hold exactly, so equality depends on rounding.
    sheet.Set(1, 4, Utc(QDate(2567 - 543, 5, 16), QTime(13, 30, 15)));
    sheet.Set(1, 5, true);
    sheet.Set(1, 6, CellError{"#N/A"});
    sheet.Set(255, 65535, "the far corner");
    // The reference `sheet` is used again below, so adding a sheet must leave references to
    // earlier ones valid.
    Sheet& second = book.AddSheet("Second");
    second.Set(0, 0, "ผลการประเมินวิชา ท21101: ภาษาไทย  ชั้นม.1/1"); // shared with the first sheet

    const Workbook read = Workbook::FromBytes(book.ToBytes());
    ASSERT_EQ(read.sheets.size(), 2u);
    const Sheet& back = read.sheets[0];
    EXPECT_EQ(back.name, "ผลการประเมิน");
    for (int i = 0; i < int(std::size(Numbers)); ++i) {
        const auto number = back.Find(0, i)->Number();
        ASSERT_TRUE(number) << i;
        EXPECT_EQ(*number, Numbers[i]) << i;
        // -0.0 equals 0 under ==, so only the sign bit tells whether it survived.
        EXPECT_EQ(std::signbit(*number), std::signbit(Numbers[i])) << i;
    }
    for (int row = 0; row < 7; ++row) {
        ASSERT_TRUE(back.Find(1, row)) << row;
        EXPECT_EQ(back.Find(1, row)->value, sheet.Find(1, row)->value) << row;
    }
    EXPECT_EQ(back.Text(1, 2), "29/02/2024");
    EXPECT_EQ(back.Text(255, 65535), "the far corner");
    EXPECT_EQ(back.RowCount(), 65536);
    EXPECT_EQ(read.sheets[1].Text(0, 0), sheet.Text(1, 0));
    EXPECT_EQ(back.Text(2, 2), "");
}

TEST(Workbooks, KeepTheLookOfTheirCells)
{
    Workbook book;
    Sheet& sheet = book.AddSheet("a");
    const Format plain;
    const Format heading{.font = "TH SarabunPSK",
                         .points = 16,
                         .bold = true,
                         .italic = true,
                         .underline = true,
                         .colour = 0x123456,
                         .fill = 0xFFFF00,
                         .left = Line(LineStyle::Thin),
                         .right = Line(LineStyle::Medium, 0xFF0000),
                         .top = Line(LineStyle::Double, 0x00AA55),
                         .bottom = Line(LineStyle::Hair),
                         .horizontal = Horizontal::Centre,
                         .vertical = Vertical::Top,
                         .wrap = true};
    const Format score{.fill = 0xEEEEEE, .horizontal = Horizontal::Right, .numberFormat = "0.00"};
    const Format date{.numberFormat = "d mmmm yyyy"};
    const Format text{.numberFormat = "@"};
    sheet.Set(0, 0, "หัว").format = sheet.Style(heading);
    sheet.Set(1, 0, 7.5).format = sheet.Style(score);
    sheet.Set(2, 0, Utc(QDate(2020, 1, 2))).format = sheet.Style(date);
    sheet.Set(3, 0, "0012").format = sheet.Style(text);
    sheet.SetFormat(4, 0, score); // formatted but empty
    sheet.Set(5, 0, "ธรรมดา");
    sheet.merges.push_back({0, 1, 3, 2});
    sheet.SetColumnWidth(0, 12.5);
    // The file keeps widths in 1/256 of a character and heights in 1/20 of a point, so 0.25 (64)
    // and 9.75 (195) come back exactly. Column 8 and row 40 hold no cells.
    sheet.SetColumnWidth(8, 0.25);
    sheet.SetRowHeight(0, 30);
    sheet.SetRowHeight(40, 9.75);
    sheet.footer = "Page &P of &N";

    const Workbook read = Workbook::FromBytes(book.ToBytes());
    const Sheet& back = read.sheets.at(0);
    EXPECT_EQ(back.FormatOf(*back.Find(0, 0)), heading);
    EXPECT_EQ(back.FormatOf(*back.Find(1, 0)), score);
    EXPECT_EQ(back.FormatOf(*back.Find(2, 0)), date);
    // An .xls date is a plain number that only its number format marks as a date, so this also
    // shows that the format "d mmmm yyyy" is recognised as one.
    EXPECT_EQ(back.Find(2, 0)->value, Value(Utc(QDate(2020, 1, 2))));
    EXPECT_EQ(back.FormatOf(*back.Find(3, 0)), text);
    ASSERT_TRUE(back.Find(4, 0));
    EXPECT_TRUE(back.Find(4, 0)->IsBlank());
    EXPECT_EQ(back.FormatOf(*back.Find(4, 0)), score);
    EXPECT_EQ(back.FormatOf(*back.Find(5, 0)), plain);
    EXPECT_EQ(back.merges, sheet.merges);
    EXPECT_EQ(back.ColumnWidth(0), 12.5);
    EXPECT_EQ(back.ColumnWidth(8), 0.25);
    EXPECT_EQ(back.ColumnWidth(1), std::nullopt);
    EXPECT_EQ(back.RowHeight(0), 30);
    EXPECT_EQ(back.RowHeight(40), 9.75);
    EXPECT_EQ(back.RowHeight(1), std::nullopt);
    EXPECT_EQ(back.footer, "Page &P of &N");
}

TEST(Workbooks, SplitLongSharedStringsAcrossRecords)
{
    // Several records' worth of strings, some cut in the middle, one far longer than a record, and texts that
    // mix 8-bit and wide characters so that each run may change its width.
    Workbook book;
    Sheet& sheet = book.AddSheet("a");
    QStringList texts;
    // The zero to six narrow letters from i % 7 shift where the records end. Text i goes to column
    // i % 5, row i / 5, so 3000 lands in A601 and 3001 in B601.
    for (int i = 0; i < 3000; ++i)
        texts << QString("นักเรียน %1 %2").arg(i).arg(QString(i % 7, 'x'));
    // A record holds at most 8224 bytes: 20000 wide characters take 40000 and 9000 narrow ones
    // 9000, so neither text fits in one.
    texts << QString(20000, QChar(0x0E01)) + "end" << QString(9000, 'a');
    for (int i = 0; i < texts.size(); ++i)
        sheet.Set(i % 5, i / 5, texts[i]);
    QTemporaryDir folder;
    const QString file = folder.filePath("long.xls");
    book.Save(file);

    const Sheet back = Workbook::Load(file).sheets.at(0);
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_EQ(back.Text(i % 5, i / 5), texts[i]) << i;

    // A second reader, because ours could undo a mistake that our writer makes.
    Convert(file, folder.filePath("long.csv"));
    const std::vector<QStringList> rows = ParseCsv(QString::fromUtf8(ReadFile(folder.filePath("long.csv"))));
    ASSERT_GT(rows.size(), 600u);
    EXPECT_EQ(rows[0].value(0), texts[0]);
    EXPECT_EQ(rows[600].value(0), texts[3000]);
    EXPECT_EQ(rows[600].value(1), texts[3001]);
}

TEST(Workbooks, RefuseWhatTheyCannotHold)
{
    // `change` runs outside EXPECT_THROW, so it has to succeed: the bad content must pass while
    // the book is built and be refused by ToBytes.
    const auto refused = [](auto change) {
        Workbook book;
        change(book);
        EXPECT_THROW(book.ToBytes(), Error);
    };
    refused([](Workbook&) {});
    refused([](Workbook& book) { book.AddSheet("a/b"); });
    // One over the limit of 31 characters; below, 32768 is one over 32767 and 256 one past the
    // last column, 255.
    refused([](Workbook& book) { book.AddSheet(QString(32, 'a')); });
    refused([](Workbook& book) { book.AddSheet("ก"), book.AddSheet("ก"); });
    refused([](Workbook& book) { book.AddSheet("a").Set(0, 0, QString(32768, 'a')); });
    refused([](Workbook& book) { book.AddSheet("a").merges.push_back({0, 0, 256, 0}); });
    refused([](Workbook& book) { book.AddSheet("a").SetFormat(0, 0, Format{.points = 0}); });
    Workbook book;
    // A cell outside the sheet is refused at once, by Set itself. AddSheet has run by then, so
    // sheets[0] exists on the next line.
    EXPECT_THROW(book.AddSheet("a").Set(256, 0, 1.0), Error);
    EXPECT_THROW(book.sheets[0].Set(0, 65536, 1.0), Error);
}

TEST(Workbooks, ReplaceAnExistingFileOnlyWhenWritten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("form.xls");
    WriteFile(file, "old");
    Workbook book;
    // The unknown function is accepted here and refused by Save, which must leave the old content
    // in place.
    book.AddSheet("a").SetFormula(0, 0, "NOSUCH()");
    EXPECT_THROW(book.Save(file), Error);
    EXPECT_EQ(ReadFile(file), "old");
    book.sheets[0].Set(0, 0, "new");
    book.Save(file);
    EXPECT_EQ(Workbook::Load(file).sheets[0].Text(0, 0), "new");
    // Neither the failed save nor the good one leaves another visible file beside it.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::ElementsAre("form.xls"));
}

} // namespace
} // namespace pelorin::xls

namespace pelorin::xls {
namespace {

TEST(Tables, FitTheirColumnsToTheLongestTextAndCarryTheFooter)
{
    Table table;
    table.sheet = "นักเรียน";
    table.footer = "Page &P of &N";
    table.fitWidths = true;
    table.columns = {{"รหัส"}, {"ชื่อ"}, {"GPA", 20}};
    // The second row has one cell for three columns. Its number is the longest text of the first
    // column and has to be measured as 14 digits, not as 1.23457e+13.
    table.rows = {{QString("65001"), QString("ผู้ที่ได้รับการคัดเลือก")}, {12345678901234.0}};
    const Workbook back = Workbook::FromBytes(TableBook(table).ToBytes());
    const Sheet& sheet = back.sheets.at(0);
    EXPECT_EQ(sheet.name, "นักเรียน");
    EXPECT_EQ(sheet.footer, "Page &P of &N");
    // Fourteen digits; fifteen letters, the eight vowel and tone marks above and below them taking no room; the width
    // given.
    EXPECT_NEAR(*sheet.ColumnWidth(0), 14 * 1.15 + 2, 0.01);
    EXPECT_NEAR(*sheet.ColumnWidth(1), 15 * 1.15 + 2, 0.01);
    EXPECT_NEAR(*sheet.ColumnWidth(2), 20, 0.01);
    EXPECT_TRUE(sheet.FormatOf(*sheet.Find(0, 0)).bold);
    EXPECT_FALSE(sheet.FormatOf(*sheet.Find(0, 1)).bold);
}

} // namespace
} // namespace pelorin::xls
