#include "platform/base/Error.h"
#include "platform/print/Printing.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Pages of 100 x 100 mm without margins, so that every position is worked out by hand.
Report Sheet(int columns = 1)
{
    return {.Paper = {100, 100}, .Margins = {}, .Columns = columns};
}

/// A band of `height` that prints `text` at its top left corner.
Band Strip(double height, TextSource text)
{
    Band band{.Height = height};
    band.Add(Computed({0, 0, 10, 4}, std::move(text)));
    return band;
}

Band Strip(double height, const QString& text)
{
    return Strip(height, [text](const Printing&) { return text; });
}

QString Name(const Printing& printing)
{
    return printing.Row()["Name"].AsString();
}

Records People(const std::vector<std::pair<QString, QString>>& rows)
{
    Records records;
    for (const auto& [group, name] : rows)
        records.emplace_back(NamedValues{{"Room", group}, {"Name", name}});
    return records;
}

Records Numbered(int count)
{
    Records records;
    for (int number = 1; number <= count; ++number)
        records.emplace_back(NamedValues{{"Room", "1"}, {"Name", QString::number(number)}});
    return records;
}

/// "text@page:x,y" for every text, in print order.
std::vector<std::string> Placed(const Pages& pages)
{
    std::vector<std::string> placed;
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const TextMark* text : pages[page].Texts())
            placed.push_back(QString("%1@%2:%3,%4")
                                 .arg(text->Text)
                                 .arg(page + 1)
                                 .arg(text->Box.left(), 0, 'g', 4)
                                 .arg(text->Box.top(), 0, 'g', 4)
                                 .toStdString());
    }
    return placed;
}

TEST(Paging, RowsFillPagesBetweenHeaderAndFooter)
{
    // 100 mm less a 20 mm header and a 10 mm footer leave 70 mm: seven rows of 10 mm exactly.
    const std::tuple<int, double, std::vector<int>> cases[] = {
        {7, 10, {7}}, {8, 10, {7, 1}}, {14, 10, {7, 7}}, {1, 10, {1}}, {3, 35, {2, 1}}, {2, 70.5, {1, 1}},
    };
    for (const auto& [count, height, perPage] : cases) {
        SCOPED_TRACE(testing::Message() << count << " rows of " << height);
        Report report = Sheet();
        report.PageHeader = Strip(20, "head");
        report.PageFooter = Strip(10, "foot");
        report.Detail = Strip(height, Name);
        const Records rows = Numbered(count);
        const Pages pages = Prepare(report, rows);
        std::vector<int> counted;
        for (const Page& page : pages)
            counted.push_back(int(page.Texts().size()) - 2);
        EXPECT_EQ(counted, perPage);
        // The footer stands on the bottom margin whatever the rows leave.
        EXPECT_EQ(pages.back().Texts().back()->Box.top(), 90);
    }
}

TEST(Paging, ABandThatGrowsAtTheFootGoesWholeToTheNextPage)
{
    Report report = Sheet();
    report.Detail.Height = 10;
    report.Detail.Add(Field({0, 0, 60, 10}, "Name").Wrapped(true));
    const QString line = "เด็กหญิงสมศรี ";
    const Records rows = People({{"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", line.repeated(4)}, {"1", "e"}});
    report.Margins.setBottom(65);

    const Pages pages = Prepare(report, rows);
    ASSERT_EQ(pages.size(), 2u) << pages[1].Texts()[0]->Box.height();
    const auto second = pages[1].Texts();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Box.top(), 0);
    // The grown row pushes the next one down by its whole height.
    EXPECT_GT(second[1]->Box.top(), 10);
    EXPECT_EQ(second[1]->Box.top(), second[0]->Box.height());
}

