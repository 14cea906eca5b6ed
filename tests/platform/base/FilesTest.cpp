#include "platform/base/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <set>

namespace pelorin {
namespace {

TEST(SafeFileNames, StayOneFileInTheirFolderAndReadable)
{
    const struct {
        const char* Name;
        const char* Safe;
    } cases[] = {
        {"ท21101.2_ม.1.1.xls", "ท21101.2_ม.1.1.xls"},
        // A room or group named with the school's separator.
        {"ท21101.2_ม.1/2.xls", "ท21101.2_ม.1-2.xls"},
        // Separators gone, the dots between them name no folder.
        {"ท21101.2_../../etc.xls", "ท21101.2_..-..-etc.xls"},
        {"../ท21101.xls", "-ท21101.xls"},
        {"..ห้อง\\ฟ้า:1.xls", "ห้อง-ฟ้า-1.xls"},
        {"a*b?c\"d<e>f|g\th.xls", "a-b-c-d-e-f-g-h.xls"},
        // Names that would be a folder, or nothing at all.
        {"..", "-"},
        {".", "-"},
        {"", "-"},
        {" ท11101. ", "ท11101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.Name), c.Safe) << c.Name;
}

TEST(SafeFileNames, TooLongForTheFileSystemAreCutAtAWholeLetterAndStayApart)
{
    const QTemporaryDir folder;
    // A room of fifty Thai letters, each with its mark: three bytes each, 300 in all.
    const QString room = QString("ห้อง").repeated(25);
    const QString names[] = {
        "ท21101.2_ม.1." + room + "(ครูเอ สกุล).xls",
        "ท21101.2_ม.1." + room + "(ครูบี สกุล).xls",
        "ท21101.2_ม.1." + room + room + room + ".xls",
        "ท21101.2_ม.1." + room + " . . . . . .xls",
    };
    std::set<QString> made;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GT(name.toUtf8().size(), 255);
        const QString safe = SafeFileName(name);
        EXPECT_LE(safe.toUtf8().size(), 240);
        EXPECT_TRUE(safe.startsWith("ท21101.2_ม.1.ห้อง"));
        EXPECT_TRUE(safe.endsWith(".xls"));
        // The cut falls between letters: no vowel or tone mark is parted from its consonant.
        const QString kept = safe.left(safe.lastIndexOf('~'));
        ASSERT_TRUE(name.startsWith(kept));
        EXPECT_FALSE(name[kept.size()].isMark());
        EXPECT_FALSE(kept.endsWith('.') || kept.endsWith(' '));
        // The same name gives the same file.
        EXPECT_EQ(SafeFileName(name), safe);
        EXPECT_NO_THROW(WriteFile(folder.filePath(safe), "x"));
        made.insert(safe);
    }
    EXPECT_EQ(made.size(), std::size(names));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), qsizetype(std::size(names)));
}

TEST(FileSuffixes, ReplaceTheExtensionUnlessItIsAlreadyTheOne)
{
    EXPECT_EQ(WithSuffix("/tmp/a.txt", "xls"), "/tmp/a.xls");
    EXPECT_EQ(WithSuffix("/tmp/a.b.txt", "xls"), "/tmp/a.b.xls");
    EXPECT_EQ(WithSuffix("/tmp/a.XLS", "xls"), "/tmp/a.XLS");
    EXPECT_EQ(WithSuffix("/tmp/a", "xls"), "/tmp/a.xls");
    EXPECT_EQ(WithSuffix("/tmp/ม.1/a", "xls"), "/tmp/ม.1/a.xls");
}

} // namespace
} // namespace pelorin
