#pragma once

#include <QString>

namespace pelorin {

/// The mean of a level count, as the statistics print it: the quotient in its general text of up to 15 significant
/// digits, cut to four characters and never rounded: 8.5 / 3 is "2.83", 6 / 2 is "3", 5 / 2 is "2.5". Empty for
/// no rows.
QString MeanText(double sum, int count);

/// A part of a whole in hundreds with three decimals, rounded: 1 of 3 is "33.333", 2 of 3 "66.667", 0 "0.000".
/// Empty for a whole of 0.
QString PercentText(int part, int whole);

} // namespace pelorin
