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

ScoreSetup ReadScoreSetup(const Record& teach, int subjectTypeId, const std::vector<ScoreGradeScale>& scales,
                          bool qualityByMode)
{
    ScoreSetup setup;
    setup.IsActivity = subjectTypeId == 9;
    setup.QualityByMode = qualityByMode;
    if (teach.IsBlank()) {
        setup.Scale = ChooseScoreGradeScale(scales, std::nullopt);
        return setup;
    }
    setup.Counts = {teach["Before"].AsInt(), teach["Middle"].AsInt(), teach["After"].AsInt(), teach["Final"].AsInt()};
    setup.RemedialOpen = teach["RepairStatus"].AsInt() == 1;
    setup.Full = SumFullScores(SlotsOf(teach), setup.Counts);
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

} // namespace pelorin
