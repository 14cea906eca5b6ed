/*
 * Checks the decoding of card blocks without a card or a reader: tables of raw bytes go through
 * the splitting, birth date and blankness functions, and the results are compared with values
 * written out by hand.
 */
#include "core/card/CardRecords.h"
#include "platform/base/Windows874.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

QByteArray Block(const char* text, int length)
{
    return ToWindows874(QString::fromUtf8(text)).leftJustified(length, ' ');
}

TEST(CardRecordsTest, APartEndsAtASeparatorAtTwoSpacesOrAtAZeroByte)
{
    struct Case {
        QByteArray Block;
        QStringList Parts;
    };
    // Four parts are asked for each time. In the third case the two spaces end "Tom" but only one
    // is used up, which leaves " Cat", and "Y" would be a fifth part and is dropped. Missing parts
    // come back as empty strings.
    const Case cases[] = {
        {Block("นาย#สมชาย##ใจดี", 100), {"นาย", "สมชาย", "", "ใจดี"}},
        {Block("Miss#Mary Ann##Lee", 100), {"Miss", "Mary Ann", "", "Lee"}},
        {Block("Mr.#Tom  Cat#X#Y", 100), {"Mr.", "Tom", " Cat", "X"}},
        // A block filled to its end, and one cut short by a zero byte.
        {"A#B#C#DEF", {"A", "B", "C", "DEF"}},
        {QByteArray("A#B\0C#D", 7), {"A", "B", "", ""}},
        {Block("", 100), {"", "", "", ""}},
    };
    for (const Case& example : cases)
        EXPECT_EQ(SplitCardText(example.Block, 4), example.Parts) << example.Block.toStdString();
}

TEST(CardRecordsTest, TheBirthDateIsInTheBuddhistEraAndOnlyARealDateCounts)
{
    // 2543 is 2000, a leap year, and 2544 is 2001, which has no 29 February. The later cases have
    // month 0, day 0, seven digits, and a letter O for a zero.
    const std::pair<const char*, QDate> cases[] = {
        {"25250815", QDate(1982, 8, 15)},
        {"25430229", QDate(2000, 2, 29)},
        {"25440229", QDate()},
        {"25250015", QDate()},
        {"25250800", QDate()},
        {"2525081", QDate()},
        {"2525O815", QDate()},
        {"", QDate()},
    };
    for (const auto& [text, date] : cases) {
        QByteArray block(PersonArea.Length, '\0');
        // The date is at 217 in the file and the block starts at 4, hence 213.
        block.replace(213, 8, QByteArray(text).leftJustified(8, '\0'));
        const CardPerson person = DecodeCardPerson(block);
        EXPECT_EQ(person.BirthDateText, text);
        EXPECT_EQ(person.BirthDate, date) << text;
    }
}

TEST(CardRecordsTest, OnlyZerosSpacesAndSeparatorsAreBlank)
{
    EXPECT_TRUE(IsBlankCardBlock(QByteArray(160, '\0')));
    EXPECT_TRUE(IsBlankCardBlock(Block("#######", 160)));
    EXPECT_FALSE(IsBlankCardBlock(Block("##1", 160)));
}

} // namespace
} // namespace pelorin
