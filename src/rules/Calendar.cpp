/*
 * Places a date in an academic year and term and writes dates as Thai or English text. Term
 * openings and the date are turned into eight-digit texts that compare in calendar order. The text
 * functions share one month lookup and give empty text for an invalid date or month.
 */
#include "rules/Calendar.h"

namespace pelorin {
namespace {

const char16_t* const EnglishMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                         u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const ThaiMonths[] = {u"มกราคม",  u"กุมภาพันธ์", u"มีนาคม",  u"เมษายน", u"พฤษภาคม",  u"มิถุนายน",
                                      u"กรกฎาคม", u"สิงหาคม",  u"กันยายน", u"ตุลาคม",  u"พฤศจิกายน", u"ธันวาคม"};

QString MonthName(const char16_t* const (&names)[12], int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}

/// The opening of a term in `year` as "yyyyMMdd", so that dates order as texts. A stored "DD/MM" serves when its
/// month is two digits from 01 to 12; otherwise the built-in "MMdd" does.
QString TermKey(int year, const QString& stored, const char* builtIn)
{
    // The size test must stay first in `usable`: it guarantees that `month` holds two characters
    // before they are indexed. For 2024, "16/05" gives "20240516", while "16/5" falls back to the
    // built-in day.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QString month = stored.mid(3, 2);
    const bool usable =
        stored.size() == 5 && isDigit(month[0]) && isDigit(month[1]) && month >= u"01" && month <= u"12";
    return QString::number(year) + (usable ? month + stored.left(2) : QString::fromLatin1(builtIn));
}

} // namespace

YearTerm GetYearTerm(const QDate& date, const QString& term1Date, const QString& term2Date)
{
    if (!date.isValid())
        return {};
    const int year = date.year();
    const QString day = date.toString(u"yyyyMMdd");
    // The later opening is tested first, since a day past it is past the term 1 opening too. A day
    // before both belongs to the previous year: 10 January 2024 gives 2566, term 2.
    if (day >= TermKey(year, term2Date, "1101"))
        return {BuddhistYear(year), 2};
    if (day >= TermKey(year, term1Date, "0515"))
        return {BuddhistYear(year), 1};
    return {BuddhistYear(year) - 1, 2};
}

QString MonthNameEng(int month)
{
    return MonthName(EnglishMonths, month);
}

QString ThaiMonthName(int month)
{
    return MonthName(ThaiMonths, month);
}

QString ThaiDateText(const QDate& date, const QString& gap)
{
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + gap + ThaiMonthName(date.month()) + gap +
           QString::number(BuddhistYear(date.year()));
}

QString EnglishDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return u"%1 %2, %3"_qs.arg(MonthNameEng(date.month())).arg(date.day()).arg(date.year());
}

} // namespace pelorin
