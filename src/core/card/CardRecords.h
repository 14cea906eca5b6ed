#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace pelorin {

/// A name as the card keeps it: title, first, middle and last name.
struct CardName {
    QString Prefix;
    QString First;
    QString Middle;
    QString Last;

    bool operator==(const CardName&) const = default;
};

/// The person block of the Thai national identity card. Its texts come whole, however long; a screen cuts them to
/// its columns.
struct CardPerson {
    /// Thirteen digits.
    QString CitizenID;
    CardName Thai;
    CardName English;
    /// Eight digits, year, month and day, the year in the Buddhist era, as the card stores them.
    QString BirthDateText;
    /// The same date in the Christian era; null when the text is no date (the card writes 00 for a day or month of
    /// birth that nobody knows).
    QDate BirthDate;
    /// One digit as the card stores it: "1" male, "2" female.
    QString Gender;

    bool operator==(const CardPerson&) const = default;
};

/// The house-registration address. The village, soi, road, sub-district, district and province carry their Thai
/// word in front, as the card prints them ("หมู่ที่ 4", "ถนนพหลโยธิน"); Bangkok's province has none.
struct CardAddress {
    QString HomeNo;
    QString GroupNo;
    QString Trok;
    QString Soi;
    QString Road;
    QString Tambon;
    QString District;
    QString Province;

    bool operator==(const CardAddress&) const = default;
};

/// Where the identity application's file keeps a block.
struct CardArea {
    int Offset;
    int Length;
};

constexpr CardArea PersonArea{4, 222};
constexpr CardArea AddressArea{5497, 160};
/// A JPEG picture followed by the area's filler.
constexpr CardArea PhotoArea{379, 5118};

/// The parts of a block that "#" separates, `count` of them. A part also ends at the first of two spaces in a row
/// (the padding) and at a zero byte; a single space inside a part belongs to it.
QStringList SplitCardText(const QByteArray& block, int count);

/// A block holding nothing but zero bytes, spaces and separators: the card has no such data.
bool IsBlankCardBlock(const QByteArray& block);

/// The bytes of the person area as the card returns them.
CardPerson DecodeCardPerson(const QByteArray& block);
CardAddress DecodeCardAddress(const QByteArray& block);

/// The photo area begins a JPEG picture and holds its end.
bool IsJpegPicture(const QByteArray& area);

} // namespace pelorin
