/*
 * Turns a laid-out pivot sheet into one of four file formats, either as bytes in memory or written
 * to a path. Four builders walk the sheet row by row and share two tests of a cell's role: one
 * tells numbers from text, the other picks the header look. A merged cell is written at its
 * origin, and the cells it covers are left out, blanked or only formatted, as the format requires.
 * PivotBytes picks the builder, and WritePivot sends the result to disk, with the workbook saving
 * itself.
 */
#include "platform/pivot/PivotExport.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/workbook/Workbook.h"

#include <QFileInfo>
#include <QTimeZone>
#include <QXmlStreamWriter>

namespace pelorin {
namespace {

// FormatInfo finds a row by the enum's numeric value, so the rows must stay in the order of
// PivotFormat; a new format needs its row at the same position.
const PivotFormatInfo Formats[] = {
    {PivotFormat::Excel, "Excel files (*.xls)", "xls"},
    {PivotFormat::Text, "Text files (*.txt)", "txt"},
    {PivotFormat::Xml, "XML files (*.xml)", "xml"},
    {PivotFormat::Html, "HTML files (*.htm *.html)", "html"},
};

// Decided by exclusion: a role that is not a value, a total or a blank counts as a header, and so
// would a role added later.
bool IsHeader(const SheetCell& cell)
{
    return cell.Role != SheetRole::Value && cell.Role != SheetRole::Total && cell.Role != SheetRole::Blank;
}

// The role is tested as well as the data, so a numeric group key in a header, such as a year,
// stays text and is aligned as text.
bool IsNumber(const SheetCell& cell)
{
    return (cell.Role == SheetRole::Value || cell.Role == SheetRole::Total) && cell.Data.IsNumber();
}

/// Columns padded to their widest text. Thai marks above and below a letter take no width of their own.
QByteArray Text(const PivotSheet& sheet)
{
    // Counts UTF-16 units without the non-spacing marks: "ที่" is three characters but one column
    // wide.
    auto width = [](const QString& text) {
        int count = 0;
        for (QChar c : text)
            if (c.category() != QChar::Mark_NonSpacing)
                ++count;
        return count;
    };
    // Cells that span several columns are left out of the measuring, or a long merged caption
    // would widen its first column alone.
    std::vector<int> widths(sheet.ColumnCount(), 0);
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column)
            if (sheet.At(row, column).ColumnSpan == 1)
                widths[column] = std::max(widths[column], width(sheet.At(row, column).Text));
    QString text;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        QString line;
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            // A covered cell still contributes its column's blanks, which keeps the columns to its
            // right in line.
            const QString shown = cell.Covered ? QString() : cell.Text;
            const QString pad(std::max(0, widths[column] - width(shown)), ' ');
            // Numbers are padded on the left, the rest on the right: in a column 6 wide, "42" gets
            // four blanks before it. A spanning text may be wider than its column, and then gets
            // no padding.
            line += (column ? " " : "") + (IsNumber(cell) ? pad + shown : shown + pad);
        }
        while (line.endsWith(' '))
            line.chop(1);
        text += line + "\r\n";
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray Html(const PivotSheet& sheet)
{
    QString html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
                   "table { border-collapse: collapse; font-family: Tahoma, sans-serif; font-size: 10pt; }\n"
                   "td, th { border: 1px solid #A0A0A0; padding: 2px 6px; }\n"
                   "th { background: #E2EAF7; font-weight: normal; text-align: left; }\n"
                   "td { text-align: right; } td.total { background: #F2F2F2; font-weight: bold; }\n"
                   "</style>\n</head>\n<body>\n<table>\n";
    for (int row = 0; row < sheet.RowCount(); ++row) {
        html += "<tr>";
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            // The origin's rowspan or colspan already fills this place; a tag here would push the
            // rest of the row to the right.
            if (cell.Covered)
                continue;
            // Position counts as well as role, so a blank corner cell, which IsHeader refuses, is
            // still drawn as a header.
            const bool header = IsHeader(cell) || column < sheet.HeaderColumns() || row < sheet.HeaderRows();
            QString attributes;
            if (cell.RowSpan > 1)
                attributes += QString(" rowspan=\"%1\"").arg(cell.RowSpan);
            if (cell.ColumnSpan > 1)
                attributes += QString(" colspan=\"%1\"").arg(cell.ColumnSpan);
            if (cell.Role == SheetRole::Total)
                attributes += " class=\"total\"";
            const char* tag = header ? "th" : "td";
            // The three values go in with a single call, so a "%1" inside a cell's text is not
            // taken for a placeholder. The text is escaped, as a caption may hold "<" or "&".
            html += QString("<%1%2>%3</%1>").arg(tag, attributes, cell.Text.toHtmlEscaped());
        }
        html += "</tr>\n";
    }
    html += "</table>\n</body>\n</html>\n";
    return html.toUtf8();
}

