/*
 * Runs a single import over five files that differ in encoding, separators and permissions, then
 * checks its status, log, stored rows and step count.
 */
#include "MisTest.h"

#include "platform/base/Windows874.h"

namespace pelorin {
namespace {

using Files = MisTest;

// Of several files, each that can be read is imported; one that cannot is told in the log, and the run ends as
// failed once the others are in.
TEST_P(Files, EachFileThatCanBeReadIsImportedAndTheOthersAreTold)
{
    const QString header = "ที่,รหัส,คำนำหน้า,ชื่อ,สกุล\n";
    const QString thai = Write("thai.csv", ToWindows874(header + "1,601,,สมชาย,ใจดี\n"));
    // Semicolons do not split the fields here, so the line counts as one column and the file is
    // told as failed.
    const QString single = Write("single.csv", "รหัส;ชื่อ\n602;มานี\n");
    // The length is given because the bytes hold zeros, at which a plain C string would end.
    const QString book = Write("book.csv", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\0", 12));
    // The last row has no line break after it and must still be stored, as person 603.
    const QString readOnly = Write("readonly.csv", (header + "1,603,,ปิติ,ชูใจ").toUtf8());
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const QString empty = Write("empty.csv", "");

    MisChoices choices;
    choices.Files = {thai, single, book, readOnly, empty};
    choices.Year = 2567;
    choices.EntryDate = QDate(2024, 5, 16);
    // Without padding the codes are stored as written, 601 and not 00601.
    choices.Pad = false;
    const auto ran = Run(choices);
    // The two are single.csv and book.csv; the empty file adds no row, yet does not count as
    // failed.
    EXPECT_EQ(ran.Status, "การโอนสิ้นสุด แต่โอนไม่ได้ 2 แฟ้ม ดูสาเหตุในรายการข้อผิดพลาด");
    EXPECT_EQ(ran.Failure, ran.Status);
    EXPECT_EQ(ran.Log.value(0).left(16), "1: แฟ้ม thai.csv");
    EXPECT_TRUE(ran.Log.value(0).contains("Windows-874")) << ran.Log.value(0).toStdString();
    EXPECT_TRUE(HasLine(ran.Log, "แฟ้ม single.csv มีเพียงคอลัมน์เดียว")) << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(HasLine(ran.Log, "แฟ้ม book.csv ไม่ใช่แฟ้ม CSV")) << ran.Log.join('\n').toStdString();
    EXPECT_TRUE(RowsAre("SELECT PersonCode, FirstName, LastName FROM ComMPerson ORDER BY PersonCode",
                        {{{"PersonCode", "601"}, {"FirstName", "สมชาย"}, {"LastName", "ใจดี"}},
                         {{"PersonCode", "603"}, {"FirstName", "ปิติ"}, {"LastName", "ชูใจ"}}}));
    // Files that fail count too: 5 files × 100 = 500.
    EXPECT_EQ(Runner.Progress().StepCount, 500) << "a hundred for each file";
}

ON_BOTH_ENGINES(Files);

} // namespace
} // namespace pelorin