TEST(Paging, ARowThatMovesOnIsSetForThePageItPrintsOn)
{
    // Rows of 40 mm on pages of 100 mm: the third goes to the second page, where its text, which names the page,
    // runs to eight lines (47 mm). Its shading takes the height the band grew to there, and the fourth row starts
    // below it.
    Report report = Sheet();
    report.Detail.Height = 40;
    report.Detail.Background = Qt::lightGray;
    report.Detail.Add(Computed({0, 0, 50, 40}, [](const Printing& p) {
                          const bool long_ = Name(p) == "3" && p.PageNumber() == 2;
                          return QString("%1 หน้า %2 ").arg(Name(p)).arg(p.PageNumber()).repeated(long_ ? 28 : 1);
                      }).Wrapped(true));

    const Pages pages = Prepare(report, Numbered(4));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].Marks.size(), 4u);
    const auto* shade = std::get_if<RectMark>(&pages[1].Marks[0]);
    const auto* text = std::get_if<TextMark>(&pages[1].Marks[1]);
    const auto* next = std::get_if<RectMark>(&pages[1].Marks[2]);
    ASSERT_TRUE(shade && text && next);
    EXPECT_EQ(text->Text, QString("3 หน้า 2 ").repeated(28));
    EXPECT_GT(text->Box.height(), 40);
    EXPECT_EQ(shade->Box, QRectF(0, 0, 100, text->Box.height()));
    EXPECT_EQ(next->Box, QRectF(0, text->Box.height(), 100, 40));
}

TEST(Paging, FootersSeeTheGroupsLastRowAndHeadersThePagesFirst)
{
    Report report = Sheet();
    report.PageHeader = Strip(10, [](const Printing& p) { return "page of " + Name(p); });
    report.Groups.push_back(
        {.Key = ByField("room"),
         .Header = Strip(10, [](const Printing& p) { return "room " + p.Row()["Room"].AsString(); }),
         .Footer = Strip(10, [](const Printing& p) { return "last " + Name(p); })});
    report.Detail = Strip(20, Name);
    report.Summary = Strip(10, [](const Printing& p) { return "rows " + QString::number(p.RowNumber()); });
    const Records rows = People({{"A", "a1"}, {"A", "a2"}, {"A", "a3"}, {"A", "a4"}, {"A", "a5"}, {"B", "b1"}});

    EXPECT_THAT(Placed(Prepare(report, rows)),
                ElementsAre("page of a1@1:0,0", "room A@1:0,10", "a1@1:0,20", "a2@1:0,40", "a3@1:0,60", "a4@1:0,80",
                            "page of a5@2:0,0", "a5@2:0,10", "last a5@2:0,30", "room B@2:0,40", "b1@2:0,50",
                            "last b1@2:0,70", "rows 6@2:0,80"));
}

TEST(Paging, AGroupsHeadingGoesOnWithItsFirstRow)
{
    // Room A ends at 80 mm; room B's heading of 10 mm and its first row of 20 mm need 30: both start page 2,
    // rather than the heading standing alone at the foot of page 1.
    Report report = Sheet();
    report.Groups.push_back(
        {.Key = ByField("Room"),
         .Header = Strip(10, [](const Printing& p) { return "room " + p.Row()["Room"].AsString(); }),
         .Footer = Strip(10, "end")});
    report.Detail = Strip(20, Name);
    const Records rows = People({{"A", "a1"}, {"A", "a2"}, {"A", "a3"}, {"B", "b1"}});

    EXPECT_THAT(Placed(Prepare(report, rows)), ElementsAre("room A@1:0,0", "a1@1:0,10", "a2@1:0,30", "a3@1:0,50",
                                                           "end@1:0,70", "room B@2:0,0", "b1@2:0,10", "end@2:0,30"));
}

