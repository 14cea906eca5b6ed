#pragma once

#include "platform/data/Value.h"

#include <QString>

namespace pelorin {

/// Writes a number by a mask such as "#,##0.00": "0" is a digit always written, "#" one written only when it
/// counts, "," groups thousands and "." is left out when no decimal follows it. Text around the digits is kept.
/// Halves round away from zero, on the number as it reads in decimal (2.675 by "0.00" is 2.68).
/// So "###.#" writes 0 as "", 0.5 as ".5" and 40 as "40"; "##0.0" writes 0 as "0.0".
QString FormatNumber(double number, const QString& mask);

/// A number by its mask; a text as it stands, since masks apply to numbers only; NULL as "".
QString FormatValue(const Value& value, const QString& mask);

/// Rounds to `decimals` places, halves away from zero, on the shortest decimal form of the number.
double RoundHalfAway(double number, int decimals);

} // namespace pelorin
