/*
 * Checks how the header row of a results sheet becomes a list of subject columns, each with its
 * index, subject, year and term. Year and term headers give no entry themselves but set the values
 * for the subjects to their right. Columns() builds the row, takes the starting year from
 * FirstYearOf and passes AnySubject as the lookup.
 */
#include "transfer/exchange/ResultsHeader.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

// Every subject is found, numbered by its code's last digits and its year, so a column's entry tells both.
std::optional<qint64> AnySubject(int year, const QString& code)
{
    if (code.startsWith(u"ไม่มี"))
        return std::nullopt;
    // "ท21101" in 2567 gives 2567 * 1000 + 101 = 2567101.
    return year * 1000 + code.right(3).toInt();
}

std::vector<ResultColumn> Columns(const QStringList& tail, int curriculum, int academicYear = 2569)
{
    // Three headers come first, so the first of `tail` has index 3 in the expected columns.
    const QStringList header = QStringList{"ที่", "รหัส", "ชื่อ"} + tail;
    return ResultColumnsOf(header, FirstYearOf(header, academicYear), academicYear, curriculum, AnySubject);
}

TEST(ResultsHeader, YearsTermsAndSubjectsHoldForTheColumnsAfterThem)
{
    EXPECT_THAT(Columns({"2567 ภาคเรียนที่ 1", "ท21101 ภาษาไทย", "ค21101 คณิต", "2567 ภาคเรียนที่ 2", "ท21102 ภาษาไทย"}, 2),
                ElementsAre(ResultColumn{4, 2567101, 2567, 1}, ResultColumn{5, 2567101, 2567, 1},
                            ResultColumn{7, 2567102, 2567, 2}));
    EXPECT_THAT(Columns({"ท21101 ภาษาไทย", "2566", "ค21101 คณิต"}, 2),
                ElementsAre(ResultColumn{3, 2569101, 2569, 0}, ResultColumn{5, 2566101, 2566, 0}))
        << "before any year, the academic year; before any term, term 0";
    EXPECT_THAT(Columns({"2566 ภาคเรียนที่ ๒", "ท21101 ภาษาไทย"}, 2), ElementsAre(ResultColumn{4, 2566101, 2566, 0}))
        << "a Thai digit is no term";
    EXPECT_THAT(Columns({"2566 ภาคเรียนที่ 2 \t", "ท21101 ภาษาไทย"}, 2), ElementsAre(ResultColumn{4, 2566101, 2566, 2}));
}

TEST(ResultsHeader, BlankHeadersStartATermOnlyInASecondaryCurriculum)
{
    // Under curriculum 3 each blank moves the term on by one: index 4, a lone space, starts term 1
    // and index 7 starts term 2.
    const QStringList tail = {"2567", " ", "ท21101 ภาษาไทย", "ค21101 คณิต", "", "ว21101 วิทย์"};
    EXPECT_THAT(Columns(tail, 3), ElementsAre(ResultColumn{5, 2567101, 2567, 1}, ResultColumn{6, 2567101, 2567, 1},
                                              ResultColumn{8, 2567101, 2567, 2}));
    EXPECT_THAT(Columns(tail, 1), ElementsAre(ResultColumn{5, 2567101, 2567, 0}, ResultColumn{6, 2567101, 2567, 0},
                                              ResultColumn{8, 2567101, 2567, 0}));
    EXPECT_THAT(Columns(tail, -1), ElementsAre(ResultColumn{5, 2567101, 2567, 0}, ResultColumn{6, 2567101, 2567, 0},
                                               ResultColumn{8, 2567101, 2567, 0}));
}

TEST(ResultsHeader, FourLettersAreAYearAndOtherHeadersNoSubject)
{
    // AnySubject would find "ABCD", so its missing entry at index 7 shows that the length of the
    // first word is judged before the lookup.
    EXPECT_THAT(Columns({"2566", "ท21101 ภาษาไทย", "ปีนี", "ค21101 คณิต", "ABCD วิชา", "ว21101 วิทย์"}, 2),
                ElementsAre(ResultColumn{4, 2566101, 2566, 0}, ResultColumn{6, 2569101, 2569, 0},
                            ResultColumn{8, 2569101, 2569, 0}))
        << "a four-letter word resets the year to the academic year, a four-letter code too";
    EXPECT_THAT(Columns({"หมายเหตุ", "ไม่มี21101 วิชา", "ท21101 ภาษาไทย"}, 2),
                ElementsAre(ResultColumn{5, 2569101, 2569, 0}))
        << "a header of one word is no subject, nor is a subject that is not found";
    EXPECT_EQ(FirstYearOf({"ที่", "รหัส", "ชื่อ", "2565 ภาคเรียนที่ 1"}, 2569), 2565);
    EXPECT_EQ(FirstYearOf({"ที่", "รหัส", "ชื่อ", "ปีนี"}, 2569), 2569);
    // With no header after the third, the academic year stands.
    EXPECT_EQ(FirstYearOf({"ที่", "รหัส"}, 2569), 2569);
    // One code repeated in one year still gets an entry for each column; duplicates are not
    // merged.
    std::vector<QString> many(600, "ท21101 ภาษาไทย");
    EXPECT_EQ(Columns(QStringList(many.begin(), many.end()), 2).size(), 600u) << "as many columns as the file has";
}

} // namespace
} // namespace pelorin
