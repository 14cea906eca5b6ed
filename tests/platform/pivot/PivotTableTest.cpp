/*
 * Checks how a pivot groups records into a row tree and a column tree and summarises where two
 * nodes cross. A cell is asked for by a row node, a column node and a place in the layout's Data;
 * passing a root instead of a group gives the total along that axis. Small tables with hand-worked
 * results cover order, NULLs, folding, filters and number formats, and a database test then
 * compares every level with grouped SQL queries.
 */
#include "platform/pivot/PivotTable.h"
#include "platform/pivot/SmallTable.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

using testing::ElementsAre;

// A total line gets a leading "+". That tells the grand total, whose root key reads as empty, from
// a NULL group, which reads as empty too.
std::vector<QString> Keys(const std::vector<PivotLine>& lines)
{
    std::vector<QString> keys;
    for (const auto& line : lines)
        keys.push_back((line.IsTotal ? "+" : "") + line.Node->Key.AsString());
    return keys;
}

TEST(PivotTable, CountsAveragesAndTotalsCrossTwoAxesInThaiOrder)
{
    PivotTable table = SmallTable();
    table.Arrange({.Rows = {Room}, .Columns = {Gender}, .Data = {Score, Code}});

    // NULL first, then Thai order; the grand total last.
    EXPECT_THAT(Keys(table.RowLines()), ElementsAre("", "เก", "ข", "+"));
    EXPECT_THAT(Keys(table.ColumnLines()), ElementsAre("ชาย", "หญิง", "+"));

    // Children stand in the order of the lines just checked, so index 2 is room ข and index 0
    // below is the boys.
    const PivotNode& kho = table.RowRoot().Children[2];
    const PivotNode& male = table.ColumnRoot().Children[0];
    // Room ข, boys: the scores are NULL and 3.5, the codes 3 and NULL; NULL counts and averages as nothing.
    EXPECT_EQ(table.Cell(kho, male, 0), 3.5);
    EXPECT_EQ(table.Cell(kho, male, 1), 1);
    EXPECT_EQ(table.Cell(kho, table.ColumnRoot(), 0), 2.75);
    // The average is taken over the four scores, 9.5 / 4, not over the rooms' averages 1, 3 and
    // 2.75, which would give 2.25.
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 0), 2.375);
    EXPECT_EQ(table.CellText(table.RowRoot(), table.ColumnRoot(), 0), "2.38");
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 1), 4);
    // No row of room เก is a girl's.
    EXPECT_TRUE(table.Cell(table.RowRoot().Children[1], table.ColumnRoot().Children[1], 0).IsNull());
    EXPECT_EQ(table.SummaryCaption(0), "เฉลี่ยคะแนน");
    EXPECT_EQ(table.SummaryCaption(1), "จำนวนรหัส");
}

TEST(PivotTable, TheLeastAndTheMostOfACellTakeItsNumbersAlone)
{
    PivotTable table = SmallTable();
    table.Arrange({.Rows = {Room}, .Data = {Score, Code}});
    const PivotNode& kho = table.RowRoot().Children[2];
    const PivotNode& all = table.ColumnRoot();
    // SetSummary takes the field, whereas Cell takes the place in Data. The two nodes above are
    // used again after these calls, so changing a summary must leave the trees in place.
    table.SetSummary(Score, Summary::Min);
    table.SetSummary(Code, Summary::Max);
    // Room ข: the scores 2, NULL and 3.5; the codes "2", "3" and NULL, which read as numbers.
    EXPECT_EQ(table.Cell(kho, all, 0), 2.0);
    EXPECT_EQ(table.Cell(kho, all, 1), 3.0);
    EXPECT_EQ(table.Cell(table.RowRoot(), all, 0), 1.0);
    EXPECT_EQ(table.CellText(table.RowRoot(), all, 0), "1");
    EXPECT_EQ(table.SummaryCaption(0), "ต่ำสุดคะแนน");
    EXPECT_EQ(table.SummaryCaption(1), "สูงสุดรหัส");
    table.SetSummary(Score, Summary::Max);
    EXPECT_EQ(table.Cell(kho, all, 0), 3.5);
    EXPECT_EQ(table.Cell(table.RowRoot(), all, 0), 3.5);
    // A cell of no number has neither.
    table.Arrange({.Rows = {Gender}, .Data = {Score}});
    table.SetData({{"Room", "Gender", "Score", "Code"},
                   {Record({{"Room", "ก"}, {"Gender", "ชาย"}, {"Score", Null}, {"Code", "x"}})}});
    EXPECT_TRUE(table.Cell(table.RowRoot(), table.ColumnRoot(), 0).IsNull());
}

