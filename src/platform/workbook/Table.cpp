/*
 * Builds a workbook of one sheet from a plain table and saves it. Captions go to row 0 and each
 * record one row below its index; widths are fitted last, from the same text that the cells give.
 */
#include "platform/workbook/Table.h"

#include "platform/base/Error.h"

#include <QLocale>
#include <algorithm>

namespace pelorin::xls {

double FittedWidth(const QString& text)
{
    // Only marks that take no width are left out. "Total" gives 5 * 1.15 + 2 = 7.75, and the limit
    // of 100 is reached at 86 characters.
    int shown = 0;
    for (const QChar c : text)
        shown += c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing;
    // A little over a character each, for bold captions, and a margin; no wider than a screen.
    return std::min(100.0, shown * 1.15 + 2);
}

Workbook TableBook(const Table& table)
{
    if (int(table.rows.size()) > TableRowLimit)
        throw Error(QString("ข้อมูลมี %1 รายการ เกินกว่าที่แผ่นงาน Excel หนึ่งแผ่นรับได้ (%2 รายการ): ไม่ได้ส่งออก")
                        .arg(QLocale(QLocale::English).toString(qlonglong(table.rows.size())),
                             QLocale(QLocale::English).toString(TableRowLimit)));
    if (int(table.columns.size()) > Sheet::Columns)
        throw Error(QString("ข้อมูลมี %1 คอลัมน์ เกินกว่าที่แผ่นงาน Excel หนึ่งแผ่นรับได้ (%2 คอลัมน์): ไม่ได้ส่งออก")
                        .arg(table.columns.size())
                        .arg(Sheet::Columns));
    Workbook book;
    Sheet& sheet = book.AddSheet(table.sheet);
    sheet.footer = table.footer;
    const std::uint16_t bold = sheet.Style(Format{.bold = true});
    for (int column = 0; column < int(table.columns.size()); ++column) {
        sheet.Set(column, 0, table.columns[column].caption).format = bold;
        if (table.columns[column].width > 0)
            sheet.SetColumnWidth(column, table.columns[column].width);
    }
    int heading = 0;
    for (int row = 0; row < int(table.rows.size()); ++row) {
        // The headings are walked once beside the rows, so they must be ascending and without
        // duplicates. With {5, 2}, row 5 is bold, but the walk then waits for row 2, which has
        // passed.
        const bool isHeading = heading < int(table.headings.size()) && table.headings[heading] == row;
        heading += isHeading;
        const auto& values = table.rows[row];
        for (int column = 0; column < int(values.size()) && column < Sheet::Columns; ++column) {
            // A blank value makes no cell, so in a heading row it gets no bold format either.
            if (std::holds_alternative<std::monostate>(values[column]))
                continue;
            Cell& cell = sheet.Set(column, row + 1, values[column]);
            if (isHeading)
                cell.format = bold;
        }
    }
    if (table.fitWidths)
        for (int column = 0; column < int(table.columns.size()); ++column) {
            // A width given by the caller wins over the fitted one.
            if (table.columns[column].width > 0)
                continue;
            double width = FittedWidth(table.columns[column].caption);
            // Rows may be shorter than the columns. A date without a time has 10 characters and
            // asks for 13.5.
            for (const auto& values : table.rows)
                if (column < int(values.size()))
                    width = std::max(width, FittedWidth(Cell{values[column]}.Text()));
            sheet.SetColumnWidth(column, width);
        }
    return book;
}

void WriteTable(const Table& table, const QString& path)
{
    // The table's limits are checked while building, so a table that is too large throws before
    // Save is called.
    TableBook(table).Save(path);
}

} // namespace pelorin::xls
