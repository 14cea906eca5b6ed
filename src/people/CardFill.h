#pragma once

#include "core/card/CardReader.h"

namespace pelorin {

class PersonRecord;

/// Writes what the identity card gave into the person's pending rows: the citizen id, title, names, gender and
/// birth date into the person, the house-registration address, and the photo as the card stores it. Nothing is
/// posted. A block that did not come back read changes nothing; a title or place that the lookup tables do not
/// hold leaves its column as it was.
void FillFromCard(PersonRecord& record, const CardReading& reading);

} // namespace pelorin
