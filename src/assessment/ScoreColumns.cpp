/*
 * Works out which columns the score table has and what stands over them. MapScoreColumns() numbers
 * the scores of the four sections through the shared SC fields, puts the remedial scores in the
 * slots after them, and ends with the results, ratings and note. SectionCaption() and
 * ColumnHeading() then give the texts. The map and the headings need the same remedial flag, or
 * they disagree.
 */
#include "assessment/ScoreColumns.h"

namespace pelorin {
namespace {

struct SectionFields {
    ScoreSection Section;
    int SectionCounts::*Count;
    const char* Sum;
};

// This order gives the columns their place and the scores their slots, so changing it would move
// scores to other SC fields.
constexpr SectionFields Sections[] = {
    {ScoreSection::Before, &SectionCounts::Before, "SumSB"},
    {ScoreSection::Middle, &SectionCounts::Middle, "SumSM"},
    {ScoreSection::After, &SectionCounts::After, "SumSA"},
    {ScoreSection::Final, &SectionCounts::Final, "SumSF"},
};

void AddRatings(std::vector<ScoreColumn>& columns, ScoreSection section, const char* prefix, int items,
                const char* result)
{
    // Rating fields are named by their item number, as in "SL1" to "SL5", and use no score slot,
    // hence the 0.
    for (int item = 1; item <= items; ++item)
        columns.push_back({ScoreColumnKind::Rating, section, prefix + QString::number(item), item, 0, true});
    columns.push_back({ScoreColumnKind::RatingResult, section, result});
}

} // namespace

QString SectionCaption(ScoreSection section)
{
    switch (section) {
    case ScoreSection::Before: return "คะแนนก่อนกลางภาค/ปี";
    case ScoreSection::Middle: return "คะแนนกลางภาค/ปี";
    case ScoreSection::After: return "คะแนนหลังกลางภาค/ปี";
    case ScoreSection::Final: return "คะแนนปลายภาค/ปี";
    case ScoreSection::Result: return "ผลการประเมิน";
    case ScoreSection::Reading: return "อ่าน คิดวิเคราะห์ และเขียน";
    case ScoreSection::Quality: return "คุณลักษณะอันพึงประสงค์ ";
    case ScoreSection::Note: return {};
    }
    return {};
}

// Open remedial work counts the middle section twice: counts of 3, 2, 3 and 1 take 9 slots, or 11
// with it. The result is not capped at ScoreSlotCount.
int SlotsInUse(const SectionCounts& counts, bool remedialOpen)
{
    return counts.Before + counts.Middle * (remedialOpen ? 2 : 1) + counts.After + counts.Final;
}

std::vector<ScoreColumn> MapScoreColumns(const SectionCounts& counts, bool remedialOpen)
{
    std::vector<ScoreColumn> columns;
    // Remedial slots start after all the scores. With counts of 3, 2, 3 and 1 that is after slot
    // 9, so the middle scores SC4 and SC5 are paired with SC10 and SC11, given that many slots.
    const int objectives = counts.Before + counts.Middle + counts.After + counts.Final;
    int slot = 0;
    for (const SectionFields& section : Sections) {
        const int count = counts.*section.Count;
        for (int number = 1; number <= count; ++number) {
            ++slot;
            // Scores past the last slot get no column, though the section's sum still does.
            if (slot <= ScoreSlotCount)
                columns.push_back(
                    {ScoreColumnKind::Score, section.Section, "SC" + QString::number(slot), number, slot, true});
            const int remedial = objectives + number;
            if (section.Section == ScoreSection::Middle && remedialOpen && remedial <= ScoreSlotCount)
                columns.push_back({ScoreColumnKind::Remedial, section.Section, "SC" + QString::number(remedial), number,
                                   remedial, true});
        }
        columns.push_back({ScoreColumnKind::SectionSum, section.Section, section.Sum});
        if (section.Section == ScoreSection::Middle && remedialOpen)
            columns.push_back({ScoreColumnKind::RemedialSum, section.Section, "SumSR"});
    }
    columns.push_back({ScoreColumnKind::Total, ScoreSection::Result, "SumST"});
    columns.push_back({ScoreColumnKind::Grade, ScoreSection::Result, "CGradeID"});
    columns.push_back({ScoreColumnKind::SpecialGrade, ScoreSection::Result, "SGradeID", 0, 0, true});
    AddRatings(columns, ScoreSection::Reading, "SL", 5, "LGradeID");
    AddRatings(columns, ScoreSection::Quality, "SQ", 8, "QGradeID");
    columns.push_back({ScoreColumnKind::Note, ScoreSection::Note, "Comment", 0, 0, true});
    return columns;
}

QString ColumnHeading(const ScoreColumn& column, bool remedialOpen)
{
    // The middle section needs a prefix when remedial work is open, to tell a score from its
    // remedial one: number 2 is "ส2" beside "ซ2".
    const bool paired = remedialOpen && column.Section == ScoreSection::Middle;
    switch (column.Kind) {
    case ScoreColumnKind::Score: return (paired ? "ส" : "") + QString::number(column.Number);
    case ScoreColumnKind::Remedial: return "ซ" + QString::number(column.Number);
    case ScoreColumnKind::SectionSum: return paired ? "รวม.ส" : "รวม";
    case ScoreColumnKind::RemedialSum: return "รวม.ซ";
    case ScoreColumnKind::Total: return "รวม";
    case ScoreColumnKind::Grade: return "เกรด";
    case ScoreColumnKind::SpecialGrade: return "พิเศษ";
    case ScoreColumnKind::Rating: return QString::number(column.Number);
    case ScoreColumnKind::RatingResult: return "ผล";
    case ScoreColumnKind::Note: return "หมายเหตุ";
    }
    return {};
}

} // namespace pelorin
