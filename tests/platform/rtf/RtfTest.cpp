/*
 * Checks RTF reading and writing: stored text goes through ReadRtf into paragraphs of runs,
 * WriteRtf turns paragraphs back into RTF, and PlainText serves where only the characters matter.
 * One stored sample feeds both the paragraph test and the QTextDocument test, so a change to it
 * changes what both expect.
 */
#include "platform/rtf/Rtf.h"
#include "support/Printers.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gmock/gmock.h>

namespace pelorin {

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace;
// a failed match then shows the runs.
void PrintTo(const TextParagraph& paragraph, std::ostream* out)
{
    *out << "[";
    for (const TextRun& run : paragraph.Runs)
        *out << '"' << run.Text.toStdString() << '"' << (run.Bold ? " bold" : "") << " " << run.PointSize << "pt;";
    *out << "]";
}

namespace {

using testing::ElementsAre;

// As the old editor and the conversion of old curricula store a requirement text: every byte as \'xx, a line feed
// as \par followed by the undefined control word \n.
const char* const StoredRequirements = R"({\rtf1\ansi\ansicpg874\deff0{\fonttbl{\f0\fnil\fcharset222 EucrosiaUPC;}}
\viewkind4\uc1\pard\lang1033\b\f0\fs20 \'e4\'b7\'c2\b0\par
\'61\'7b\'7d\'5c\par\n\'bc\'c5\par
\b \'bc\'c5\b0\par
\lang1054\par
})";

TEST(Rtf, ReadsParagraphsBoldSizesAndThaiBytes)
{
    // \fs counts half points, so \fs20 reads as 10. Braces and backslashes written as \'xx are
    // text, not syntax, and \n adds no break: five \par give five paragraphs, the last one empty.
    EXPECT_THAT(ReadRtf(StoredRequirements),
                ElementsAre(TextParagraph{{{"ไทย", true, 10}}}, TextParagraph{{{"a{}\\", false, 10}}},
                            TextParagraph{{{"ผล", false, 10}}}, TextParagraph{{{"ผล", true, 10}}}, TextParagraph{}));
    EXPECT_THAT(ReadRtf(R"({\rtf1 a\par b\par\par c})"),
                ElementsAre(TextParagraph{{{"a"}}}, TextParagraph{{{"b"}}}, TextParagraph{}, TextParagraph{{{"c"}}}));
    // Closing a group restores the bold and size from before it, so y is plain again; \plain drops
    // the 14 points before v.
    EXPECT_THAT(ReadRtf(R"({\rtf1 {\b\fs32 x}y\b z\b0\fs28 w\plain v})"),
                ElementsAre(TextParagraph{{{"x", true, 16}, {"y"}, {"z", true}, {"w", false, 14}, {"v"}}}));
}

TEST(Rtf, ReadsUnicodeCharactersAndSkipsTheirStandIns)
{
    // U+0E44 is 3652; -3 is U+FFFD; with \uc2 the two bytes after the euro sign stand in for it; the emoji is a
    // surrogate pair written as two negative numbers.
    const char* const stored =
        R"({\rtf1\ansi\uc1 \u3652?\u-3? a\uc2 \u8364\'80\'80 b{\uc0\u955}c\uc1\u-10179?\u-8704?})";
    EXPECT_EQ(PlainText(ReadRtf(stored)), QString("ไ\uFFFD a€ bλc😀"));
}

TEST(Rtf, SkipsTheHeaderTablesAndWhatItDoesNotKnow)
{
    const char* const stored = R"({\rtf1\ansi\ansicpg874\deff0{\fonttbl{\f0\fswiss\fcharset222 Tahoma;}
{\f1\fnil\fcharset0 Arial;}}{\colortbl ;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}
{\info{\title ชื่อ}{\author x}}{\*\generator Riched20 10.0;}{\*\unknowndest hidden}
\viewkind4\uc1\pard\sa200\sl276\slmult1\cf1\f0\fs28\lang1054 \'ca\'c7\'d1\'ca\'b4\'d5\highlight0\zzz5 x
{\*\shppict{\pict\pngblip 89504e47}}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt y}}\f1\'e9\tab\~\par})";
    // The font table gives no text, yet its charsets count: \'e9 is é because \f1 has charset 0. A
    // change of font alone starts no new run.
    EXPECT_THAT(ReadRtf(stored), ElementsAre(TextParagraph{{{"สวัสดีxyé\t\u00A0", false, 14}}}));
}

