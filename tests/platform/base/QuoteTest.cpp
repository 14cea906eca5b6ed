#include "platform/base/Quote.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

QString Times(const QString& text, int count)
{
    return text.repeated(count);
}

// A value is quoted whole up to 100 letters; a longer one by its start, never parting a letter from the vowels and
// marks written above, below or before it, with its whole length after it.
TEST(Quoting, ALongTextIsQuotedByItsStartCutOnAWholeLetter)
{
    const QString a = "ก";
    const QString Low(QChar(0xDC00)), High(QChar(0xD800)), Bad(QChar::ReplacementCharacter);
    struct Case {
        QString Text;
        QString Quoted;
    } const cases[] = {
        {"สมชาย", "\"สมชาย\""},
        {Times(a, 100), '"' + Times(a, 100) + '"'},
        {Times(a, 101), '"' + Times(a, 100) + "…\" (ยาว 101 ตัวอักษร)"},
        // The 100th letter and its vowel below it stay together...
        {Times(a, 98) + "สุข" + Times(a, 1000), '"' + Times(a, 98) + "สุ…\" (ยาว 1,101 ตัวอักษร)"},
        // ...or go together, when the vowel would be the 101st.
        {Times(a, 99) + "สุข", '"' + Times(a, 99) + "…\" (ยาว 102 ตัวอักษร)"},
        // A vowel written before its consonant goes with the consonant that the cut leaves out.
        {Times(a, 99) + "เลิศ", '"' + Times(a, 99) + "…\" (ยาว 103 ตัวอักษร)"},
        // A letter past the first plane is one letter of two code units.
        {Times("𠀀", 101), '"' + Times("𠀀", 100) + "…\" (ยาว 101 ตัวอักษร)"},
        // Halves of no pair are a letter each, whichever half and however many: quoted by their start, each shown as
        // the character that stands for what cannot be read.
        {Times(Low, 1'000'000), '"' + Times(Bad, 100) + "…\" (ยาว 1,000,000 ตัวอักษร)"},
        {Times(Low, 60) + Times(High, 60), '"' + Times(Bad, 100) + "…\" (ยาว 120 ตัวอักษร)"},
        {Times(a, 99) + High + "𠀀", '"' + Times(a, 99) + Bad + "…\" (ยาว 101 ตัวอักษร)"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Quoted(each.Text), each.Quoted) << each.Text.size();
    EXPECT_EQ(Shortened(Times(a, 99) + "สุข"), Times(a, 99) + "…");
    EXPECT_EQ(Shortened("10015"), "10015");
    EXPECT_EQ(Shortened(Times(Low, 101)), Times(Bad, 100) + "…");
}

} // namespace
} // namespace pelorin
