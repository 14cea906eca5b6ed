/*
 * Checks that CompetitionRanks gives equal texts one rank and the next text its position in the
 * list, and that SpreadOf gives the mean and deviation of a list, both accepting an empty one.
 */
#include "rules/Ranks.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using ::testing::ElementsAre;

TEST(CompetitionRanks, TiesShareTheFirstPlaceAndUseUpTheirs)
{
    EXPECT_THAT(CompetitionRanks({"3.75", "3.50", "3.50", "3.50", "2.80"}), ElementsAre(1, 2, 2, 2, 5));
    EXPECT_THAT(CompetitionRanks({"2.00", "2.00", "2.00"}), ElementsAre(1, 1, 1));
    // Texts decide: 3.5 and 3.50 are two marks.
    EXPECT_THAT(CompetitionRanks({"3.50", "3.5"}), ElementsAre(1, 2));
    EXPECT_TRUE(CompetitionRanks({}).empty());
}

TEST(CompetitionRanks, HoldsListsLongerThanAnyClass)
{
    // All 1499 texts after the first are equal, so they share rank 2 up to the last index.
    std::vector<QString> texts(1500, "1.00");
    texts[0] = "4.00";
    const std::vector<int> ranks = CompetitionRanks(texts);
    EXPECT_EQ(ranks[0], 1);
    EXPECT_EQ(ranks[1], 2);
    EXPECT_EQ(ranks[1499], 2);
}

TEST(SpreadOf, GivesTheMeanAndThePopulationDeviation)
{
    // 2, 3, 4: mean 3, squares 1 + 0 + 1 over 3.
    const Spread s = SpreadOf({2, 3, 4});
    EXPECT_DOUBLE_EQ(s.Mean, 3);
    // The root of 2/3; dividing by one less than the count would give 1.
    EXPECT_NEAR(s.Deviation, 0.8165, 1e-4);
    EXPECT_EQ(SpreadOf({}).Count, 0);
}

} // namespace
} // namespace pelorin
