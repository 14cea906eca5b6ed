#include "rules/ThaiText.h"

#include <stdexcept>

namespace pelorin {
namespace {

constexpr char16_t ThaiZero = u'\u0E50';

const char16_t* const DigitWords[] = {u"ศูนย์", u"หนึ่ง", u"สอง", u"สาม", u"สี่", u"ห้า", u"หก", u"เจ็ด", u"แปด", u"เก้า"};
const char16_t* const PlaceWords[] = {u"", u"สิบ", u"ร้อย", u"พัน", u"หมื่น", u"แสน", u"ล้าน"};
constexpr int Places = 7;

QString ShiftDigits(QString text, char16_t fromZero, char16_t toZero)
{
    for (QChar& c : text)
        if (c.unicode() >= fromZero && c.unicode() <= fromZero + 9)
            c = QChar(char16_t(c.unicode() - fromZero + toZero));
    return text;
}

/// Each digit by its place, with no special reading of a lone digit.
QString DigitByDigit(const QString& digits)
{
    QString words;
    for (qsizetype i = 0; i < digits.size(); ++i)
        words += ThaiDigitWord(digits[i].unicode() - u'0', int(digits.size() - 1 - i));
    return words;
}

} // namespace

QString ToThaiDigits(const QString& text)
{
    return ShiftDigits(text, u'0', ThaiZero);
}

QString ToArabicDigits(const QString& text)
{
    return ShiftDigits(text, ThaiZero, u'0');
}

QString ThaiDigitWord(int digit, int place)
{
    if (digit < 0 || digit > 9 || place < 0 || place >= Places)
        throw std::invalid_argument("ThaiDigitWord: digit or place out of range");
    if (digit == 0)
        return {};
    if (place == 0 && digit == 1)
        return u"เอ็ด"_qs;
    if (place == 1 && digit <= 2)
        return digit == 1 ? u"สิบ"_qs : u"ยี่สิบ"_qs;
    return QString::fromUtf16(DigitWords[digit]) + QString::fromUtf16(PlaceWords[place]);
}

QString NumberToThaiText(const QString& digits)
{
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            throw std::invalid_argument("NumberToThaiText: not a number: " + digits.toStdString());
    if (digits.isEmpty())
        return {};

    // Below ten (leading zeros are silent) a one is "หนึ่ง", not "เอ็ด", and a zero is spoken.
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() - 1 && digits[firstNonZero] == u'0')
        ++firstNonZero;
    if (firstNonZero == digits.size() - 1)
        return QString::fromUtf16(DigitWords[digits.back().unicode() - u'0']);
    if (digits.size() <= Places)
        return DigitByDigit(digits);

    // Thai counts millions of millions: the part above the last six digits is itself a number of millions.
    const QString millions = digits.left(digits.size() - 6).mid(firstNonZero);
    const QString rest = digits.right(6);
    if (millions.isEmpty())
        return NumberToThaiText(rest);
    return NumberToThaiText(millions) + QString::fromUtf16(PlaceWords[6]) + DigitByDigit(rest);
}

} // namespace pelorin
