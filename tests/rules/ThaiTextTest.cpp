/*
 * Checks digit conversion, the reading of numbers in words and the check of identity numbers, all
 * of which work on text. Conversion leaves alone what it does not convert, whereas
 * NumberToThaiText throws and CheckCitizenID returns false on text they refuse. Both refuse Thai
 * digits, so such text has to go through ToArabicDigits first.
 */
#include "rules/ThaiText.h"
#include "rules/CitizenId.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(ThaiDigits, OnlyTheDigitsOfTheOtherKindChange)
{
    EXPECT_EQ(ToThaiDigits("ม.1/2"), "ม.๑/๒");
    EXPECT_EQ(ToThaiDigits("ปี 2567 (๑) 09"), "ปี ๒๕๖๗ (๑) ๐๙");
    EXPECT_EQ(ToArabicDigits("๒๕๖๗"), "2567");
    EXPECT_EQ(ToArabicDigits("ม.๑/2 ๐๙"), "ม.1/2 09");
    // ๏ and ๚ stand directly before and after the ten Thai digits in Unicode, so a range one too
    // wide would change them.
    for (const char* text : {"", "ไม่มีตัวเลข abc", "๏๚"}) {
        EXPECT_EQ(ToThaiDigits(text), text);
        EXPECT_EQ(ToArabicDigits(text), text);
    }
}

TEST(ThaiNumberWords, ReadAsThaiIsSpoken)
{
    // Every six digits from the right are a group, with ล้าน between groups: 21000021 reads as 21
    // and 000021. A final 1 is เอ็ด when a digit other than 0 comes before it, even in a higher
    // group as in 1000001; in 01 it stays หนึ่ง.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "ศูนย์"},
        {"1", "หนึ่ง"},
        {"01", "หนึ่ง"},
        {"000", "ศูนย์"},
        {"9", "เก้า"},
        {"10", "สิบ"},
        {"11", "สิบเอ็ด"},
        {"20", "ยี่สิบ"},
        {"21", "ยี่สิบเอ็ด"},
        {"31", "สามสิบเอ็ด"},
        {"101", "หนึ่งร้อยเอ็ด"},
        {"110", "หนึ่งร้อยสิบ"},
        {"0120", "หนึ่งร้อยยี่สิบ"},
        {"2567", "สองพันห้าร้อยหกสิบเจ็ด"},
        {"1000000", "หนึ่งล้าน"},
        {"1000001", "หนึ่งล้านเอ็ด"},
        {"9999999", "เก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้า"},
        {"12000000", "สิบสองล้าน"},
        {"21000021", "ยี่สิบเอ็ดล้านยี่สิบเอ็ด"},
        {"100000000", "หนึ่งร้อยล้าน"},
        {"00001000", "หนึ่งพัน"},
        {"1000000000000", "หนึ่งล้านล้าน"},
        {"", ""},
    };
    for (const auto& [digits, words] : cases) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(NumberToThaiText(digits), words);
    }
    for (const char* notANumber : {"1.5", "-1", " 1", "1,000", "๑", "x"})
        EXPECT_THROW(NumberToThaiText(notANumber), std::invalid_argument) << notANumber;
}

TEST(CitizenId, TheLastDigitChecksTheOthers)
{
    // The first twelve digits are weighted 13 down to 2 and summed; 11 less the remainder by 11
    // ends in the check digit. Twelve 1s sum to 90, remainder 2, so 9. Thirteen spaces pass, but
    // an empty text does not.
    const std::pair<const char*, bool> cases[] = {
        {"1111111111119", true},
        {"1101200012345", true},
        // The remainder 0 gives the check digit 1, the remainder 1 gives 0.
        {"0000000000001", true},
        {"0100000000000", true},
        {"             ", true},
        {"1111111111118", false},
        {"1101200012344", false},
        {"", false},
        {"111111111111", false},
        {"11111111111119", false},
        {"G111111111119", false},
        {" 111111111119", false},
        {"1111111111 19", false},
        {"111111111111 ", false},
        // A letter must not pass for a digit, whatever the sum comes to.
        {"AAAAAAAAAAAA3", false},
        {"11111111111A9", false},
        {"๑๑๑๑๑๑๑๑๑๑๑๑๙", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(CheckCitizenID(text), valid) << '"' << text << '"';
}

} // namespace
} // namespace pelorin
