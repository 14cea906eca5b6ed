/*
 * Turns one sheet into its stream of workbook records, in a fixed order: sheet settings, column
 * widths and dimensions, then rows and cells, then window, merged ranges and the end mark.
 * SheetStream drives this and hands each cell to a CellWriter, which picks the record by the kind
 * of value. Formats are looked up in a StyleTable that must already have been built from the same
 * workbook, while texts are added to the shared strings as the cells go by. An Error thrown for a
 * cell abandons the whole stream.
 */
#include "platform/base/Error.h"
#include "platform/workbook/Formula.h"
#include "platform/workbook/Records.h"

#include <cmath>
#include <set>

namespace pelorin::xls {
namespace {

// StyleTable::Write puts the default cell format at this position, after the fifteen style formats
// 0 to 14. Rows and columns refer to it by number, so the two must change together.
constexpr std::uint16_t DefaultXf = 15;

// A number that fits the four bytes of an RK value exactly: a 30-bit integer or the top 30 bits of a double,
// either of them perhaps a hundred times the number.
std::optional<std::uint32_t> RkOf(double number)
{
    if (std::signbit(number) && number == 0)
        return std::nullopt; // -0 as an integer would lose its sign
    // The plain number is tried first. 0.01 fits neither plain form, but times a hundred it is the
    // integer 1 and becomes 1 * 4 | 2 | 1 = 7. 1.1 * 100 comes out slightly above 110 in binary,
    // so 1.1 gets no RK value and needs a Number record.
    for (const bool hundred : {false, true}) {
        const double scaled = hundred ? number * 100 : number;
        // The range test comes first because converting a double outside it to int32 is undefined;
        // it also keeps the later times four within 32 bits. NaN fails every comparison here.
        if (scaled >= -(1 << 29) && scaled < (1 << 29) && scaled == std::trunc(scaled)) {
            const auto rk = std::uint32_t(std::int32_t(scaled) * 4) | 2 | (hundred ? 1 : 0);
            // Dividing back must give the very same double, or the reader would see a slightly
            // different number.
            if ((hundred ? double(std::int32_t(scaled)) / 100 : scaled) == number)
                return rk;
        }
        std::uint64_t bits;
        std::memcpy(&bits, &scaled, sizeof bits);
        // With the low 34 bits zero, the upper word ends in two zero bits, which leaves room for
        // the flags. Bit 1 stays 0 to mark a double: 0.5 becomes 0x3FE00000.
        if ((bits & 0x3'FFFF'FFFF) == 0 && (!hundred || scaled / 100 == number))
            return std::uint32_t(bits >> 32) | (hundred ? 1 : 0);
    }
    return std::nullopt;
}

ByteWriter CellHeader(std::uint32_t key, std::uint16_t xf)
{
    ByteWriter body;
    body.U16(Sheet::RowOf(key)).U16(Sheet::ColumnOf(key)).U16(xf);
    return body;
}

// Rows count from 0 in the key and from 1 in the name, so row 4 is shown as 5.
QString CellName(std::uint32_t key)
{
    return ColumnName(Sheet::ColumnOf(key)) + QString::number(Sheet::RowOf(key) + 1);
}

void CheckText(const QString& text, std::uint32_t key)
{
    // The size counts UTF-16 units, so a Thai vowel or tone mark counts as much as a letter.
    if (text.size() > 32767)
        throw Error(QString("ข้อความในเซลล์ %1 ยาวเกิน 32,767 ตัวอักษร").arg(CellName(key)));
}

class CellWriter {
public:
    CellWriter(const Sheet& sheet, std::size_t index, const StyleTable& styles, SharedStrings& strings)
        : index(index), styles(styles), strings(strings), calculator(sheet)
    {
    }

