/*
 * Writes dates as day/month/Buddhist year and reads typed ones back. Reading gives a date, a
 * problem text to show, or neither when nothing was typed; the checks run from overall shape to
 * year, month and day, so the first failure decides the message.
 */
#include "rules/DateText.h"

#include "rules/Calendar.h"
#include "rules/ThaiText.h"

#include <QRegularExpression>

namespace pelorin {
namespace {

constexpr int EarliestBuddhistYear = 2400;

TypedDate Refuse(const QString& problem)
{
    return {QDate(), problem};
}

} // namespace

QString DateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return u"%1/%2/%3"_qs.arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(BuddhistYear(date.year()));
}

TypedDate ReadDateText(const QString& text)
{
    // Digits are converted first because the patterns below accept only 0 to 9.
    const QString typed = ToArabicDigits(text).trimmed();
    static const QRegularExpression blank(u"^[\\s/.-]*$"_qs);
    if (blank.match(typed).hasMatch())
        return {};

    // The year may have any number of digits here, so that a wrong length gets its own message.
    static const QRegularExpression shape(u"^([0-9]{1,2})\\s*[/.-]\\s*([0-9]{1,2})\\s*[/.-]\\s*([0-9]+)$"_qs);
    const QRegularExpressionMatch parts = shape.match(typed);
    if (!parts.hasMatch())
        return Refuse(u"พิมพ์วันที่เป็น วัน/เดือน/ปี พ.ศ. เช่น 28/12/2569"_qs);

    const QString yearText = parts.captured(3);
    if (yearText.size() != 4)
        return Refuse(u"พิมพ์ปี พ.ศ. ให้ครบสี่หลัก เช่น 2569"_qs);
    const int year = yearText.toInt();
    // Years 1857 to 2399 are taken as Christian ones: 2024 is refused with 2567 suggested.
    if (year < EarliestBuddhistYear && year >= ChristianYear(EarliestBuddhistYear))
        return Refuse(u"ปี %1 น่าจะเป็นปี ค.ศ. พิมพ์ปี พ.ศ. คือ %2"_qs.arg(year).arg(BuddhistYear(year)));
    if (year < EarliestBuddhistYear)
        return Refuse(u"ปี พ.ศ. ต้องไม่ก่อน %1"_qs.arg(EarliestBuddhistYear));

    const int month = parts.captured(2).toInt();
    const int day = parts.captured(1).toInt();
    if (month < 1 || month > 12)
        return Refuse(u"ไม่มีเดือนที่ %1"_qs.arg(month));
    const QDate date(ChristianYear(year), month, day);
    // Leap days follow the Christian year: 29/02/2567 is valid (2024), 29/02/2566 is not.
    if (!date.isValid())
        return Refuse(u"เดือน%1 ปี %2 ไม่มีวันที่ %3"_qs.arg(ThaiMonthName(month)).arg(year).arg(day));
    return {date, {}};
}

} // namespace pelorin
