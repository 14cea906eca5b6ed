#pragma once

#include "platform/print/Report.h"

namespace pelorin {

/// The least size that a value or a name of these lists is set smaller to, to fit its cell: AngsanaUPC at 10.5
/// points, whose look-alike prints at 7, as small as a text made to fit may go.
constexpr double LeastFittedPoints = 10.5;

/// The detail band's item of that name, a value that may be set smaller to fit its cell, stands in the middle of
/// the row's first line: level with the row's other values at any size.
void CentreOnFirstLine(Report& report, QAnyStringView name);

/// The first and last names of a list's detail band, once ShareNameColumns has shared their cells: where the two
/// do not stand side by side whole at `minPoints` or more, they stand one over the other across both cells, the
/// first name above, as large as the cells' width lets them up to the report's size; the row grows to hold the
/// two lines, and the rules of the row with it. Rows whose names fit keep their height.
void StackLongNames(Report& report, double minPoints);

} // namespace pelorin
