#pragma once

#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <QtEndian>
#include <cstring>

// Little-endian bytes in and out, for the records of the workbook stream.
namespace pelorin::xls {

/// Thrown for bytes that end too soon or say what cannot be; Load turns it into the user's message.
struct Damaged {
    const char* what;
};

class ByteWriter {
public:
    QByteArray bytes;

    ByteWriter& U8(unsigned value) { return Put<std::uint8_t>(std::uint8_t(value)); }
    ByteWriter& U16(unsigned value) { return Put<std::uint16_t>(std::uint16_t(value)); }
    ByteWriter& U32(std::uint32_t value) { return Put<std::uint32_t>(value); }
    ByteWriter& F64(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Put<std::uint64_t>(bits);
    }
    ByteWriter& Raw(const QByteArray& more)
    {
        bytes += more;
        return *this;
    }
    /// UTF-16 characters, without length or flags.
    ByteWriter& Utf16(const QString& text)
    {
        for (const QChar c : text)
            U16(c.unicode());
        return *this;
    }
    /// A string with a 1- or 2-byte character count and the flag byte of uncompressed characters.
    ByteWriter& String8(const QString& text) { return U8(unsigned(text.size())).U8(1).Utf16(text); }
    ByteWriter& String16(const QString& text) { return U16(unsigned(text.size())).U8(1).Utf16(text); }

private:
    template <typename T>
    ByteWriter& Put(T value)
    {
        char little[sizeof(T)];
        qToLittleEndian(value, little);
        bytes.append(little, sizeof(T));
        return *this;
    }
};

/// Reads within a span of bytes; reading past its end throws Damaged.
class ByteReader {
public:
    ByteReader(const char* data, qsizetype size) : data(data), size(size) {}
    explicit ByteReader(const QByteArray& bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    qsizetype Left() const { return size - at; }
    qsizetype At() const { return at; }
    void Skip(qsizetype count) { Need(count), at += count; }
    std::uint8_t U8() { return Get<std::uint8_t>(); }
    std::uint16_t U16() { return Get<std::uint16_t>(); }
    std::uint32_t U32() { return Get<std::uint32_t>(); }
    double F64()
    {
        const std::uint64_t bits = Get<std::uint64_t>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QByteArray Raw(qsizetype count)
    {
        Need(count);
        at += count;
        return QByteArray(data + at - count, count);
    }

    /// Characters of a string in one piece: 8-bit (Latin-1 in BIFF8) or UTF-16.
    QString Characters(qsizetype count, bool wide)
    {
        QString text;
        if (wide) {
            Need(count * 2);
            text.resize(count);
            for (qsizetype i = 0; i < count; ++i)
                text[i] = QChar(qFromLittleEndian<std::uint16_t>(data + at + 2 * i));
            at += count * 2;
        } else {
            text = QString::fromLatin1(Raw(count));
        }
        return text;
    }

private:
    const char* data;
    qsizetype size;
    qsizetype at = 0;

    void Need(qsizetype count) const
    {
        if (count < 0 || count > size - at)
            throw Damaged{"record cut short"};
    }
    template <typename T>
    T Get()
    {
        Need(sizeof(T));
        at += sizeof(T);
        return qFromLittleEndian<T>(data + at - sizeof(T));
    }
};

/// The file's error codes and their texts: 0x07 is "#DIV/0!".
QString ErrorText(std::uint8_t code);
std::uint8_t ErrorCode(const QString& text);

} // namespace pelorin::xls
