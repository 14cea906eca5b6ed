/*
 * Decodes the byte stream of the Access reader into table names, counts and records, pulling bytes
 * through the source callback as they are needed. The public calls check a reply's kind through
 * Next, then take its parts with Number and Text, which rest on Need for buffering. All of them
 * share one buffer and one position in it, so parts must be read in exactly the order they were
 * sent, and the list of tables, which opens the stream, before the answer to any request.
 */
#include "platform/access/ReaderReplies.h"

#include "platform/access/ReaderProtocol.h"
#include "platform/base/Error.h"

#include <cstring>

namespace pelorin {
namespace {

// Access counts its days from 30 December 1899.
const QDate DayZero(1899, 12, 30);
// What a read asks of the source at least, so that many small values come in one call.
constexpr qsizetype Chunk = 64 << 10;

QString Repair()
{
    return "ให้ซ่อมแฟ้มด้วยโปรแกรม Access หรือใช้แฟ้มสำรองที่ไม่เสียหาย แล้วลองใหม่";
}

} // namespace

ReaderReplies::ReaderReplies(Source source, QString file) : Source_(std::move(source)), File_(std::move(file)) {}

// Makes at least `size` unread bytes available at At_. Consumed bytes are dropped first, which
// moves the buffer's contents and ends the use of any earlier Span. With 3 bytes held and 8
// needed, the buffer grows to 65,539 and the source is offered 65,536; if it gives 100, the buffer
// is cut to 103.
void ReaderReplies::Need(qsizetype size)
{
    if (Buffer_.size() - At_ >= size)
        return;
    Buffer_.remove(0, At_);
    At_ = 0;
    const qsizetype held = Buffer_.size();
    Buffer_.resize(std::max(size, held + Chunk));
    qsizetype filled = held;
    while (filled < size) {
        const qsizetype got = Source_(Buffer_.data() + filled, Buffer_.size() - filled);
        if (got <= 0 || got > Buffer_.size() - filled)
            Garbled();
        filled += got;
    }
    Buffer_.resize(filled);
}

template <typename T>
T ReaderReplies::Number()
{
    Need(sizeof(T));
    T value;
    std::memcpy(&value, Buffer_.constData() + At_, sizeof value);
    At_ += sizeof value;
    return value;
}

QByteArrayView ReaderReplies::Span()
{
    const auto size = Number<std::uint32_t>();
    // Checked before Need, so that a damaged length cannot make the buffer grow to as much as 4
    // GB.
    if (size > access::LongestValue)
        Garbled();
    Need(qsizetype(size));
    const QByteArrayView span(Buffer_.constData() + At_, qsizetype(size));
    At_ += qsizetype(size);
    return span;
}

QByteArray ReaderReplies::Bytes()
{
    return Span().toByteArray();
}

QString ReaderReplies::Text()
{
    return QString::fromUtf8(Span());
}

void ReaderReplies::Garbled() const
{
    throw Error(QString("โปรแกรมอ่านแฟ้ม Access ส่งข้อมูลของแฟ้ม %1 มาผิดรูปแบบ แฟ้มอาจเสียหาย %2").arg(File_, Repair()));
}

char ReaderReplies::Next(char expected, const QString& table)
{
    const auto kind = Number<char>();
    if (kind == expected)
        return kind;
    if (kind != access::Reply::Failure)
        Garbled();
    // A failure is laid out as its code, two 8-byte numbers and a table name; all are read
    // whatever the code, since their meaning depends on it.
    const auto failed = access::Failed(Number<char>());
    const auto first = Number<qint64>();
    const auto second = Number<qint64>();
    const QString named = Text();
    const QString name = named.isEmpty() ? table : named;
    switch (failed) {
    case access::Failed::Open: throw Error("แฟ้ม " + File_ + " ไม่ใช่ฐานข้อมูล Access หรืออ่านไม่ได้");
    case access::Failed::Catalogue: throw Error("อ่านรายการตารางของแฟ้ม " + File_ + " ไม่ได้ แฟ้มอาจเสียหาย " + Repair());
    case access::Failed::NoTable:
    case access::Failed::Columns: throw Error("อ่านตาราง " + name + " ของแฟ้ม Access ไม่ได้");
    case access::Failed::DamagedRow:
        throw Error(
            QString("แถวที่ %1 ของตาราง %2 ในแฟ้ม Access %3 เสียหาย อ่านไม่ได้ %4").arg(first).arg(name, File_, Repair()));
    case access::Failed::Short:
        throw Error(QString("ตาราง %1 ในแฟ้ม Access %2 บอกว่ามี %3 แถว แต่อ่านได้เพียง %4 แถว หน้าข้อมูลของตารางเสียหาย %5")
                        .arg(name, File_)
                        .arg(second)
                        .arg(first)
                        .arg(Repair()));
    case access::Failed::Long:
        throw Error(QString("ตาราง %1 ในแฟ้ม Access %2 มีแถวมากกว่า %3 แถวที่ตารางบอกไว้ แฟ้มเสียหาย %4")
                        .arg(name, File_)
                        .arg(first)
                        .arg(Repair()));
    case access::Failed::Request: break;
    }
    // Reached by a refused request and by a code outside the enum.
    Garbled();
}

QStringList ReaderReplies::TableList()
{
    Next(access::Reply::TableList, {});
    const auto count = Number<std::uint32_t>();
    QStringList names;
    for (std::uint32_t index = 0; index < count; ++index)
        names << Text();
    return names;
}

qint64 ReaderReplies::RowCount(const QString& table)
{
    Next(access::Reply::RowCount, table);
    return Number<qint64>();
}

void ReaderReplies::Checked()
{
    // Progress replies are a lone byte, so skipping them needs no further reading.
    while (Number<char>() == access::Reply::Reading) {
    }
    // Gives back the byte that ended the loop, still in the buffer, so that Next can judge it and
    // report a failure.
    --At_;
    Next(access::Reply::Checked, {});
}

void ReaderReplies::Rows(const QString& table, const std::function<void(const Record&)>& row)
{
    Next(access::Reply::Columns, table);
    const auto count = Number<std::uint32_t>();
    QStringList names;
    for (std::uint32_t index = 0; index < count; ++index)
        names << Text();
    const auto shared = std::make_shared<const FieldNames>(names);
    qint64 read = 0;
    for (;;) {
        const auto kind = Number<char>();
        if (kind == access::Reply::End) {
            // The reader's own total must match the rows received, or rows were lost on the way.
            if (Number<qint64>() != read)
                Garbled();
            return;
        }
        if (kind != access::Reply::Row) {
            --At_;
            // Does not return here: the kind is known not to be Row, so Next throws.
            Next(access::Reply::Row, table);
        }
        std::vector<Value> values(names.size());
        for (Value& value : values) {
            switch (Number<char>()) {
            case access::Tag::Null: break;
            case access::Tag::Integer: value = Number<qint64>(); break;
            case access::Tag::Float: value = Number<double>(); break;
            case access::Tag::Text: value = Text(); break;
            case access::Tag::Decimal: value = Text().toDouble(); break;
            case access::Tag::Bytes: value = Bytes(); break;
            case access::Tag::Days: {
                const auto days = Number<qint64>();
                // Bounds the day count before the date is made; 2 gives 1 January 1900, and -1
                // gives 29 December 1899.
                if (days < -1'000'000 || days > 3'000'000)
                    Garbled();
                value = DayZero.addDays(days);
                break;
            }
            default: Garbled();
            }
        }
        ++read;
        row(Record(shared, std::move(values)));
    }
}

} // namespace pelorin
