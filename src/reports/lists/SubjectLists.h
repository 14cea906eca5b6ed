#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// A year and a curriculum: the subject lists and the registration plans.
const ParamsFrame& ParamsCurriculum();
YearListParams ReadCurriculumParams(const ParamChoices& choices);

/// A curriculum's subjects of a year, grouped and counted by subject type.
Pages SubjectsByType(const YearListParams& params, Connection& db);
/// The same subjects, grouped and counted by learning area.
Pages SubjectsByGroup(const YearListParams& params, Connection& db);
/// A curriculum's registration plans of a year, each on pages of its own with its subjects by type.
Pages CoursePlans(const YearListParams& params, Connection& db);

} // namespace pelorin
