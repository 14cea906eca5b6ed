#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

/// What a level count counts: the term GPA in its eight bands, or an assessment's four levels.
enum class Measure { Gpa, Literature, Quality };

struct LevelCountForm {
    Measure Counted = Measure::Gpa;
    /// A line per room, else a line per class.
    bool ByRoom = false;
};

/// A year and a term, counted by class or by room.
const ParamsFrame& ParamsSumGPA();

struct SumParams {
    int AcademicYear = 0;
    int TermID = 0;
};

SumParams ReadSumParams(const ParamChoices& choices);

/// How many students of the year and term stand at each level of the measure, a line per class or room, with the
/// whole school's counts and their shares at the end.
Pages LevelCounts(const SumParams& params, Connection& db, LevelCountForm form);

} // namespace pelorin
