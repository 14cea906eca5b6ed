#pragma once

#include "assessment/ScoreColumns.h"
#include "platform/data/Record.h"
#include "rules/Grades.h"
#include "rules/Scores.h"

#include <vector>

namespace pelorin {

/// What grading a student's row needs of the subject's set-up, read once when the set-up is loaded or saved, so
/// that a typed score is graded without a query.
struct ScoreSetup {
    SectionCounts Counts;
    bool RemedialOpen = false;
    /// The full score of each objective, and their section sums.
    ScoreSlots FullSlots;
    FullScores Full;
    /// The named scale, or the first active one when none is named; null when there is no scale at all.
    const ScoreGradeScale* Scale = nullptr;
    bool IsActivity = false;
    /// The school grades the desirable characteristics by the most frequent level rather than its criterion.
    bool QualityByMode = false;
};

/// A set-up row of RegTTeach (a blank record for none) with the subject's type and the school's scales.
ScoreSetup ReadScoreSetup(const Record& teach, int subjectTypeId, const std::vector<ScoreGradeScale>& scales,
                          bool qualityByMode);

/// The scales of RegBScoreGrade rows, retired ones included, so that a set-up that names one keeps it.
std::vector<ScoreGradeScale> ReadScoreGradeScales(const Records& rows);

ScoreSlots SlotsOf(const Record& row);

/// What the screen works out of one student's row.
struct StudentResult {
    StudentSums Sums;
    int Grade = GradeId::None;
    /// Assessment ids: the level + 1, 0 for none.
    int Reading = 0;
    int Quality = 0;
};

StudentResult GradeStudent(const Record& row, const ScoreSetup& setup);

/// How the score grid marks a value, so that a slip of the hand stands out while a column is typed.
enum class ScoreMark {
    None,
    /// Above the full score, or a rating above 3: red on yellow.
    Over,
    /// Below half the full score, or a rating of 0: red figures.
    Low,
};

/// The mark of `value` in `column`: a score or sum against its full score (an empty full score counts 0; a
/// remedial score against its objective's), a rating item against the levels 0 to 3. Empty cells and the other
/// columns are not marked.
ScoreMark MarkOf(const ScoreColumn& column, const Value& value, const ScoreSetup& setup);

} // namespace pelorin
