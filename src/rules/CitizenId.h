#pragma once

#include <QString>

namespace pelorin {

/// Whether a text may stand as a Thai citizen identification number: thirteen digits whose last is the check digit
/// of the first twelve. Thirteen blanks pass too, since that is what an untouched masked field holds.
bool CheckCitizenID(const QString& text);

} // namespace pelorin
