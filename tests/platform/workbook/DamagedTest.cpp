#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/workbook/Workbook.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gmock/gmock.h>

namespace pelorin::xls {
namespace {

using testing::HasSubstr;

QByteArray Form()
{
    Workbook book;
    Sheet& sheet = book.AddSheet("ผลการประเมิน");
    for (int row = 0; row < 300; ++row) {
        sheet.Set(0, row, QString("นักเรียน %1").arg(row));
        sheet.Set(1, row, row * 1.5);
        sheet.SetFormula(2, row, QString("ROUND(B%1,0)").arg(row + 1));
    }
    return book.ToBytes();
}

std::string MessageOf(const QByteArray& file)
{
    try {
        Workbook::FromBytes(file);
    } catch (const Error& error) {
        return error.Message().toStdString();
    }
    return "read without complaint";
}

// The bytes of a record in the workbook stream, by its type and the first bytes of its body.
qsizetype FindRecord(const QByteArray& file, std::uint16_t type, const QByteArray& start = {})
{
    char header[2];
    qToLittleEndian(type, header);
    for (qsizetype at = file.indexOf(QByteArray(header, 2)); at >= 0; at = file.indexOf(QByteArray(header, 2), at + 1))
        if (file.mid(at + 4, start.size()) == start)
            return at;
    return -1;
}

QByteArray Patched(QByteArray file, qsizetype at, const QByteArray& bytes)
{
    EXPECT_GE(at, 0);
    return file.replace(at, bytes.size(), bytes);
}

QByteArray Little(std::uint32_t value, int size)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, size);
}

TEST(DamagedWorkbooks, ThatAreNoWorkbookAreRefusedByName)
{
    QTemporaryDir folder;
    EXPECT_THROW(Workbook::Load(folder.filePath("missing.xls")), Error);
    const QString text = folder.filePath("คะแนน.xls");
    WriteFile(text, "รหัส,ชื่อ\n1,ก\n");
    try {
        Workbook::Load(text);
        ADD_FAILURE() << "a text file was read";
    } catch (const Error& error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("ไม่ใช่สมุดงาน Excel 97-2003"));
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("คะแนน.xls"));
    }
    EXPECT_THAT(MessageOf(QByteArray()), HasSubstr("ไม่ใช่สมุดงาน"));
    EXPECT_THAT(MessageOf(QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(600, '\0')), HasSubstr(".xlsx"));
}

TEST(DamagedWorkbooks, CutShortAnywhereAreRefused)
{
    const QByteArray file = Form();
    for (qsizetype size = 0; size < file.size(); size += size < 1100 ? 37 : 509)
        EXPECT_THAT(MessageOf(file.left(size)), testing::Not(HasSubstr("without complaint"))) << size;
}

TEST(DamagedWorkbooks, ThatPromiseMoreThanTheyHoldAreRefused)
{
    const QByteArray file = Form();
    ASSERT_EQ(MessageOf(file), "read without complaint");
    const QByteArray beginning("\x00\x06\x05\x00", 4);
    const qsizetype book = FindRecord(file, 0x0809, beginning);
    const qsizetype strings = FindRecord(file, 0x00FC);
    const qsizetype label = FindRecord(file, 0x00FD, QByteArray("\x05\x00\x00\x00", 4));
    const qsizetype formula = FindRecord(file, 0x0006, QByteArray("\x05\x00\x02\x00", 4));
    const qsizetype sheetAt = FindRecord(file, 0x0085) + 4;
    const QByteArray cases[] = {
        Patched(file, book + 2, Little(0xFFFF, 2)),               // the first record longer than the stream
        Patched(file, label + 2, Little(0xFFF0, 2)),              // a cell record longer than the stream
        Patched(file, label + 4 + 6, Little(0x7FFFFFFF, 4)),      // a string that is not there
        Patched(file, strings + 4 + 8, Little(0xFFFF, 2)),        // a shared string longer than its records
        Patched(file, formula + 4 + 20, Little(0xFFFF, 2)),       // formula tokens longer than their record
        Patched(file, label + 4 + 2, Little(300, 2)),             // a column past the sheet's last
        Patched(file, sheetAt, Little(0x7FFFFFF0, 4)),            // a sheet outside the stream
        Patched(file, sheetAt, Little(0, 4)),                     // a sheet that is the workbook's globals
        Patched(file, book + 4, Little(0x0400, 2)),               // an older format
        Patched(file, FindRecord(file, 0x0042), Little(0x2F, 2)), // encrypted
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THAT(MessageOf(cases[i]), testing::Not(HasSubstr("without complaint"))) << i;
    // A count of strings is only a promise; the strings that are there are read.
    EXPECT_EQ(MessageOf(Patched(file, strings + 4 + 4, Little(0xFFFFFFFF, 4))), "read without complaint");
}

} // namespace
} // namespace pelorin::xls
