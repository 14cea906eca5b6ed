#pragma once

#include "platform/widgets/GridColumn.h"

#include <vector>

namespace pelorin {

// The school's side tables, each a grid with its own navigator. Their rows belong to the school by SchoolID.

struct SideColumn {
    const char* Field;
    const char* Caption;
    ColumnKind Kind = ColumnKind::Text;
};

struct SideTable {
    const char* Query;
    const char* Table;
    const char* Grid;
    const char* Caption;
    std::vector<SideColumn> Columns;
};

/// Buildings, special rooms, rewards and land, in the order of their pages.
const std::vector<SideTable>& SchoolSides();

} // namespace pelorin
