#include "transfer/exchange/Csv.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"
#include "support/HeldPipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

TEST(Csv, ReadsQuotedFieldsAndEitherLineEndWithOrWithoutTheMark)
{
    const CsvRows expected = {{"ที่", "รหัส", "ชื่อ"}, {"1", "'00123", "สมชาย, \"ใจดี\""}, {"2", "", ""}};
    const QString bodies[] = {
        u"ที่,รหัส,ชื่อ\n1,'00123,\"สมชาย, \"\"ใจดี\"\"\"\n2,,\n"_qs,
        u"\ufeffที่,รหัส,ชื่อ\r\n1,'00123,\"สมชาย, \"\"ใจดี\"\"\"\r\n2,,\r\n\r\n"_qs,
        u"ที่,รหัส,ชื่อ\r\n1,'00123,\"สมชาย, \"\"ใจดี\"\"\"\r\n2,,"_qs,
    };
    for (const QString& body : bodies)
        EXPECT_EQ(ParseCsv(body), expected) << body.toStdString();
    EXPECT_THAT(ParseCsv(u"a,\"two\nlines\"\n"), ElementsAre(QStringList{"a", "two\nlines"}));
    EXPECT_THAT(ParseCsv(u"a\n\nb\n"), ElementsAre(QStringList{"a"}, QStringList{""}, QStringList{"b"}))
        << "an empty line inside the file is a row";
    EXPECT_TRUE(ParseCsv(u"").isEmpty());
}

