#include "platform/base/Error.h"
#include "platform/workbook/Xlsx.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

namespace pelorin::xlsx {
namespace {

using testing::HasSubstr;

// Rewrites a workbook that we wrote: its sheet's rows become what `sheet` (Python) gives, `shared` shared texts are
// added, a part named `part` joins it, `put` sets the parts of a dict (Python, over `parts`), `twice` writes a part a
// second time, or the sheet's stored checksum is changed.
const char Damage[] = R"py(
import struct, sys, zipfile
path, kind, arg = sys.argv[1:4]
source = zipfile.ZipFile(path)
parts = {name: source.read(name) for name in source.namelist()}
source.close()
sheet = "xl/worksheets/sheet1.xml"
if kind == "sheet":
    parts[sheet] = (b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                    + eval(arg) + b'</sheetData></worksheet>')
if kind == "workbook":
    parts["xl/workbook.xml"] = eval(arg)
if kind == "shared":
    parts["xl/sharedStrings.xml"] = (b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                                     + b'<si><t>x</t></si>' * int(arg) + b'</sst>')
    rels = "xl/_rels/workbook.xml.rels"
    parts[rels] = parts[rels].replace(b"</Relationships>", b'<Relationship Id="rId9" Type="http://schemas.'
        b'openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
if kind == "put":
    parts.update(eval(arg))
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
    for name, content in parts.items():
        target.writestr(name, content)
    if kind == "part":
        target.writestr(zipfile.ZipInfo(arg), b"<x/>")
    if kind == "twice":
        import warnings
        warnings.simplefilter("ignore")
        target.writestr(arg, parts[arg])
if kind == "crc":
    crc = zipfile.ZipFile(path).getinfo(sheet).CRC
    with open(path, "rb") as file:
        data = file.read()
    with open(path, "wb") as file:
        file.write(data.replace(struct.pack("<I", crc), struct.pack("<I", crc ^ 0x10)))
)py";

class XlsxBounds : public testing::Test {
protected:
    QTemporaryDir folder;

