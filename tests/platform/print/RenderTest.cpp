#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/print/Output.h"
#include "platform/print/RuledList.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "support/FileSizeLimit.h"
#include "support/Printers.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Leaves the pages as a PDF in the folder PELORIN_KEEP_RENDER names, for a developer to look at.
void KeepForLooking(const Pages& pages, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("PELORIN_KEEP_RENDER"); !folder.isEmpty())
        WritePdf(pages, QDir(folder).filePath(name + ".pdf"));
}

Records Students()
{
    const std::tuple<const char*, const char*, const char*, double> rows[] = {
        {"01234", "ด.ช.", "สมชาย ใจดี", 3.456},
        {"01235", "ด.ญ.", "น้ำผึ้ง ศรีสุข", 2.5},
        {"01236", "นาย", "ปิยะพงษ์ กิ่งแก้วเจริญวงศ์", 4},
    };
    Records records;
    for (const auto& [code, prefix, name, gpa] : rows)
        records.emplace_back(
            NamedValues{{"PersonCode", code}, {"PrefixName", prefix}, {"FullName", name}, {"GPA", gpa}});
    return records;
}

// A ruled list takes a table of its columns and nothing more.
const Column StudentColumns[] = {
    {"ที่", 12_mm, RowNumber, Qt::AlignHCenter},
    {"เลขประจำตัว", 25_mm, "PersonCode", Qt::AlignHCenter},
    {"ชื่อ - สกุล", 80_mm, [](const Record& row) { return row["PrefixName"].AsString() + row["FullName"].AsString(); }},
    {"ผลการเรียนเฉลี่ย", 30_mm, "GPA", Qt::AlignRight, "0.00"},
};

TEST(Rendering, ARuledListIsATableOfColumns)
{
    const Report report = RuledList({.Title = "รายชื่อนักเรียน\nชั้นมัธยมศึกษาปีที่ 1/1"}, StudentColumns);
    const Records rows = Students();
    const Pages pages = Prepare(report, rows);
    ASSERT_EQ(pages.size(), 1u);
    KeepForLooking(pages, "list");

    QStringList gpa;
    for (const TextMark* text : pages[0].Texts()) {
        if (text->Box.left() > 120)
            gpa << text->Text;
    }
    EXPECT_THAT(gpa, ElementsAre("ผลการเรียนเฉลี่ย", "3.46", "2.50", "4.00"));
    EXPECT_EQ(pages[0].Texts().back()->Text, "หน้า 1/1");

    EXPECT_TRUE(CsvText(pages).startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(CsvText(pages));
    EXPECT_TRUE(csv.contains("2,01235,ด.ญ.น้ำผึ้ง ศรีสุข,2.50\r\n")) << csv.toStdString();
}

// A name typed into the database as a formula opens in a spreadsheet as the text it is, not as a link or a sum; a
// line break inside it, a carriage return alone too, stays inside its cell.
TEST(Rendering, ACsvCellThatWouldOpenAsAFormulaOpensAsText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ก\r=1+1", "\"ก\r=1+1\""},
        {"ข\n=1+1", "\"ข\n=1+1\""},
        {"=HYPERLINK(\"http://x.example/\",\"ดู\")", "\"'=HYPERLINK(\"\"http://x.example/\"\",\"\"ดู\"\")\""},
        {"+1+2", "\"'+1+2\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A9)", "\"'@SUM(A1:A9)\""},
        {"-1.5", "-1.5"},
        {"-", "-"},
        {"สมหญิง=ใจดี", "สมหญิง=ใจดี"},
    };
    const Column columns[] = {{"ชื่อ", 80_mm, "Name"}};
    Records rows;
    for (const auto& [name, cell] : cases)
        rows.emplace_back(NamedValues{{"Name", name}});
    const QString csv = QString::fromUtf8(CsvText(Prepare(RuledList({.Title = "รายชื่อ"}, columns), rows)));
    for (const auto& [name, cell] : cases)
        EXPECT_TRUE(csv.contains(QString("\r\n") + cell + "\r\n")) << name << "\n" << csv.toStdString();
}

