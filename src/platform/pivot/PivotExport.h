#pragma once

#include "platform/pivot/PivotSheet.h"

namespace pelorin {

enum class PivotFormat { Excel, Text, Xml, Html };

/// What the save dialog offers for a format, and the extension its file gets whatever name the user typed.
struct PivotFormatInfo {
    PivotFormat Format;
    const char* Filter;
    const char* Extension;
};
const PivotFormatInfo& FormatInfo(PivotFormat format);

/// The chosen name with its extension replaced by the format's: "a.htm" is written as "a.html", "a" as "a.html".
QString ExportFileName(const QString& chosen, PivotFormat format);

/// The laid-out pivot as a file, groups as shown. Written beside `path` and moved into place, so that a failure,
/// and a sheet too long for an .xls file, leave an existing file as it was. Throws Error.
void WritePivot(const PivotSheet& sheet, PivotFormat format, const QString& path);

/// The same, in memory: an .xls workbook, UTF-8 text with a byte order mark, an XML spreadsheet or an HTML page.
QByteArray PivotBytes(const PivotSheet& sheet, PivotFormat format);

} // namespace pelorin
