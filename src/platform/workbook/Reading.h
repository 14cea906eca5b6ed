#pragma once

#include "platform/workbook/Biff.h"
#include "platform/workbook/Bytes.h"

#include <map>

// What the reader shares between the workbook's global records and its sheets.
namespace pelorin::xls {

/// A record with the Continue records after it: its bytes in pieces. Reads run on across the pieces; the
/// characters of a string that runs on start their piece with a flag byte of their own.
class Pieces {
public:
    std::vector<std::pair<const char*, qsizetype>> pieces;

    bool AtEnd() const;
    void Skip(qsizetype count);
    std::uint8_t U8();
    std::uint16_t U16()
    {
        const std::uint8_t low = U8();
        return std::uint16_t(low | U8() << 8);
    }
    std::uint32_t U32()
    {
        const std::uint16_t low = U16();
        return low | std::uint32_t(U16()) << 16;
    }
    double F64();
    /// A BIFF8 string, from its character count of `countBytes` bytes.
    QString Unicode(int countBytes);
    QByteArray Raw(qsizetype count);

private:
    std::size_t piece = 0;
    qsizetype at = 0;
    void NextPiece();
};

/// Walks the records of the stream; a length past the stream's end throws Damaged.
class RecordCursor {
public:
    explicit RecordCursor(const QByteArray& stream, qsizetype at = 0) : stream(stream), at(at) {}

    /// False at the end of the stream.
    bool Next(std::uint16_t& type, Pieces& body);
    qsizetype At() const { return at; }

private:
    const QByteArray& stream;
    qsizetype at;
};

struct RawXf {
    std::uint16_t font = 0, numberFormat = 0;
    std::uint8_t alignment = 0x20;
    std::uint32_t lines = 0, lineColours = 0; // styles and colours of left, right, top, bottom, 4 and 7 bits each
    std::uint8_t pattern = 0;
    std::uint16_t fillColour = 0x40;
};

struct BookState {
    bool biff8 = true;
    bool from1904 = false;
    int codePage = 1252;
    std::map<int, Format> fonts;
    std::map<int, std::uint16_t> fontColours; // resolved late, as the palette may follow the fonts
    std::map<int, QString> numberFormats;
    std::vector<RawXf> xfs;
    std::array<Rgb, 56> palette = DefaultPalette;
    std::vector<QString> strings;

    /// An 8-bit string of a BIFF5 file, in its code page.
    QString Decode(const QByteArray& bytes) const;
    /// A BIFF5 string or a BIFF8 one, after a character count of `countBytes` bytes.
    QString Text(Pieces& body, int countBytes) const;
    Format FormatOf(int xf) const;
    bool IsDate(int xf) const;
    Rgb Colour(int index) const;
};

void ReadFont(Pieces& body, BookState& book);
void ReadXf(Pieces& body, BookState& book);
void ReadSharedStrings(Pieces& body, BookState& book);

/// The cells and layout of a sheet whose BOF is at `at`; returns where its EOF ends.
qsizetype ReadSheet(const QByteArray& stream, qsizetype at, const BookState& book, Sheet& sheet);

} // namespace pelorin::xls