TEST(Paging, GroupsNestAndANewPageGroupLeavesNoBlankPage)
{
    Report report = Sheet();
    report.PageFooter = Strip(5, [](const Printing& p) { return "foot " + Name(p); });
    report.Groups.push_back({.Key = ByField("Room"), .Footer = Strip(5, "end room"), .NewPage = true});
    report.Groups.push_back({.Key = [](const Record& row) { return Value(row["Name"].AsString().left(1)); },
                             .Header = Strip(5, [](const Printing& p) { return Name(p).left(1); })});
    report.Detail = Strip(5, Name);
    const Records rows = People({{"1", "x1"}, {"1", "y1"}, {"2", "y2"}});

    EXPECT_THAT(Placed(Prepare(report, rows)),
                ElementsAre("x@1:0,0", "x1@1:0,5", "y@1:0,10", "y1@1:0,15", "end room@1:0,20", "foot y1@1:0,95",
                            "y@2:0,0", "y2@2:0,5", "end room@2:0,10", "foot y2@2:0,95"));
}

struct ColumnCase {
    int Columns;
    std::vector<int> Years;
    std::vector<std::string> Starts;
};

TEST(Paging, EachYearStartsAColumnAndAFullColumnIsNotSkipped)
{
    // Columns of 100 mm hold ten rows of 10 mm. A year's first row asks for a new column: after a year that
    // exactly filled its column it must start at the top of the next one, not one further.
    const ColumnCase cases[] = {
        {2, {3, 2}, {"y1@1:0,0", "y2@1:50,0"}},
        {2, {10, 2}, {"y1@1:0,0", "y2@1:50,0"}},
        {3, {10, 10, 1}, {"y1@1:0,0", "y2@1:33.33,0", "y3@1:66.67,0"}},
        {3, {12, 1}, {"y1@1:0,0", "y2@1:66.67,0"}},
        {4, {10, 10, 10, 10, 1}, {"y1@1:0,0", "y2@1:25,0", "y3@1:50,0", "y4@1:75,0", "y5@2:0,0"}},
        {4, {5, 15, 1}, {"y1@1:0,0", "y2@1:25,0", "y3@1:75,0"}},
    };
    for (const ColumnCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Columns << " columns");
        Report report = Sheet(test.Columns);
        report.Groups.push_back({.Key = ByField("Room"), .Header = Strip(0, "")});
        report.Groups.front().Header.BeforePrint = [](Band&, Printing& printing) { printing.NewColumn(); };
        report.Detail = Strip(10, [](const Printing& p) { return p.Row()["Name"].AsString(); });
        Records rows;
        for (size_t year = 0; year < test.Years.size(); ++year) {
            for (int row = 0; row < test.Years[year]; ++row)
                rows.emplace_back(NamedValues{{"Room", int(year)}, {"Name", row ? "" : QString("y%1").arg(year + 1)}});
        }
        std::vector<std::string> starts;
        for (const std::string& placed : Placed(Prepare(report, rows)))
            if (placed.front() == 'y')
                starts.push_back(placed);
        EXPECT_THAT(starts, ElementsAreArray(test.Starts));
    }
}

TEST(Paging, CommandsOpenColumnsAndPagesOnlyWhereTheyAreAsked)
{
    Report report = Sheet(2);
    report.ColumnHeader = Strip(10, "head");
    report.Detail = Strip(10, Name);
    report.Detail.BeforePrint = [](Band&, Printing& printing) {
        if (printing.Row()["Name"] == "new page")
            printing.NewPage();
    };
    // Two commands in a row: the column opened by the first is kept empty, as asked.
    report.Detail.AfterPrint = [](Printing& printing) {
        if (printing.Row()["Name"] == "skip")
            printing.NewColumn(), printing.NewColumn();
    };
    report.Summary = Strip(95, "summary");
    // The first page holds nothing yet: a new page there would leave it blank.
    const Records rows = People({{"", "new page"}, {"", "skip"}, {"", "new page"}, {"", "after"}});

    EXPECT_THAT(Placed(Prepare(report, rows)),
                ElementsAre("head@1:0,0", "new page@1:0,10", "skip@1:0,20", "head@1:50,0", "head@2:0,0", "head@3:0,0",
                            "new page@3:0,10", "after@3:0,20", "head@3:50,0",
                            // Taller than what is left anywhere: it moves on once and prints all the same.
                            "summary@3:50,10"));
}

