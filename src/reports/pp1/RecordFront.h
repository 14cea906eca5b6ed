#pragma once

#include "platform/print/Page.h"
#include "reports/pp1/RecordParams.h"

namespace pelorin {

class Connection;

/// The front of the record book: the school and the student, then the results by year in newspaper columns, with
/// the credits and averages by learning area, or the registrar's signature, at the foot of the last column.
enum class FrontForm {
    ThreeColumns,
    FourColumns,
    /// The arts institute's colleges: their own titles, a term heading that carries the year, credits studied.
    Arts,
};

Pages RecordFront(const PP1Params& params, Connection& db, FrontForm form);

} // namespace pelorin
