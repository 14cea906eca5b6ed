#pragma once

#include "platform/print/Page.h"
#include "reports/pp1/RecordParams.h"

namespace pelorin {

class Connection;

/// The back of the record book, a page per student: the activities by year in a grid, the summary of the
/// assessments with the school's decisions, the dates of leaving, the signatures, the national results, the
/// school's criteria and the remarks.
enum class BackForm {
    General,
    /// Adds the credits and averages by learning area and the share of the national tests.
    NationalTests,
    /// The arts institute's colleges: one secondary summary, the term heading with its year, the weighted share.
    Arts,
};

Pages RecordBack(const PP1Params& params, Connection& db, BackForm form);

} // namespace pelorin
