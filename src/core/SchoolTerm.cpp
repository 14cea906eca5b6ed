#include "core/SchoolTerm.h"

#include <QLocale>
#include <QStringList>

namespace pelorin {
namespace {

/// "YYYYMMDD" of the opening, to be compared as text with today. Unlike the calendar of the screens, the start-up
/// takes a month below 1 as it stands (15/00 opens before January), as stored databases have always been read.
QString OpeningKey(int year, const QString& dayMonth, const char* fallback)
{
    bool isNumber = false;
    const int month = dayMonth.mid(3, 2).toInt(&isNumber);
    if (dayMonth.size() == 5 && isNumber && month <= 12)
        return QString::number(year) + dayMonth.mid(3, 2) + dayMonth.left(2);
    return QString::number(year) + fallback;
}

QDate DayMonthYear(const QString& text)
{
    const QStringList parts = text.split('/');
    if (parts.size() != 3)
        return {};
    bool day = false, month = false, year = false;
    const QDate date(parts[2].toInt(&year), parts[1].toInt(&month), parts[0].toInt(&day));
    return day && month && year ? date : QDate();
}

} // namespace

StartTerm StartTermOf(const QDate& today, const QString& term1Date, const QString& term2Date)
{
    const int year = today.year();
    const QString key = QLocale::c().toString(today, "yyyyMMdd");
    if (key >= OpeningKey(year, term2Date, "1101"))
        return {year + 543, 2};
    if (key >= OpeningKey(year, term1Date, "0515"))
        return {year + 543, 1};
    return {year + 542, 2};
}

QDate PermitDateOf(const QDate& today, const QString& permitDate)
{
    const int year = today.month() <= 5 ? today.year() : today.year() + 1;
    const QDate date = DayMonthYear(permitDate + "/" + QString::number(year));
    return date.isValid() ? date : QDate(year, 3, 31);
}

} // namespace pelorin
