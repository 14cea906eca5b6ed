#pragma once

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

} // namespace pelorin
