/*
 * Checks the way from entered scores to a summary: rounding, section sums, grades, ratings and
 * counts over a list of students. The 35 slots hold the before, middle, after and final sections
 * in that order, each as long as its count, then one remedial slot for each middle objective as
 * far as slots remain. SumFullScores has to run before SumStudentScores, which needs its result to
 * decide on remedial work and cap it. An empty slot and an entered 0 are different things
 * throughout.
 */
#include "rules/Scores.h"
#include "rules/Grades.h"
#include "rules/Ratings.h"
#include "rules/ScoreSummary.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using Slots = std::initializer_list<std::pair<int, double>>;

// Slots are numbered from 1 in the tests but indexed from 0, so numbers must stay within 1 to 35.
// Those not listed stay empty.
ScoreSlots Scores(Slots entered)
{
    ScoreSlots slots;
    for (const auto& [number, score] : entered)
        slots[number - 1] = score;
    return slots;
}

TEST(Scores, RoundHalvesAwayFromZeroWhateverTheDoubleHolds)
{
    // A double holds 2.675 as slightly less, so plain rounding to two decimals would give 2.67
    // instead of the 2.68 required here.
    const std::tuple<double, int, double> cases[] = {
        {22.5, 0, 23}, {5.25, 1, 5.3}, {0, 1, 0}, {-2.5, 0, -3}, {2.675, 2, 2.68}, {12.49, 0, 12}, {7.25, 1, 7.3},
    };
    for (const auto& [value, decimals, rounded] : cases)
        EXPECT_DOUBLE_EQ(RoundScore(value, decimals), rounded) << value << " to " << decimals;
}

TEST(Scores, FullScoresOfTheSections)
{
    const FullScores full = SumFullScores(Scores({{1, 3.33}, {2, 3.33}, {3, 3.34}, {4, 25}}), {3, 1, 0, 0});
    EXPECT_DOUBLE_EQ(full.Sections.Before, 10.0);
    EXPECT_DOUBLE_EQ(full.Sections.Middle, 25);
    EXPECT_DOUBLE_EQ(full.Total, 35);
    // Half of 25 is 12.5, rounded to a whole score.
    EXPECT_DOUBLE_EQ(full.HalfMiddle, 13);

    // The final section would start past the last slot.
    const FullScores cut = SumFullScores(Scores({{1, 10}, {35, 20}}), {1, 33, 1, 5});
    // 1 + 33 + 1 objectives use up all 35 slots; the 20 in slot 35 belongs to the section after
    // the middle.
    EXPECT_DOUBLE_EQ(cut.Sections.Final, 0);
    EXPECT_DOUBLE_EQ(cut.Total, 30);

    const FullScores none = SumFullScores(Scores({{1, 10}}), {});
    EXPECT_DOUBLE_EQ(none.Total, 0);
    EXPECT_DOUBLE_EQ(none.HalfMiddle, 0);
}