TEST(Rendering, TextsBreakBetweenThaiWords)
{
    const Font font{"AngsanaUPC", 14};
    const QStringList words = {"นักเรียน", "ที่", "สำเร็จ", "การ", "ศึกษา", "ตาม", "หลักสูตร", "แกน", "กลาง"};
    const QString text = words.join("");
    const double whole = TextSize(text, font).width();
    for (const double share : {0.3, 0.5, 0.7}) {
        const QStringList lines = WrapText(text, font, whole * share);
        EXPECT_GE(lines.size(), 2) << share;
        EXPECT_EQ(lines.join(""), text);
        EXPECT_NEAR(TextSize(text, font, whole * share).height(), lines.size() * TextSize(text, font).height(), 0.01);
        // Every line is whole words: its end falls where a word ends.
        qsizetype end = 0;
        for (const QString& line : lines) {
            end += line.size();
            qsizetype boundary = 0;
            for (const QString& word : words) {
                if (boundary < end)
                    boundary += word.size();
            }
            EXPECT_EQ(boundary, end) << line.toStdString();
            EXPECT_LE(TextSize(line, font).width(), whole * share + 0.01);
        }
    }
}

TEST(Rendering, AMeasuredTextIsMeasuredAgainInAnotherFont)
{
    // Measurements are remembered: the same text in another size, weight or face is a measurement of its own.
    const QString text = "ผลการเรียนเฉลี่ย";
    const Font regular{"AngsanaUPC", 14};
    const double width = TextSize(text, regular).width();
    EXPECT_EQ(TextSize(text, regular).width(), width);
    EXPECT_NEAR(TextSize(text, {"AngsanaUPC", 28}).width(), 2 * width, 0.05 * width);
    EXPECT_GT(TextSize(text, {"AngsanaUPC", 14, true}).width(), width);
    EXPECT_NE(TextSize(text, {"EucrosiaUPC", 14}).width(), width);
    EXPECT_GT(TextSize(text, regular, width / 2).height(), TextSize(text, regular).height());
}

/// A form of fixed positions, with turned headings, opaque texts over lines, a picture and rich text.
Report Certificate()
{
    QImage emblem(40, 40, QImage::Format_RGB32);
    emblem.fill(Qt::darkBlue);
    auto requirements = std::make_shared<QTextDocument>();
    requirements->setHtml("<p><b>เกณฑ์การจบ</b> ผู้เรียนต้องได้รับการตัดสินผลการเรียน <i>ผ่าน</i> ทุกรายวิชาพื้นฐาน</p>");

    Report report{.Paper = Paper::A5, .Landscape = true};
    Band& page = report.Detail;
    page.Height = 120;
    page.Add(Picture({0, 0, 20_mm, 20_mm}, emblem));
    page.Add(Label({25, 0, 160, 10}, "ระเบียนแสดงผลการเรียน ปพ.1 : พ").Size(20).Bold());
    page.Add(HLine(0, 30, 190));
    page.Add(Label({30, 27, 40, 6}, "  ชื่อ  ").Opaque());
    page.Add(Rectangle({0, 40, 60, 60}));
    page.Add(VLine(40, 40, 60));
    page.Add(VLine(50, 40, 60));
    page.Add(Label({40, 40, 10, 60}, "เวลา (ชั่วโมง)").Turned(90).Centre().Named("Hours"));
    page.Add(Label({50, 40, 10, 60}, "ผลการประเมิน").Turned(270).Centre());
    page.Add(Label({2, 42, 36, 56}, "กิจกรรมพัฒนาผู้เรียนที่เลือกเรียนตามความสนใจ น้ำใจ ผู้ใหญ่").Wrapped());
    page.Add(Rich({70, 40, 100, 30}, requirements));
    page.Add(Field({70, 80, 60, 8}, "GPA", "0.00").Right().Named("Gpa"));
    return report;
}