TEST(Paging, PagesKnowTheirTotalAndHeightsChangeByPage)
{
    // Front pages hold a 52.9 mm heading over a 44.2 mm foot, back pages 44.2 over 15.0: ten and fourteen rows of
    // 9.5 mm on Legal paper across.
    Report report{.Paper = Paper::Legal, .Landscape = true};
    report.PageHeader =
        Strip(52.9, [](const Printing& p) { return QString("%1/%2").arg(p.PageNumber()).arg(p.PageCount()); });
    report.PageFooter = Strip(44.2, "foot");
    report.StartPage = [](Printing& printing) {
        const bool front = printing.PageNumber() % 2 == 1;
        printing.Layout().PageHeader.Height = front ? 52.9 : 44.2;
        printing.Layout().PageFooter.Height = front ? 44.2 : 15.0;
    };
    report.Detail = Strip(9.5, Name);
    const Records rows = Numbered(25);

    const Pages pages = Prepare(report, rows);
    std::vector<QString> headings;
    std::vector<size_t> rowsOnPage;
    for (const Page& page : pages) {
        headings.push_back(page.Texts().front()->Text);
        rowsOnPage.push_back(page.Texts().size() - 2);
    }
    EXPECT_THAT(headings, ElementsAre("1/3", "2/3", "3/3"));
    EXPECT_THAT(rowsOnPage, ElementsAre(10, 14, 1));
    EXPECT_EQ(pages[1].Texts().back()->Box.top(), 215.9 - 10 - 15.0);
}

TEST(Paging, AnAnchoredFooterStandsOnTheFootAndKeepsItsGroupsLastRow)
{
    Report report = Sheet();
    report.PageHeader = Strip(10, "head");
    report.Groups.push_back({.Key = ByField("Room"), .Footer = Strip(40, "sums"), .NewPage = true});
    report.Groups.front().Footer.AnchorBottom = true;
    report.Detail = Strip(10, Name);
    const Records rows = People({{"1", "a"}, {"2", "b"}, {"2", "c"}, {"2", "d"}, {"2", "e"}, {"2", "f"}, {"2", "g"}});

    // Room 2's sums do not fit under g: g goes on with them, and they stand on the new page's foot.
    EXPECT_THAT(Placed(Prepare(report, rows)),
                ElementsAre("head@1:0,0", "a@1:0,10", "sums@1:0,60", "head@2:0,0", "b@2:0,10", "c@2:0,20", "d@2:0,30",
                            "e@2:0,40", "f@2:0,50", "head@3:0,0", "g@3:0,10", "sums@3:0,60"));

    // In columns, the row and its heading go on to the next column together with the footer.
    report = Sheet(2);
    report.Groups = {{.Key = ByField("Room"), .Header = Strip(10, "room"), .Footer = Strip(40, "sums")}};
    report.Groups.front().Footer.AnchorBottom = true;
    report.Detail = Strip(10, Name);
    const Records two = People({{"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", "d"}, {"1", "e"}, {"1", "f"}, {"2", "g"}});
    EXPECT_THAT(Placed(Prepare(report, two)),
                ElementsAre("room@1:0,0", "a@1:0,10", "b@1:0,20", "c@1:0,30", "d@1:0,40", "e@1:0,50", "f@1:50,0",
                            "sums@1:50,60", "room@2:0,0", "g@2:0,10", "sums@2:0,60"));
}