    // The formula is tested first, since the value of a formula cell is only its result. Empty
    // text matches no value branch and ends as a Blank record if the cell has a format; with
    // format 0 nothing is written.
    void Write(std::uint32_t key, const Cell& cell, RecordWriter& out)
    {
        // A date is stored as a plain serial number, so only the format chosen here makes it show
        // as a date.
        const bool date = std::holds_alternative<QDateTime>(cell.value);
        const std::uint16_t xf = styles.XfOf(index, cell.format, date);
        if (!cell.formula.isEmpty())
            return WriteFormula(key, cell, xf, out);
        if (const auto* text = std::get_if<QString>(&cell.value); text && !text->isEmpty()) {
            CheckText(*text, key);
            out.Put(Record::LabelSst, CellHeader(key, xf).U32(strings.Add(*text)));
        } else if (const auto number = cell.Number()) {
            if (const auto rk = RkOf(*number))
                out.Put(Record::Rk, CellHeader(key, xf).U32(*rk));
            else
                out.Put(Record::Number, CellHeader(key, xf).F64(*number));
        } else if (const auto* flag = std::get_if<bool>(&cell.value)) {
            // The last byte tells the two uses of this record apart: 0 for a boolean, 1 for an
            // error code.
            out.Put(Record::BoolErr, CellHeader(key, xf).U8(*flag).U8(0));
        } else if (const auto* error = std::get_if<CellError>(&cell.value)) {
            out.Put(Record::BoolErr, CellHeader(key, xf).U8(ErrorCode(error->text)).U8(1));
        } else if (cell.format != 0) {
            out.Put(Record::Blank, CellHeader(key, xf));
        }
    }

private:
    std::size_t index;
    const StyleTable& styles;
    SharedStrings& strings;
    Calculator calculator;

