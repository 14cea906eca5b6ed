/*
 * Fills one Sheet from its stretch of the record stream. ReadSheet checks the opening record,
 * walks to the matching end and offers each record at the sheet's own level to ReadCell and then
 * ReadLayout. Cell records set the current row and column first, and At then fetches that cell and
 * gives it its style. Shared strings, formats and the date system are looked up in BookState while
 * the cells are read, so these must be filled beforehand.
 */
#include "platform/workbook/Formula.h"
#include "platform/workbook/Reading.h"

#include <cmath>

namespace pelorin::xls {
namespace {

// Unpacks a number held in 32 bits: bit 1 marks a 30-bit integer, bit 0 a division by 100. For
// example, 0xC0E7 has both bits set; shifted right by two it is 12345, so the result is 123.45.
double FromRk(std::uint32_t rk)
{
    double number;
    if (rk & 0x02) {
        // The cast to signed comes before the shift so that negative integers keep their sign:
        // 0xFFFFFFFE gives -1.
        number = double(std::int32_t(rk) >> 2);
    } else {
        // The upper 30 bits are the top of a double whose other bits are zero; 0x3FF00000 becomes
        // 1.0.
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&number, &bits, sizeof number);
    }
    return rk & 0x01 ? number / 100 : number;
}

class SheetReader {
public:
    SheetReader(const BookState& book, Sheet& sheet) : book(book), sheet(sheet) {}

    void ReadCell(std::uint16_t type, Pieces& body)
    {
        switch (Record(type)) {
        case Record::LabelSst: {
            xls::Cell& cell = Place(body);
            const std::uint32_t index = body.U32();
            if (index >= book.strings.size())
                throw Damaged{"no such shared string"};
            cell.value = book.strings[index];
            return;
        }
        case Record::Label:
        case Record::RichString: {
            xls::Cell& cell = Place(body);
            cell.value = book.Text(body, 2);
            return;
        }
        case Record::Number: {
            const int xf = Header(body);
            Put(xf, body.F64());
            return;
        }
        case Record::Rk: {
            const int xf = Header(body);
            Put(xf, FromRk(body.U32()));
            return;
        }
        case Record::MulRk:
        case Record::MulBlank: {
            row = body.U16();
            column = body.U16();
            const bool numbers = Record(type) == Record::MulRk;
            // Each entry is a format and, for numbers, the value; the last column closes the record.
            for (;;) {
                // The closing last column is first read as if it were a format; only the end of
                // the body tells them apart. With first column 2 and two entries, columns 2 and 3
                // are filled, then the closing 3 is read and dropped.
                const std::uint16_t xf = body.U16();
                if (body.AtEnd())
                    return; // that was the last column
                if (numbers)
                    Put(xf, FromRk(body.U32()));
                else
                    At(xf);
                ++column;
            }
        }
        case Record::Blank: At(Header(body)); return;
        case Record::BoolErr: {
            xls::Cell& cell = Place(body);
            const std::uint8_t value = body.U8();
            if (body.U8())
                cell.value = CellError{ErrorText(value)};
            else
                cell.value = value != 0;
            return;
        }
        case Record::Formula: ReadFormula(body); return;
        case Record::String:
            // Text without a waiting formula is ignored.
            if (pending)
                pending->value = book.Text(body, 2);
            pending = nullptr;
            return;
        default: return;
        }
    }

    void ReadLayout(std::uint16_t type, Pieces& body)
    {
        switch (Record(type)) {
        case Record::ColumnInfo: {
            const std::uint16_t first = body.U16(), last = body.U16(), width = body.U16();
            body.Skip(2);
            const bool hidden = body.U16() & 0x01;
            // The range is cut at the sheet's last column, so a larger stored one is harmless to
            // the loop.
            for (int c = first; c <= std::min<int>(last, Sheet::Columns - 1); ++c)
                sheet.SetColumnWidth(c, hidden ? 0 : width / 256.0);
            return;
        }
        case Record::Row: {
            const std::uint16_t at = body.U16();
            body.Skip(4);
            const std::uint16_t height = body.U16();
            body.Skip(4);
            const std::uint16_t options = body.U16();
            // Hidden wins over a height of the row's own. Heights are in twentieths, so 300 gives
            // 15; with neither bit set the sheet's height is left alone.
            if (options & 0x20)
                sheet.SetRowHeight(at, 0);
            else if (options & 0x40)
                sheet.SetRowHeight(at, (height & 0x7FFF) / 20.0);
            return;
        }
        case Record::MergedCells: {
            const std::uint16_t count = body.U16();
            for (int i = 0; i < count; ++i) {
                const std::uint16_t firstRow = body.U16(), lastRow = body.U16();
                const std::uint16_t firstColumn = body.U16(), lastColumn = body.U16();
                // A reversed range or one past the last column is dropped without failing the
                // sheet; its eight bytes are already read, so the next range still lines up.
                if (firstRow <= lastRow && firstColumn <= lastColumn && lastColumn < Sheet::Columns)
                    sheet.merges.push_back({firstColumn, firstRow, lastColumn, lastRow});
            }
            return;
        }
        case Record::Footer:
            if (!body.AtEnd())
                sheet.footer = book.Text(body, book.biff8 ? 2 : 1);
            return;
        default: return;
        }
    }

private:
    const BookState& book;
    Sheet& sheet;
    int row = 0, column = 0;
    xls::Cell* pending = nullptr; // a formula whose text result follows in a String record
    // Maps a format record's number to the sheet's style, so each is converted once per sheet.
    std::map<int, std::uint16_t> styles;

