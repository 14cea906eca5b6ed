#pragma once

#include "platform/print/Report.h"
#include "reports/pp1/FrontData.h"

namespace pelorin {

/// The front page's heading: titles on the copy, the school, the student with the photo, the column headings.
Band FrontHeader(const std::shared_ptr<const FrontRun>& run);

} // namespace pelorin
