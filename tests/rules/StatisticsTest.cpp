/*
 * Checks three number texts that differ in how they shorten: a mean is cut to four characters, a
 * percentage is rounded to three decimals, and a percentile is cut to two and padded to two
 * integer digits.
 */
#include "rules/Statistics.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(MeanText, CutsTheGeneralTextToFourCharacters)
{
    // 7.99 / 2 is 3.995, which must not be rounded up to 4. A count of 0 gives an empty text.
    const struct {
        double Sum;
        int Count;
        const char* Text;
    } cases[] = {{8.5, 3, "2.83"},   {6, 2, "3"}, {5, 2, "2.5"}, {3.99 + 4, 2, "3.99"},
                 {11.97, 3, "3.99"}, {0, 4, "0"}, {1, 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MeanText(c.Sum, c.Count), c.Text) << c.Sum << " / " << c.Count;
}

TEST(PercentText, RoundsToThreeDecimalsAndLeavesAZeroWholeEmpty)
{
    EXPECT_EQ(PercentText(1, 3), "33.333");
    EXPECT_EQ(PercentText(2, 3), "66.667");
    EXPECT_EQ(PercentText(0, 3), "0.000");
    EXPECT_EQ(PercentText(3, 3), "100.000");
    EXPECT_EQ(PercentText(0, 0), "");
}

TEST(PercentileText, KeepsTwoIntegerDigitsAndCutsToTwoDecimals)
{
    EXPECT_EQ(PercentileText(5.5), "05.50");
    EXPECT_EQ(PercentileText(37.5), "37.50");
    // Cut, not rounded: PercentText turns the same two thirds into 66.667.
    EXPECT_EQ(PercentileText(200.0 / 3), "66.66");
    EXPECT_EQ(PercentileText(87.5), "87.50");
    EXPECT_EQ(PercentileText(100), "100.00");
    EXPECT_EQ(PercentileText(0), "00.00");
}

} // namespace
} // namespace pelorin
