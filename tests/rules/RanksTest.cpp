#include "rules/Ranks.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

TEST(Ranks, TiesShareARankAndTheNextValueTakesItsPlaceOrTheNextRank)
{
    // GPAs of 3.25, 3.50, 2.00, 3.50 and 3.25 in hundredths, in the order of the list.
    const std::vector<long long> gpas{325, 350, 200, 350, 325};
    EXPECT_THAT(CompetitionRanks(gpas), ElementsAre(3, 1, 5, 1, 3));
    EXPECT_THAT(DenseRanks(gpas), ElementsAre(2, 1, 3, 1, 2));
    EXPECT_TRUE(CompetitionRanks({}).empty());
}

} // namespace
} // namespace pelorin
