#pragma once

#include "reports/framework/ReportEntry.h"

#include <span>

namespace pelorin {

/// The report of a report id: its parameter frame and variants. Null for an id whose report is not built.
const ReportEntry* FindReport(int id);

/// Every built report, in the order of their ids.
std::span<const ReportEntry> BuiltReports();

} // namespace pelorin
