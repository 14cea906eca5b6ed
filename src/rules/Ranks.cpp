/*
 * Ranks a sorted list of texts and, independently, works out the mean and spread of a list of
 * numbers.
 */
#include "rules/Ranks.h"

#include <cmath>

namespace pelorin {

std::vector<int> CompetitionRanks(const std::vector<QString>& descending)
{
    std::vector<int> ranks(descending.size());
    // Taking over the previous rank carries a tie through a run of any length: equal texts at
    // indexes 1 to 3 all rank 2.
    for (size_t i = 0; i < descending.size(); ++i)
        ranks[i] = i > 0 && descending[i] == descending[i - 1] ? ranks[i - 1] : int(i) + 1;
    return ranks;
}

Spread SpreadOf(const std::vector<double>& values)
{
    Spread spread;
    spread.Count = int(values.size());
    if (values.empty())
        return spread;
    double sum = 0;
    for (double v : values)
        sum += v;
    spread.Mean = sum / values.size();
    double squares = 0;
    for (double v : values)
        squares += (v - spread.Mean) * (v - spread.Mean);
    // Divided by the full count: 2 and 4 have mean 3 and squares 2, so the deviation is 1.
    spread.Deviation = std::sqrt(squares / values.size());
    return spread;
}

} // namespace pelorin