// The PDF goes out as it is drawn: a disk that fills up half-way (here the process's limit on a file's size) stops
// it with the file's name in Thai, and leaves the older file whole with nothing beside it.
TEST(Rendering, APdfTheDiskCannotHoldLeavesTheOlderFileWhole)
{
    Records rows;
    for (int n = 0; n < 3000; ++n)
        rows.emplace_back(NamedValues{{"PersonCode", QString::number(10000 + n)}, {"FullName", "สมชาย ใจดี"}});
    const Column columns[] = {{"รหัส", 30_mm, "PersonCode"}, {"ชื่อ", 80_mm, "FullName"}};
    const Pages pages = Prepare(RuledList({.Title = "รายชื่อ"}, columns), rows);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    WriteFile(pdf, "an older file");
    {
        const test::FileSizeLimit limit(64 * 1024);
        try {
            WritePdf(pages, pdf);
            ADD_FAILURE() << "a PDF over the limit was put in place";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith("บันทึกแฟ้ม list.pdf ในโฟลเดอร์")) << error.Message().toStdString();
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("แฟ้มเดิมยังอยู่ครบ"));
        }
    }
    EXPECT_EQ(ReadFile(pdf), "an older file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
}

TEST(Rendering, APdfDrawnPageByPageIsPutInPlaceOnlyWhenFinished)
{
    const Records rows{Record(NamedValues{{"PersonCode", "10001"}, {"FullName", "สมชาย ใจดี"}})};
    const Column columns[] = {{"รหัส", 30_mm, "PersonCode"}, {"ชื่อ", 80_mm, "FullName"}};
    const Pages pages = Prepare(RuledList({.Title = "รายชื่อ"}, columns), rows);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    WriteFile(pdf, "an older file");
    {
        // A run that stops on the way (its next page failed) drops the file it was drawing.
        PdfFile file(pdf);
        file.Add(pages.front());
    }
    EXPECT_EQ(ReadFile(pdf), "an older file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});

    PdfFile file(pdf);
    file.Add(pages.front());
    file.Add(pages.front());
    EXPECT_EQ(ReadFile(pdf), "an older file");
    file.Finish();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_THAT(info.readAllStandardOutput().toStdString(), testing::ContainsRegex("Pages: +2\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
}

TEST(Rendering, AFixedFormPrintsTrueToScaleInPdf)
{
    const Records rows{Record(NamedValues{{"GPA", 3.455}})};
    const Pages pages = Prepare(Certificate(), rows);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Paper, QSizeF(210, 148));
    EXPECT_THAT(TextDump(pages).toStdString(), HasSubstr("1\t80.0\t90.0\t3.46\n"));

    const QTemporaryDir dir;
    const QString pdf = dir.filePath("form.pdf");
    WriteFile(pdf, "an older file");
    WritePdf(pages, pdf);
    EXPECT_TRUE(ReadFile(pdf).startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"form.pdf"});

    // At 254 dots per inch a millimetre is ten dots: the rule at 30 mm below the 10 mm margin lies at dot 400.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, dir.filePath("form")}), 0);
    const QImage image(dir.filePath("form.png"));
    // A PDF page is a whole number of points: the paper may come out a fraction of a point larger.
    EXPECT_NEAR(image.width(), 2100, 2);
    EXPECT_NEAR(image.height(), 1480, 2);
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(1500, 400) || dark(1500, 401) || dark(1500, 399));
    EXPECT_FALSE(dark(1500, 420));
    // The opaque caption covers the rule beneath it.
    EXPECT_FALSE(dark(700, 400));
    EXPECT_TRUE(dark(900, 400) || dark(900, 401) || dark(900, 399));
    // The picture fills its 20 mm square from the corner of the margins.
    EXPECT_TRUE(dark(105, 105) && dark(295, 295));
    EXPECT_FALSE(dark(305, 150));
    KeepForLooking(pages, "form");
}

