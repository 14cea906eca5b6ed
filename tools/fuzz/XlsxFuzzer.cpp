// Feeds the .xlsx reader damaged packages under the address sanitizer, as an export uses one: loaded, read, written,
// saved and loaded again. Every input must end in a workbook or in an Error, never in a crash, a leak or a hang, and
// what was saved must load again with the texts written. Built and run by run.sh in this folder, not by the build.
//
// The first byte chooses what the rest is, in its two low bits: 0 a whole file; 1 the XML of the first sheet, or 2
// that of the workbook part, put into a package of ours with its checksums right, so that the XML is reached without
// breaking the package around it first. Its other bits say where a cell is written.

#include "platform/base/Error.h"
#include "platform/workbook/Xlsx.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <zip.h>

using namespace pelorin;

namespace {

const QString& PathOf(const char* kind)
{
    static std::map<std::string, QString> paths;
    QString& path = paths[kind];
    if (path.isEmpty())
        path = QDir::current().filePath(QString("xlsx-fuzz-%1-%2.xlsx").arg(getpid()).arg(kind));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const int mode = data[0] & 3, row = (data[0] >> 2) & 7, column = data[0] >> 5;
    if (mode == 0) {
        QFile file(PathOf("in"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            std::abort();
    } else {
        xlsx::Book().Save(PathOf("in"));
        zip_t* package = zip_open(QFile::encodeName(PathOf("in")).constData(), 0, nullptr);
        zip_source_t* part =
            package ? zip_source_buffer(package, input.constData(), zip_uint64_t(input.size()), 0) : nullptr;
        const char* name = mode == 2 ? "xl/workbook.xml" : "xl/worksheets/sheet1.xml";
        if (!part || zip_file_add(package, name, part, ZIP_FL_OVERWRITE) < 0 || zip_close(package) != 0)
            std::abort();
    }
    const QString text = "ข้อความ <&> \"ใหม่\"";
    int rows = 0;
    bool last = false;
    try {
        xlsx::Book book = xlsx::Book::Load(PathOf("in"));
        rows = book.RowCount();
        for (int at = 0; at < std::min(rows, 64); ++at)
            for (int across = 0; across < 16; ++across)
                (void)book.Text(at, across);
        book.RenameFirstSheet("ตรวจ");
        book.ClearColumns({0, 2}, 1);
        book.SetText(row, column, text);
        // A cell below the others, unless that is the one written or the sheet is full.
        last = rows < xlsx::SheetRows && !(rows == row && column == 0);
        if (last)
            book.SetText(rows, 0, " 1");
        book.Save(PathOf("out"));
    } catch (const Error&) {
        // The expected end of a damaged file, or of one whose other sheet bears the name already.
        return 0;
    }
    // What was saved whole must read back as it was written.
    try {
        const xlsx::Book again = xlsx::Book::Load(PathOf("out"));
        if (again.Text(row, column) != text || (last && again.Text(rows, 0) != " 1") ||
            again.SheetNames().value(0) != "ตรวจ") {
            std::fprintf(stderr, "a saved workbook reads back otherwise\n");
            std::abort();
        }
    } catch (const Error& error) {
        std::fprintf(stderr, "a saved workbook does not load again: %s\n", error.what());
        std::abort();
    }
    return 0;
}

#ifdef MAKE_SEEDS
// Writes the first inputs: a workbook of ours, and one with shared texts, styles and a second sheet.
int main(int, char** argv)
{
    const QDir folder(argv[1]);
    xlsx::Book book;
    book.SetText(0, 0, "ชื่อสถานศึกษา");
    for (int row = 1; row < 30; ++row) {
        book.SetText(row, 0, QString("%1").arg(row, 5, 10, QChar('0')));
        book.SetText(row, 3, "3.50");
        book.SetText(row, 27, "ปลายทาง");
    }
    book.Save(folder.filePath("ours.xlsx"));
    QFile in(folder.filePath("ours.xlsx")), seed(folder.filePath("ours"));
    if (!in.open(QIODevice::ReadOnly) || !seed.open(QIODevice::WriteOnly) ||
        seed.write(QByteArray(1, '\x24') + in.readAll()) < 0)
        std::perror("seed");
    in.remove();
    // The XML of the parts alone.
    const auto write = [&](const char* name, char mode, const QByteArray& xml) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1, mode) + xml) < 0)
            std::perror("seed");
    };
    write("sheet", 1,
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:B2"/>)"
          R"(<sheetData><row r="1" spans="1:2"><c r="A1" t="inlineStr"><is><t>ชื่อ</t></is></c><c r="B1" s="1">)"
          R"(<v>3.5</v></c></row><row><c t="s"><v>0</v></c><c><f>A1</f><v>1</v></c></row></sheetData></worksheet>)");
    write(
        "workbook", 2,
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="Sheet1" sheetId="1" r:id="rId1"/><sheet name="อื่น" sheetId="2" r:id="rId1"/></sheets></workbook>)");
    return 0;
}
#endif
