#pragma once

#include "platform/pivot/PivotTable.h"

namespace pelorin {

/// A pivot screen: its menu code, the view it reads, the choices that filter it, and the fields the user places.
struct PivotScreen {
    int Code;
    const char* Name;
    QString Caption;
    /// FilterControl flags.
    unsigned Filters;
    QString Sql;
    std::vector<PivotField> Fields;
    /// How the rows of Sql may be read in parts at once (see Connection::QueryParts), PartSql reading those of one
    /// part, between :PartFrom and :PartTo: of the year's students by their PersonID, or of the school's years.
    enum class Parts { None, Students, Years };
    Parts PartBy = Parts::None;
    QString PartSql = {};
};

/// Null when no pivot screen has the code.
const PivotScreen* FindPivotScreen(int code);

} // namespace pelorin
