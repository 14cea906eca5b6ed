#pragma once

#include <span>
#include <vector>

namespace pelorin {

// Ranks of a list of exact values (hundredths of a GPA, whole scores), highest first, each at its value's place in
// the list given: a tie shares the rank.

/// Competition ranks: 1, 2, 2, 4.
std::vector<int> CompetitionRanks(std::span<const long long> values);
/// Dense ranks: 1, 2, 2, 3.
std::vector<int> DenseRanks(std::span<const long long> values);

} // namespace pelorin
