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

/// A percentile rank as the class summary prints it: written with eleven decimals and at least two integer digits,
/// then cut to two decimals: 5.5 is "05.50", 66.666... is "66.66", 100 is "100.00".
QString PercentileText(double rank);

} // namespace pelorin