    /// A workbook of ours with `kind` of damage; its bytes.
    QByteArray Damaged(const QString& name, const QString& kind, const QString& argument)
    {
        Book book;
        book.SetText(0, 0, "ก");
        book.Save(folder.filePath(name));
        QProcess python;
        python.start("/usr/bin/python3", {"-c", Damage, folder.filePath(name), kind, argument});
        EXPECT_TRUE(python.waitForFinished(120000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

// Each is refused on reading, in Thai, naming the file and what is wrong, before more than the bounds is held; the
// file stays as it was. Numbers past an int's range must not wrap around into a sheet's.
TEST_F(XlsxBounds, AWorkbookPastASheetsBoundsOrDamagedIsRefusedInThaiNamingTheFile)
{
    const struct {
        const char* Name;
        const char* Kind;
        const char* Argument;
        const char* Said;
    } cases[] = {
        {"rows.xlsx", "sheet", "b'<row/>' * 1048577", "มีแถวเกิน 1,048,576 แถว"},
        {"counted.xlsx", "sheet", "b'<row r=\"1\"/>' * 1048577", "มีแถวเกิน 1,048,576 แถว"},
        {"last.xlsx", "sheet", "b'<row r=\"1048576\"/><row/>'", "มีแถวเกิน 1,048,576 แถว"},
        {"zero.xlsx", "sheet", "b'<row r=\"0\"><c><v>1</v></c></row>'", "แถวที่ \"0\" อยู่นอกแผ่นงาน"},
        {"negative.xlsx", "sheet", "b'<row r=\"-5\"><c><v>1</v></c></row>'", "แถวที่ \"-5\" อยู่นอกแผ่นงาน"},
        {"wrap.xlsx", "sheet", "b'<row r=\"2147483647\"/><row/>'", "แถวที่ \"2147483647\" อยู่นอกแผ่นงาน"},
        {"word.xlsx", "sheet", "'<row r=\"สอง\"/>'.encode()", "แถวที่ \"สอง\" อยู่นอกแผ่นงาน"},
        {"column.xlsx", "sheet", "b'<row><c r=\"XFE1\"><v>1</v></c></row>'", "เซลล์ \"XFE1\" อยู่นอกแผ่นงาน"},
        {"below.xlsx", "sheet", "b'<row><c r=\"A1048577\"><v>1</v></c></row>'", "เซลล์ \"A1048577\" อยู่นอกแผ่นงาน"},
        {"long.xlsx", "sheet", "b'<row><c r=\"AAAAAAAAAAAAAAA1\"><v>1</v></c></row>'", "อยู่นอกแผ่นงาน"},
        {"digits.xlsx", "sheet", "b'<row><c r=\"A99999999999\"><v>1</v></c></row>'", "อยู่นอกแผ่นงาน"},
        {"across.xlsx", "sheet", "b'<row>' + b'<c><v>1</v></c>' * 16385 + b'</row>'", "มีเซลล์เกิน 16,384 คอลัมน์"},
        {"after.xlsx", "sheet", "b'<row><c r=\"XFD1\"/><c/></row>'", "มีเซลล์เกิน 16,384 คอลัมน์"},
        {"cells.xlsx", "sheet", "(b'<row>' + b'<c/>' * 10001 + b'</row>') * 200", "มีเซลล์เกิน 2,000,000 เซลล์"},
        {"shared.xlsx", "shared", "2000001", "มีข้อความที่ใช้ร่วมกันเกิน 2,000,000 รายการ"},
        {"up.xlsx", "part", "../x", "ส่วน \"../x\" ของแฟ้มมีชื่อที่ชี้ออกนอกแฟ้ม"},
        {"root.xlsx", "part", "/etc/cron.d/x", "ส่วน \"/etc/cron.d/x\" ของแฟ้มมีชื่อที่ชี้ออกนอกแฟ้ม"},
        {"inner.xlsx", "part", "xl/../../x", "ชี้ออกนอกแฟ้ม"},
        {"crc.xlsx", "crc", "", "ส่วน \"xl/worksheets/sheet1.xml\" ของแฟ้มไม่ตรงกับค่าตรวจสอบ (CRC)"},
        // A declared entity of 4,000 letters in each row's attribute: a few kilobytes that read as gigabytes.
        {"entity.xlsx", "put",
         "{'xl/worksheets/sheet1.xml': b'<!DOCTYPE worksheet [<!ENTITY a \"' + b'a' * 4000 + b'\">]><worksheet "
         "xmlns=\"'"
         "b'http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>' + b'<row x=\"&a;&a;&a;\"/>' * 50"
         " + b'</sheetData></worksheet>'}",
         "ส่วน \"xl/worksheets/sheet1.xml\" ของแฟ้มมีการประกาศ DTD"},
        // A part that is only kept, its declaration behind a prolog longer than the piece read at a time.
        {"prolog.xlsx", "put",
         "{'docProps/app.xml': b'<?xml version=\"1.0\"?><!--' + b'x' * 100000 + b'--><!DOCTYPE Properties>"
         "<Properties/>'}",
         "ส่วน \"docProps/app.xml\" ของแฟ้มมีการประกาศ DTD"},
        {"twice.xlsx", "twice", "xl/styles.xml", "ส่วน \"xl/styles.xml\" มีอยู่ในแฟ้มสองครั้ง"},
        // A first sheet that is the workbook part: the save wrote the workbook back and the sheet's rows were lost.
        {"self.xlsx", "put",
         "{'xl/workbook.xml': b'<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"S\" "
         "sheetId=\"1\" r:id=\"rId1\"/></sheets><sheetData/></workbook>', 'xl/_rels/workbook.xml.rels': "
         "parts['xl/_rels/workbook.xml.rels'].replace(b'worksheets/sheet1.xml', b'./workbook.xml')}",
         "ส่วน \"xl/workbook.xml\" ของแฟ้มถูกใช้เป็นทั้งสมุดงานและแผ่นงานแรก"},
        // A first sheet named as the formulas' order, which the save leaves out.
        {"chain.xlsx", "put",
         "{'xl/calcChain.xml': parts['xl/worksheets/sheet1.xml'], 'xl/_rels/workbook.xml.rels': "
         "parts['xl/_rels/workbook.xml.rels'].replace(b'worksheets/sheet1.xml', b'calcChain.xml')}",
         "ส่วน \"xl/calcChain.xml\" ของแฟ้มถูกใช้เป็นทั้งแผ่นงานแรกและลำดับการคำนวณสูตร"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray before = Damaged(c.Name, c.Kind, c.Argument);
        try {
            Book::Load(folder.filePath(c.Name));
            ADD_FAILURE() << "read as good";
        } catch (const Error& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr(c.Said));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("แฟ้ม " + folder.filePath(c.Name).toStdString()));
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("ไม่ได้แก้ไขแฟ้มนี้"));
        }
        QFile after(folder.filePath(c.Name));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
    }
}

// A zero byte has no place in XML, and the reader miscounted the places of what follows one: the workbook's
// sheet tag was written back over the wrong text, and the file saved damaged.
TEST_F(XlsxBounds, APartWithAZeroByteIsRefusedAsDamaged)
{
    Damaged("zero.xlsx", "workbook",
            "b'<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.'"
            "b'openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet nam' + bytes(40) + "
            "b'e=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>'");
    try {
        Book::Load(folder.filePath("zero.xlsx"));
        ADD_FAILURE() << "read as good";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("ไม่ใช่แฟ้ม Excel (.xlsx) ที่อ่านได้ หรือแฟ้มเสียหาย"));
    }
}

// A first sheet without a name reads as one named "" and takes the name that an export gives it.
TEST_F(XlsxBounds, AFirstSheetWithoutANameTakesTheNameGiven)
{
    Damaged("unnamed.xlsx", "workbook",
            "b'<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.'"
            "b'openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet sheetId=\"1\" r:id=\"rId1\"/>'"
            "b'</sheets></workbook>'");
    Book book = Book::Load(folder.filePath("unnamed.xlsx"));
    EXPECT_EQ(book.SheetNames(), QStringList({""}));
    book.RenameFirstSheet("GPAXOBEC2564");
    book.Save(folder.filePath("unnamed.xlsx"));
    EXPECT_EQ(Book::Load(folder.filePath("unnamed.xlsx")).SheetNames(), QStringList({"GPAXOBEC2564"}));
}

// The bounds themselves are a sheet's: its last cell, the most cells and shared texts, read and saved back.
TEST_F(XlsxBounds, TheLastCellOfASheetAndTheMostSharedTextsAreRead)
{
    Damaged("edge.xlsx", "sheet",
            "'<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>ท้าย</t></is></c></row>'.encode()");
    Book book = Book::Load(folder.filePath("edge.xlsx"));
    EXPECT_EQ(book.Text(SheetRows - 1, SheetColumns - 1), "ท้าย");
    EXPECT_EQ(book.RowCount(), SheetRows);
    book.SetText(0, 0, "ต้น");
    book.Save(folder.filePath("edge.xlsx"));
    const Book again = Book::Load(folder.filePath("edge.xlsx"));
    EXPECT_EQ(again.Text(0, 0), "ต้น");
    EXPECT_EQ(again.Text(SheetRows - 1, SheetColumns - 1), "ท้าย");

    Damaged("shared.xlsx", "shared", QString::number(MaxSharedTexts));
    EXPECT_NO_THROW(Book::Load(folder.filePath("shared.xlsx")));
}

// Within the bounds a sheet may still be more than a machine's memory holds: the registrar is told which file it was,
// not to close other programs.
TEST_F(XlsxBounds, AWorkbookThatTheMemoryCannotHoldIsRefusedNamingIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit below leaves";
#else
    Damaged("tall.xlsx", "sheet", "b'<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>' * 1048576");
    const QString path = folder.filePath("tall.xlsx");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto load = [&] {
        // What the process holds now, and 64 MiB more: far less than the sheet takes.
        QFile statm("/proc/self/statm");
        statm.open(QIODevice::ReadOnly);
        const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
        const rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        const rlimit memory{limit, limit};
        setrlimit(RLIMIT_AS, &memory);
        try {
            Book::Load(path);
        } catch (const Error& error) {
            std::fputs(error.what(), stderr);
            std::exit(3);
        }
        std::exit(0);
    };
    EXPECT_EXIT(load(), testing::ExitedWithCode(3), "หน่วยความจำของเครื่องไม่พอสำหรับเปิดแฟ้ม .*tall.xlsx");
#endif
}

} // namespace
} // namespace pelorin::xlsx
