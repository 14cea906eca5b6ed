#pragma once

#include <QString>

namespace pelorin {

// Thai documents print numbers in Thai digits (U+0E50 to U+0E59); what users type may hold either kind.
// Every other character, and the length of the text, stay as they are.
QString ToThaiDigits(const QString& text);
QString ToArabicDigits(const QString& text);

/// The words of one digit (0 to 9) at a place counted from the right (0 = units, up to 6 = millions): a zero is
/// silent, a one in the units reads "เอ็ด", a one or a two in the tens "สิบ" or "ยี่สิบ".
QString ThaiDigitWord(int digit, int place);

/// The Thai words of a number written in decimal digits: "21" reads "ยี่สิบเอ็ด", "101" "หนึ่งร้อยเอ็ด", a number
/// below ten its digit word ("0" reads "ศูนย์"). Past the millions the count of millions is read the same way
/// ("12000000" reads "สิบสองล้าน"). The empty text gives the empty text; any character but 0 to 9 throws
/// std::invalid_argument.
QString NumberToThaiText(const QString& digits);

} // namespace pelorin
