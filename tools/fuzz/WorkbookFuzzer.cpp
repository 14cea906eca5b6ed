// Feeds the workbook reader damaged files under the address sanitizer: every input must end in a workbook or
// in an Error, never in a crash, a leak or a hang. Built and run by run.sh in this folder, not by the build.
//
// The first byte chooses what the rest is: 0 a whole file, 1 the workbook stream alone (which reaches the
// records sooner than going through the compound file).

#include "platform/base/Error.h"
#include "platform/workbook/Biff.h"
#include "platform/workbook/Bytes.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace pelorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        const xls::Workbook book = data[0] & 1 ? xls::ReadStream(input) : xls::Workbook::FromBytes(input);
        // What was read must also be writable, or saving an imported file would fail later.
        for (const xls::Sheet& sheet : book.sheets)
            for (const auto& [key, cell] : sheet.Cells())
                (void)cell.Text();
    } catch (const Error&) {
        // The expected end of a damaged file.
    } catch (const xls::Damaged&) {
        // What Load turns into an Error.
    }
    return 0;
}

#ifdef MAKE_SEEDS
// Writes the first inputs: the kinds of workbook the program writes, whole and as bare streams.
int main(int, char** argv)
{
    const QDir folder(argv[1]);
    xls::Workbook book;
    xls::Sheet& sheet = book.AddSheet("ผลการประเมิน");
    sheet.Set(0, 0, "ผลการประเมินวิชา ท21101");
    sheet.Set(3, 2, "2567,1,12,0,3,1");
    for (int row = 4; row < 40; ++row) {
        sheet.Set(0, row, QString("%1").arg(row, 5, 10, QChar('0')));
        sheet.Set(4, row, double(row % 10));
        sheet.Set(5, row, row * 0.25);
        sheet.SetFormula(6, row, QString("ROUND(SUM(E%1:F%1),0)").arg(row + 1));
        sheet.SetFormula(7, row, QString("IF(G%1>=8,\"4\",IF(G%1>0,\"1\",\"-\"))").arg(row + 1));
        sheet.Set(8, row, QDateTime(QDate(2000 + row, 1, 1), QTime(0, 0), Qt::UTC));
    }
    sheet.SetFormat(0, 0, xls::Format{.bold = true, .fill = 0xC0FFC0}.Box(xls::LineStyle::Thin));
    sheet.merges.push_back({0, 0, 5, 0});
    sheet.SetColumnWidth(3, 0.1);
    for (int i = 0; i < 900; ++i)
        sheet.Set(10, i, QString("ข้อความยาว %1").arg(i));
    const auto write = [&](const QString& name, char mode, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1, mode) + bytes) < 0)
            std::perror("seed");
    };
    write("form", 0, book.ToBytes());
    write("form-stream", 1, xls::WriteStream(book));
    return 0;
}
#endif