TEST(Scores, StudentSumsWithAndWithoutRemedialWork)
{
    // Before 1 objective, middle 2, after 1, final 1; remedial scores of the middle two in slots 6 and 7.
    const SectionCounts counts{1, 2, 1, 1};
    const FullScores full = SumFullScores(Scores({{1, 10}, {2, 20}, {3, 25}, {4, 10}, {5, 35}}), counts);
    ASSERT_DOUBLE_EQ(full.Sections.Middle, 45);
    const Slots own = {{1, 8}, {2, 5}, {3, 6}, {4, 7}, {5, 20}};

    struct Case {
        const char* Name;
        Slots Remedial;
        bool Open;
        std::optional<double> RemedialSum;
        double Total;
    };
    // The own middle scores 5 + 6 = 11 lie under the half of 23, so remedial work can count. Each
    // objective takes the greater of its two scores: 9 over 5 and 6 over 4 give 15. A lone
    // remedial 0 still gives a sum, 5 + 6, where no entry gives nullopt.
    const Case cases[] = {
        // 15 + 18 = 33, capped at half of 45, rounded.
        {"capped", {{6, 15}, {7, 18}}, true, 23, 8 + 23 + 7 + 20},
        {"the greater of each pair", {{6, 9}, {7, 4}}, true, 15, 8 + 15 + 7 + 20},
        {"a remedial 0 is entered", {{6, 0}}, true, 11, 8 + 11 + 7 + 20},
        {"nothing entered", {}, true, std::nullopt, 8 + 11 + 7 + 20},
        {"remedial work closed", {{6, 15}, {7, 18}}, false, std::nullopt, 8 + 11 + 7 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScoreSlots scores = Scores(own);
        for (const auto& [number, score] : c.Remedial)
            scores[number - 1] = score;
        const StudentSums sums = SumStudentScores(scores, counts, full, c.Open);
        // The section keeps the own sum even where the remedial sum replaces it in the total.
        EXPECT_DOUBLE_EQ(sums.Sections.Middle, 11);
        EXPECT_EQ(sums.Remedial, c.RemedialSum);
        EXPECT_DOUBLE_EQ(sums.Total, c.Total);
    }
}

TEST(Scores, TheEdgesOfTheRemedialRule)
{
    // A middle sum of exactly half has nothing to make up.
    const SectionCounts twoMiddle{0, 2, 0, 0};
    const FullScores full46 = SumFullScores(Scores({{1, 23}, {2, 23}}), twoMiddle);
    EXPECT_EQ(SumStudentScores(Scores({{1, 23}, {3, 30}, {4, 30}}), twoMiddle, full46, true).Remedial, std::nullopt);

    // Only the remedial slots up to 35 exist: here the first middle objective's alone, so only it takes part.
    const SectionCounts late{0, 3, 0, 31};
    const FullScores full30 = SumFullScores(Scores({{1, 10}, {2, 10}, {3, 10}}), late);
    // The own sum is 9, under half of 30. The first pair gives 12, and the 3 and 4 of the
    // objectives without a remedial slot are not added.
    const StudentSums sums = SumStudentScores(Scores({{1, 2}, {2, 3}, {3, 4}, {35, 12}}), late, full30, true);
    EXPECT_EQ(sums.Remedial, 12);
    EXPECT_DOUBLE_EQ(sums.Total, 12);

    // 35 objectives leave no remedial slot at all, so even 1 out of 50 gets no remedial sum.
    const SectionCounts full{0, 5, 0, 30};
    EXPECT_EQ(SumStudentScores(Scores({{1, 1}}), full, SumFullScores(Scores({{1, 50}}), full), true).Remedial,
              std::nullopt);

    const StudentSums nothing = SumStudentScores(ScoreSlots(), {}, FullScores(), true);
    EXPECT_DOUBLE_EQ(nothing.Total, 0);
    EXPECT_EQ(nothing.Remedial, std::nullopt);
}

TEST(Scores, TheFinalExamIsSatWhenItsFirstSlotHoldsAScore)
{
    const SectionCounts counts{1, 1, 1, 1};
    EXPECT_TRUE(SatFinalExam(Scores({{4, 0}}), counts));
    EXPECT_FALSE(SatFinalExam(Scores({{1, 5}, {2, 5}, {3, 5}}), counts));
    EXPECT_FALSE(SatFinalExam(Scores({{4, 5}}), {1, 1, 1, 0}));
    // The first three sections fill all 35 slots, so the score in slot 35 is not one of the final
    // exam.
    EXPECT_FALSE(SatFinalExam(Scores({{35, 5}}), {5, 10, 20, 1}));
    // Without a set-up, any score entered.
    EXPECT_TRUE(SatFinalExam(Scores({{2, 0}}), {}));
    EXPECT_FALSE(SatFinalExam(Scores({}), {}));
}

TEST(Grades, ATotalTakesTheFirstBoundItReaches)
{
    // The first seven bounds give grades 8 down to 2; the last is the pass mark for activities,
    // which get 11 or 12. A total above 0 that reaches no bound gets 1, or 12 for an activity.
    const ScoreGradeScale scale{1, true, 80, 75, 70, 65, 60, 55, 50, 50};
    const std::pair<double, int> totals[] = {{100, 8}, {80, 8}, {79, 7}, {75, 7}, {70, 6}, {69, 5}, {65, 5},
                                             {60, 4},  {55, 3}, {50, 2}, {49, 1}, {1, 1},  {0, 0},  {-1, 0}};
    for (const auto& [total, grade] : totals)
        EXPECT_EQ(GradeOfTotal(total, &scale, false), grade) << total;
    for (const auto& [total, grade] : {std::pair(50.0, 11), {49, 12}, {0.5, 12}, {0, 0}})
        EXPECT_EQ(GradeOfTotal(total, &scale, true), grade) << "activity " << total;

    // An empty bound is 0, which a total of 0 reaches.
    const ScoreGradeScale lowEmpty{2, true, 80, 75, 70, 65, 60, 55, 0, 0};
    EXPECT_EQ(GradeOfTotal(0, &lowEmpty, false), GradeId::One);
    EXPECT_EQ(GradeOfTotal(0, &lowEmpty, true), GradeId::Pass);
    const ScoreGradeScale unordered{3, true, 50, 80, 70, 65, 60, 55, 40, 0};
    // Bounds are tried in the order given, not sorted: 60 reaches the first, 50, before the 80 is
    // looked at.
    EXPECT_EQ(GradeOfTotal(60, &unordered, false), GradeId::Four);
    EXPECT_EQ(GradeOfTotal(90, nullptr, false), GradeId::None);
}

TEST(Grades, TheNamedScaleElseTheFirstActiveOne)
{
    // A named scale is taken even when inactive, as 1 is. Otherwise the active one with the lowest
    // Id wins: 2, although 3 stands first in the list.
    const ScoreGradeScale scales[] = {{.Id = 3, .Active = true}, {.Id = 1, .Active = false}, {.Id = 2, .Active = true}};
    const std::pair<std::optional<int>, int> cases[] = {{3, 3}, {1, 1}, {std::nullopt, 2}, {9, 2}};
    for (const auto& [named, chosen] : cases)
        EXPECT_EQ(ChooseScoreGradeScale(scales, named)->Id, chosen) << named.value_or(-1);
    EXPECT_EQ(ChooseScoreGradeScale({}, 1), nullptr);
    EXPECT_EQ(ChooseScoreGradeScale(std::span(scales).subspan(1, 1), std::nullopt), nullptr);
}

TEST(Ratings, TheMostFrequentLevelAndTheCriterion)
{
    using Items = std::vector<std::optional<int>>;
    const auto none = std::nullopt;
    // The result is the level plus 1, which leaves 0 for no rating. A tie goes to the higher
    // level: two 3s and two 2s give 4. Empty items and the 7 have no vote, so five empty ones do
    // not outweigh two 1s.
    const std::pair<Items, int> byMode[] = {
        {{3, 3, 2, 2, 1}, 4},
        {{1, 1, 0, 0, none}, 2},
        {{none, none, none, none, none}, 0},
        {{2, 7, none, none, none}, 3},
        {{1, 1, 3, none, none, none, none, none}, 2},
        {{3, 3, 3, 3, 3, 3, 3, 0}, 4},
        {{0, 0, 0, 3, 3}, 1},
    };
    for (const auto& [items, id] : byMode)
        EXPECT_EQ(RatingByMode(items), id) << testing::PrintToString(items);

    // A 4 takes five 3s with nothing under 2: four 3s and four 2s give 3, as do seven 3s and a 1.
    // A single 0 brings the result down to 1, and one empty or out-of-range item leaves no rating.
    const std::pair<Items, int> byCriterion[] = {
        {{3, 3, 3, 3, 3, 3, 3, 3}, 4},
        {{3, 3, 3, 3, 3, 2, 2, 2}, 4},
        {{3, 3, 3, 3, 2, 2, 2, 2}, 3},
        {{2, 2, 2, 2, 2, 2, 2, 2}, 3},
        {{3, 3, 3, 3, 3, 3, 3, 1}, 3},
        {{3, 3, 3, 3, 1, 1, 1, 1}, 2},
        {{0, 3, 3, 3, 3, 3, 3, 3}, 1},
        {{3, 3, 3, 3, 3, 3, 3, none}, 0},
        {{3, 3, 3, 3, 3, 3, 3, 4}, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 2},
        {{none, none, none, none, none, none, none, none}, 0},
    };
    for (const auto& [items, id] : byCriterion)
        EXPECT_EQ(QualityByCriterion(items), id) << testing::PrintToString(items);
}

TEST(ScoreSummary, CountsGradesSpecialResultsRatingsAndTheRangeOfTotals)
{
    const SummaryRow rows[] = {
        {.Grade = 8, .Reading = 4, .Quality = 3, .Total = 12, .SatFinalExam = true},
        {.SpecialGrade = 9, .Grade = 6, .Reading = 0, .Quality = 4, .Total = 45.4},
        {.SpecialGrade = 10, .Grade = 2, .Reading = 4, .Total = 38},
        {.SpecialGrade = 5, .Grade = 5, .Total = 37.5, .SatFinalExam = true},
        {.Grade = 11, .Total = 20},
    };
    const ScoreSummary summary = Summarise(rows);
    EXPECT_EQ(summary.Students, 5);
    EXPECT_EQ(summary.SatFinalExam, 2);
    // Only the first row counts here: the next three have a SpecialGrade, which keeps their Grade
    // out, and 11 lies beyond the eight grades.
    EXPECT_THAT(summary.Grades, testing::ElementsAre(0, 0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(summary.NotAllowed, 1);
    EXPECT_EQ(summary.Incomplete, 1);
    // The 45.4 becomes a whole score. It comes from a row with a SpecialGrade: such rows still
    // count in the range and the ratings.
    EXPECT_DOUBLE_EQ(summary.Highest, 45);
    EXPECT_DOUBLE_EQ(summary.Lowest, 12);
    EXPECT_THAT(summary.Reading, testing::ElementsAre(0, 0, 0, 2));
    EXPECT_THAT(summary.Quality, testing::ElementsAre(0, 0, 1, 1));

    const ScoreSummary empty = Summarise({});
    EXPECT_EQ(empty.Students, 0);
    EXPECT_DOUBLE_EQ(empty.Lowest, 0);
    EXPECT_DOUBLE_EQ(empty.Highest, 0);
}

} // namespace
} // namespace pelorin
