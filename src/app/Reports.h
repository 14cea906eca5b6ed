#pragma once

#include "reports/framework/ReportEntry.h"

namespace pelorin {

/// The report of a report id: its parameter frame and variants. Null for an id whose report is not built.
const ReportEntry* FindReport(int id);

} // namespace pelorin
