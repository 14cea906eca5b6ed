#pragma once

#include <QString>
#include <vector>

namespace pelorin {

/// Competition ranks of a list already in descending order, decided by the texts alone: a text equal to the one
/// just before it shares that one's rank, every other takes its own position, so a tie uses up the places it
/// covers. "3.75", "3.50", "3.50", "2.80" rank 1, 2, 2, 4. The list may be of any length.
std::vector<int> CompetitionRanks(const std::vector<QString>& descending);

/// The mean and the population standard deviation of the values, both 0 without values.
struct Spread {
    double Mean = 0;
    double Deviation = 0;
    int Count = 0;
};
Spread SpreadOf(const std::vector<double>& values);

} // namespace pelorin
