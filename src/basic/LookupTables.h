#pragma once

#include "core/frames/LookupEditor.h"

#include <span>

namespace pelorin {

/// The 37 lookup tables of the basic-data menu, each with its editor's class name and module code.
std::span<const LookupTable> LookupTables();
/// The table of that class name, or null.
const LookupTable* FindLookupTable(QAnyStringView className);

} // namespace pelorin
