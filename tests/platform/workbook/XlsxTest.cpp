/*
 * Checks .xlsx books against other programs: a book written here is read by Python and converted
 * to CSV, and books that openpyxl or Gnumeric wrote are loaded, changed and saved over. Cells and
 * sheets that are not written must survive this. A Book is addressed row first, then column, from
 * zero, the reverse of xls::Sheet, so SetText(1, 5, ...) fills F2. Changes reach the file only
 * with Save, which therefore comes before each reading by another program. Files that cannot be
 * opened or written, or that would inflate too far, have to be refused with a message in Thai.
 */
#include "platform/workbook/Xlsx.h"
#include "Peer.h"
#include "platform/base/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

namespace pelorin::xlsx {
namespace {

using xls::Python;
using xls::ReadBack;

using testing::HasSubstr;

// Runs `work` and gives back the message of the Error it throws. When nothing is thrown, the fixed
// text fails the HasSubstr checks and shows in their output; other exceptions pass through.
std::string MessageOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& error) {
        return error.Message().toStdString();
    }
    return "no complaint";
}

// googletest builds a new fixture for each test, so each starts with an empty folder, removed
// along with it.
class XlsxTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }
};

TEST_F(XlsxTest, ANewWorkbookReadsBackInBothPeersWithItsTextsAsTheyStand)
{
    Book book;
    book.RenameFirstSheet("GPAXOBEC2564");
    book.SetText(0, 0, "ชื่อสถานศึกษา");
    book.SetText(1, 0, "โรงเรียน \"บ้านนา\" & <วัด>");
    book.SetText(1, 5, " 1");       // a gender is a blank and a digit
    book.SetText(1, 6, "3.50");     // a number as text keeps its zero
    book.SetText(2, 27, "ปลายทาง"); // AB3
    book.Save(Path("new.xlsx"));

    const QJsonObject theirs = Python(ReadBack, Path("new.xlsx"));
    EXPECT_EQ(theirs["sheets"].toArray(), QJsonArray({"GPAXOBEC2564"}));
    const QJsonObject cells = theirs["GPAXOBEC2564"].toObject();
    EXPECT_EQ(cells["A2"].toArray()[0].toString(), "โรงเรียน \"บ้านนา\" & <วัด>");
    // A cell comes back as its value, its type and whether it is bold; "s" shows that " 1" and
    // "3.50" stayed texts and did not become numbers.
    EXPECT_EQ(cells["F2"].toArray(), QJsonArray({" 1", "s", false}));
    EXPECT_EQ(cells["G2"].toArray(), QJsonArray({"3.50", "s", false}));
    EXPECT_EQ(cells["AB3"].toArray()[0].toString(), "ปลายทาง");
    EXPECT_EQ(cells.size(), 5);

    xls::Convert(Path("new.xlsx"), Path("new.csv"));
    QFile csv(Path("new.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const auto rows = xls::ParseCsv(QString::fromUtf8(csv.readAll()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "โรงเรียน \"บ้านนา\" & <วัด>");
    EXPECT_EQ(rows[1][5], " 1");
    EXPECT_EQ(rows[1][6], "3.50");
    EXPECT_EQ(rows[2][27], "ปลายทาง");
}

// What an export does to a workbook that the office's own program wrote: the first sheet renamed, its written columns
// cleared from row 2 and filled, everything else as it was.
TEST_F(XlsxTest, AWorkbookThatOpenpyxlWroteKeepsEveryCellAndSheetNotWritten)
{
    // The script works in two steps: openpyxl saves the book, then the package is rewritten with a
    // calcChain part, the relationship that points to it and its content type.
    Python(R"py(
import sys, openpyxl
from openpyxl.styles import Font
book = openpyxl.Workbook()
first = book.active
first.title = "แผ่นเดิม"
first["A1"] = "หัวตาราง"; first["A1"].font = Font(bold=True)
for r in range(2, 6):
    first.cell(row=r, column=1, value="เก่า%d" % r)
    first.cell(row=r, column=3, value=r * 1.5)
first["C6"] = "=SUM(C2:C5)"
first["B2"] = "  นำหน้าสองช่อง"
other = book.create_sheet("อื่น")
other["A1"] = "ไม่แตะ"; other["B2"] = 42
book.save(sys.argv[1])
# As Excel leaves it: the order of the formulas' last working out, which names C6.
import zipfile, shutil
source = zipfile.ZipFile(sys.argv[1])
parts = {name: source.read(name) for name in source.namelist()}
source.close()
parts["xl/calcChain.xml"] = b'<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="C6" i="1"/></calcChain>'
parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(b"</Relationships>",
    b'<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>')
parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(b"</Types>",
    b'<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
with zipfile.ZipFile(sys.argv[1], "w") as target:
    for name, content in parts.items():
        target.writestr(name, content)
)py",
           Path("peer.xlsx"));

    Book book = Book::Load(Path("peer.xlsx"));
    EXPECT_EQ(book.SheetNames(), QStringList({"แผ่นเดิม", "อื่น"}));
    EXPECT_EQ(book.Text(0, 0), "หัวตาราง");
    EXPECT_EQ(book.Text(1, 1), "  นำหน้าสองช่อง");
    // C4 holds 4 * 1.5 = 6.0, which reads as "6" without a decimal part.
    EXPECT_EQ(book.Text(3, 2), "6");
    EXPECT_EQ(book.RowCount(), 6);
    book.RenameFirstSheet("PP3_2567");
    // Rows count from zero, so 1 spares the heading in A1 and clears from A2 down. Clearing has to
    // come before SetText, or it would take the new A2 away as well.
    book.ClearColumns({0}, 1);
    book.SetText(1, 0, "ใหม่");
    book.SetText(0, 0, "หัวใหม่"); // written over: keeps its bold
    book.Save(Path("peer.xlsx"));

    const QJsonObject theirs = Python(ReadBack, Path("peer.xlsx"));
    EXPECT_EQ(theirs["sheets"].toArray(), QJsonArray({"PP3_2567", "อื่น"}));
    const QJsonObject first = theirs["PP3_2567"].toObject();
    EXPECT_EQ(first["A1"].toArray(), QJsonArray({"หัวใหม่", "s", true}));
    EXPECT_EQ(first["A2"].toArray()[0].toString(), "ใหม่");
    for (const char* cleared : {"A3", "A4", "A5"})
        EXPECT_FALSE(first.contains(cleared)) << cleared;
    EXPECT_EQ(first["B2"].toArray()[0].toString(), "  นำหน้าสองช่อง");
    // Column C was not cleared: C3 is still the number 3 * 1.5 = 4.5 and not a text.
    EXPECT_EQ(first["C3"].toArray(), QJsonArray({4.5, "n", false}));
    EXPECT_EQ(first["C6"].toArray()[0].toString(), "=SUM(C2:C5)");
    // Excel works the order of the formulas out anew: a cleared cell in it would make the file "damaged".
    const QJsonObject chain = Python(R"py(
import json, sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
print(json.dumps({"left": [name for name in package.namelist() if b"calcChain" in package.read(name)
                            or "calcChain" in name]}))
)py",
                                     Path("peer.xlsx"));
    // The part, its relationship and its content type must all be gone, which is why the script
    // searches both the names and the bytes of the parts.
    EXPECT_EQ(chain["left"].toArray(), QJsonArray());
    const QJsonObject other = theirs["อื่น"].toObject();
    EXPECT_EQ(other["A1"].toArray()[0].toString(), "ไม่แตะ");
    EXPECT_EQ(other["B2"].toArray()[0].toInt(), 42);
}

