/*
 * Writes the select-list text for score slots and reads those cells back by position, so both
 * functions must keep the same order: score, then full score, slot after slot.
 */
#include "reports/framework/ScoreCells.h"

#include <algorithm>

namespace pelorin {

QString ScoreSlotColumns(int slots)
{
    QString columns;
    for (int n = 1; n <= slots; ++n)
        columns += QString(", t.SC%1, h.SC%1 AS FC%1").arg(n);
    return columns;
}

std::optional<ResultScores> ReadResultScores(const Record& row, size_t countsAt, size_t slotsAt, int slots)
{
    const std::vector<Value>& v = row.Values();
    if (std::all_of(v.begin() + countsAt, v.begin() + countsAt + 4, [](const Value& count) { return count.IsNull(); }))
        return std::nullopt;
    ResultScores scores{
        {v[countsAt].AsInt(), v[countsAt + 1].AsInt(), v[countsAt + 2].AsInt(), v[countsAt + 3].AsInt()}};
    // With slotsAt 10, slot 2 is read from cells 12 and 13.
    for (size_t n = 0; n < size_t(std::clamp(slots, 0, ScoreSlotCount)); ++n) {
        scores.Own[n] = v[slotsAt + 2 * n].OptionalFloat();
        scores.Full[n] = v[slotsAt + 2 * n + 1].OptionalFloat();
    }
    return scores;
}

} // namespace pelorin
