#pragma once

#include "platform/data/Record.h"
#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// What a student misses of the graduation rules, as a line of Thai: every rule of the graduation views that the
/// student's row fails, in the order the approval checks them. Empty when the row meets them all.
QString RuleFailureText(const Record& rules);

/// The students of a class in a year who do not meet the graduation rules of its curriculum, by room and code.
Pages RuleEndPersonFail(const YearListParams& params, Connection& db);

} // namespace pelorin