/// An XML spreadsheet, which spreadsheet programs open with numbers as numbers and the merges kept.
QByteArray Xml(const PivotSheet& sheet)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction("mso-application", "progid=\"Excel.Sheet\"");
    const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
    // The same namespace is declared twice: as the default, and with a prefix because attributes
    // such as ss:Index do not take the default namespace.
    xml.writeDefaultNamespace(ss);
    xml.writeNamespace(ss, "ss");
    xml.writeStartElement(ss, "Workbook");
    xml.writeStartElement(ss, "Worksheet");
    xml.writeAttribute(ss, "Name", "Pivot");
    xml.writeStartElement(ss, "Table");
    for (int row = 0; row < sheet.RowCount(); ++row) {
        xml.writeStartElement(ss, "Row");
        // The column a reader would give the next cell if no index were written. When column 0 is
        // covered from the row above, the cell in column 1 finds 0 here and is written with Index
        // 2, as the format counts from one.
        int expected = 0;
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            if (cell.Covered)
                continue;
            xml.writeStartElement(ss, "Cell");
            // A cell after covered ones says where it stands.
            if (column != expected)
                xml.writeAttribute(ss, "Index", QString::number(column + 1));
            // The format counts the cells added to the first, not the whole span: a span of 3 is
            // written as 2.
            if (cell.ColumnSpan > 1)
                xml.writeAttribute(ss, "MergeAcross", QString::number(cell.ColumnSpan - 1));
            if (cell.RowSpan > 1)
                xml.writeAttribute(ss, "MergeDown", QString::number(cell.RowSpan - 1));
            expected = column + cell.ColumnSpan;
            if (!cell.Text.isEmpty()) {
                xml.writeStartElement(ss, "Data");
                const bool number = IsNumber(cell);
                xml.writeAttribute(ss, "Type", number ? "Number" : "String");
                // A number goes out as its value, not as its displayed text, with up to 15
                // significant digits and a point for decimals whatever the locale.
                xml.writeCharacters(number ? QString::number(cell.Data.AsFloat(), 'g', 15) : cell.Text);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Also closes the Table, Worksheet and Workbook elements, which are still open here.
    xml.writeEndDocument();
    return bytes;
}

xls::Workbook Excel(const PivotSheet& sheet)
{
    // Checked before a workbook exists, so a sheet that is too large fails before anything is
    // built or saved.
    if (sheet.RowCount() > xls::Sheet::Rows || sheet.ColumnCount() > xls::Sheet::Columns)
        throw Error(QString("ตารางมี %1 แถว %2 คอลัมน์ เกินกว่าที่แฟ้ม Excel (.xls) เก็บได้ (%3 แถว %4 คอลัมน์)")
                        .arg(sheet.RowCount())
                        .arg(sheet.ColumnCount())
                        .arg(xls::Sheet::Rows)
                        .arg(xls::Sheet::Columns));
    xls::Workbook book;
    xls::Sheet& out = book.AddSheet("Pivot");
    const xls::Line thin(xls::LineStyle::Thin, 0xA0A0A0);
    xls::Format header{.fill = 0xE2EAF7, .vertical = xls::Vertical::Top};
    header.Box(thin);
    xls::Format value;
    value.Box(thin);
    xls::Format total = value;
    total.bold = true;
    total.fill = 0xF2F2F2;
    xls::Format date = header;
    date.numberFormat = "dd/mm/yyyy";
    std::vector<double> widths(sheet.ColumnCount(), 8);
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            // Covered cells get a format but no content, so that the border and fill run along the
            // whole merged block.
            if (cell.Covered) {
                out.SetFormat(column, row, IsHeader(cell) ? header : value);
                continue;
            }
            xls::Value content;
            // The order matters: numbers first, then header dates as real dates, then any other
            // text as shown. A cell with no text and no such value stays empty. Midnight in UTC
            // keeps the day independent of the local time zone.
            if (IsNumber(cell))
                content = cell.Data.AsFloat();
            else if (cell.Data.Type() == Value::Kind::Date && IsHeader(cell))
                content = QDateTime(cell.Data.AsDate(), QTime(0, 0), Qt::UTC);
            else if (!cell.Text.isEmpty())
                content = cell.Text;
            out.Set(column, row, content);
            const bool isDate = std::holds_alternative<QDateTime>(content);
            out.SetFormat(column, row,
                          isDate                                                                         ? date
                          : cell.Role == SheetRole::Total                                                ? total
                          : IsHeader(cell) || column < sheet.HeaderColumns() || row < sheet.HeaderRows() ? header
                                                                                                         : value);
            // Both corners are inclusive: a cell at column 2, row 0 that spans 3 columns gives 2,
            // 0, 4, 0.
            if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
                out.merges.push_back({column, row, column + cell.ColumnSpan - 1, row + cell.RowSpan - 1});
            // Widths stay between 8 and 60: 4 characters give 6.4 and stay at 8, 10 give 13, and
            // 53 give 60.3, cut to 60. Cells spanning columns do not count.
            if (cell.ColumnSpan == 1)
                widths[column] = std::min(60.0, std::max(widths[column], cell.Text.size() * 1.1 + 2));
        }
    for (int column = 0; column < sheet.ColumnCount(); ++column)
        out.SetColumnWidth(column, widths[column]);
    return book;
}

} // namespace

const PivotFormatInfo& FormatInfo(PivotFormat format)
{
    return Formats[int(format)];
}

// Only the part after the last dot is replaced, and the folder is kept: "d/a.b.txt" saved as Excel
// becomes "d/a.b.xls".
QString ExportFileName(const QString& chosen, PivotFormat format)
{
    const QFileInfo file(chosen);
    const QString base = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
    return file.dir().filePath(base + "." + FormatInfo(format).Extension);
}

QByteArray PivotBytes(const PivotSheet& sheet, PivotFormat format)
{
    switch (format) {
    case PivotFormat::Excel: return Excel(sheet).ToBytes();
    case PivotFormat::Text: return Text(sheet);
    case PivotFormat::Xml: return Xml(sheet);
    case PivotFormat::Html: return Html(sheet);
    }
    // Reached only by a value outside the enum, as each named format returns above.
    return {};
}

// In both branches the content is complete before the path is used, so an error while building it
// comes before any writing.
void WritePivot(const PivotSheet& sheet, PivotFormat format, const QString& path)
{
    if (format == PivotFormat::Excel)
        Excel(sheet).Save(path);
    else
        WriteFile(path, PivotBytes(sheet, format));
}

} // namespace pelorin