TEST(PivotTable, NestedLevelsFoldAndValueFiltersLeaveRowsOut)
{
    PivotTable table = SmallTable();
    PivotLayout layout{.Rows = {Room, Gender}, .Data = {Code}};
    // A folded group is named by its path of keys from the top level, here a path of one.
    layout.FoldedRows.insert({Value("ข")});
    layout.Hidden[Room].insert(Null);
    table.Arrange(layout);

    // Folded, room ข is one line holding its total; room เก shows its child and then its own total.
    EXPECT_THAT(Keys(table.RowLines()), ElementsAre("ชาย", "+เก", "ข", "+"));
    // Four codes in all less the one of the hidden NULL room; folding takes nothing away from a
    // total.
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 0), 3);
    // The filter list still offers the hidden value.
    EXPECT_EQ(table.Values(Room).size(), 3u);
}

TEST(PivotTable, MovingFieldsBetweenAreasKeepsEachInOnePlace)
{
    PivotLayout layout{.Rows = {Room, Gender}};
    // Place 2 lies behind both rows, so Room ends up last and is still listed only once.
    layout.Move(Room, PivotArea::Row, 2);
    EXPECT_THAT(layout.Rows, ElementsAre(Gender, Room));
    layout.Move(Gender, PivotArea::Column);
    layout.Move(Score, PivotArea::Data);
    EXPECT_THAT(layout.Rows, ElementsAre(Room));
    EXPECT_EQ(layout.AreaOf(Gender), PivotArea::Column);
    layout.Move(Gender, PivotArea::Filter);
    EXPECT_EQ(layout.AreaOf(Gender), PivotArea::Filter);
    EXPECT_TRUE(layout.Columns.empty());
}

TEST(PivotTable, NoRowsGiveAnEmptyPivotAndAMissingColumnIsRefused)
{
    PivotTable table({{"Room", "ห้อง"}, {"Code", "รหัส"}});
    table.SetData({{"Room", "Code"}, {}});
    table.Arrange({.Rows = {0}, .Data = {1}});
    EXPECT_THAT(Keys(table.RowLines()), ElementsAre("+"));
    // The root exists even without rows, but its cell is NULL rather than 0.
    EXPECT_TRUE(table.Cell(table.RowRoot(), table.ColumnRoot(), 0).IsNull());
    EXPECT_THROW(table.SetData({{"Room"}, {}}), Error);
}

TEST(SummaryText, WritesEachFormat)
{
    EXPECT_EQ(SummaryText(1234567, SummaryFormat::Grouped), "1,234,567");
    // A half rounds up here, not to the even 2.
    EXPECT_EQ(SummaryText(2.5, SummaryFormat::Grouped), "3");
    // Two decimals are the most that is written; zeros at the end are dropped, and the point with
    // them.
    EXPECT_EQ(SummaryText(3.0, SummaryFormat::TwoDecimals), "3");
    EXPECT_EQ(SummaryText(3.256, SummaryFormat::TwoDecimals), "3.26");
    EXPECT_EQ(SummaryText(10200, SummaryFormat::Plain), "10200");
    EXPECT_EQ(SummaryText(Null, SummaryFormat::Grouped), "");
}

// The pivot's totals over the invented school, against what the database works out for the same groups.
class PivotAgainstSql : public DatabaseTest<Content::Sample> {};

