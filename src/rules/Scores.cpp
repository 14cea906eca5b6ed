/*
 * Turns the slots of a set-up or a student into section sums and totals. SumSections cuts the
 * slots into consecutive sections by the counts and serves both kinds. SumStudentScores takes its
 * halfway mark from the result of SumFullScores, so that must be worked out first, from the same
 * counts. Sections are rounded before they are added up, so a total can differ from the rounded
 * sum of the raw slots.
 */
#include "rules/Scores.h"

#include <algorithm>
#include <cmath>

namespace pelorin {
namespace {

constexpr int WholeNumber = 0;
constexpr int OneDecimal = 1;

double Slot(const ScoreSlots& slots, int number)
{
    return number >= 1 && number <= ScoreSlotCount ? slots[number - 1].value_or(0) : 0;
}

} // namespace

double RoundScore(double value, int decimals)
{
    const double tenThousandths = std::round(value * 10000);
    // For one decimal the step is 1000: 5.25 becomes 52500, then 52.5, which rounds to 53 and
    // gives 5.3.
    const double step = std::pow(10.0, 4 - decimals);
    return std::round(tenThousandths / step) * step / 10000;
}

double SumSlots(const ScoreSlots& slots, int first, int last, int decimals)
{
    double sum = 0;
    for (int number = std::max(first, 1); number <= std::min(last, ScoreSlotCount); ++number)
        sum += Slot(slots, number);
    return RoundScore(sum, decimals);
}

SectionSums SumSections(const ScoreSlots& slots, const SectionCounts& counts)
{
    // Each section starts where the one before it ends: counts of 3, 2, 3 and 1 give slots 1 to 3,
    // 4 to 5, 6 to 8 and 9. A count of 0 makes the last slot lower than the first, and the sum is
    // 0.
    const int middle = counts.Before + 1;
    const int after = middle + counts.Middle;
    const int final = after + counts.After;
    return {
        .Before = SumSlots(slots, 1, counts.Before, OneDecimal),
        .Middle = SumSlots(slots, middle, after - 1, WholeNumber),
        .After = SumSlots(slots, after, final - 1, OneDecimal),
        .Final = SumSlots(slots, final, final + counts.Final - 1, WholeNumber),
    };
}

FullScores SumFullScores(const ScoreSlots& fullScores, const SectionCounts& counts)
{
    const SectionSums sections = SumSections(fullScores, counts);
    return {sections, sections.Before + sections.Middle + sections.After + sections.Final,
            RoundScore(sections.Middle / 2.0, WholeNumber)};
}

StudentSums SumStudentScores(const ScoreSlots& scores, const SectionCounts& counts, const FullScores& full,
                             bool remedialOpen)
{
    StudentSums sums{.Sections = SumSections(scores, counts)};
    const SectionSums& own = sums.Sections;

    // Compared with the unrounded half: a student exactly at half has nothing to make up.
    const double half = full.Sections.Middle / 2.0;
    if (remedialOpen && half > own.Middle) {
        const int firstRemedial = counts.Before + counts.Middle + counts.After + counts.Final + 1;
        double sum = 0;
        bool entered = false;
        for (int k = 0; k < counts.Middle && firstRemedial + k <= ScoreSlotCount; ++k) {
            // With a full middle score of 20, own scores 3 and 6 and remedial scores 7 and 4, the
            // sum is 7 + 6 = 13. That passes the half, so Remedial becomes 10.
            sum += std::max(Slot(scores, counts.Before + 1 + k), Slot(scores, firstRemedial + k));
            // Tracked apart from the sum, which the own scores alone can raise above 0 and where
            // an empty slot looks like a score of 0.
            entered = entered || scores[firstRemedial + k - 1].has_value();
        }
        if (entered) {
            const double remedial = RoundScore(sum, WholeNumber);
            // The comparison uses the unrounded half, the cap the rounded one: with a half of
            // 12.5, a sum of 14 becomes 13.
            sums.Remedial = remedial > half ? RoundScore(half, WholeNumber) : remedial;
        }
    }

    sums.Middle = sums.Remedial && *sums.Remedial > own.Middle ? *sums.Remedial : own.Middle;
    // The before and after sections may bring a decimal: 12.5 + 20 + 8.3 + 15 = 55.8 gives 56.
    sums.Total = RoundScore(own.Before + sums.Middle + own.After + own.Final, WholeNumber);
    return sums;
}

bool SatFinalExam(const ScoreSlots& scores, const SectionCounts& counts)
{
    // Without a set-up no slot is of a section, and a student with any score entered has sat.
    if (counts.Before + counts.Middle + counts.After + counts.Final == 0)
        return std::ranges::any_of(scores, [](const std::optional<double>& score) { return score.has_value(); });
    const int first = counts.Before + counts.Middle + counts.After + 1;
    // When the final section is empty, this slot lies past the sections and may hold a remedial
    // score, so the count is checked first. The slot is checked against 35 before it is used as an
    // index.
    return counts.Final > 0 && first <= ScoreSlotCount && scores[first - 1].has_value();
}

} // namespace pelorin
