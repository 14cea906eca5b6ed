#include "platform/pivot/PivotSheet.h"
#include "platform/pivot/PivotChart.h"
#include "platform/pivot/PivotPrint.h"
#include "platform/pivot/SmallTable.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;

/// A sheet as rows of texts, a spanning cell written as "text[rows x columns]" and a covered one as "^".
std::vector<QString> Texts(const PivotSheet& sheet)
{
    std::vector<QString> rows;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const SheetCell& cell = sheet.At(row, column);
            QString text = cell.Covered ? "^" : cell.Text;
            if (!cell.Covered && (cell.RowSpan > 1 || cell.ColumnSpan > 1))
                text += QString("[%1x%2]").arg(cell.RowSpan).arg(cell.ColumnSpan);
            cells << text;
        }
        rows.push_back(cells.join("|"));
    }
    return rows;
}

TEST(PivotSheet, NestedRowsSpanTheirMembersAndEachGroupTotalFollowsThem)
{
    PivotTable table = SmallTable();
    table.Arrange({.Rows = {Room, Gender}, .Data = {Code}});
    const PivotSheet sheet(table);
    EXPECT_EQ(sheet.HeaderRows(), 1);
    EXPECT_EQ(sheet.HeaderColumns(), 2);
    // Room ข holds two genders: its header spans them, and its total of codes 2 and 3 comes after.
    EXPECT_THAT(Texts(sheet), ElementsAre("ห้อง|เพศ|จำนวนรหัส", "|หญิง|1", "รวม[1x2]|^|1", "เก|ชาย|1", "รวมเก[1x2]|^|1",
                                          "ข[2x1]|ชาย|1", "^|หญิง|1", "รวมข[1x2]|^|2", "รวมทั้งสิ้น[1x2]|^|4"));
    const SheetCell& kho = sheet.At(5, 0);
    EXPECT_TRUE(kho.Foldable);
    EXPECT_FALSE(kho.Folded);
    EXPECT_FALSE(sheet.At(5, 1).Foldable) << "the last level has nothing to fold";
    EXPECT_EQ(sheet.At(7, 2).Role, SheetRole::Total);

    PivotLayout folded = table.Layout();
    folded.FoldedRows.insert(kho.Path);
    table.Arrange(folded);
    const PivotSheet shut(table);
    EXPECT_THAT(Texts(shut), ElementsAre("ห้อง|เพศ|จำนวนรหัส", "|หญิง|1", "รวม[1x2]|^|1", "เก|ชาย|1", "รวมเก[1x2]|^|1",
                                         "ข[1x2]|^|2", "รวมทั้งสิ้น[1x2]|^|4"));
    EXPECT_TRUE(shut.At(5, 0).Folded);
}

TEST(PivotSheet, ColumnsCarryEverySummaryUnderTheirHeaders)
{
    PivotTable table = SmallTable();
    table.Arrange({.Rows = {Room}, .Columns = {Gender}, .Data = {Score, Code}});
    const PivotSheet sheet(table);
    // Room ข: boys' scores NULL and 3.5 with one code, all its scores 2 and 3.5; the grand average 9.5 / 4.
    EXPECT_THAT(Texts(sheet), ElementsAre("เพศ|ชาย[1x2]|^|หญิง[1x2]|^|รวมทั้งสิ้น[1x2]|^",
                                          "ห้อง|เฉลี่ยคะแนน|จำนวนรหัส|เฉลี่ยคะแนน|จำนวนรหัส|เฉลี่ยคะแนน|จำนวนรหัส", "|||1|1|1|1",
                                          "เก|3|1|||3|1", "ข|3.5|1|2|1|2.75|2", "รวมทั้งสิ้น|3.25|2|1.5|2|2.38|4"));
    EXPECT_EQ(sheet.At(5, 5).Data, 2.375);
}

TEST(PivotSheet, NoRowsGiveTheGrandTotalAlone)
{
    PivotTable table({{"Room", "ห้อง"}, {"Code", "รหัส"}});
    table.SetData({{"Room", "Code"}, {}});
    table.Arrange({.Rows = {0}, .Data = {1}});
    const PivotSheet sheet(table);
    EXPECT_TRUE(sheet.IsEmpty());
    EXPECT_THAT(Texts(sheet), ElementsAre("ห้อง|จำนวนรหัส", "รวมทั้งสิ้น|"));
    EXPECT_TRUE(PivotChartOf(sheet, {}).Series.front().Values == std::vector<double>{0});
}

TEST(PivotChart, DrawsTheShownGroupsOrOnlyTheSelectedCellsFromEitherAxis)
{
    PivotTable table = SmallTable();
    table.Arrange({.Rows = {Room}, .Columns = {Gender}, .Data = {Code}});
    const PivotSheet sheet(table);

    // The totals stay out of the chart while there are groups to draw.
    const ChartData rows = PivotChartOf(sheet, {});
    EXPECT_THAT(rows.Categories, ElementsAre("", "เก", "ข"));
    ASSERT_EQ(rows.Series.size(), 2u);
    EXPECT_EQ(rows.Series[0].Title, "ชาย");
    EXPECT_THAT(rows.Series[0].Values, ElementsAre(0, 1, 1));
    EXPECT_THAT(rows.Series[1].Values, ElementsAre(1, 0, 1));

    const ChartData columns = PivotChartOf(sheet, {.CategoriesFromRows = false});
    EXPECT_THAT(columns.Categories, ElementsAre("ชาย", "หญิง"));
    EXPECT_EQ(columns.Series.size(), 3u);
    EXPECT_THAT(columns.Series[2].Values, ElementsAre(1, 1));

    // Room ข's girls and the grand total of boys: a selection draws what it holds, totals too.
    const ChartData chosen = PivotChartOf(sheet, {.SelectedOnly = true, .Selected = {{4, 2}, {5, 1}}});
    EXPECT_THAT(chosen.Categories, ElementsAre("ข", "รวมทั้งสิ้น"));
    ASSERT_EQ(chosen.Series.size(), 2u);
    EXPECT_THAT(chosen.Series[0].Values, ElementsAre(0, 2));
    EXPECT_THAT(chosen.Series[1].Values, ElementsAre(1, 0));
}

TEST(PivotPrint, LongPivotsGoOnToNewPagesUnderTheirHeadersAgain)
{
    PivotTable table(std::vector<PivotField>{{"Code", "รหัส"}});
    Records rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(Record({{"Code", QString::number(1000 + i)}}));
    table.SetData({{"Code"}, rows});
    table.Arrange({.Rows = {0}, .Data = {0}});
    const Pages pages = PivotPages(PivotSheet(table), {.Title = "นักเรียน"});
    // Letter paper less two margins of 12.7, the title's 9 and the foot's 6 leave 239 mm: 43 rows of 5.5, the
    // header among them. 100 codes and the grand total take three pages.
    ASSERT_EQ(pages.size(), 3u);
    for (const Page& page : pages) {
        QStringList texts;
        for (const TextMark* text : page.Texts())
            texts << text->Text;
        EXPECT_TRUE(texts.contains("นักเรียน"));
        EXPECT_TRUE(texts.contains("จำนวนรหัส"));
    }
    QStringList last;
    for (const TextMark* text : pages[2].Texts())
        last << text->Text;
    EXPECT_TRUE(last.contains("1084")) << "42 codes a page: the third starts at the 85th";
    EXPECT_FALSE(last.contains("1083"));
    EXPECT_TRUE(last.contains("รวมทั้งสิ้น"));
    EXPECT_TRUE(last.contains("หน้า 3/3"));
}

} // namespace
} // namespace pelorin