    void WriteFormula(std::uint32_t key, const Cell& cell, std::uint16_t xf, RecordWriter& out)
    {
        QByteArray tokens;
        Value result;
        try {
            tokens = FormulaTokens(*ParseFormula(cell.formula));
            // A cell without a stored result has it calculated here. Errors from parsing or
            // calculating don't know the cell, so the catch puts its name in front.
            result = std::holds_alternative<std::monostate>(cell.value)
                         ? calculator.ValueOf(Sheet::ColumnOf(key), Sheet::RowOf(key))
                         : cell.value;
        } catch (const Error& error) {
            throw Error(QString("เซลล์ %1: %2").arg(CellName(key), error.Message()));
        }
        if (tokens.size() > 1800)
            throw Error(QString("สูตรในเซลล์ %1 ยาวเกินไป").arg(CellName(key)));

        // Eight bytes of result: a number, or a kind in the first byte and 0xFFFF in the last two.
        ByteWriter body = CellHeader(key, xf);
        // Kind 0 is text, 1 a boolean, 2 an error and 3 empty text. TRUE becomes 01 00 01 00 00 00
        // FF FF; an ordinary number never ends in FF FF, so a reader can tell them apart.
        const auto tagged = [&](unsigned kind, unsigned value) {
            body.U8(kind).U8(0).U8(value).U8(0).U8(0).U8(0).U16(0xFFFF);
        };
        const auto* text = std::get_if<QString>(&result);
        if (text)
            tagged(text->isEmpty() ? 3 : 0, 0);
        else if (const auto* flag = std::get_if<bool>(&result))
            tagged(1, *flag);
        else if (const auto* error = std::get_if<CellError>(&result))
            tagged(2, ErrorCode(error->text));
        else
            body.F64(Cell{result}.Number().value_or(0));
        // Calculated again on opening, so that a program that trusts results never shows a stale one.
        body.U16(0x0002).U32(0).U16(unsigned(tokens.size())).Raw(tokens);
        out.Put(Record::Formula, body);
        // Kind 0 holds no text itself: the String record must come straight after the formula's.
        // Empty text, kind 3, has none.
        if (text && !text->isEmpty()) {
            CheckText(*text, key);
            out.Put(Record::String, ByteWriter().String16(*text));
        }
    }
};

} // namespace

QByteArray SheetStream(const Sheet& sheet, std::size_t index, bool active, const StyleTable& styles,
                       SharedStrings& strings)
{
    RecordWriter out;
    out.Put(Record::BeginOfFile, ByteWriter().U16(0x0600).U16(0x0010).U16(0x0DBB).U16(0x07CC).U32(0).U32(6));
    out.Put(Record::CalcMode, ByteWriter().U16(1));
    out.Put(Record::CalcCount, ByteWriter().U16(100));
    out.Put(Record::RefMode, ByteWriter().U16(1));
    out.Put(Record::Iteration, ByteWriter().U16(0));
    out.Put(Record::Delta, ByteWriter().F64(0.001));
    out.Put(Record::SaveRecalc, ByteWriter().U16(1));
    out.Put(Record::DefaultRowHeight, ByteWriter().U16(0).U16(255));
    out.Put(Record::SheetOptions, ByteWriter().U16(0x04C1));
    out.Put(Record::Header, QByteArray());
    out.Put(Record::Footer,
            sheet.footer.isEmpty() ? QByteArray() : ByteWriter().String16(sheet.footer.left(255)).bytes);
    out.Put(Record::DefaultColumnWidth, ByteWriter().U16(8));
    // Widths go out in 1/256 of a character, so 8.5 becomes 2176. A width of 0 also sets the
    // hidden flag, and a column without a width gets no record.
    for (int column = 0; column < Sheet::Columns; ++column)
        if (const auto width = sheet.ColumnWidth(column))
            out.Put(Record::ColumnInfo, ByteWriter()
                                            .U16(column)
                                            .U16(column)
                                            .U16(unsigned(std::lround(*width * 256)))
                                            .U16(DefaultXf)
                                            .U16(*width == 0 ? 1 : 0)
                                            .U16(0));
    const int rows = sheet.RowCount(), columns = sheet.ColumnCount();
    out.Put(Record::Dimensions, ByteWriter().U32(0).U32(rows).U16(0).U16(columns).U16(0));

    // The set is sorted, which the blocks below rely on. It joins rows with cells and rows that
    // only have a height.
    std::set<int> used;
    for (const auto& [key, cell] : sheet.Cells())
        used.insert(Sheet::RowOf(key));
    for (int row = 0; row < Sheet::Rows; ++row)
        if (sheet.RowHeight(row))
            used.insert(row);

    // Rows go in blocks of 32: their row records, then their cells.
    CellWriter cells(sheet, index, styles, strings);
    // Keys hold the row above the column, so the first key not below row << 16 starts the row. Row
    // 65536 would wrap to 0 in 32 bits and give the first cell, hence the test.
    const auto rowStart = [&](int row) {
        return row >= Sheet::Rows ? sheet.Cells().end() : sheet.Cells().lower_bound(std::uint32_t(row) << 16);
    };
    for (auto block = used.begin(); block != used.end();) {
        // Row 37 gives 37 / 32 * 32 + 32 = 64, so its block runs from 32 to 63.
        const int end = *block / 32 * 32 + 32;
        auto next = block;
        for (; next != used.end() && *next < end; ++next) {
            const auto first = rowStart(*next), last = rowStart(*next + 1);
            const int firstColumn = first == last ? 0 : Sheet::ColumnOf(first->first);
            // One past the last column; a row with a height but no cells gets 0 for both.
            const int lastColumn = first == last ? 0 : Sheet::ColumnOf(std::prev(last)->first) + 1;
            const auto height = sheet.RowHeight(*next);
            // Heights are in twentieths of a point: 15 points become 300, and 255 is the default.
            // An unset height never equals 0.0, so only a height set to zero hides the row.
            out.Put(Record::Row, ByteWriter()
                                     .U16(*next)
                                     .U16(firstColumn)
                                     .U16(lastColumn)
                                     .U16(height ? unsigned(std::lround(*height * 20)) : 255)
                                     .U16(0)
                                     .U16(0)
                                     .U16(0x0100 | (height ? 0x0040 : 0) | (height == 0.0 ? 0x0020 : 0))
                                     .U16(DefaultXf));
        }
        for (auto cell = rowStart(*block), last = rowStart(end); cell != last; ++cell)
            cells.Write(cell->first, cell->second, out);
        block = next;
    }

    out.Put(Record::Window2, ByteWriter().U16(active ? 0x06B6 : 0x00B6).U16(0).U16(0).U32(0x40).U16(0).U16(0).U32(0));
    // 1026 ranges of 8 bytes and the count make 8210 bytes, within the 8224 a record may hold.
    // 2000 merges give records of 1026 and 974.
    for (std::size_t i = 0; i < sheet.merges.size(); i += 1026) {
        const std::size_t count = std::min<std::size_t>(1026, sheet.merges.size() - i);
        ByteWriter body;
        body.U16(unsigned(count));
        for (std::size_t j = i; j < i + count; ++j) {
            const Range& r = sheet.merges[j];
            body.U16(r.firstRow).U16(r.lastRow).U16(r.firstColumn).U16(r.lastColumn);
        }
        out.Put(Record::MergedCells, body);
    }
    out.Put(Record::EndOfFile, QByteArray());
    return out.stream;
}

} // namespace pelorin::xls
