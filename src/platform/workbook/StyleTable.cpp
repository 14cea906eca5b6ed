/*
 * Gathers the distinct cell formats of a workbook and writes them as font, number format, cell
 * format and palette records. The constructor does all the collecting and then settles the
 * palette; after that the table only answers lookups and writes itself. Cells refer to formats by
 * position, so the order in which Write puts records out must match the numbers that Intern,
 * FontIndex and NumberFormatIndex give.
 */
#include "platform/base/Error.h"
#include "platform/workbook/Records.h"

#include <cmath>
#include <set>

namespace pelorin::xls {
namespace {

constexpr std::uint16_t FirstCustomFormat = 164;
constexpr std::uint16_t FirstCellXf = 16; // after the fifteen style formats and the default cell format
// Both lie just past the palette, whose 56 colours take the numbers 8 to 63.
constexpr std::uint16_t AutomaticForeground = 0x40, AutomaticBackground = 0x41;

// Compares only what goes into a font record, so formats that differ in fill, borders or alignment
// share one font. A new font property must be added here and in Write.
bool SameFont(const Format& a, const Format& b)
{
    return a.font == b.font && a.points == b.points && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.colour == b.colour;
}

QString DateFormatFor(bool withTime)
{
    return withTime ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy";
}

void Colours(const Format& format, std::vector<Rgb>& into)
{
    into.push_back(format.colour);
    if (format.fill)
        into.push_back(*format.fill);
    // A side without a line is left out, so that its unused colour does not hold a place in the
    // palette.
    for (const Line& line : {format.left, format.right, format.top, format.bottom})
        if (line.style != LineStyle::None)
            into.push_back(line.colour);
}

} // namespace

// The position in each sheet's two lists is the sheet's own format number, which is how XfOf finds
// the workbook's number. The palette comes last because it needs every format interned.
StyleTable::StyleTable(const Workbook& book) : palette(DefaultPalette.begin(), DefaultPalette.end())
{
    // The default font must be number 0: Write repeats it to fill up the first four.
    fonts.push_back(Format());
    for (const Sheet& sheet : book.sheets) {
        auto& plain = sheetXfs.emplace_back();
        auto& dated = sheetDateXfs.emplace_back();
        // Each format gets a dated twin, whether or not a date uses it, so that a date in a cell
        // with a plain number format still shows as one. For a format that already shows dates,
        // both lists hold the same number.
        for (const Format& format : sheet.Formats()) {
            plain.push_back(Intern(format));
            Format date = format;
            if (!IsDateFormat(date.numberFormat))
                date.numberFormat = DateFormatFor(false);
            dated.push_back(Intern(date));
        }
    }
    // Dates with a time of day need their own format; they are rare enough to find by looking.
    for (std::size_t s = 0; s < book.sheets.size(); ++s)
        for (const auto& [key, cell] : book.sheets[s].Cells())
            if (const auto* date = std::get_if<QDateTime>(&cell.value); date && date->time() != QTime(0, 0)) {
                Format format = book.sheets[s].FormatOf(cell);
                if (!IsDateFormat(format.numberFormat)) {
                    format.numberFormat = DateFormatFor(true);
                    // Replaces the twin for the whole sheet: one date with a time is enough for
                    // all dates of that format there to show theirs.
                    sheetDateXfs[s][cell.format] = Intern(format);
                }
            }

    // Colours the default palette lacks take the places of those no format uses, from the last one back.
    std::vector<Rgb> used;
    for (const Format& format : xfs)
        Colours(format, used);
    // Places 0 and 1 are the default black and white, kept even when no format uses them.
    std::set<std::size_t> kept = {0, 1};
    std::vector<Rgb> missing;
    for (const Rgb colour : used) {
        // The default palette repeats some colours, such as 0x000080 at 10 and 24. Only the first
        // is found and kept, so the second may be replaced.
        const auto found = std::find(palette.begin(), palette.end(), colour);
        if (found != palette.end())
            kept.insert(std::size_t(found - palette.begin()));
        else if (std::find(missing.begin(), missing.end(), colour) == missing.end())
            missing.push_back(colour);
    }
    std::size_t slot = palette.size();
    for (const Rgb colour : missing) {
        // Steps down over kept places. If no format uses the colours at 55 and 54, the first
        // missing colour goes to 55 and the next to 54.
        while (slot > 0 && kept.contains(slot - 1))
            --slot;
        if (slot == 0)
            break; // more colours than places: the rest get the nearest
        palette[--slot] = colour;
    }
}

// Returns the number of an equal format if there is one, otherwise adds the format with its font
// and number format. The first format gets 16, the second 17.
std::uint16_t StyleTable::Intern(const Format& format)
{
    if (format.points <= 0 || format.points > 409)
        throw Error(QString("ขนาดตัวอักษร %1 ใช้ไม่ได้").arg(format.points));
    if (format.font.isEmpty() || format.font.size() > 31)
        throw Error(QString("ชื่อแบบอักษร \"%1\" ใช้ไม่ได้").arg(format.font));
    const auto found = std::find(xfs.begin(), xfs.end(), format);
    if (found != xfs.end())
        return std::uint16_t(FirstCellXf + (found - xfs.begin()));
    // Checked after the search, so a full table still serves the formats it has.
    if (xfs.size() >= 4000)
        throw Error("สมุดงานมีรูปแบบเซลล์ต่างกันมากเกินไป");
    if (std::none_of(fonts.begin(), fonts.end(), [&](const Format& font) { return SameFont(font, format); }))
        fonts.push_back(format);
    // NumberFormatIndex gives 0 both for "General" and for an unknown code. Ruling out "General"
    // first leaves only codes that must be added.
    if (BuiltInFormat(0) != format.numberFormat && NumberFormatIndex(format.numberFormat) == 0)
        numberFormats.push_back(format.numberFormat);
    xfs.push_back(format);
    return std::uint16_t(FirstCellXf + xfs.size() - 1);
}

// Throws std::out_of_range for a sheet or format that the constructor did not see.
std::uint16_t StyleTable::XfOf(std::size_t sheet, std::uint16_t format, bool date) const
{
    return (date ? sheetDateXfs : sheetXfs).at(sheet).at(format);
}

// Picks the palette colour with the smallest sum of squared differences in red, green and blue; an
// exact match has distance 0, and a tie goes to the lower place. Place 0 is number 8.
std::uint16_t StyleTable::ColourIndex(Rgb colour) const
{
    std::size_t best = 0;
    double distance = INFINITY;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto channel = [](Rgb c, int shift) { return double((c >> shift) & 0xFF); };
        double d = 0;
        for (const int shift : {0, 8, 16})
            d += std::pow(channel(colour, shift) - channel(palette[i], shift), 2);
        if (d < distance)
            distance = d, best = i;
    }
    return std::uint16_t(8 + best);
}

