/*
 * Turns numbers into text by a mask, rounding on decimal digits held as strings. FormatNumber
 * shapes the digits that Rounded gives it, and RoundHalfAway reads the same digits back into a
 * number, so both round alike. Nothing is kept between calls.
 */
#include "platform/print/Mask.h"

#include <QLocale>
#include <cmath>

namespace pelorin {
namespace {

bool IsPlaceholder(QChar character)
{
    return character == '#' || character == '0' || character == ',' || character == '.';
}

/// The digits of |number| to `decimals` places, halves rounded up: {integer digits, decimal digits}.
std::pair<QString, QString> Rounded(double number, int decimals)
{
    // The sign is dropped here and put back by the callers, which sends halves away from zero:
    // -2.5 to 0 places gives 3, then -3.
    const QString shortest = QString::number(std::fabs(number), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf('.');
    QString whole = point < 0 ? shortest : shortest.left(point);
    QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    if (fraction.size() <= decimals)
        return {whole, fraction.leftJustified(decimals, '0')};

    const bool up = fraction.at(decimals) >= '5';
    QString digits = whole + fraction.left(decimals);
    // The carry runs left through nines: 9.995 to 2 places turns 999 into 000, then 1000.
    for (qsizetype at = digits.size() - 1; up && at >= 0; --at) {
        if (digits[at] == '9') {
            digits[at] = '0';
            if (at == 0)
                digits.prepend('1');
        } else {
            digits[at] = QChar(digits[at].unicode() + 1);
            break;
        }
    }
    // Split from the right, since a carry lengthens only the whole part: 1000 gives 10 and 00.
    return {digits.left(digits.size() - decimals), digits.right(decimals)};
}

} // namespace

double RoundHalfAway(double number, int decimals)
{
    const auto [whole, fraction] = Rounded(number, decimals);
    const double magnitude = (whole + '.' + fraction).toDouble();
    return number < 0 ? -magnitude : magnitude;
}

QString FormatNumber(double number, const QString& mask)
{
    qsizetype first = 0;
    while (first < mask.size() && !IsPlaceholder(mask[first]))
        ++first;
    qsizetype last = mask.size();
    while (last > first && !IsPlaceholder(mask[last - 1]))
        --last;
    if (first == last)
        return mask.left(first) + QString::number(number, 'g', QLocale::FloatingPointShortest) + mask.mid(last);

    const QString pattern = mask.mid(first, last - first);
    const qsizetype point = pattern.indexOf('.');
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = int(fractionPattern.count('#') + fractionPattern.count('0'));
    // Decimals up to the mask's last 0 stay even when zero: by "0.0##", 2.5 becomes 500 and is
    // trimmed to 5.
    const int requiredDecimals = int(fractionPattern.lastIndexOf('0') + 1);
    const int requiredDigits = int(wholePattern.count('0'));

    auto [whole, fraction] = Rounded(number, decimals);
    while (fraction.size() > requiredDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // A zero whole part becomes empty here; only the mask's 0s pad it again.
    while (!whole.isEmpty() && whole.front() == '0')
        whole.remove(0, 1);
    whole = whole.rightJustified(requiredDigits, '0');
    if (wholePattern.contains(',')) {
        // Goes from the right, so an insertion leaves the places still to come unmoved: 1234567
        // takes commas at 4, then 1.
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, ',');
    }

    QString text = fraction.isEmpty() ? whole : whole + '.' + fraction;
    // Judged after rounding: -0.004 by "0.00" prints without a minus.
    const bool zero = std::all_of(text.begin(), text.end(), [](QChar c) { return c == '0' || c == '.' || c == ','; });
    if (number < 0 && !zero)
        text.prepend('-');
    return mask.left(first) + text + mask.mid(last);
}

QString FormatValue(const Value& value, const QString& mask)
{
    if (value.IsNumber() && !mask.isEmpty())
        return FormatNumber(value.AsFloat(), mask);
    return value.AsString();
}

} // namespace pelorin
