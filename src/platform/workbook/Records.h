#pragma once

#include "platform/workbook/Biff.h"
#include "platform/workbook/Bytes.h"

#include <QHash>

// What the writer shares between the workbook's global records and its sheets.
namespace pelorin::xls {

class RecordWriter {
public:
    QByteArray stream;

    void Put(Record type, const QByteArray& body)
    {
        ByteWriter header;
        header.U16(unsigned(type)).U16(unsigned(body.size()));
        stream += header.bytes + body;
    }
    void Put(Record type, const ByteWriter& body) { Put(type, body.bytes); }
};

/// The workbook's fonts, number formats, colours and cell formats, gathered from all sheets.
class StyleTable {
public:
    explicit StyleTable(const Workbook& book);

    /// The cell format record of a sheet's format; with `date`, of that format showing a date.
    std::uint16_t XfOf(std::size_t sheet, std::uint16_t format, bool date) const;
    void Write(RecordWriter& out) const;

private:
    std::vector<Rgb> palette;
    std::vector<Format> fonts;
    std::vector<QString> numberFormats; // from 164 on
    std::vector<Format> xfs;            // from 16 on
    std::vector<std::vector<std::uint16_t>> sheetXfs, sheetDateXfs;

    std::uint16_t Intern(const Format& format);
    std::uint16_t ColourIndex(Rgb colour) const;
    std::uint16_t FontIndex(const Format& format) const;
    std::uint16_t NumberFormatIndex(const QString& code) const;
};

/// The texts of all cells, each kept once, and how often cells use them.
struct SharedStrings {
    std::vector<QString> strings;
    QHash<QString, std::uint32_t> index;
    std::uint32_t uses = 0;

    std::uint32_t Add(const QString& text)
    {
        ++uses;
        const auto found = index.constFind(text);
        if (found != index.constEnd())
            return *found;
        strings.push_back(text);
        return index[text] = std::uint32_t(strings.size() - 1);
    }
};

/// A sheet's records, from its BOF to its EOF.
QByteArray SheetStream(const Sheet& sheet, std::size_t index, bool active, const StyleTable& styles,
                       SharedStrings& strings);

} // namespace pelorin::xls
