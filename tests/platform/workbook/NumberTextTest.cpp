#include "platform/workbook/Workbook.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin::xls {
namespace {

TEST(NumberText, ShowsANumberAsItsFormatLaysItOut)
{
    struct Case {
        double Number;
        const char* Format;
        const char* Shown;
    };
    const Case cases[] = {
        // Codes and ids that a school keeps as numbers with their zeros and dashes.
        {310, "00000", "00310"},
        {123456, "00000", "123456"},
        {1103700012345, "0", "1103700012345"},
        {1103700012345, "0-0000-00000-00-0", "1-1037-00012-34-5"},
        {42, "\"รหัส \"000", "รหัส 042"},
        {42, "[Red][$-41E]0000", "0042"},
        // Decimals, rounded half away from zero at fifteen digits as the sheet shows them.
        {2.5, "0.00", "2.50"},
        {2.675, "0.00", "2.68"},
        {9.999, "0.00", "10.00"},
        {3.25, "0.0", "3.3"},
        {0.5, "#.##", ".5"},
        {0.5, "0.##", "0.5"},
        {4, "0.0#", "4.0"},
        {12.5, ".00", "12.50"},
        {0, "#", ""},
        // Thousands, their scaling, and percents.
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.5, "#,##0", "1,000"},
        {12000, "#,##0,\"K\"", "12K"},
        {0.255, "0.0%", "25.5%"},
        // A negative number takes the second section without a sign of its own, zero the third.
        {-3.5, "0.0", "-3.5"},
        {-3.5, "0.0;(0.0)", "(3.5)"},
        {0, "0;-0;\"-\"", "-"},
        {7, "0;-0;\"-\"", "7"},
        // What the format does not lay out here reads in general form.
        {42, "General", "42"},
        {2.5, "@", "2.5"},
        {12345, "0.00E+00", "12345"},
        {1.5, "# ?/?", "1.5"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(NumberText(each.Number, each.Format), each.Shown) << each.Number << " " << each.Format;
}

} // namespace
} // namespace pelorin::xls
