#pragma once

#include "platform/data/Record.h"
#include "platform/widgets/GridColumn.h"

#include <functional>
#include <vector>

namespace pelorin {

/// Up to five rows of a one-to-many detail (a school's buildings, a teacher's degrees) flattened into five
/// numbered text columns of the exported row, each entry the row's values joined by commas.
struct DetailColumns {
    /// The columns are Prefix1 to Prefix5.
    QString Prefix;
    /// The field of the exported row that the detail rows carry, first in Sql's columns.
    QString Key;
    /// Every detail row of every key, ordered by key and then as entered; the screen keeps the first five of each.
    QString Sql;
    /// The text of one detail row.
    std::function<QString(const Record&)> Text;
};

/// One grid export: a query shown in a grid and written to a workbook as it stands. The screens differ only in these.
struct ExportScreen {
    int Code;
    const char* Name;
    QString Sql;
    std::vector<GridColumn> Columns;
    /// A year box above the grid, whose value is the query's AcademicYear.
    bool ByYear = false;
    std::vector<DetailColumns> Details;
    /// SchoolCodeN and SchoolNameN: the row's school, or the school of this database when the row names none.
    bool SchoolFallback = false;
    /// If not empty, the rows of Sql for the year's students whose PersonID lies between :PartFrom and :PartTo, in
    /// the same order, by PersonCode: the year's students are then read in parts at once.
    QString PartSql = {};
};

/// Null when no export has the code.
const ExportScreen* FindExportScreen(int code);

/// The text cut to `bytes` bytes of the Thai code page, as the offices' programs read it: one byte a character.
QString CutToBytes(const QString& text, int bytes);

} // namespace pelorin
