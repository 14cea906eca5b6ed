#include "core/SchoolTerm.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(SchoolTerm, FollowsTheSchoolsOpeningsOrTheirDefaults)
{
    struct Case {
        QDate Today;
        const char* Term1;
        const char* Term2;
        int Year;
        int Term;
    };
    const Case cases[] = {
        // Terms opening on 1 June and 1 November.
        {{2024, 5, 20}, "01/06", "01/11", 2566, 2},
        {{2024, 6, 1}, "01/06", "01/11", 2567, 1},
        {{2024, 10, 31}, "01/06", "01/11", 2567, 1},
        {{2024, 11, 1}, "01/06", "01/11", 2567, 2},
        {{2024, 12, 31}, "01/06", "01/11", 2567, 2},
        {{2025, 1, 1}, "01/06", "01/11", 2567, 2},
        // Empty openings: 15 May and 1 November.
        {{2024, 5, 14}, "", "", 2566, 2},
        {{2024, 5, 15}, "", "", 2567, 1},
        {{2024, 11, 1}, "", "", 2567, 2},
        // Three characters, or month 13: the default 15 May.
        {{2024, 5, 20}, "1/6", "", 2567, 1},
        {{2024, 5, 20}, "15/13", "", 2567, 1},
        {{2024, 5, 14}, "15/ab", "", 2566, 2},
        // Neither the day nor a month below 1 is checked: 31/04 opens after 30 April, 15/00 before January.
        {{2024, 5, 1}, "31/04", "", 2567, 1},
        {{2024, 4, 30}, "31/04", "", 2566, 2},
        {{2024, 1, 1}, "15/00", "", 2567, 1},
        // A term 2 set before term 1 leaves term 1 unreachable.
        {{2024, 7, 1}, "01/06", "01/03", 2567, 2},
        {{2024, 2, 1}, "01/06", "01/03", 2566, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Today.toString(Qt::ISODate).toStdString() + " " + each.Term1 + " " + each.Term2);
        EXPECT_EQ(StartTermOf(each.Today, each.Term1, each.Term2), (StartTerm{each.Year, each.Term}));
    }
}

TEST(SchoolTerm, ThePermitDateLiesInTheYearThatEndsTheAcademicYear)
{
    EXPECT_EQ(PermitDateOf({2025, 2, 10}, "31/03"), QDate(2025, 3, 31));
    EXPECT_EQ(PermitDateOf({2024, 5, 31}, "15/03"), QDate(2024, 3, 15));
    EXPECT_EQ(PermitDateOf({2024, 6, 1}, "31/03"), QDate(2025, 3, 31));
    EXPECT_EQ(PermitDateOf({2024, 6, 1}, "1/4"), QDate(2025, 4, 1));
    // No such day, or no date at all: 31 March of the same year.
    EXPECT_EQ(PermitDateOf({2024, 6, 1}, "30/02"), QDate(2025, 3, 31));
    EXPECT_EQ(PermitDateOf({2024, 1, 9}, ""), QDate(2024, 3, 31));
    EXPECT_EQ(PermitDateOf({2024, 1, 9}, "xx/yy"), QDate(2024, 3, 31));
}

} // namespace
} // namespace pelorin
