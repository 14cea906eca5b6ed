/*
 * Pins how the texts of an exchange file become stored values: citizen IDs, genders, dates,
 * classes, codes, rooms and whole numbers. Each test feeds literal texts to pure conversions and
 * compares the results, with no database or file involved. Text that cannot be converted mostly
 * gives an empty optional, which callers must tell apart from a real 0; a room falls back to 1
 * instead.
 */
#include "transfer/exchange/Conversions.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using Ids = std::optional<QString>;

TEST(ExchangeConversions, CitizenIdDropsTheSeparatorsOfSeventeenCharactersAndKeepsOnlyThirteen)
{
    // Thirteen digits and four separators make the seventeen characters, and a hyphen or a blank
    // serves alike as separator. Only the length is at stake in the other cases: 12 and 14 digits
    // both give nothing.
    const struct {
        const char* Text;
        Ids Id;
    } cases[] = {
        {"1-2345-67890-12-3", u"1234567890123"_qs},
        {"1 2345 67890 12 3", u"1234567890123"_qs},
        {"1234567890123", u"1234567890123"_qs},
        {"12345", std::nullopt},
        {"123456789012", std::nullopt},
        {"12345678901234", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CitizenIdOf(QString::fromUtf8(c.Text)), c.Id) << c.Text;
}

TEST(ExchangeConversions, GenderWordsMatchOnlyAsWritten)
{
    // 0 stands for the male words and 1 for the female ones. A blank on either side is enough to
    // prevent a match, since nothing is trimmed here.
    const struct {
        const char* Text;
        std::optional<int> Gender;
    } cases[] = {
        {"ชาย", 0},
        {"ช", 0},
        {"ช.", 0},
        {"M", 0},
        {"m.", 0},
        {"หญิง", 1},
        {"ญ", 1},
        {"F.", 1},
        {"f", 1},
        {"", {}},
        {"Male", {}},
        {"ชาย ", {}},
        {" M", std::nullopt},
        {"ญิง", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenderOf(QString::fromUtf8(c.Text)), c.Gender) << c.Text;
}

TEST(ExchangeConversions, DatesReadDayMonthYearWithTheBuddhistYearAboveTwentyFiveHundred)
{
    // A year above 2500 loses 543, so 2553 becomes 2010 and 2501 becomes 1958, while 2500 stays as
    // it is. The day must be checked after that step: 29/2/2567 is valid because 2024 is a leap
    // year, though 2567 is not.
    const struct {
        const char* Text;
        QDate Date;
    } cases[] = {
        {"15/5/2553", {2010, 5, 15}},
        {"15/05/2010", {2010, 5, 15}},
        {"15/6/2540", {1997, 6, 15}},
        {"1/1/2500", {2500, 1, 1}},
        {"1/1/2501", {1958, 1, 1}},
        {"29/2/2567", {2024, 2, 29}},
        {"16/5/2566 ", {2023, 5, 16}},
        {"5/5/53", {}},
        {"15/05/53", {}},
        {"2010-05-15", {}},
        {"15/5-2553", {}},
        {"31/2/2553", {}},
        {"31/02/2567", {}},
        {"15/5/ปีนี้", {}},
        {"15/5/xxxx", {}},
        {"aa/5/2553", {}},
        {"", {}},
    };
    // An empty optional and an invalid date both compare equal to the {} of the table, so this
    // test does not tell them apart.
    for (const auto& c : cases)
        EXPECT_EQ(DayMonthYear(QString::fromUtf8(c.Text)).value_or(QDate()), c.Date) << c.Text;
}

TEST(ExchangeConversions, ClassTextsGiveTheCurriculumTheClassAndTheYearsOfItsLevel)
{
    // The last character gives the number, so ม.6/1 converts like ม.1 and a trailing blank leaves
    // no class. With ม. in front, 9 is added for the class: ม.4 is class 13, and the first year of
    // curriculum 3. In " ม.5" the leading blank hides the prefix, so the class stays 5, yet the
    // curriculum is still 3.
    const struct {
        const char* Text;
        std::optional<int> Curriculum;
        std::optional<ClassYears> Class;
        std::optional<int> OldClass;
    } cases[] = {
        {"อ.2", 0, ClassYears{2, 2}, 2},
        {"อ.3", 0, ClassYears{3, 3}, 3},
        {"ป.1", 1, ClassYears{4, 1}, 4},
        {"ป.6", 1, ClassYears{9, 6}, 9},
        {"ป.9", 1, ClassYears{12, 9}, 12},
        {"ม.1", 2, ClassYears{10, 1}, 10},
        {"ม.3", 2, ClassYears{12, 3}, 12},
        {"ม.4", 3, ClassYears{13, 1}, 13},
        {"ม.6", 3, ClassYears{15, 3}, 15},
        {"ม.6/1", 2, ClassYears{10, 1}, 10},
        {"ม.0", 2, ClassYears{9, 0}, 9},
        {"2", 2, ClassYears{2, 2}, 2},
        {" ม.5", 3, ClassYears{5, 5}, 5},
        {"ม.", 2, std::nullopt, std::nullopt},
        {"ม.๕", 2, std::nullopt, std::nullopt},
        {"ม.5 ", 2, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(CurriculumOfClass(text), c.Curriculum) << c.Text;
        EXPECT_EQ(ClassAndYearsBack(text), c.Class) << c.Text;
        EXPECT_EQ(OldClassOf(text), c.OldClass) << c.Text;
    }
}

TEST(ExchangeConversions, CodesArePaddedForStorageAndReadAsNumbersToMatch)
{
    EXPECT_EQ(PaddedCode("'123", true, 5), "00123");
    // The width is a minimum: a longer code is never cut.
    EXPECT_EQ(PaddedCode("123456", true, 5), "123456");
    EXPECT_EQ(PaddedCode("123", false, 5), "123");
    EXPECT_EQ(PaddedCode("''123", true, 5), "0'123") << "only one apostrophe goes";
    EXPECT_EQ(PaddedCode(" 742", true, 5), "00742") << "blanks go before the zeros come";
    EXPECT_EQ(PaddedCode("'743 ", true, 5), "00743");
    EXPECT_EQ(PaddedCode(" 744\t", false, 5), "744");

    // Zeros in front are dropped so that padded and unpadded codes match. A code of zeros alone
    // gives no number, nor does one with a second apostrophe, a sign or a letter.
    const struct {
        const char* Code;
        Ids Number;
    } cases[] = {
        {"'00123", u"123"_qs}, {"123", u"123"_qs},  {" 00123 ", u"123"_qs}, {"1234567890123", u"1234567890123"_qs},
        {"12a", std::nullopt}, {"0", std::nullopt}, {"000", std::nullopt},  {"'", std::nullopt},
        {"''123", {}},         {"", std::nullopt},  {"-12", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeNumber(QString::fromUtf8(c.Code)), c.Number) << c.Code;
}

TEST(ExchangeConversions, RoomsAndWholeNumbers)
{
    EXPECT_EQ(RoomOf("3"), 3);
    EXPECT_EQ(RoomOf("  3"), 3);
    EXPECT_EQ(RoomOf("-2"), -2);
    // Room 1 stands in for whatever does not read as a number; blanks are allowed before the
    // digits but not after them.
    EXPECT_EQ(RoomOf(""), 1);
    EXPECT_EQ(RoomOf("3 "), 1);
    EXPECT_EQ(RoomOf("3ก"), 1);
    EXPECT_EQ(WholeNumber(u"+12"), 12);
    EXPECT_EQ(WholeNumber(u"99999999999"), std::nullopt) << "too long for a number the files mean";
    EXPECT_EQ(WholeNumber(u"๒๕๖๗"), std::nullopt);
}

} // namespace
} // namespace pelorin