TEST_P(PivotAgainstSql, TotalsAtEveryLevelMatchGroupedQueries)
{
    PivotTable table({{"ClassSName", "ชั้น"},
                      {"RoomName", "ห้อง"},
                      {"GenderName", "เพศ"},
                      {"ActiveStatus", "คงเรียนอยู่", Summary::Sum},
                      {"Age", "อายุ", Summary::Average},
                      {"PersonCode", "รหัส"}});
    table.SetData(Db.Query("SELECT * FROM VRegPivotClassRoom"));
    ASSERT_GT(table.RowCount(), 400);
    const Value hiddenGender = table.Values(2).back();
    PivotLayout layout{.Rows = {0, 1}, .Columns = {2}, .Data = {3, 4, 5}};
    layout.Hidden[2].insert(hiddenGender);
    table.Arrange(layout);

    // Ends in a WHERE clause so that callers can append GROUP BY or a further AND. The cast keeps
    // an engine from averaging whole numbers as whole numbers. A NULL gender fails this condition
    // in SQL but would form a group in the pivot, so the two sides agree only on data without one.
    const QString sums = "SUM(ActiveStatus) AS Active, AVG(CAST(Age AS DOUBLE PRECISION)) AS Age, "
                         "COUNT(PersonCode) AS Codes FROM VRegPivotClassRoom WHERE GenderName <> :Hidden";
    // Places 0, 1 and 2 are the layout's Data fields 3, 4 and 5. The average gets a tolerance
    // because the two sides may add and divide floating-point numbers differently.
    auto expectSame = [&](const PivotNode& row, const PivotNode& column, const Record& sql) {
        SCOPED_TRACE((row.Key.AsString() + " / " + column.Key.AsString()).toStdString());
        EXPECT_EQ(table.Cell(row, column, 0).AsFloat(), sql["Active"].AsFloat());
        EXPECT_NEAR(table.Cell(row, column, 1).AsFloat(), sql["Age"].AsFloat(), 1e-9);
        EXPECT_EQ(table.Cell(row, column, 2), sql["Codes"]);
    };
    const NamedValues hidden{{"Hidden", hiddenGender}};

    int crossings = 0;
    for (const Record& sql :
         Db.Select("SELECT ClassSName, RoomName, GenderName, " + sums + " GROUP BY ClassSName, RoomName, GenderName",
                   hidden)) {
        // ASSERT cannot be used in a lambda that returns a value, so a missing key is recorded as
        // a failure and the parent node is returned, which keeps the later dereferences valid.
        auto find = [](const PivotNode& node, const Value& key) {
            auto at = std::ranges::find(node.Children, key, &PivotNode::Key);
            EXPECT_NE(at, node.Children.end()) << key.AsString().toStdString();
            return at == node.Children.end() ? &node : &*at;
        };
        // Rooms are looked up inside their class, since the row tree nests them there and one room
        // name may occur under several classes.
        const PivotNode* room = find(*find(table.RowRoot(), sql["ClassSName"]), sql["RoomName"]);
        expectSame(*room, *find(table.ColumnRoot(), sql["GenderName"]), sql);
        ++crossings;
    }
    // Without this, a query that returned no rows would skip the loop and pass unnoticed.
    EXPECT_GT(crossings, 10);

    // Each class's subtotal, each gender's total and the grand total.
    for (const Record& sql : Db.Select("SELECT ClassSName, " + sums + " GROUP BY ClassSName", hidden)) {
        auto at = std::ranges::find(table.RowRoot().Children, sql["ClassSName"], &PivotNode::Key);
        ASSERT_NE(at, table.RowRoot().Children.end());
        expectSame(*at, table.ColumnRoot(), sql);
    }
    // The direction turns here: the pivot's own columns supply the keys, and SQL is asked once for
    // each.
    for (const PivotNode& gender : table.ColumnRoot().Children)
        expectSame(
            table.RowRoot(), gender,
            Db.First("SELECT " + sums + " AND GenderName = :Gender", hidden + NamedValues{{"Gender", gender.Key}}));
    expectSame(table.RowRoot(), table.ColumnRoot(), Db.First("SELECT " + sums, hidden));
    EXPECT_TRUE(std::ranges::none_of(table.ColumnRoot().Children,
                                     [&](const PivotNode& node) { return node.Key == hiddenGender; }));
}

// A TEST_P body runs only for the parameters it is instantiated with, so the comparison depends on
// this line.
ON_BOTH_ENGINES(PivotAgainstSql);

} // namespace
} // namespace pelorin
