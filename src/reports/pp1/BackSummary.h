#pragma once

#include "platform/print/Report.h"
#include "reports/pp1/BackData.h"

namespace pelorin {

/// The lower part of the back: the assessment summary, the dates of leaving, the signatures, the national results
/// and, by form, the learning areas or the weighted share, the school's criteria and the remarks.
void BackSummary(Band& band, const std::shared_ptr<const BackRun>& run);

/// What prints for this student: the results and decisions only for a student who finished or left for causes 1
/// to 3, the passed-all note of a primary record.
void FillSummary(Band& band, const BackRun& run, const BackStudent& student, const Record& row);

} // namespace pelorin
