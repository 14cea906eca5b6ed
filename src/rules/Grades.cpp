/*
 * Picks the scale that applies to a subject and turns a total into a grade id by it. The pointer
 * that ChooseScoreGradeScale returns points into the caller's span, so the scales must outlive its
 * use. It may be null, which GradeOfTotal takes as no grade.
 */
#include "rules/Grades.h"

#include <algorithm>

namespace pelorin {

const ScoreGradeScale* ChooseScoreGradeScale(std::span<const ScoreGradeScale> scales, std::optional<int> named)
{
    // Compares ids, so the order of the span does not matter.
    const auto with = [&](auto condition) {
        const ScoreGradeScale* best = nullptr;
        for (const ScoreGradeScale& scale : scales)
            if (condition(scale) && (!best || scale.Id < best->Id))
                best = &scale;
        return best;
    };
    if (named)
        if (const ScoreGradeScale* scale = with([&](const ScoreGradeScale& s) { return s.Id == *named; }))
            return scale;
    return with([](const ScoreGradeScale& s) { return s.Active; });
}

int GradeOfTotal(double total, const ScoreGradeScale* scale, bool isActivity)
{
    if (!scale)
        return GradeId::None;
    if (isActivity)
        return total >= scale->Activity ? GradeId::Pass : total > 0 ? GradeId::NotPass : GradeId::None;

    // Listed from the highest grade down, as the first bound reached ends the search: with Begin4
    // at 80 and Begin3Haft at 75, a total of 78 misses 80 and earns ThreeHalf.
    const std::pair<double, int> bounds[] = {
        {scale->Begin4, GradeId::Four},  {scale->Begin3Haft, GradeId::ThreeHalf},
        {scale->Begin3, GradeId::Three}, {scale->Begin2Haft, GradeId::TwoHalf},
        {scale->Begin2, GradeId::Two},   {scale->Begin1Haft, GradeId::OneHalf},
        {scale->Begin1, GradeId::One},
    };
    for (const auto& [bound, grade] : bounds)
        if (total >= bound)
            return grade;
    return total > 0 ? GradeId::Zero : GradeId::None;
}

} // namespace pelorin