TEST(Rtf, ATextThatIsNotRtfIsPlainText)
{
    EXPECT_FALSE(IsRtf("{rtf1 x}"));
    EXPECT_TRUE(IsRtf("  {\\rtf1 x}"));
    // \r\n is one break, and a final line feed leaves an empty paragraph; empty input gives no
    // paragraph at all.
    EXPECT_THAT(ReadRtf("บรรทัดแรก\r\nบรรทัด {สอง} \\b x\n"),
                ElementsAre(TextParagraph{{{"บรรทัดแรก"}}}, TextParagraph{{{"บรรทัด {สอง} \\b x"}}}, TextParagraph{}));
    EXPECT_THAT(ReadRtf(""), ElementsAre());
}

TEST(Rtf, ADamagedDocumentGivesWhatCouldBeRead)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({\rtf1 abc\'e)", "abc"},      {R"({\rtf1 abc\'zz)", "abc"}, {R"({\rtf1 a}}}b)", "a"},
        {R"({\rtf1 {\b x)", "x"},         {R"({\rtf1 x\)", "x"},        {R"({\rtf1 x\u)", "x"},
        {R"({\rtf1 x\bin99999 y})", "x"}, {R"({\rtf1 x\u65?)", "xA"},   {"{\\rtf1 \\uc99\\u65 yz}", "A"},
    };
    for (const auto& [stored, text] : cases)
        EXPECT_EQ(PlainText(ReadRtf(stored)), QString(text)) << stored;
}

TEST(Rtf, WritesPlainAscii)
{
    // λ has no size of its own, so \plain must end the 10 points before it.
    const RichText text = {TextParagraph{{{"ไทย", true, 10}}}, TextParagraph{{{"a{b}", false, 10}, {"λ"}}}};
    EXPECT_EQ(WriteRtf(text), R"({\rtf1\ansi\ansicpg874\deff0{\fonttbl{\f0\fnil\fcharset222 EucrosiaUPC;}})"
                              "\n"
                              R"(\viewkind4\uc1\pard\f0 \b \fs20 \'e4\'b7\'c2\par)"
                              "\n"
                              R"(\b0 a\{b\}\plain \u955?\par)"
                              "\n}");
}

TEST(Rtf, WhatIsWrittenReadsBackTheSame)
{
    // A size of 0 means none set; 11.5 survives because it is 23 half points. U+2028 must not
    // split its paragraph.
    const RichText text = {
        TextParagraph{{{"เกณฑ์การจบ", true, 16}, {" ข้อ ๑", false, 16}}},
        TextParagraph{},
        TextParagraph{{{"\\{x}\t€ λ 😀 ?", false, 0}, {"หนา", true, 0}}},
        TextParagraph{{{"บรรทัด\u2028ต่อ", false, 11.5}}},
        TextParagraph{},
    };
    const QString stored = WriteRtf(text, "TH Sarabun New");
    for (const QChar c : stored)
        ASSERT_LT(c.unicode(), 0x80) << stored.toStdString();
    EXPECT_EQ(ReadRtf(stored), text);
}

TEST(Rtf, FillsAndReadsAnEditorsDocument)
{
    QTextDocument document;
    ReadRtf(StoredRequirements, document);
    EXPECT_EQ(document.toPlainText(), "ไทย\na{}\\\nผล\nผล\n");
    const QTextCharFormat heading = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.fontPointSize(), 10);
    EXPECT_EQ(document.begin().next().begin().fragment().charFormat().fontWeight(), QFont::Normal);

    // Compared as paragraphs, since the writer lays out its RTF differently from the sample.
    EXPECT_EQ(ReadRtf(WriteRtf(document)), ReadRtf(StoredRequirements));

    // A QTextDocument keeps at least one block, so empty input comes back as one empty paragraph,
    // not none.
    ReadRtf("", document);
    EXPECT_EQ(document.blockCount(), 1);
    EXPECT_EQ(ReadRtf(WriteRtf(document)), RichText{TextParagraph{}});
}

} // namespace
} // namespace pelorin
