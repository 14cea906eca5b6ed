#include "transfer/exchange/Csv.h"

#include "platform/base/Error.h"
#include "platform/base/Windows874.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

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
