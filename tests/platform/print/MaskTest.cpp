/*
 * Checks number masks case by case, through the text that FormatNumber and FormatValue return and
 * the number that RoundHalfAway returns.
 */
#include "platform/print/Mask.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(Masks, WriteNumbersAsTheFormsShowThem)
{
    // A "#" place stays empty where a "0" place prints a zero, so 0 by "###.#" gives no text at
    // all. Ties go away from zero by the decimal as written: 2.675 is stored slightly below
    // itself, yet must give 2.68. What rounds to zero loses its minus sign, as -0.04 does.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0, "###.#", ""},
        {0.5, "###.#", ".5"},
        {40, "###.#", "40"},
        {0, "##0.0", "0.0"},
        {1234.5, "###,##0", "1,235"},
        {999, "###,##0", "999"},
        {1234567, "#,##0.00", "1,234,567.00"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1, "0.0#", "1.0"},
        {40.5, "##0.#", "40.5"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.5, "0", "4"},
        {-0.04, "0.0", "0.0"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {9.95, "0.0", "10.0"},
        {99.96, "##0.0", "100.0"},
        {7, "00", "07"},
        {12.5, "0.0 ชั่วโมง", "12.5 ชั่วโมง"},
        {2.5, "", "2.5"},
    };
    for (const auto& [number, mask, expected] : cases)
        EXPECT_EQ(FormatNumber(number, mask), expected) << number << " by " << mask;
}

TEST(Masks, ApplyToNumbersOnly)
{
    EXPECT_EQ(FormatValue(Value("ผ"), "0.0"), "ผ");
    EXPECT_EQ(FormatValue(Null, "0.0"), "");
    EXPECT_EQ(FormatValue(Value(3), "0.0"), "3.0");
    EXPECT_EQ(RoundHalfAway(-1.25, 1), -1.3);
    EXPECT_EQ(RoundHalfAway(5.75 / 2.5, 2), 2.3);
}

} // namespace
} // namespace pelorin
