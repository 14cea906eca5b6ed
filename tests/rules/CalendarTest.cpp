/*
 * Checks how a date becomes a Buddhist academic year and term, and how months and dates are
 * written in Thai and English. GetYearTerm takes the two term openings as day/month text, so the
 * tests probe the days on either side of each opening and then openings that can't be read. The
 * last test covers month names and long dates, with their empty results for bad input.
 */
#include "rules/Calendar.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {

// GoogleTest finds this through argument-dependent lookup, which ignores the unnamed namespace
// below, so it stands outside it. A failed comparison then prints 2567/1 instead of raw bytes.
inline void PrintTo(const YearTerm& value, std::ostream* out)
{
    *out << value.Year << "/" << value.Term;
}

namespace {

TEST(AcademicCalendar, ATermOpensOnItsStartDayAndTheYearRunsIntoTheNextCalendarYear)
{
    // 14 May 2024 falls in Buddhist 2567 (2024 + 543) but precedes 15/05, so it is still term 2 of
    // 2566.
    const std::tuple<QDate, YearTerm> cases[] = {
        {QDate(2024, 5, 14), {2566, 2}},
        {QDate(2024, 5, 15), {2567, 1}},
        {QDate(2024, 10, 31), {2567, 1}},
        {QDate(2024, 11, 1), {2567, 2}},
        {QDate(2024, 12, 31), {2567, 2}},
        // The Buddhist year turns on 1 January; the academic year does not.
        {QDate(2025, 1, 1), {2567, 2}},
        {QDate(2025, 1, 10), {2567, 2}},
        {QDate(2025, 5, 15), {2568, 1}},
    };
    for (const auto& [date, expected] : cases) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GetYearTerm(date, "15/05", "01/11"), expected);
    }
    // A null date gives the default YearTerm even with readable openings.
    EXPECT_EQ(GetYearTerm(QDate(), "15/05", "01/11"), YearTerm());
}

// The month must be two digits from 01 to 12; otherwise 15/05 or 01/11 stands in for that opening
// alone.
TEST(AcademicCalendar, AStoredOpeningIsUsedWhenItsMonthReadsAndTheBuiltInOneOtherwise)
{
    // term 1, term 2, the last day of the old term and the first of the new one
    const std::tuple<const char*, const char*, QDate, QDate> cases[] = {
        {"01/06", "01/11", QDate(2024, 5, 31), QDate(2024, 6, 1)},
        {"15/05", "16/10", QDate(2024, 10, 15), QDate(2024, 10, 16)},
        // 31 April does not exist, but as a key it still falls between 30 April and 1 May.
        {"31/04", "01/11", QDate(2024, 4, 30), QDate(2024, 5, 1)},
        {"1505", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/13", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/ab", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/  ", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/ 6", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/00", "01/11", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"", "", QDate(2024, 5, 14), QDate(2024, 5, 15)},
        {"15/05", "", QDate(2024, 10, 31), QDate(2024, 11, 1)},
        {"15/05", "1/11", QDate(2024, 10, 31), QDate(2024, 11, 1)},
    };
    for (const auto& [term1, term2, before, opening] : cases) {
        SCOPED_TRACE(std::string(term1) + " " + term2);
        const YearTerm old = GetYearTerm(before, term1, term2);
        const YearTerm next = GetYearTerm(opening, term1, term2);
        // Every opening day here lies in 2567, so its month alone tells the term; the day before
        // belongs to the term that just ended.
        EXPECT_EQ(next, YearTerm(2567, opening.month() >= 10 ? 2 : 1));
        EXPECT_EQ(old, next.Term == 1 ? YearTerm(2566, 2) : YearTerm(2567, 1));
    }
}

TEST(AcademicCalendar, MonthNamesAndLongDates)
{
    EXPECT_EQ(MonthNameEng(1), "January");
    EXPECT_EQ(MonthNameEng(12), "December");
    EXPECT_EQ(ThaiMonthName(1), "มกราคม");
    EXPECT_EQ(ThaiMonthName(2), "กุมภาพันธ์");
    EXPECT_EQ(ThaiMonthName(11), "พฤศจิกายน");
    EXPECT_EQ(ThaiMonthName(12), "ธันวาคม");
    for (const int month : {0, 13, -1}) {
        EXPECT_EQ(MonthNameEng(month), "");
        EXPECT_EQ(ThaiMonthName(month), "");
    }

    EXPECT_EQ(ThaiDateText(QDate(2024, 3, 15)), "15 มีนาคม 2567");
    // The second argument replaces the single space between the parts, and the day has no leading
    // zero.
    EXPECT_EQ(ThaiDateText(QDate(2010, 1, 5), "  "), "5  มกราคม  2553");
    EXPECT_EQ(EnglishDateText(QDate(2001, 10, 18)), "October 18, 2001");
    EXPECT_EQ(ThaiDateText(QDate()), "");
    EXPECT_EQ(EnglishDateText(QDate()), "");
}

} // namespace
} // namespace pelorin
