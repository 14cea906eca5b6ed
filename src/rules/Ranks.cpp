#include "rules/Ranks.h"

#include <algorithm>
#include <numeric>

namespace pelorin {
namespace {

std::vector<int> Ranks(std::span<const long long> values, bool dense)
{
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::ranges::stable_sort(order, [&values](size_t a, size_t b) { return values[a] > values[b]; });
    std::vector<int> ranks(values.size());
    int rank = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        if (at == 0 || values[order[at]] != values[order[at - 1]])
            rank = dense ? rank + 1 : int(at) + 1;
        ranks[order[at]] = rank;
    }
    return ranks;
}

} // namespace

std::vector<int> CompetitionRanks(std::span<const long long> values)
{
    return Ranks(values, false);
}

std::vector<int> DenseRanks(std::span<const long long> values)
{
    return Ranks(values, true);
}

} // namespace pelorin
