#pragma once

#include "platform/data/Record.h"

#include <functional>
#include <vector>

namespace pelorin {

class OldVersionImport;

/// Whose rows a table holds: the school's, found by its code, or a person's, found by its type and code. The old id
/// of the owner never reaches the program's database.
enum class Owner { School, Person };

/// A table of rows that belong to the school or to a person, copied by the owner's natural key and the table's own
/// key columns.
struct OwnedTable {
    const char* Table;
    Owner Of = Owner::Person;
    /// For a person's rows: the type of the old persons whose rows are read, -1 for every type...
    int OldType = -1;
    /// ...and the type of the program's persons that they are matched with.
    int NewType = 0;
    /// The key's columns beside the owner's id.
    std::vector<const char*> Key;
    /// Changes the columns of a row on the way, as the old database's version asks.
    std::function<void(const OldVersionImport& run, NamedValues& columns)> Convert;
};

/// Copies an owned table: each old row to the program's row of its owner and key, or a new one. A row whose owner the
/// old database or the program lacks is refused with a line; one whose key misses a number cannot be matched, and
/// is logged as not stored.
void CopyOwned(OldVersionImport& run, const OwnedTable& table);

} // namespace pelorin
