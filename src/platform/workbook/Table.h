#pragma once

#include "platform/workbook/Workbook.h"

namespace pelorin::xls {

/// A plain table for a workbook of one sheet: a caption row in bold, then a row of typed values per record, as the
/// screens write their grids out. Numbers stay numbers and dates dates, so that a spreadsheet sums and sorts them.
struct Table {
    struct Column {
        QString caption;
        /// In characters of the default font; 0 leaves the sheet's default.
        double width = 0;
    };

    QString sheet = "Sheet1";
    std::vector<Column> columns;
    /// Each as long as `columns`, or shorter: missing cells stay blank.
    std::vector<std::vector<Value>> rows;
    /// Indexes into `rows` of the rows written in bold across the sheet, such as the heading of a group.
    std::vector<int> headings;
    /// The page footer in Excel's notation, such as "Page &P of &N"; none when empty.
    QString footer;
    /// Each column as wide as its longest text, caption included, where no width is given.
    bool fitWidths = false;
};

/// The width in characters that shows `text` whole: Thai vowels and tone marks above or below a letter take no room.
double FittedWidth(const QString& text);

/// The rows that a table may hold beside its caption row.
constexpr int TableRowLimit = Sheet::Rows - 1;

/// The table as a workbook. Throws Error, before anything is built, for more rows or columns than a sheet holds.
Workbook TableBook(const Table& table);
/// Writes the table beside `path` and moves it into place, so that a file already there stays as it was when the
/// writing fails. Throws Error.
void WriteTable(const Table& table, const QString& path);

} // namespace pelorin::xls