TEST(Paging, EmptyDataPrintsWhatTheReportAsks)
{
    Report report = Sheet();
    report.PageHeader = Strip(10, [](const Printing& p) { return "head " + p.Row()["Name"].AsString(); });
    report.Detail = Strip(10, Name);
    report.Summary = Strip(10, "none");
    EXPECT_THAT(Placed(Prepare(report, Records())), ElementsAre("head @1:0,0", "none@1:0,10"));
    report.Empty = WhenEmpty::NoPages;
    EXPECT_TRUE(Prepare(report, Records()).empty());
}

TEST(Paging, ABandOfNoHeightPrintsNothingButRunsItsHooks)
{
    Report report = Sheet();
    int seen = 0;
    report.Detail = Strip(10, Name);
    report.Detail.BeforePrint = [&](Band& band, Printing& printing) {
        ++seen;
        band.Height = printing.Row()["Name"] == "hidden" ? 0 : 10;
    };
    const Records rows = People({{"", "a"}, {"", "hidden"}, {"", "b"}});
    EXPECT_THAT(Placed(Prepare(report, rows)), ElementsAre("a@1:0,0", "b@1:0,10"));
    EXPECT_EQ(seen, 3);
}

TEST(Paging, HooksChangeOnlyTheirOwnRun)
{
    Report report = Sheet();
    report.Detail = Strip(10, "row");
    report.Detail.Items.front().Named("Mark");
    report.Detail.BeforePrint = [](Band& band, Printing&) { band["Mark"].Box.moveLeft(band["Mark"].Box.left() + 5); };
    const Records rows = Numbered(2);
    EXPECT_THAT(Placed(Prepare(report, rows)), ElementsAre("row@1:5,0", "row@1:10,10"));
    EXPECT_THAT(Placed(Prepare(report, rows)), ElementsAre("row@1:5,0", "row@1:10,10"));
    EXPECT_THROW(report.Detail["Missing"], Error);
}

TEST(Paging, PagesGoOnAsTheyAreCompleteOnceCounted)
{
    // Pages of 100 mm: a heading of 10 mm and nine rows of 10 mm each; 25 rows take three pages of 9, 9 and 7.
    Report report = Sheet();
    report.PageHeader =
        Strip(10, [](const Printing& p) { return QString("%1/%2").arg(p.PageNumber()).arg(p.PageCount()); });
    report.Detail = Strip(10, Name);
    const Records numbered = Numbered(25);
    int furthest = -1;
    report.BeforeRun = [&](Printing&) { furthest = -1; };
    const Rows rows(25, [&](int index) {
        furthest = std::max(furthest, index);
        return numbered[size_t(index)];
    });

    // Each page is handed on once the row that does not fit it has been read, not after the last row.
    Pages streamed;
    std::vector<int> readBefore;
    Prepare(report, rows, [&](Page&& page) {
        readBefore.push_back(furthest);
        streamed.push_back(std::move(page));
    });
    EXPECT_THAT(readBefore, ElementsAre(9, 18, 24));
    // Page n: "n/3" at the top, then its rows 10 mm apart from 10 mm down.
    std::vector<std::string> expected;
    for (int page = 1, row = 1; page <= 3; ++page) {
        expected.push_back(QString("%1/3@%1:0,0").arg(page).toStdString());
        for (int line = 1; line <= 9 && row <= 25; ++line, ++row)
            expected.push_back(QString("%1@%2:0,%3").arg(row).arg(page).arg(line * 10).toStdString());
    }
    EXPECT_EQ(Placed(streamed), expected);
}

