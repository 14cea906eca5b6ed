#pragma once

#include "platform/data/Value.h"
#include "platform/workbook/Table.h"

#include <QString>
#include <vector>

class QWidget;

namespace pelorin {

class DataModel;

/// The rows of a grid gathered under the values of one of its columns, as a table grouped by that column shows
/// them: groups in the order of their values, rows in the grid's order within each.
struct RowGroup {
    Value Key;
    /// The value as the grid shows it.
    QString Text;
    std::vector<int> Rows;
};
std::vector<RowGroup> GroupRows(const DataModel& model, int column);

/// A group's heading, as the grouped table, its print and its workbook write it: "ชั้นปี : ม.1 (40 รายการ)".
QString GroupHeading(const DataModel& model, int column, const RowGroup& group);

/// The grid's rows as a workbook table under its captions, in the grid's order or grouped by `groupColumn`
/// (-1 for none), each group under its heading. Numbers go as numbers and dates as dates; lookups and worked-out
/// columns as the grid shows them; texts as they are stored, so that a code "007" keeps its zeros.
xls::Table GridTable(const DataModel& model, int groupColumn = -1);

/// The save dialog of the grid exports, then the table written to the file chosen, with ".xls" in place of any
/// other extension. `lastPath` holds the name to offer ("export1.xls" at first) and takes the name chosen.
/// Cancelling writes nothing. Throws Error when the table cannot be written; a file already there is then kept.
void ExportGrid(QWidget* parent, const DataModel& model, int groupColumn, QString& lastPath);

/// The file that an export writes for the name chosen: the name with the extension ".xls" in place of its own.
QString WorkbookPath(const QString& chosen);

} // namespace pelorin