// The format must have been interned, or its font is not in the list. The fifth font, at position
// 4, gets number 5.
std::uint16_t StyleTable::FontIndex(const Format& format) const
{
    const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const Format& f) { return SameFont(f, format); });
    const auto index = std::uint16_t(found - fonts.begin());
    return index < 4 ? index : index + 1; // there is no font 4
}

std::uint16_t StyleTable::NumberFormatIndex(const QString& code) const
{
    // Stops before the Thai numbers from 71 up, so "d/m/yyyy" is written as a custom format from
    // 164 on.
    for (int i = 0; i < 50; ++i)
        if (BuiltInFormat(i) == code)
            return std::uint16_t(i);
    const auto found = std::find(numberFormats.begin(), numberFormats.end(), code);
    return found == numberFormats.end() ? 0 : std::uint16_t(FirstCustomFormat + (found - numberFormats.begin()));
}

void StyleTable::Write(RecordWriter& out) const
{
    // The first four fonts are the default one; the file format skips number 4.
    for (std::size_t i = 0; i < std::max<std::size_t>(4, fonts.size()); ++i) {
        // With only two fonts, records 2 and 3 repeat font 0.
        const Format& font = fonts[i < fonts.size() ? i : 0];
        ByteWriter body;
        // Font sizes are in twentieths of a point: 10 points become 200.
        body.U16(unsigned(std::lround(font.points * 20))).U16(font.italic ? 0x02 : 0).U16(ColourIndex(font.colour));
        body.U16(font.bold ? 700 : 400).U16(0).U8(font.underline ? 1 : 0).U8(0).U8(0);
        body.U8(0).String8(font.font);
        out.Put(Record::Font, body);
    }
    for (std::size_t i = 0; i < numberFormats.size(); ++i)
        out.Put(Record::FormatRecord, ByteWriter().U16(unsigned(FirstCustomFormat + i)).String16(numberFormats[i]));

    const auto styleXf = [&](bool first) {
        ByteWriter body;
        body.U16(0).U16(0).U16(0xFFF5).U8(0x20).U8(0).U8(0).U8(first ? 0 : 0xF4).U32(0).U32(0);
        return body.U16(AutomaticForeground | AutomaticBackground << 7);
    };
    for (int i = 0; i < 15; ++i)
        out.Put(Record::ExtendedFormat, styleXf(i == 0));
    // This sixteenth record is number 15, the format that rows and columns name. It has to stand
    // before the cells' own, which start at 16.
    ByteWriter defaultCell;
    defaultCell.U16(0).U16(0).U16(0x0001).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0);
    out.Put(Record::ExtendedFormat, defaultCell.U16(AutomaticForeground | AutomaticBackground << 7));

    for (const Format& format : xfs) {
        const auto line = [&](const Line& l) { return std::uint32_t(l.style); };
        const auto colour = [&](const Line& l) {
            return std::uint32_t(l.style == LineStyle::None ? 0 : ColourIndex(l.colour));
        };
        ByteWriter body;
        body.U16(FontIndex(format)).U16(NumberFormatIndex(format.numberFormat)).U16(0x0001);
        body.U8(unsigned(format.horizontal) | (format.wrap ? 0x08 : 0) | unsigned(format.vertical) << 4);
        body.U8(0).U8(0).U8(0xFC);
        // Line styles take four bits each from bit 0; the left colour starts at bit 16 and the
        // right at 23. Seven bits are enough for palette numbers up to 63.
        body.U32(line(format.left) | line(format.right) << 4 | line(format.top) << 8 | line(format.bottom) << 12 |
                 colour(format.left) << 16 | colour(format.right) << 23);
        body.U32(colour(format.top) | colour(format.bottom) << 7 | std::uint32_t(format.fill ? 1 : 0) << 26);
        // A solid fill shows the pattern's foreground colour, so the fill colour goes there and
        // the background stays automatic.
        body.U16(format.fill ? ColourIndex(*format.fill) | AutomaticBackground << 7
                             : AutomaticForeground | AutomaticBackground << 7);
        out.Put(Record::ExtendedFormat, body);
    }
    out.Put(Record::Style, ByteWriter().U16(0x8000).U8(0).U8(0xFF));
    ByteWriter colours;
    colours.U16(unsigned(palette.size()));
    for (const Rgb colour : palette)
        colours.U8(colour >> 16).U8((colour >> 8) & 0xFF).U8(colour & 0xFF).U8(0);
    out.Put(Record::Palette, colours);
}

} // namespace pelorin::xls
