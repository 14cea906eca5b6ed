#include "core/card/CardRecords.h"

#include "platform/base/Windows874.h"

#include <algorithm>

namespace pelorin {
namespace {

// The card's texts are Windows-874, one byte a character, and end at a zero byte when shorter than their place.
QString Text(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return FromWindows874(end < 0 ? bytes : bytes.left(end));
}

// Where each part of the person block lies, from the start of the block.
struct Slice {
    int Offset;
    int Length;
};
constexpr Slice CitizenSlice{0, 13};
constexpr Slice ThaiNameSlice{13, 100};
constexpr Slice EnglishNameSlice{113, 100};
constexpr Slice BirthDateSlice{213, 8};
constexpr Slice GenderSlice{221, 1};

QByteArray Bytes(const QByteArray& block, Slice slice)
{
    return block.mid(slice.Offset, slice.Length);
}

CardName Name(const QByteArray& block, Slice slice)
{
    const QStringList parts = SplitCardText(Bytes(block, slice), 4);
    return {parts[0], parts[1], parts[2], parts[3]};
}

// Cards carry a Buddhist-era year.
QDate BirthDate(const QString& text)
{
    if (text.size() != 8 || !std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; }))
        return {};
    const QDate date(text.left(4).toInt() - 543, text.mid(4, 2).toInt(), text.right(2).toInt());
    return date.isValid() ? date : QDate();
}

} // namespace

QStringList SplitCardText(const QByteArray& block, int count)
{
    QStringList parts;
    qsizetype start = 0;
    for (int part = 0; part < count; ++part) {
        qsizetype end = start;
        while (end < block.size() && block[end] != '#' && block[end] != '\0' &&
               !(block[end] == ' ' && end + 1 < block.size() && block[end + 1] == ' '))
            ++end;
        parts.append(Text(block.mid(start, end - start)));
        // Past the end of the text every part is empty.
        start = end < block.size() && block[end] != '\0' ? end + 1 : block.size();
    }
    return parts;
}

bool IsBlankCardBlock(const QByteArray& block)
{
    return std::ranges::all_of(block, [](char c) { return c == '\0' || c == ' ' || c == '#'; });
}

CardPerson DecodeCardPerson(const QByteArray& block)
{
    CardPerson person;
    person.CitizenID = Text(Bytes(block, CitizenSlice));
    person.Thai = Name(block, ThaiNameSlice);
    person.English = Name(block, EnglishNameSlice);
    person.BirthDateText = Text(Bytes(block, BirthDateSlice));
    person.BirthDate = BirthDate(person.BirthDateText);
    person.Gender = Text(Bytes(block, GenderSlice));
    return person;
}

CardAddress DecodeCardAddress(const QByteArray& block)
{
    const QStringList parts = SplitCardText(block, 8);
    return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7]};
}

bool IsJpegPicture(const QByteArray& area)
{
    return area.startsWith("\xFF\xD8\xFF") && area.contains("\xFF\xD9");
}

} // namespace pelorin
