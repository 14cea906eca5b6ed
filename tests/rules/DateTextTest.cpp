/*
 * Checks the conversion between dates and the text shown and typed, where the year is the
 * Christian year plus 543. DateText writes a date; ReadDateText gives back a date, a Problem that
 * says what is wrong, or a blank that is neither. The tests keep these three outcomes apart and
 * require that written text reads back as the same date.
 */
#include "rules/DateText.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(DateText, ShowsTheDayFirstWithTheBuddhistYear)
{
    EXPECT_EQ(DateText(QDate(2026, 12, 28)), "28/12/2569");
    EXPECT_EQ(DateText(QDate(2024, 2, 1)), "01/02/2567");
    EXPECT_EQ(DateText(QDate()), "");
}

TEST(DateText, ReadsWhatAUserTypes)
{
    const std::pair<const char*, QDate> cases[] = {
        {"28/12/2569", QDate(2026, 12, 28)}, {"1/2/2569", QDate(2026, 2, 1)},     {"01/02/2569", QDate(2026, 2, 1)},
        {"๑/๒/๒๕๖๙", QDate(2026, 2, 1)},     {" 1 /2 /2569 ", QDate(2026, 2, 1)}, {"1-2-2569", QDate(2026, 2, 1)},
        {"1.2.2569", QDate(2026, 2, 1)},     {"29/02/2567", QDate(2024, 2, 29)},  {"01/01/2400", QDate(1857, 1, 1)},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        const TypedDate typed = ReadDateText(text);
        EXPECT_EQ(typed.Date, date);
        EXPECT_EQ(typed.Problem, "");
        // What DateText writes must itself be readable, so a change of format in one function
        // alone fails here.
        EXPECT_EQ(ReadDateText(DateText(date)).Date, date);
    }
}

TEST(DateText, RefusesWhatIsNoDateOrIsAmbiguousAndSaysWhy)
{
    for (const char* text :
         {"29/02/2569", "31/04/2569", "0/1/2569", "32/1/2569", "1/13/2569", "1/0/2569",
          // Two or three digits of a year could be more than one year.
          "1/2/69", "1/2/569", "1/2/25690",
          // A Christian year typed by habit would otherwise store a date 543 years back.
          "1/2/2026", "1/2/0100", "abc", "1/2", "1//2569", "1/2/2569/1", "1/2/2569x", "123/1/2569"}) {
        SCOPED_TRACE(text);
        const TypedDate typed = ReadDateText(text);
        EXPECT_FALSE(typed.Date.isValid());
        EXPECT_NE(typed.Problem, "");
        // An invalid date alone does not tell an empty entry from a wrong one; IsBlank does.
        EXPECT_FALSE(typed.IsBlank());
    }
    EXPECT_THAT(ReadDateText("31/04/2569").Problem.toStdString(), testing::HasSubstr("เมษายน"));
    // The message names the Buddhist year for the Christian one typed: 2026 + 543 = 2569.
    EXPECT_THAT(ReadDateText("1/2/2026").Problem.toStdString(), testing::HasSubstr("2569"));
}

TEST(DateText, ABlankTextIsNoDateAndNoError)
{
    for (const char* text : {"", "   ", "  /  /    "})
        EXPECT_TRUE(ReadDateText(text).IsBlank()) << text;
}

} // namespace
} // namespace pelorin
