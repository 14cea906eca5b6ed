#pragma once

#include "platform/pivot/PivotTable.h"

namespace pelorin {

class Frame;
class Shell;

/// A pivot screen: its menu code, the view it reads, the choices that filter it, and the fields the user places.
struct PivotScreen {
    int Code;
    const char* Name;
    QString Caption;
    /// FilterControl flags.
    unsigned Filters;
    QString Sql;
    std::vector<PivotField> Fields;
    /// If not empty, the rows of Sql for the students whose PersonID lies between :PartFrom and :PartTo: the year's
    /// students are then read in parts at once (see Connection::QueryParts).
    QString PartSql = {};
};

/// Null when no pivot screen has the code.
const PivotScreen* FindPivotScreen(int code);

Frame* NewPivotFrame(Shell& shell, const PivotScreen& screen, QWidget* owner);

} // namespace pelorin
