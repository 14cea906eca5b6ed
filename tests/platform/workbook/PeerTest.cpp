/*
 * Builds a workbook in memory, has Gnumeric save it again and checks that our reader gets the same
 * texts, values and formula results back. The fixture saves, converts and reloads, and the test
 * runs once for each format named at the end. Sheet coordinates run column first, then row, both
 * from zero, so Set(1, 0, ...) fills B1.
 */
#include "Peer.h"
#include "platform/workbook/Workbook.h"

#include <QTemporaryDir>

namespace pelorin::xls {
namespace {

// A workbook saved by another program, from one of ours: its own records, string splitting and formula tokens.
class PeerSaved : public testing::TestWithParam<const char*> {
protected:
    QTemporaryDir folder;

    Workbook SavedByPeer(const Workbook& ours)
    {
        const QString from = folder.filePath("ours.xls"), to = folder.filePath("theirs.xls");
        ours.Save(from);
        Convert(from, to, {QString("--export-type=Gnumeric_Excel:excel_%1").arg(GetParam())});
        return Workbook::Load(to);
    }
};

TEST_P(PeerSaved, WorkbooksReadBackWithTheirValuesAndFormulaResults)
{
    // The QString on one side makes this compare characters, not two pointers.
    const bool biff8 = GetParam() == QString("biff8");
    Workbook book;
    Sheet& sheet = book.AddSheet("ผลการประเมิน");
    sheet.Set(0, 0, "ผลการประเมินวิชา ท21101: ภาษาไทย");
    sheet.Set(0, 1, "ab"); // two 8-bit characters, which must not pass for one wide one
    sheet.Set(1, 0, 7.5);
    sheet.Set(1, 1, 123456789.123);
    sheet.Set(1, 2, 42.0);
    sheet.Set(1, 3, -0.25);
    sheet.Set(1, 4, true);
    sheet.Set(2, 0, QDateTime(QDate(2024, 5, 16), QTime(0, 0), Qt::UTC));
    // With B1 = 7.5 and B3 = 42, the sum 49.5 rounds to 50. The next formulas give the text for
    // 7.5 >= 5, false for 7.5 > 123456789.123, a division error and, as 7.5 is not above 100, "x".
    sheet.SetFormula(3, 0, "ROUND(B1+B3,0)");
    sheet.SetFormula(3, 1, R"(IF(B1>=5,"ผ่าน","ไม่ผ่าน"))");
    sheet.SetFormula(3, 2, "B1>B2");
    sheet.SetFormula(3, 3, "B1/0");
    sheet.SetFormula(3, 4, R"(IF(B1>100,"","x")&"")");
    for (int row = 10; row < 30; ++row)
        sheet.Set(0, row, QString(400, QChar(0x0E01 + row))); // a few records of shared strings

    const Workbook theirs = SavedByPeer(book);
    ASSERT_EQ(theirs.sheets.size(), 1u);
    const Sheet& back = theirs.sheets[0];
    EXPECT_EQ(back.name, "ผลการประเมิน");
    EXPECT_EQ(back.Text(0, 0), "ผลการประเมินวิชา ท21101: ภาษาไทย");
    EXPECT_EQ(back.Text(0, 1), "ab");
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(back.Find(1, row)->value, sheet.Find(1, row)->value) << row;
    EXPECT_EQ(back.Find(1, 4)->value, Value(true));
    EXPECT_EQ(back.Find(2, 0)->value, sheet.Find(2, 0)->value);
    EXPECT_EQ(back.Find(3, 0)->value, Value(50.0));
    EXPECT_EQ(back.Find(3, 1)->value, Value("ผ่าน"));
    EXPECT_EQ(back.Find(3, 2)->value, Value(false));
    EXPECT_EQ(back.Find(3, 3)->value, Value(CellError{"#DIV/0!"}));
    EXPECT_EQ(back.Find(3, 4)->value, Value("x"));
    // For biff7 only the results are checked, not the formulas' text.
    if (biff8) {
        EXPECT_EQ(back.Find(3, 0)->formula, "ROUND(B1+B3,0)");
        EXPECT_EQ(back.Find(3, 1)->formula, R"(IF(B1>=5,"ผ่าน","ไม่ผ่าน"))");
    }
    for (int row = 10; row < 30; ++row)
        EXPECT_EQ(back.Text(0, row), sheet.Text(0, row)) << row;
}

// The value ends the exporter's name in SavedByPeer: "biff8" asks for excel_biff8.
INSTANTIATE_TEST_SUITE_P(Excel, PeerSaved, testing::Values("biff8", "biff7"));

} // namespace
} // namespace pelorin::xls
