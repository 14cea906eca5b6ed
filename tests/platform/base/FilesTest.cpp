#include "platform/base/Files.h"

#include <gmock/gmock.h>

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
