/*
 * Reduces a list of rated items to one assessment id. Both rules start from CountLevels, which
 * tallies the levels and notes whether an item was unrated or out of range. RatingByMode ignores
 * that note, while QualityByCriterion gives no result because of it.
 */
#include "rules/Ratings.h"

#include <array>

namespace pelorin {
namespace {

constexpr int Levels = 4;

struct Counts {
    std::array<int, Levels> AtLevel{};
    bool Incomplete = false;
};

Counts CountLevels(std::span<const std::optional<int>> items)
{
    Counts counts;
    for (const std::optional<int>& item : items)
        if (item && *item >= 0 && *item < Levels)
            ++counts.AtLevel[*item];
        else
            counts.Incomplete = true;
    return counts;
}

} // namespace

int RatingByMode(std::span<const std::optional<int>> items)
{
    const Counts counts = CountLevels(items);
    int best = -1;
    int bestCount = 0;
    // Going down with a strict comparison leaves a tie with the higher level: two items at 3 and
    // two at 1 give level 3, id 4.
    for (int level = Levels - 1; level >= 0; --level)
        if (counts.AtLevel[level] > bestCount) {
            best = level;
            bestCount = counts.AtLevel[level];
        }
    return best + 1;
}

int QualityByCriterion(std::span<const std::optional<int>> items)
{
    const Counts counts = CountLevels(items);
    if (counts.Incomplete)
        return 0;
    const auto [c0, c1, c2, c3] = counts.AtLevel;
    // The order of the tests matters. Five items at 3, two at 2 and one at 1 fail the test for
    // level 3 because of the 1, then reach level 2 by c3 + c2 = 7, which gives id 3.
    const int level = c0 >= 1                                                ? 0
                      : c3 >= 5 && c0 + c1 == 0                              ? 3
                      : (c3 >= 1 && c0 + c1 == 0) || c2 == 8 || c3 + c2 >= 5 ? 2
                                                                             : 1;
    return level + 1;
}

} // namespace pelorin
