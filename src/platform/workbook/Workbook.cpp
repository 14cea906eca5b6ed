/*
 * Holds a sheet's cells, formats and sizes in memory and converts values to and from what the file
 * stores, such as error codes and date serials. Cells sit in a sorted map under one number made of
 * row and column, so walking it goes row by row. Writing methods throw for a place outside the
 * sheet, while lookups give an empty answer.
 */
#include "platform/workbook/Workbook.h"

#include "platform/base/Error.h"
#include "platform/workbook/Bytes.h"
#include "platform/workbook/Formula.h"

#include <cmath>

namespace pelorin::xls {
namespace {

const std::pair<std::uint8_t, const char*> ErrorTexts[] = {
    {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
    {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
};

// The row is in the upper half, so keys sort by row and then column: column 2 of row 3 is
// 0x00030002. The error message counts both from 1.
std::uint32_t Key(int column, int row)
{
    if (column < 0 || column >= Sheet::Columns || row < 0 || row >= Sheet::Rows)
        throw Error(QString("เซลล์ที่คอลัมน์ %1 แถว %2 อยู่นอกแผ่นงาน").arg(column + 1).arg(row + 1));
    return std::uint32_t(row) << 16 | std::uint32_t(column);
}

// In UTC, so that no change to summer time shifts the difference between two dates.
const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

} // namespace

QString ErrorText(std::uint8_t code)
{
    for (const auto& [known, text] : ErrorTexts)
        if (known == code)
            return text;
    return "#N/A";
}

std::uint8_t ErrorCode(const QString& text)
{
    for (const auto& [code, known] : ErrorTexts)
        if (text == QLatin1String(known))
            return code;
    // An unknown text becomes #N/A, just as ErrorText does with an unknown code.
    return 0x2A;
}

QString GeneralText(double number)
{
    if (number == 0)
        return "0"; // and not "-0"
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    return QString::number(number, 'g', 15);
}

double SerialOf(const QDateTime& date)
{
    // Takes the date and time as shown and ignores the zone they belong to.
    const QDateTime utc(date.date(), date.time(), Qt::UTC);
    // 1 January 1900 is 2 days after the epoch and becomes 1; 28 February is 60 and becomes 59; 1
    // March stays 61.
    const double serial = double(Epoch.msecsTo(utc)) / 86'400'000.0;
    // Day 60 is the 29 February 1900 of the old spreadsheets; the days before it count one less.
    return serial < 61 ? serial - 1 : serial;
}

QDateTime DateOf(double serial, bool from1904)
{
    // 1462 days lie between the epoch and 1 January 1904, which is serial 0 there. The 1900
    // correction must not be applied as well.
    if (from1904)
        serial += 1462;
    else if (serial < 61)
        serial += 1;
    // Rounding to whole milliseconds removes the small error of a day fraction such as one third.
    return Epoch.addMSecs(std::llround(serial * 86'400'000.0));
}

Format& Format::Box(Line line)
{
    left = right = top = bottom = line;
    return *this;
}

QString Cell::Text() const
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return GeneralText(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "TRUE" : "FALSE";
    if (const auto* date = std::get_if<QDateTime>(&value))
        return date->time() == QTime(0, 0) ? date->toString("dd/MM/yyyy") : date->toString("dd/MM/yyyy HH:mm:ss");
    if (const auto* error = std::get_if<CellError>(&value))
        return error->text;
    return {};
}

// Text, booleans, errors and blanks have no number; a date gives its serial.
std::optional<double> Cell::Number() const
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* date = std::get_if<QDateTime>(&value))
        return SerialOf(*date);
    return std::nullopt;
}

const Cell* Sheet::Find(int column, int row) const
{
    // Tested here because Key would throw, and a lookup outside the sheet should just find
    // nothing.
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return nullptr;
    const auto found = cells.find(Key(column, row));
    return found == cells.end() ? nullptr : &found->second;
}

// Creates a blank cell where there is none, which then counts in RowCount and ColumnCount. Use
// Find to look without adding.
Cell& Sheet::At(int column, int row)
{
    return cells[Key(column, row)];
}

QString Sheet::Text(int column, int row) const
{
    const Cell* cell = Find(column, row);
    return cell ? cell->Text() : QString();
}

// Drops the formula, or the writer would still put it out with this value as its result. The
// cell's format stays.
Cell& Sheet::Set(int column, int row, Value value)
{
    Cell& cell = At(column, row);
    cell.value = std::move(value);
    cell.formula.clear();
    return cell;
}

Cell& Sheet::SetFormula(int column, int row, const QString& formula, Value result)
{
    Cell& cell = At(column, row);
    // The formula is kept without its leading equals sign. If the result is left blank, the sheet
    // writer calculates it.
    cell.formula = formula.startsWith('=') ? formula.mid(1) : formula;
    cell.value = std::move(result);
    return cell;
}

std::uint16_t Sheet::Style(const Format& format)
{
    // Most sheets use a handful of formats, and callers ask for the same one many times in a row.
    for (std::size_t i = formats.size(); i-- > 0;)
        if (formats[i] == format)
            return std::uint16_t(i);
    // Only a new format can reach this limit; one already known has returned above.
    if (formats.size() >= 4000)
        throw Error("แผ่นงานมีรูปแบบเซลล์ต่างกันมากเกินไป");
    formats.push_back(format);
    return std::uint16_t(formats.size() - 1);
}

std::optional<double> Sheet::ColumnWidth(int column) const
{
    const auto found = widths.find(column);
    return found == widths.end() ? std::nullopt : std::optional(found->second);
}

void Sheet::SetColumnWidth(int column, double characters)
{
    // Called only for its range check, which throws for a column outside the sheet.
    Key(column, 0);
    widths[column] = std::clamp(characters, 0.0, 255.0);
}

std::optional<double> Sheet::RowHeight(int row) const
{
    // No value means the default height, which differs from a set height of 0: that hides the row.
    const auto found = heights.find(row);
    return found == heights.end() ? std::nullopt : std::optional(found->second);
}

void Sheet::SetRowHeight(int row, double points)
{
    Key(0, row);
    heights[row] = std::clamp(points, 0.0, 409.0);
}

int Sheet::RowCount() const
{
    // The last key belongs to the lowest row in use.
    return cells.empty() ? 0 : RowOf(cells.rbegin()->first) + 1;
}

int Sheet::ColumnCount() const
{
    // Keys sort by row first, so the widest row may be anywhere and every cell is looked at.
    int count = 0;
    for (const auto& [key, cell] : cells)
        count = std::max(count, ColumnOf(key) + 1);
    return count;
}

} // namespace pelorin::xls
