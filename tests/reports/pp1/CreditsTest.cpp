/*
 * Checks that credit totals and grade averages add up by subject area and type, and that averages
 * are cut, not rounded, to two decimals.
 */
#include "reports/pp1/Credits.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(CreditSums, CutsTheAverageAndNeverRoundsIt)
{
    struct Case {
        std::vector<std::pair<double, double>> WeightAndPoints;
        const char* Gpa;
    };
    const Case cases[] = {
        {{{1.5, 2.5}, {1.0, 2.0}}, "2.30"}, // 5.75 / 2.5
        {{{1, 4}, {1, 4}, {1, 3}}, "3.66"}, // 11 / 3
        {{{0.5, 4}, {0.5, 4}}, "4.00"},
        {{}, "0.00"},
    };
    for (const Case& c : cases) {
        CreditSums sums;
        for (auto [weight, points] : c.WeightAndPoints)
            sums.Add({1, 1, weight, points, true, true, true});
        EXPECT_EQ(sums.Gpa(), c.Gpa);
        // Each row is in area 1, so that area's average must equal the overall one.
        EXPECT_EQ(sums.Gpa(1), c.Gpa);
    }
}

TEST(CreditSums, KeepsStudiedAndEarnedApartByAreaAndType)
{
    CreditSums sums;
    sums.Add({1, 1, 1.5, 4, true, true, true});
    // Studied but not earned: its 0.5 still divides the average, 1.5 * 4 / 2.0.
    sums.Add({7, 2, 0.5, 0, true, false, true});
    EXPECT_EQ(sums.Studied(), 2.0);
    EXPECT_EQ(sums.Earned(), 1.5);
    EXPECT_EQ(sums.StudiedOfType(2), 0.5);
    EXPECT_EQ(sums.EarnedOfType(2), 0.0);
    EXPECT_EQ(sums.Gpa(7), "0.00");
    EXPECT_EQ(sums.Gpa(), "3.00"); // 6 / 2
}

TEST(CutHundredths, CutsAfterRoundingAwayTheProductsError)
{
    // In binary this product falls just under 2.45, so a bare cut would give 2.44.
    EXPECT_EQ(CutHundredths(0.7 * 3.5), "2.45");
    // 2.776 is cut, where rounding would give 2.78.
    EXPECT_EQ(CutHundredths(0.8 * 3.47), "2.77");
    EXPECT_EQ(CutHundredths(0.5 * 2.99), "1.49");
    EXPECT_EQ(CutHundredths(0), "0.00");
}

} // namespace
} // namespace pelorin