TEST(Csv, AFileOfAnotherCodePageIsReadAsThaiWindows)
{
    QTemporaryDir folder;
    const QString utf8 = folder.filePath("utf8.csv"), thai = folder.filePath("874.csv");
    for (const auto& [path, bytes] :
         {std::pair{utf8, QByteArray("\xef\xbb\xbfรหัส,ชื่อ\n")}, std::pair{thai, ToWindows874(u"รหัส,ชื่อ\n"_qs)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const CsvFile read = ReadCsvFile(utf8);
    EXPECT_FALSE(read.Windows874);
    EXPECT_THAT(read.Rows, ElementsAre(QStringList{"รหัส", "ชื่อ"}));
    const CsvFile old = ReadCsvFile(thai);
    EXPECT_TRUE(old.Windows874);
    EXPECT_EQ(old.Rows, read.Rows);

    // One damaged byte in a UTF-8 file is that one letter, not a reason to read the whole file otherwise.
    const QString damaged = folder.filePath("damaged.csv");
    QFile glitch(damaged);
    ASSERT_TRUE(glitch.open(QIODevice::WriteOnly));
    glitch.write(QByteArray("รหัส,ชื่อ\n1,สม\xffชาย\n"));
    glitch.close();
    const CsvFile mended = ReadCsvFile(damaged);
    EXPECT_FALSE(mended.Windows874);
    EXPECT_EQ(mended.Damaged, 1);
    EXPECT_EQ(mended.Rows.value(1).value(1), u"สม\ufffdชาย"_qs);

    QFile::setPermissions(utf8, QFile::ReadOwner);
    EXPECT_EQ(ReadCsvFile(utf8).Rows, read.Rows) << "a read-only file is read";
    EXPECT_THROW(ReadCsvFile(folder.filePath("none.csv")), Error);
    const QString book = folder.filePath("book.csv");
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0", 10));
    file.close();
    try {
        ReadCsvFile(book);
        ADD_FAILURE() << "a workbook read as text";
    } catch (const Error& error) {
        EXPECT_TRUE(error.Message().contains("ไม่ใช่แฟ้ม CSV")) << error.Message().toStdString();
    }
}

// A line of a thousand fields, or a field of ten thousand letters, is read; one more, or a grid past five million
// fields, or a file past 64 MB, or a quote never closed (which would take every line after it into one field), is
// refused in Thai, naming the file and the line, and nothing of it is kept.
TEST(Csv, WhatALineAndAFileMayHoldIsCapped)
{
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    };
    const QByteArray header = "ที่,รหัส\n";
    const QByteArray thousand = QByteArray(999, ',') + "\n";
    EXPECT_EQ(ReadCsvFile(write("wide.csv", header + thousand)).Rows.value(1).size(), 1000);
    EXPECT_EQ(ReadCsvFile(write("long.csv", header + "1," + QByteArray(10'000, 'a'))).Rows.value(1).value(1).size(),
              10'000);

    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Said;
    } refused[] = {
        {"wider.csv", header + thousand + QByteArray(1000, ',') + "\n",
         "แฟ้ม wider.csv โอนไม่ได้: บรรทัดที่ 3 มีเกิน 1,000 ช่อง"},
        // No line ends: the first field past the cap stops it.
        {"endless.csv", header + QByteArray(3'000'000, ','), "แฟ้ม endless.csv โอนไม่ได้: บรรทัดที่ 2 มีเกิน 1,000 ช่อง"},
        // Lines of 500 fields: five million fields by line 10,001.
        {"tall.csv", (QByteArray(499, ',') + "\n").repeated(10'001),
         "แฟ้ม tall.csv โอนไม่ได้: แฟ้มมีข้อมูลเกิน 5,000,000 ช่อง (จำนวนบรรทัดคูณจำนวนช่องของบรรทัดที่ยาวที่สุด) ที่บรรทัดที่ 10,001"},
        {"longer.csv", header + "1," + QByteArray(10'001, 'a') + ",\n2,00502\n",
         "แฟ้ม longer.csv โอนไม่ได้: บรรทัดที่ 2 มีช่องที่ยาวเกิน 10,000 ตัวอักษร"},
        {"longest.csv", header + "1,\"" + QByteArray(20'000, 'a'),
         "แฟ้ม longest.csv โอนไม่ได้: บรรทัดที่ 2 มีช่องที่ยาวเกิน 10,000 ตัวอักษร ซึ่งเกินกว่าที่แฟ้มของ SchoolMIS มี "
         "แฟ้มอาจเสียหาย (ช่องนี้เริ่มด้วยเครื่องหมายคำพูด ตรวจว่ามีตัวปิด)"},
        // A stray quote in a name: without the mend the two lines after it were one field, and vanished.
        {"quote.csv", header + "1,00501,\"สมชาย\n2,00502,สมศรี\n3,00503,มานี\n",
         "แฟ้ม quote.csv โอนไม่ได้: บรรทัดที่ 2 มีเครื่องหมายคำพูด (\") เปิดไว้โดยไม่มีตัวปิด"},
        {"big.csv", header + QByteArray((64 << 20) - header.size() + 1, 'a'), "แฟ้ม big.csv ใหญ่ 65 MB เกินกว่า 64 MB"},
    };
    for (const auto& c : refused) {
        try {
            ReadCsvFile(write(c.Name, c.Bytes));
            ADD_FAILURE() << c.Name << " was read";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8(c.Said))) << error.Message().toStdString();
        }
    }
}

// A pipe would wait for a writer and /dev/zero never ends: neither is opened, whatever its name.
TEST(Csv, ASourceThatIsNoFileOnDiskIsRefusedBeforeItIsOpened)
{
    QTemporaryDir folder;
    // A read that waited on the pipe is let go within seconds and fails the test.
    HeldPipe pipe(folder.filePath("pipe.csv"), std::chrono::seconds(2));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(QFile::link("/dev/zero", folder.filePath("zero.csv")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.csv"));
    for (const auto& [name, what] :
         {std::pair("pipe.csv", "ท่อ (FIFO)"), std::pair("zero.csv", "อุปกรณ์"), std::pair("folder.csv", "โฟลเดอร์")}) {
        try {
            ReadCsvFile(folder.filePath(name));
            ADD_FAILURE() << name << " was read";
        } catch (const Error& error) {
            EXPECT_TRUE(error.Message().startsWith(
                QString("ไม่สามารถอ่านแฟ้ม %1 เพราะที่นั่นเป็น%2 ไม่ใช่แฟ้มธรรมดา").arg(folder.filePath(name), what)))
                << error.Message().toStdString();
        }
    }
    pipe.Done();
    EXPECT_FALSE(pipe.Held()) << "the read waited on the pipe";
}

TEST(Csv, WritesQuotesWhereTheValueNeedsThemOrTheCallerAsks)
{
    EXPECT_EQ(CsvField("ภาษาไทย"), "ภาษาไทย");
    EXPECT_EQ(CsvField("ภาษาไทย", true), "\"ภาษาไทย\"");
    EXPECT_EQ(CsvField("ก,ข"), "\"ก,ข\"");
    EXPECT_EQ(CsvField("ป.\"6\""), "\"ป.\"\"6\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvLine({"1", "x", "", "y,z", "𝑥"}, [](int column, const QString&) { return column == 1; }),
              "1,\"x\",,\"y,z\",𝑥");

    const QStringList awkward = {"a\"b", "c,d", "e\r\nf", "", "ก"};
    EXPECT_THAT(ParseCsv(CsvLine(awkward) + "\n"), ElementsAre(awkward)) << "what is written reads back the same";
}

} // namespace
} // namespace pelorin
