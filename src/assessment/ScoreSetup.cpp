/*
 * Turns database rows into the set-up and results of score grading. ReadScoreGradeScales runs
 * first; ReadScoreSetup then combines one of its scales with the teaching row, and the resulting
 * ScoreSetup is all that GradeStudent and MarkOf need besides the student's row or cell. The
 * functions here keep no state of their own, so a changed teaching row counts only after
 * ReadScoreSetup runs again.
 */
#include "assessment/ScoreSetup.h"

#include "rules/Ratings.h"

namespace pelorin {
namespace {

std::vector<std::optional<int>> Items(const Record& row, const char* prefix, int count)
{
    std::vector<std::optional<int>> items;
    for (int item = 1; item <= count; ++item)
        items.push_back(row[prefix + QString::number(item)].OptionalInt());
    return items;
}

} // namespace

// Serves the teaching row, where SC1 onwards hold full scores, and the student's row, where the
// same columns hold scores; column SCn lands at index n - 1.
ScoreSlots SlotsOf(const Record& row)
{
    ScoreSlots slots;
    for (int slot = 1; slot <= ScoreSlotCount; ++slot)
        slots[slot - 1] = row["SC" + QString::number(slot)].OptionalFloat();
    return slots;
}

std::vector<ScoreGradeScale> ReadScoreGradeScales(const Records& rows)
{
    std::vector<ScoreGradeScale> scales;
    for (const Record& row : rows)
        scales.push_back({row["ScoreGradeID"].AsInt(), row["ActiveStatus"].AsInt() == 1, row["Begin4"].AsFloat(),
                          row["Begin3Haft"].AsFloat(), row["Begin3"].AsFloat(), row["Begin2Haft"].AsFloat(),
                          row["Begin2"].AsFloat(), row["Begin1Haft"].AsFloat(), row["Begin1"].AsFloat(),
                          row["Activity"].AsFloat()});
    return scales;
}

// The result keeps a bare pointer to the chosen scale, so `scales` must outlive it and must not be
// refilled meanwhile.
ScoreSetup ReadScoreSetup(const Record& teach, int subjectTypeId, const std::vector<ScoreGradeScale>& scales,
                          bool qualityByMode)
{
    ScoreSetup setup;
    setup.IsActivity = subjectTypeId == 9;
    setup.QualityByMode = qualityByMode;
    // Without a teaching row the counts and full scores stay at their defaults, but a scale is
    // still chosen.
    if (teach.IsBlank()) {
        setup.Scale = ChooseScoreGradeScale(scales, std::nullopt);
        return setup;
    }
    setup.Counts = {teach["Before"].AsInt(), teach["Middle"].AsInt(), teach["After"].AsInt(), teach["Final"].AsInt()};
    setup.RemedialOpen = teach["RepairStatus"].AsInt() == 1;
    setup.FullSlots = SlotsOf(teach);
    // Needs the counts and slots set above, since the counts decide which slots belong to which
    // section.
    setup.Full = SumFullScores(setup.FullSlots, setup.Counts);
    setup.Scale = ChooseScoreGradeScale(scales, teach["ScoreGradeID"].OptionalInt());
    return setup;
}

StudentResult GradeStudent(const Record& row, const ScoreSetup& setup)
{
    StudentResult result;
    result.Sums = SumStudentScores(SlotsOf(row), setup.Counts, setup.Full, setup.RemedialOpen);
    result.Grade = GradeOfTotal(result.Sums.Total, setup.Scale, setup.IsActivity);
    result.Reading = RatingByMode(Items(row, "SL", 5));
    const auto quality = Items(row, "SQ", 8);
    result.Quality = setup.QualityByMode ? RatingByMode(quality) : QualityByCriterion(quality);
    return result;
}

ScoreMark MarkOf(const ScoreColumn& column, const Value& value, const ScoreSetup& setup)
{
    if (value.IsNull())
        return ScoreMark::None;
    // Ratings are settled here because they have no full score: 4 is Over, 0 is Low.
    if (column.Kind == ScoreColumnKind::Rating) {
        const int level = value.AsInt();
        return level > 3 ? ScoreMark::Over : level == 0 ? ScoreMark::Low : ScoreMark::None;
    }
    const SectionSums& sums = setup.Full.Sections;
    const auto fullOfSlot = [&setup](int slot) {
        return slot >= 1 && slot <= ScoreSlotCount ? setup.FullSlots[slot - 1].value_or(0) : 0;
    };
    double full = 0;
    switch (column.Kind) {
    // With three objectives before the middle section, remedial number 2 is held against slot 5,
    // stored at index 4.
    case ScoreColumnKind::Score: full = fullOfSlot(column.Slot); break;
    // The remedial score of the k-th middle objective is held against that objective's full score.
    case ScoreColumnKind::Remedial: full = fullOfSlot(setup.Counts.Before + column.Number); break;
    case ScoreColumnKind::SectionSum: {
        // Must stay in the order of the section enum, whose value is the index.
        const double bySection[] = {sums.Before, sums.Middle, sums.After, sums.Final};
        full = bySection[int(column.Section)];
        break;
    }
    case ScoreColumnKind::RemedialSum: full = setup.Full.HalfMiddle; break;
    case ScoreColumnKind::Total: full = setup.Full.Total; break;
    default: return ScoreMark::None;
    }
    const double score = value.AsFloat();
    if (score > full)
        return ScoreMark::Over;
    // Exactly half passes unmarked: of 15, 7 is Low and 7.5 is not.
    return score < full / 2.0 ? ScoreMark::Low : ScoreMark::None;
}

} // namespace pelorin