TEST(Rendering, FontsWithoutTheirFaceTakeASubstituteAtItsScale)
{
    ASSERT_FALSE(QFontDatabase::hasFamily("AngsanaUPC"));
    const std::tuple<const char*, const char*, double> cases[] = {
        {"AngsanaUPC", "Kinnari", 0.67}, {"TH SarabunPSK", "Laksaman", 0.66},
        {"EucrosiaUPC", "Norasi", 0.67}, {"DSN AnoThai", "Sawasdee", 0.7},
        {"Garuda", "Garuda", 1},         {"No Such Face", "No Such Face", 1},
    };
    for (const auto& [family, printed, scale] : cases) {
        EXPECT_EQ(ChooseFont(family).Family, printed) << family;
        EXPECT_EQ(ChooseFont(family).Scale, scale) << family;
    }
    // 14 points of AngsanaUPC print as 9.38 points of Kinnari.
    EXPECT_EQ(LayoutFont({"AngsanaUPC", 14}).pixelSize(), qRound(14 * 0.67 * LayoutDpi / 72));
}

/// A list of 120 rows: more than two pages.
Pages ManyPages()
{
    Records many;
    for (int row = 0; row < 120; ++row)
        many.emplace_back(NamedValues{{"PersonCode", row}, {"PrefixName", ""}, {"FullName", "ก"}, {"GPA", 1}});
    return Prepare(RuledList({.Title = "รายชื่อ"}, StudentColumns), many);
}

// A list's texts and rules are all black: the file says how to stroke once a page, as a program that sets its pen
// once would, not again around every row's rule (the texts' pen set between them was written each time).
TEST(Rendering, APdfSetsAPenThatDoesNotChangeOnceAPage)
{
    const Pages pages = ManyPages();
    ASSERT_GT(pages.size(), 2u);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    WritePdf(pages, pdf);

    // Each page's drawing is one compressed stream, with texts in it (the fonts' streams have none); a stroke's dash
    // pattern (" d") goes out with every pen the writer sets.
    const QByteArray file = ReadFile(pdf);
    std::vector<int> pens;
    for (qsizetype at = file.indexOf("stream\n"); at >= 0; at = file.indexOf("stream\n", at + 1)) {
        const qsizetype begin = at + 7, end = file.indexOf("endstream", begin);
        if (file.mid(at - 3, 3) == "end" || end < 0)
            continue;
        // qUncompress takes zlib's data behind the size it expects; it grows beyond a size too small.
        const QByteArray drawn = qUncompress(QByteArray("\0\0\x10\0", 4) + file.mid(begin, end - begin));
        if (drawn.contains("\nBT\n"))
            pens.push_back(int(drawn.count(" d\n")));
    }
    EXPECT_EQ(pens, std::vector<int>(pages.size(), 1));
}

// A printer that writes a PDF stands for the real one: what it was given shows in the file.
TEST(Rendering, APrintedRangeTakesOnlyItsPages)
{
    const Pages pages = ManyPages();
    ASSERT_GT(pages.size(), 2u);

    const QTemporaryDir dir;
    const auto print = [&](int first, int last) {
        const QString path = dir.filePath(QString("range-%1-%2.pdf").arg(first).arg(last));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintPages(pages, printer, first, last, {});
        QProcess info;
        info.start("pdfinfo", {path});
        info.waitForFinished();
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        return QFile::exists(path) ? text.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt() : 0;
    };
    EXPECT_EQ(print(2, 2), 1);
    EXPECT_EQ(print(2, 0), int(pages.size()) - 1);
    // A range that begins past the last page prints nothing, and reads no page that is not there.
    EXPECT_EQ(print(int(pages.size()) + 1, 0), 0);
}

} // namespace
} // namespace pelorin