TEST_F(XlsxTest, AWorkbookThatGnumericWroteOpensChangesAndReadsBackThere)
{
    // Gnumeric writes its .xlsx from a workbook of two sheets that we hand it as .xls.
    xls::Workbook source;
    // Column first here: Set(0, 1, ...) fills A2, which the Book below reads as Text(1, 0).
    xls::Sheet& first = source.AddSheet("student");
    first.Set(0, 0, "รหัส");
    first.Set(0, 1, "ก001");
    first.Set(1, 1, 2.5);
    first.Set(0, 2, "ก002");
    xls::Sheet& second = source.AddSheet("หมายเหตุ");
    second.Set(0, 0, "คงไว้");
    source.Save(Path("source.xls"));
    xls::Convert(Path("source.xls"), Path("gnumeric.xlsx"));

    Book book = Book::Load(Path("gnumeric.xlsx"));
    EXPECT_EQ(book.SheetNames(), QStringList({"student", "หมายเหตุ"}));
    EXPECT_EQ(book.Text(1, 0), "ก001");
    EXPECT_EQ(book.Text(1, 1), "2.5");
    // Takes the texts out of A2 and A3. B2 keeps the second row in use, while A3 was the only cell
    // of the third.
    book.ClearColumns({0}, 1);
    book.SetText(1, 0, " ข001");
    book.RenameFirstSheet("course");
    book.Save(Path("gnumeric.xlsx"));

    // With -S each sheet goes to its own file, its name in place of %s, so back_course.csv exists
    // only if the renaming reached the file.
    xls::Convert(Path("gnumeric.xlsx"), Path("back_%s.csv"), {"-S"});
    QFile csv(Path("back_course.csv")), kept(Path("back_หมายเหตุ.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const auto rows = xls::ParseCsv(QString::fromUtf8(csv.readAll()));
    ASSERT_EQ(rows.size(), 2u); // the row of ก002 has gone with its cell
    EXPECT_EQ(rows[0][0], "รหัส");
    EXPECT_EQ(rows[1], QStringList({" ข001", "2.5"}));
    EXPECT_EQ(QString::fromUtf8(kept.readAll()).trimmed(), "คงไว้");
}

TEST_F(XlsxTest, ADamagedFileAndAFolderThatCannotBeWrittenAreRefusedInThai)
{
    QFile text(Path("text.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("ชื่อ,สกุล\n");
    text.close();
    // A readable file that is no package gets one message, a missing file another.
    EXPECT_THAT(MessageOf([&] { Book::Load(Path("text.xlsx")); }), HasSubstr("ไม่ใช่แฟ้ม Excel"));
    EXPECT_THAT(MessageOf([&] { Book::Load(Path("none.xlsx")); }), HasSubstr("เปิดแฟ้ม"));

    // A package whose sheet is cut short.
    Book book;
    book.SetText(0, 0, "ก");
    book.Save(Path("good.xlsx"));
    xls::Convert(Path("good.xlsx"), Path("good.xlsx"));
    QFile good(Path("good.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();
    // A zip package keeps the directory of its parts at the end, so the first half has lost it.
    QFile cut(Path("cut.xlsx"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    EXPECT_THAT(MessageOf([&] { Book::Load(Path("cut.xlsx")); }), HasSubstr("ไม่ใช่แฟ้ม Excel"));

    // A folder that cannot be written: here one that is a file.
    EXPECT_THAT(MessageOf([&] { book.Save(Path("good.xlsx/inside.xlsx")); }), HasSubstr("บันทึกแฟ้ม"));
}

// A few megabytes of zeros that would inflate to hundreds: refused from what the package says of its parts, before
// any is inflated. One part past its cap, and three parts each within it that together pass the whole's.
TEST_F(XlsxTest, AWorkbookThatInflatesPastItsCapsIsRefusedInThaiBeforeItIsRead)
{
    Book book;
    book.SetText(0, 0, "ก");
    book.Save(Path("good.xlsx"));
    // The caps are 128 MB for a part and 256 MB for the whole: 129 passes the first, while 3 * 100
    // = 300 passes the second with each part still under 128.
    const struct {
        const char* Name;
        int Parts;
        int Mebibytes;
    } cases[] = {{"part.xlsx", 1, 129}, {"whole.xlsx", 3, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The script appends to an existing package, so each case starts from its own copy of the
        // good one.
        ASSERT_TRUE(QFile::copy(Path("good.xlsx"), Path(c.Name)));
        QProcess python;
        python.start("/usr/bin/python3", {"-c", R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "a", zipfile.ZIP_DEFLATED, compresslevel=1) as book:
    for part in range(int(sys.argv[2])):
        with book.open("xl/media/zeros%d.bin" % part, "w", force_zip64=True) as zeros:
            for _ in range(int(sys.argv[3])):
                zeros.write(bytes(1 << 20))
)",
                                          Path(c.Name), QString::number(c.Parts), QString::number(c.Mebibytes)});
        ASSERT_TRUE(python.waitForFinished(60000));
        // Had the script failed, the copy might still load, and the check below would fail without
        // showing why.
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        EXPECT_THAT(MessageOf([&] { Book::Load(Path(c.Name)); }),
                    HasSubstr("เมื่อขยายออกจะใหญ่เกินกว่าที่โปรแกรมเปิดได้ (ไม่เกิน 256 MB ทั้งแฟ้ม และ 128 MB ต่อส่วนของแฟ้ม)"));
    }
}

TEST(XlsxColumnNames, CountLikeASpreadsheet)
{
    // The letters count without a zero: 26 names of one letter and 676 of two cover 0 to 701, so
    // 702 starts at AAA. 44 is 26 + 18, the 18th after AA, which is AS.
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                 {44, "AS"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [column, name] : cases)
        EXPECT_EQ(ColumnName(column), name);
}

} // namespace
} // namespace pelorin::xlsx
