/*
 * Builds the BIFF8 workbook stream of a Workbook. WriteStream checks the book, then makes the
 * sheets' own streams, because making them gathers the shared strings that the globals must list.
 * The globals go out first, with sheet positions of 0 that are filled in as the sheets are
 * appended behind them.
 */
#include "platform/base/Error.h"
#include "platform/workbook/Records.h"

namespace pelorin::xls {
namespace {

// Runs before any bytes are made, so a refused book leaves no partial stream. The limit of 31 also
// lets String8 keep a name's length in its one count byte.
void CheckNames(const Workbook& book)
{
    if (book.sheets.empty())
        throw Error("สมุดงานต้องมีแผ่นงานอย่างน้อยหนึ่งแผ่น");
    QStringList seen;
    for (const Sheet& sheet : book.sheets) {
        static const QString forbidden = "[]:*?/\\";
        if (sheet.name.isEmpty() || sheet.name.size() > 31 ||
            std::any_of(sheet.name.begin(), sheet.name.end(), [](QChar c) { return forbidden.contains(c); }))
            throw Error(QString("ชื่อแผ่นงาน \"%1\" ใช้ไม่ได้: ต้องยาว 1 ถึง 31 ตัวอักษร และไม่มี %2").arg(sheet.name, forbidden));
        if (seen.contains(sheet.name, Qt::CaseInsensitive))
            throw Error(QString("ชื่อแผ่นงาน \"%1\" ซ้ำกัน").arg(sheet.name));
        seen << sheet.name;
        // Ranges count from 0 and include their last row and column, so a last column equal to
        // Sheet::Columns is already outside.
        for (const Range& r : sheet.merges)
            if (r.firstColumn < 0 || r.firstRow < 0 || r.lastColumn >= Sheet::Columns || r.lastRow >= Sheet::Rows ||
                r.firstColumn > r.lastColumn || r.firstRow > r.lastRow)
                throw Error(QString("ช่วงเซลล์ที่รวมกันในแผ่นงาน \"%1\" อยู่นอกแผ่นงาน").arg(sheet.name));
    }
}

// The shared strings, cut into Continue records where they pass the record limit. A string's character count
// and flags stay in one record; characters cut off go on after a flag byte of their own. The index record
// that follows points at every few strings, so that a reader can find one without reading them all.
void WriteStrings(const SharedStrings& shared, RecordWriter& out)
{
    const std::vector<QString>& strings = shared.strings;
    // Rounds up so that there are at most 128 buckets, which keeps the index in one record: 2,000
    // strings give 16 to a bucket and 125 buckets.
    const std::size_t perBucket = std::max<std::size_t>(8, (strings.size() + 127) / 128);
    std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;
    ByteWriter body;
    body.U32(shared.uses).U32(std::uint32_t(strings.size()));
    bool first = true;
    const auto flush = [&] {
        out.Put(first ? Record::Sst : Record::Continue, body);
        body.bytes.clear();
        first = false;
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const QString& text = strings[i];
        // Asks for room for the count, the flags and one character, 5 bytes: a body of 8219 still
        // takes the string, one of 8220 is flushed first. An empty string needs only 3.
        if (body.bytes.size() + 3 + (text.isEmpty() ? 0 : 2) > RecordLimit)
            flush();
        // Must follow the flush above, which changes both numbers. The record is not in the stream
        // yet, so 4 is added for its header: the first string, behind the two counts, has offset
        // 12.
        if (i % perBucket == 0)
            buckets.emplace_back(std::uint32_t(out.stream.size() + 4 + body.bytes.size()),
                                 std::uint16_t(4 + body.bytes.size()));
        body.U16(unsigned(text.size())).U8(1);
        for (qsizetype at = 0; at < text.size();) {
            // Room in whole characters; an odd byte stays unused. As the first string, a text of
            // 5,000 characters puts 4,106 in the first record, and the other 894 follow the flag
            // byte of a Continue record.
            const qsizetype room = (RecordLimit - body.bytes.size()) / 2;
            if (room == 0) {
                flush();
                body.U8(1);
                continue;
            }
            const qsizetype count = std::min(room, text.size() - at);
            body.Utf16(text.mid(at, count));
            at += count;
        }
    }
    // Writes what is left, and for a book without strings the Sst record with its two counts of 0.
    flush();

    ByteWriter index;
    index.U16(unsigned(perBucket));
    for (const auto& [position, offset] : buckets)
        index.U32(position).U16(offset).U16(0);
    out.Put(Record::ExtSst, index);
}

} // namespace

QByteArray WriteStream(const Workbook& book)
{
    CheckNames(book);
    const StyleTable styles(book);
    SharedStrings strings;
    std::vector<QByteArray> sheets;
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        sheets.push_back(SheetStream(book.sheets[i], i, i == 0, styles, strings));

    RecordWriter out;
    out.Put(Record::BeginOfFile, ByteWriter().U16(0x0600).U16(0x0005).U16(0x0DBB).U16(0x07CC).U32(0).U32(6));
    out.Put(Record::InterfaceHeader, ByteWriter().U16(1200));
    out.Put(Record::InterfaceEnd, QByteArray());
    ByteWriter access;
    access.String16("Pelorin");
    // The field has a fixed length of 112 bytes: the text takes 3 + 14 = 17 and 95 spaces fill the
    // rest.
    access.bytes.append(112 - access.bytes.size(), ' ');
    out.Put(Record::WriteAccess, access);
    out.Put(Record::CodePage, ByteWriter().U16(1200));
    out.Put(Record::Dsf, ByteWriter().U16(0));
    ByteWriter tabs;
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        tabs.U16(unsigned(i + 1));
    out.Put(Record::TabId, tabs);
    out.Put(Record::WindowProtect, ByteWriter().U16(0));
    out.Put(Record::Protect, ByteWriter().U16(0));
    out.Put(Record::Password, ByteWriter().U16(0));
    out.Put(Record::Window1,
            ByteWriter().U16(0).U16(0).U16(0x4000).U16(0x2000).U16(0x38).U16(0).U16(0).U16(1).U16(600));
    out.Put(Record::Backup, ByteWriter().U16(0));
    out.Put(Record::HideObjects, ByteWriter().U16(0));
    out.Put(Record::DateMode, ByteWriter().U16(0));
    out.Put(Record::Precision, ByteWriter().U16(1));
    out.Put(Record::BookOptions, ByteWriter().U16(0));
    styles.Write(out);
    out.Put(Record::UsesElfs, ByteWriter().U16(0));

    std::vector<qsizetype> offsets;
    for (const Sheet& sheet : book.sheets) {
        // Remembers where the position field will lie, just behind the record's 4-byte header.
        offsets.push_back(out.stream.size() + 4);
        out.Put(Record::BoundSheet, ByteWriter().U32(0).U16(0).String8(sheet.name));
    }
    out.Put(Record::Country, ByteWriter().U16(66).U16(66));
    WriteStrings(strings, out);
    out.Put(Record::EndOfFile, QByteArray());

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Positions count from the start of the whole stream, so they are known only now. Four
        // bytes replace four, so nothing moves and the other offsets stay right.
        const auto position = std::uint32_t(out.stream.size());
        ByteWriter place;
        place.U32(position);
        out.stream.replace(offsets[i], 4, place.bytes);
        out.stream += sheets[i];
    }
    return out.stream;
}

} // namespace pelorin::xls