TEST(Paging, APageCountAskedLateOrNeverGivesTheSamePagesHandedOn)
{
    // Twelve rows of 10 mm on pages of 100 mm: nine and three under a heading of 10 mm, else ten and two. The count
    // is asked on the first page's heading, by the summary after the last row, or not at all. The last page's texts
    // are placed as on a page of its own.
    struct Case {
        const char* Name;
        bool HeadingCounts;
        bool SummaryCounts;
        std::vector<std::string> FirstPage, LastPage;
    };
    const std::vector<std::string> tenRows{"1@1:0,0",  "2@1:0,10", "3@1:0,20", "4@1:0,30", "5@1:0,40",
                                           "6@1:0,50", "7@1:0,60", "8@1:0,70", "9@1:0,80", "10@1:0,90"};
    const Case cases[] = {
        {"heading",
         true,
         false,
         {"1/2@1:0,0", "1@1:0,10", "2@1:0,20", "3@1:0,30", "4@1:0,40", "5@1:0,50", "6@1:0,60", "7@1:0,70", "8@1:0,80",
          "9@1:0,90"},
         {"2/2@1:0,0", "10@1:0,10", "11@1:0,20", "12@1:0,30"}},
        {"summary", false, true, tenRows, {"11@1:0,0", "12@1:0,10", "of 2@1:0,20"}},
        {"never", false, false, tenRows, {"11@1:0,0", "12@1:0,10"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        Report report = Sheet();
        if (each.HeadingCounts)
            report.PageHeader =
                Strip(10, [](const Printing& p) { return QString("%1/%2").arg(p.PageNumber()).arg(p.PageCount()); });
        if (each.SummaryCounts)
            report.Summary = Strip(10, [](const Printing& p) { return QString("of %1").arg(p.PageCount()); });
        report.Detail = Strip(10, Name);
        const Records rows = Numbered(12);
        Pages streamed;
        Prepare(report, rows, [&](Page&& page) { streamed.push_back(std::move(page)); });
        const Pages collected = Prepare(report, rows);
        const Pages* const both[] = {&streamed, &collected};
        for (const Pages* pages : both) {
            SCOPED_TRACE(pages == &streamed ? "handed on" : "collected");
            ASSERT_EQ(pages->size(), 2u);
            EXPECT_EQ(Placed({pages->front()}), each.FirstPage);
            EXPECT_EQ(Placed({pages->back()}), each.LastPage);
        }
    }
}

/// "x:top-bottom" for every upright line of a page, in print order.
std::vector<std::string> Uprights(const Page& page)
{
    std::vector<std::string> found;
    for (const Mark& mark : page.Marks)
        if (const auto* line = std::get_if<LineMark>(&mark); line && line->From.x() == line->To.x())
            found.push_back(
                QString("%1:%2-%3").arg(line->From.x()).arg(line->From.y()).arg(line->To.y()).toStdString());
    return found;
}

TEST(Paging, AColumnRuleRunsOnFromRowToRowAsOneLine)
{
    // Rows of 10 mm ruled at 0 and 40 mm, one dashed rule at 20 mm; the sixth row's text is opaque, so the rules
    // below it start again rather than run under it; the page of 100 mm holds 10 rows.
    Report report = Sheet();
    report.Detail.Height = 10;
    report.Detail.Add(VLine(0, 0, 10));
    report.Detail.Add(VLine(40, 0, 10));
    report.Detail.Add(VLine(20, 0, 10));
    report.Detail.Items.back().Pen = Qt::DashLine;
    report.Detail.Add(Computed({1, 1, 10, 4}, Name));
    report.Detail.BeforePrint = [](Band& band, const Printing& printing) {
        band.Items.back().Background = printing.RowNumber() == 6 ? QColor(Qt::white) : QColor();
    };
    const Pages pages = Prepare(report, Numbered(12));
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> expected = {"0:0-60", "40:0-60"};
    for (int row = 0; row < 10; ++row)
        expected.insert(expected.begin() + 2 + row, QString("20:%1-%2").arg(row * 10).arg(row * 10 + 10).toStdString());
    expected.insert(expected.begin() + 8, {"0:60-100", "40:60-100"});
    EXPECT_THAT(Uprights(pages[0]), ElementsAreArray(expected));
    EXPECT_THAT(Uprights(pages[1]), ElementsAre("0:0-20", "40:0-20", "20:0-10", "20:10-20")) << "a page starts anew";
}

} // namespace
} // namespace pelorin