    int Header(Pieces& body)
    {
        row = body.U16();
        column = body.U16();
        return body.U16();
    }

    xls::Cell& At(int xf)
    {
        if (column >= Sheet::Columns)
            throw Damaged{"column past the sheet"};
        xls::Cell& cell = sheet.At(column, row);
        auto [found, added] = styles.try_emplace(xf, 0);
        if (added)
            found->second = sheet.Style(book.FormatOf(xf));
        cell.format = found->second;
        // Placing any cell ends the wait for a formula's text, so a late String record cannot land
        // in an earlier cell. ReadFormula therefore sets pending only after calling At.
        pending = nullptr;
        return cell;
    }

    xls::Cell& Place(Pieces& body) { return At(Header(body)); }

    Value Number(int xf, double number) const
    {
        // A date format makes a day number a date; one outside the years 1900 to 9999 stays a number.
        if (std::isfinite(number) && number >= 0 && number < 2958466 && book.IsDate(xf))
            return DateOf(number, book.from1904);
        return number;
    }

    void Put(int xf, double number) { At(xf).value = Number(xf, number); }

    void ReadFormula(Pieces& body)
    {
        const int xf = Header(body);
        const QByteArray result = body.Raw(8);
        body.Skip(6);
        const std::uint16_t size = body.U16();
        const QByteArray tokens = body.Raw(size);
        xls::Cell& cell = At(xf);
        // The stored result: a number, or a kind in the first byte when the last two are 0xFFFF.
        ByteReader in(result);
        // A double with these two bytes is a NaN, so no finite result is mistaken for a kind.
        if (std::uint8_t(result[6]) == 0xFF && std::uint8_t(result[7]) == 0xFF) {
            const std::uint8_t kind = in.U8();
            in.Skip(1);
            const std::uint8_t value = in.U8();
            cell.value = kind == 1   ? Value(value != 0)
                         : kind == 2 ? Value(CellError{ErrorText(value)})
                                     : Value(QString());
            if (kind == 0)
                pending = &cell; // the text follows
        } else {
            cell.value = Number(xf, in.F64());
        }
        // BIFF5 references differ; their formulas keep only their results.
        if (book.biff8)
            if (const auto text = FormulaText(tokens))
                cell.formula = *text;
    }
};

} // namespace

qsizetype ReadSheet(const QByteArray& stream, qsizetype at, const BookState& book, Sheet& sheet)
{
    if (at < 0 || at >= stream.size())
        throw Damaged{"sheet outside the stream"};
    RecordCursor records(stream, at);
    std::uint16_t type;
    Pieces body;
    if (!records.Next(type, body) || type != std::uint16_t(Record::BeginOfFile))
        throw Damaged{"sheet without beginning"};
    body.Skip(2);
    if (body.U16() != 0x0010)
        throw Damaged{"not a worksheet"};
    SheetReader reader(book, sheet);
    int depth = 1; // a chart inside a sheet has a BOF and EOF of its own
    while (depth > 0) {
        if (!records.Next(type, body))
            throw Damaged{"sheet without end"};
        if (type == std::uint16_t(Record::BeginOfFile))
            ++depth;
        else if (type == std::uint16_t(Record::EndOfFile))
            --depth;
        else if (depth == 1) {
            // A record type may be handled by only one of these two calls: they share the body,
            // and the second would go on reading where the first stopped.
            reader.ReadCell(type, body);
            reader.ReadLayout(type, body);
        }
    }
    return records.At();
}

} // namespace pelorin::xls
