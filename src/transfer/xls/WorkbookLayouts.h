#pragma once

#include "platform/workbook/Table.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace pelorin {

/// What an import workbook holds, as the screen's five buttons choose it.
enum class WorkbookKind { Student, Teacher, Transcript, ONet, BNet };

/// The sheet of a kind: its column titles, in the order of the sheet's columns from A, and the name that its template's
/// sheet bears. The teachers' sheet is the first 31 columns of the students'.
struct WorkbookLayout {
    WorkbookKind Kind;
    /// The caption of the kind's button, and the name of its template's sheet.
    const char* Caption;
    QStringList Titles;
};

const WorkbookLayout& LayoutOf(WorkbookKind kind);

/// The sheet column of a 0-based column number: A for 0, Z for 25, AA for 26, BA for 52.
QString ColumnLetters(int column);

/// The cells of a workbook's rows as the user sees them, each row as long as the layout. A date cell reads as d/M/yyyy,
/// a number as its number format shows it ("00310" under "00000"), in general form as digits without an exponent
/// ("4", "1103700012345", "2.5").
using SheetRows = std::vector<QStringList>;

/// The records of a workbook's first sheet: the rows below the row of the kind's titles, which need not be the first
/// (a school may put a heading above it).
struct ImportSheet {
    SheetRows Rows;
    /// The sheet's row number, from 1, of Rows' first.
    int FirstRow = 2;
    /// The records that repeat the titles (a list printed page by page), by their place in Rows: no data.
    std::vector<int> TitleRows;
    /// What the reader left out or took for granted, a line each for the log.
    QStringList Notes;
};

/// Reads the first sheet of an .xls file by the kind's layout. Throws Error, in Thai, for a file that is missing, not
/// an Excel 97-2003 workbook, or damaged.
ImportSheet ReadImportSheet(const QString& path, WorkbookKind kind);

/// The text that a cell shows under its format.
QString ShownText(const xls::Cell& cell, const xls::Format& format);

/// The empty template of a kind: its titles in bold on a sheet named for the kind, fitted widths, the page footer.
xls::Table TemplateTable(WorkbookKind kind);

} // namespace pelorin
