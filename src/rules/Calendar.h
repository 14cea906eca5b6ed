#pragma once

#include <QDate>
#include <QString>

namespace pelorin {

/// Thai years are counted in the Buddhist era, 543 years ahead of the Christian one. Both turn on 1 January.
constexpr int BuddhistEraOffset = 543;
constexpr int BuddhistYear(int christianYear)
{
    return christianYear + BuddhistEraOffset;
}
constexpr int ChristianYear(int buddhistYear)
{
    return buddhistYear - BuddhistEraOffset;
}

/// An academic year (Buddhist era) and its term, 1 or 2. The year begins with term 1 and runs into the next
/// calendar year, so January to the opening of term 1 still belongs to term 2 of the year before.
struct YearTerm {
    int Year = 0;
    int Term = 0;

    friend bool operator==(const YearTerm&, const YearTerm&) = default;
};

/// The year and term in which `date` falls (none for the invalid date), from the school's term openings as it keeps
/// them: "DD/MM" texts, where an empty or unreadable one stands for 15 May (term 1) or 1 November (term 2). A day is
/// not checked against its month: 31/04 opens the term after 30 April.
YearTerm GetYearTerm(const QDate& date, const QString& term1Date, const QString& term2Date);

/// "January" to "December" and "มกราคม" to "ธันวาคม" for 1 to 12; the empty text for any other month.
QString MonthNameEng(int month);
QString ThaiMonthName(int month);

/// The day without a leading zero, the Thai month name and the Buddhist year, `gap` between each, as Thai documents
/// print a date: "15 มีนาคม 2567". The invalid date gives the empty text.
QString ThaiDateText(const QDate& date, const QString& gap = u" "_qs);

/// The English documents' form, with the Christian year: "October 18, 2001". The invalid date gives the empty text.
QString EnglishDateText(const QDate& date);

} // namespace pelorin
