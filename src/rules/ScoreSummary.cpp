/*
 * Tallies the results of a subject's students in one pass, then finds the lowest and highest total
 * in a second.
 */
#include "rules/ScoreSummary.h"

#include "rules/Grades.h"
#include "rules/Scores.h"

#include <algorithm>
#include <ranges>

namespace pelorin {
namespace {

// Ids start at 1 and indexes at 0. An id outside the array is left out without an error, so a
// rating of 0 (none) is counted nowhere.
void CountIn(auto& counts, int id)
{
    if (id >= 1 && id <= int(counts.size()))
        ++counts[id - 1];
}

} // namespace

ScoreSummary Summarise(std::span<const SummaryRow> rows)
{
    ScoreSummary summary;
    summary.Students = int(rows.size());
    for (const SummaryRow& row : rows) {
        // A special grade takes the place of the worked-out one: a row with 9 adds to NotAllowed
        // and not to Grades, but its ratings and total still count.
        if (row.SpecialGrade == 0)
            CountIn(summary.Grades, row.Grade);
        summary.NotAllowed += row.SpecialGrade == GradeId::NotAllowed;
        summary.Incomplete += row.SpecialGrade == GradeId::Incomplete;
        CountIn(summary.Reading, row.Reading);
        CountIn(summary.Quality, row.Quality);
        summary.SatFinalExam += row.SatFinalExam;
    }
    // minmax needs at least one element.
    if (!rows.empty()) {
        const auto [lowest, highest] =
            std::ranges::minmax(rows | std::views::transform([](const SummaryRow& row) { return row.Total; }));
        summary.Lowest = RoundScore(lowest, 0);
        summary.Highest = RoundScore(highest, 0);
    }
    return summary;
}

} // namespace pelorin
