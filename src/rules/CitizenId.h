#pragma once

#include <QString>

namespace pelorin {

/// Whether a text may stand as a Thai citizen identification number: thirteen digits whose last is the check digit
/// of the first twelve. Thirteen blanks pass too, since that is what an untouched masked field holds.
bool CheckCitizenID(const QString& text);

/// A citizen number as documents print it, in its groups of 1, 4, 5, 2 and 1 digits with `separator` between them:
/// "1 2345 67890 12 3". Any text that is not thirteen characters long prints as it stands.
QString CitizenIdText(const QString& pid, QChar separator = u' ');

} // namespace pelorin
