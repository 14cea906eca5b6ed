/*
 * Turns the bytes of a BIFF5 or BIFF8 workbook stream into a Workbook. RecordCursor cuts the
 * stream into records and hands each one out as Pieces: the record's own body and those of the
 * Continue records behind it, so most field readers need not know where a body was cut. ReadStream
 * walks the globals first, gathering fonts, formats, colours, shared strings and sheet positions
 * in a BookState, and reads the sheets only after that, with the state complete. Broken bytes end
 * in Damaged; a workbook of a kind that is not taken ends in an Error with a message for the user.
 */
#include "platform/base/Error.h"
#include "platform/base/Windows874.h"
#include "platform/workbook/Reading.h"

#include <QTextCodec>
#include <set>

namespace pelorin::xls {

bool Pieces::AtEnd() const
{
    // `at` counts within the current piece only, so later pieces are measured from 0. Empty
    // Continue records hold no data: with pieces of 10, 0 and 0 bytes and `at` at 10, the body is
    // at its end.
    for (std::size_t i = piece; i < pieces.size(); ++i)
        if ((i == piece ? at : 0) < pieces[i].second)
            return false;
    return true;
}

// For a cut inside a string, where the next piece opens with a flag byte. With no piece left it
// throws and leaves the position where it was.
void Pieces::NextPiece()
{
    if (piece + 1 >= pieces.size())
        throw Damaged{"string runs past its record"};
    ++piece, at = 0;
}

std::uint8_t Pieces::U8()
{
    // A loop, because a Continue record may be empty. The step to the next piece waits until a
    // byte is wanted, so after a piece's last byte `at` stands at its end, which is how Unicode
    // notices a cut.
    while (piece < pieces.size() && at >= pieces[piece].second)
        ++piece, at = 0;
    if (piece >= pieces.size())
        throw Damaged{"record cut short"};
    return std::uint8_t(pieces[piece].first[at++]);
}

void Pieces::Skip(qsizetype count)
{
    while (count > 0) {
        if (piece >= pieces.size())
            throw Damaged{"record cut short"};
        const qsizetype step = std::min(count, pieces[piece].second - at);
        at += step, count -= step;
        if (at >= pieces[piece].second)
            ++piece, at = 0;
    }
}

double Pieces::F64()
{
    // Put together byte by byte, lowest first, because the eight bytes may lie in two pieces.
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(U8()) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray Pieces::Raw(qsizetype count)
{
    QByteArray bytes;
    while (bytes.size() < count)
        bytes += char(U8());
    return bytes;
}

QString Pieces::Unicode(int countBytes)
{
    // The run count (flag 0x08) and the extra size (flag 0x04) stand before the characters, but
    // the data they measure comes after them, so both are kept for the skips at the end.
    const qsizetype count = countBytes == 1 ? U8() : U16();
    const std::uint8_t flags = U8();
    const std::uint16_t runs = flags & 0x08 ? U16() : 0;
    const std::uint32_t extra = flags & 0x04 ? U32() : 0;
    bool wide = flags & 0x01;
    QString text;
    text.reserve(count);
    while (text.size() < count) {
        // The characters were cut here, and the next piece opens with a flag byte that may change
        // their width: 10 characters can come as 4 wide ones (8 bytes), then a flag of 0 and 6
        // narrow ones. Left unread, the flag would be taken for a character.
        if (piece < pieces.size() && at == pieces[piece].second) {
            NextPiece();
            wide = U8() & 0x01;
            continue;
        }
        if (piece >= pieces.size())
            throw Damaged{"string cut short"};
        const qsizetype left = pieces[piece].second - at;
        // `left` is in bytes, `take` in characters. If 7 bytes are left for a longer wide text, 3
        // characters are taken; the next round finds 1 byte, takes 0 and throws instead of looping
        // for ever.
        const qsizetype take = std::min(count - text.size(), wide ? left / 2 : left);
        if (take == 0)
            throw Damaged{"character split between records"};
        ByteReader chars(pieces[piece].first + at, left);
        text += chars.Characters(take, wide);
        at += wide ? take * 2 : take;
    }
    // A formatting run is 4 bytes. Runs and extra data are not used, but must be passed over so
    // that the next shared string starts in the right place.
    Skip(qsizetype(runs) * 4);
    Skip(qsizetype(extra));
    return text;
}

// Returns false when fewer than 4 bytes, the size of a header, are left. The pieces point into the
// stream's own bytes, so a body is good only as long as those live.
bool RecordCursor::Next(std::uint16_t& type, Pieces& body)
{
    body = Pieces();
    if (stream.size() - at < 4)
        return false;
    const auto header = [&](qsizetype from, std::uint16_t& kind, qsizetype& length) {
        ByteReader in(stream.constData() + from, 4);
        kind = in.U16(), length = in.U16();
        if (length > stream.size() - from - 4)
            throw Damaged{"record runs past the stream"};
    };
    qsizetype length;
    header(at, type, length);
    body.pieces.emplace_back(stream.constData() + at + 4, length);
    at += 4 + length;
    // Looks at the next header without taking it: `at` moves past Continue records only, so
    // another record waits for the next call. As `header` checks the length, a record running past
    // the stream already throws while the one before it is gathered.
    while (stream.size() - at >= 4) {
        std::uint16_t next;
        qsizetype more;
        header(at, next, more);
        if (next != std::uint16_t(Record::Continue))
            break;
        body.pieces.emplace_back(stream.constData() + at + 4, more);
        at += 4 + more;
    }
    return true;
}

QString BookState::Decode(const QByteArray& bytes) const
{
    if (codePage == 874)
        return FromWindows874(bytes);
    if (codePage == 1200) {
        // Gnumeric writes Excel 95 files in this "code page": a string whose characters all fit in 8 bits as
        // those bytes, any other as UTF-16, its count then counting bytes. The high bytes of Thai and Latin
        // UTF-16 are below 0x20, which no second letter of a pair of 8-bit characters is.
        bool wide = bytes.size() % 2 == 0 && !bytes.isEmpty();
        // The bytes 41 00 42 00 pass and give "AB" as two wide characters; 41 42 fails at 0x42 and
        // is read as two 8-bit ones.
        for (qsizetype i = 1; i < bytes.size() && wide; i += 2)
            wide = std::uint8_t(bytes[i]) < 0x20;
        if (wide)
            return ByteReader(bytes).Characters(bytes.size() / 2, true);
        return QString::fromLatin1(bytes);
    }
    if (const QTextCodec* codec = QTextCodec::codecForName("windows-" + QByteArray::number(codePage)))
        return codec->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

QString BookState::Text(Pieces& body, int countBytes) const
{
    if (biff8)
        return body.Unicode(countBytes);
    // A BIFF5 count is in bytes, so they are gathered whole before decoding: in some code pages a
    // character takes two.
    const qsizetype count = countBytes == 1 ? body.U8() : body.U16();
    return Decode(body.Raw(count));
}

Rgb BookState::Colour(int index) const
{
    static const Rgb fixed[] = {Black, White, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    if (index >= 0 && index < 8)
        return fixed[index];
    if (index >= 8 && index < 64)
        return palette[std::size_t(index - 8)];
    return index == 0x41 ? White : Black; // the window's background, or an automatic colour
}

bool BookState::IsDate(int xf) const
{
    if (xf < 0 || std::size_t(xf) >= xfs.size())
        return false;
    const int index = xfs[std::size_t(xf)].numberFormat;
    // A format record of the file wins over the built-in format of the same index.
    const auto found = numberFormats.find(index);
    return IsDateFormat(found != numberFormats.end() ? found->second : BuiltInFormat(index));
}

Format BookState::FormatOf(int xf) const
{
    if (xf < 0 || std::size_t(xf) >= xfs.size())
        return Format();
    const RawXf& raw = xfs[std::size_t(xf)];
    const auto font = fonts.find(raw.font);
    Format format = font != fonts.end() ? font->second : Format();
    // The colour is kept as an index until now because a Palette record may come after the fonts.
    if (const auto colour = fontColours.find(raw.font); colour != fontColours.end())
        format.colour = Colour(colour->second);
    const auto code = numberFormats.find(raw.numberFormat);
    format.numberFormat = code != numberFormats.end() ? code->second : BuiltInFormat(raw.numberFormat);
    if (format.numberFormat.isEmpty())
        format.numberFormat = "General";
    // Bits 0 to 2 are horizontal, bit 3 wraps, bits 4 to 6 are vertical: 0x1A gives horizontal 2,
    // wrap on and vertical 1. The casts rely on the enums keeping the file's numbering.
    const int horizontal = raw.alignment & 0x07, vertical = (raw.alignment >> 4) & 0x07;
    format.horizontal = horizontal <= 6 ? Horizontal(horizontal) : Horizontal::Justify;
    format.vertical = vertical <= 3 ? Vertical(vertical) : Vertical::Justify;
    format.wrap = raw.alignment & 0x08;
    // The dash-dot lines of later versions come back as the nearest line there is.
    static const LineStyle lines[] = {LineStyle::None,   LineStyle::Thin,   LineStyle::Medium, LineStyle::Dashed,
                                      LineStyle::Dotted, LineStyle::Thick,  LineStyle::Double, LineStyle::Hair,
                                      LineStyle::Dashed, LineStyle::Dashed, LineStyle::Dashed, LineStyle::Dotted,
                                      LineStyle::Dotted, LineStyle::Dashed, LineStyle::Thin,   LineStyle::Thin};
    Line* sides[] = {&format.left, &format.right, &format.top, &format.bottom};
    for (int i = 0; i < 4; ++i) {
        // Each side has 4 bits of style and 7 of colour, in the order of `sides`: lines of 0x0021
        // give a thin left, a medium right and nothing at top or bottom.
        const LineStyle style = lines[(raw.lines >> (4 * i)) & 0x0F];
        *sides[i] = style == LineStyle::None ? Line() : Line(style, Colour(int(raw.lineColours >> (7 * i)) & 0x7F));
    }
    if (raw.pattern != 0)
        format.fill = Colour(raw.fillColour);
    return format;
}

void ReadFont(Pieces& body, BookState& book)
{
    // BIFF leaves font index 4 out, so the fifth font gets 5. This must be worked out before the
    // next line, which adds the font and changes the size.
    const int index = int(book.fonts.size()) < 4 ? int(book.fonts.size()) : int(book.fonts.size()) + 1;
    Format& font = book.fonts[index];
    const std::uint16_t height = body.U16(), options = body.U16();
    const std::uint16_t colour = body.U16(), weight = body.U16();
    body.Skip(2);
    const std::uint8_t underline = body.U8();
    body.Skip(3);
    font.font = book.Text(body, 1);
    // The height is in twentieths of a point: 200 is 10 points.
    font.points = height > 0 ? height / 20.0 : 10;
    font.italic = options & 0x02;
    font.bold = weight >= 700;
    font.underline = underline != 0;
    book.fontColours[index] = colour;
}

void ReadXf(Pieces& body, BookState& book)
{
    RawXf& xf = book.xfs.emplace_back();
    xf.font = body.U16();
    xf.numberFormat = body.U16();
    body.Skip(2);
    xf.alignment = body.U8();
    // Both branches pack the sides as left, right, top, bottom from the lowest bits up, so
    // FormatOf needs no case for the version.
    if (book.biff8) {
        body.Skip(3);
        const std::uint32_t first = body.U32(), second = body.U32();
        const std::uint16_t colours = body.U16();
        xf.lines = first & 0xFFFF;
        xf.lineColours =
            (first >> 16 & 0x7F) | (first >> 23 & 0x7F) << 7 | (second & 0x7F) << 14 | (second >> 7 & 0x7F) << 21;
        xf.pattern = std::uint8_t(second >> 26);
        xf.fillColour = colours & 0x7F;
    } else {
        body.Skip(1);
        const std::uint32_t fill = body.U32(), sides = body.U32();
        // The lines of left, right, top and bottom, in that order, out of BIFF5's own order.
        xf.lines = (sides >> 3 & 7) | (sides >> 6 & 7) << 4 | (sides & 7) << 8 | (fill >> 22 & 7) << 12;
        xf.lineColours =
            (sides >> 16 & 0x7F) | (sides >> 23 & 0x7F) << 7 | (sides >> 9 & 0x7F) << 14 | (fill >> 25 & 0x7F) << 21;
        xf.pattern = std::uint8_t(fill >> 16 & 0x3F);
        xf.fillColour = fill & 0x7F;
    }
}

void ReadSharedStrings(Pieces& body, BookState& book)
{
    body.Skip(4);
    const std::uint32_t unique = body.U32();
    // The count is only a promise: a damaged file may promise more than it holds.
    while (book.strings.size() < unique && !body.AtEnd())
        book.strings.push_back(body.Unicode(2));
}

Workbook ReadStream(const QByteArray& stream)
{
    RecordCursor records(stream);
    std::uint16_t type;
    Pieces body;
    if (!records.Next(type, body) || type != std::uint16_t(Record::BeginOfFile))
        throw Damaged{"no beginning of file"};
    BookState book;
    const std::uint16_t version = body.U16();
    if (body.U16() != 0x0005 || (version != 0x0600 && version != 0x0500))
        throw Error("สมุดงานนี้เป็นแบบ Excel รุ่นเก่ากว่า 5.0 ให้บันทึกเป็นแบบ Excel 97-2003 (.xls) ก่อน");
    book.biff8 = version == 0x0600;

    std::vector<std::pair<QString, qsizetype>> sheets;
    for (;;) {
        if (!records.Next(type, body))
            throw Damaged{"globals end without end of file"};
        switch (Record(type)) {
        // This leaves only the switch and reaches the `break` below it, which ends the loop; the
        // other cases continue or throw.
        case Record::EndOfFile: break;
        case Record::FilePass: throw Error("สมุดงานนี้ตั้งรหัสผ่านไว้ ให้เอารหัสผ่านออกแล้วบันทึกใหม่ก่อน");
        case Record::CodePage: book.codePage = body.U16(); continue;
        case Record::DateMode: book.from1904 = body.U16() == 1; continue;
        case Record::Font: ReadFont(body, book); continue;
        case Record::ExtendedFormat: ReadXf(body, book); continue;
        case Record::Sst: ReadSharedStrings(body, book); continue;
        case Record::FormatRecord: {
            const int index = body.U16();
            book.numberFormats[index] = book.Text(body, book.biff8 ? 2 : 1);
            continue;
        }
        case Record::Palette: {
            // The cap is the size of the palette. An entry is red, green, blue and an unused byte:
            // FF 80 00 00 becomes 0xFF8000.
            const int count = std::min<int>(body.U16(), 56);
            for (int i = 0; i < count; ++i) {
                const std::uint32_t red = body.U8(), green = body.U8(), blue = body.U8();
                book.palette[std::size_t(i)] = red << 16 | green << 8 | blue;
                body.Skip(1);
            }
            continue;
        }
        case Record::BoundSheet: {
            const std::uint32_t at = body.U32();
            const std::uint16_t options = body.U16();
            const QString name = book.Text(body, 1);
            if ((options >> 8) == 0) // charts and macro sheets hold no cells to read
                sheets.emplace_back(name, at);
            continue;
        }
        default: continue;
        }
        break;
    }

    Workbook result;
    std::set<qsizetype> seen;
    qsizetype walked = 0;
    for (const auto& [name, at] : sheets) {
        // Small sheets sharing one position could stay under the total checked below, so a
        // repeated position is refused by itself.
        if (!seen.insert(at).second)
            throw Damaged{"two sheets in one place"};
        // In a stream of 10,000 bytes, two sheets of 6,000 each bring this to 12,000 and are
        // refused.
        walked += ReadSheet(stream, at, book, result.AddSheet(name)) - at;
        // Sheets do not overlap; a file whose sheets do would be read again and again.
        if (walked > stream.size())
            throw Damaged{"sheets overlap"};
    }
    return result;
}

} // namespace pelorin::xls
