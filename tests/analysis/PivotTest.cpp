/*
 * Checks the pivot screens 3301 to 3305, and the reading of their data, against the sample school.
 * Expected cells, totals and row sets come from direct queries, so a pivot is compared with the
 * database and not with itself. The fixture sets the school year and `Open` builds and shows a
 * frame, after which the tests arrange fields, change filters or press export buttons. Other tests
 * leave the frames aside and compare rows read in parts with those of one read, or look into the
 * views behind the pivots.
 */
#include "analysis/ExportScreens.h"
#include "analysis/FilterBar.h"
#include "analysis/FramePanels.h"
#include "analysis/PivotFrame.h"
#include "analysis/PivotScreens.h"
#include "core/DataModule.h"
#include "platform/base/Files.h"
#include "platform/pivot/PivotChart.h"
#include "platform/pivot/PivotGrid.h"
#include "support/ModalScript.h"
#include "support/ScreenTest.h"

#include <QFileDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace pelorin {
namespace {

class Pivots : public ScreenTest<PivotFrame, Content::Sample> {
protected:
    // The year has to stand before `Open` builds a frame, as the tests expect rows without
    // choosing a year themselves.
    Pivots() : ScreenTest({.Shown = Errors::Unchanged})
    {
        Module.State.AcademicYear = Db.Scalar("SELECT MAX(AcademicYear) FROM RegTClassRoom").AsInt();
    }

    // The code must be that of a known pivot screen, because the result of the search is
    // dereferenced. The frame is built under the shell's panel, and a caller that opens several in
    // turn deletes each one itself.
    PivotFrame* Open(int code)
    {
        auto* frame = new PivotFrame(Shell, *FindPivotScreen(code), &Shell.Panel);
        frame->ShowFrame(2);
        return frame;
    }
};

TEST_P(Pivots, EveryScreenFindsEachOfItsFieldsInItsViewAndStartsWithThemAllInTheFilterArea)
{
    // Screen code and its number of fields. A field added to or taken from a screen changes the
    // number here.
    const std::pair<int, int> counts[] = {{3301, 79}, {3302, 43}, {3303, 11}, {3304, 9}, {3305, 8}};
    for (auto [code, fields] : counts) {
        SCOPED_TRACE(code);
        PivotFrame* frame = Open(code);
        EXPECT_EQ(int(frame->DBPivotGrid->Table().Fields().size()), fields);
        EXPECT_GT(frame->DBPivotGrid->Table().RowCount(), 0);
        // The filter area holds as many buttons as the table has fields, so none can have started
        // among the rows, columns or data.
        EXPECT_EQ(int(frame->DBPivotGrid->AreaOf(PivotArea::Filter)->Buttons().size()), fields);
        // Removed before the next screen opens, so that the frames do not pile up on the one
        // panel.
        delete frame;
    }
}

// The screens that read a year's students in parts at once must show the rows that one read of the year gives; the
// export in the same order, however its parts come.
TEST_P(Pivots, AYearReadInPartsGivesTheRowsOfOneReadOfTheYear)
{
    const NamedValues year{{"AcademicYear", Module.State.AcademicYear}};
    std::vector<NamedValues> parts = YearsStudentsInParts(Db, year);
    ASSERT_EQ(parts.size(), 8u);
    // Turns each row into one text, so that whole results can be sorted and compared. A null
    // becomes "<null>", which keeps it apart from an empty text: "12", null and "" give
    // "12|<null>|".
    const auto texts = [](const QueryResult& result) {
        std::vector<QString> rows;
        for (const Record& row : result.Rows) {
            QStringList cells;
            for (const Value& cell : row.Values())
                cells << (cell.IsNull() ? "<null>" : cell.AsString());
            rows.push_back(cells.join('|'));
        }
        return rows;
    };
    const std::vector<NamedValues> years = SchoolYearsInParts(Db);
    // With a single part the split read would be the whole read, and the comparison would show
    // nothing.
    ASSERT_GE(years.size(), 2u);
    for (int code : {3301, 3303, 3305}) {
        SCOPED_TRACE(code);
        const PivotScreen& screen = *FindPivotScreen(code);
        std::vector<QString> whole = texts(Db.Query(screen.Sql, year));
        // Screen 3303 is split by school years, the other two by the year's students.
        std::vector<QString> split =
            texts(Db.QueryParts(screen.Sql, screen.PartSql, year, code == 3303 ? years : parts));
        ASSERT_GT(whole.size(), 400u);
        // A pivot does not depend on the order of its rows, so both sides are sorted. Sorting
        // keeps duplicates, so a row delivered by two parts still shows as a difference.
        std::sort(whole.begin(), whole.end());
        std::sort(split.begin(), split.end());
        EXPECT_EQ(split, whole);
    }
    const ExportScreen& students = *FindExportScreen(5206);
    const std::vector<QString> whole = texts(Db.Query(students.Sql, year));
    // Not sorted here, unlike the pivots: the export's joined rows must already stand in the order
    // of the single read, with `PersonCode` named as the column to go by.
    EXPECT_EQ(texts(Db.QueryParts(students.Sql, students.PartSql, year, parts, 0, "PersonCode")), whole);
    // Handing over the parts backwards must change nothing, which shows that the order does not
    // come from that of the parts.
    std::reverse(parts.begin(), parts.end());
    EXPECT_EQ(texts(Db.QueryParts(students.Sql, students.PartSql, year, parts, 0, "PersonCode")), whole);
}

// Every placement is a row of the class-room pivot, and each of its results one of the results pivot, even a
// placement whose person a file written without its checks has lost: with its year, class and room, and no name.
TEST_P(Pivots, TheClassRoomAndResultsPivotsKeepAPlacementWithoutItsPerson)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "a server keeps no placement without its person";
    // The rows of both views in one number: one new placement and one new result must raise it by
    // exactly 2.
    const QString count = "SELECT (SELECT COUNT(*) FROM VRegPivotClassRoom) + (SELECT COUNT(*) FROM VRegPivotGrade)";
    const int before = Db.Scalar(count).AsInt();
    Db.Execute("PRAGMA foreign_keys = OFF");
    // Class and room are copied from an existing placement, so only the person is missing. The
    // year 2570 sets the new rows apart for the queries below.
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, ActiveStatus) "
               "SELECT 999999, 2570, ClassID, RoomID, 1 FROM RegTClassRoom ORDER BY AcademicYear DESC, ClassID, RoomID "
               "LIMIT 1");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
               "SELECT 999999, SubjectID, 2570, 1, 8 FROM RegMSubject ORDER BY SubjectID LIMIT 1");
    // Switching the checks on again does not test rows already stored, so the orphans stay.
    Db.Execute("PRAGMA foreign_keys = ON");
    EXPECT_EQ(Db.Scalar(count).AsInt(), before + 2);
    const Records placed = Db.Select("SELECT * FROM VRegPivotClassRoom WHERE AcademicYear = 2570");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0]["PersonCode"].IsNull());
    EXPECT_TRUE(placed[0]["Age"].IsNull());
    EXPECT_FALSE(placed[0]["RoomName"].IsNull());
    EXPECT_EQ(placed[0]["ActiveStatus"].AsInt(), 1);
    const Records results = Db.Select("SELECT * FROM VRegPivotGrade WHERE AcademicYear = 2570 AND TermID = 1");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]["PersonCode"].IsNull());
    EXPECT_FALSE(results[0]["SubjectCode"].IsNull());
    // The inserted result names no room. The view has to find it through the placement of the same
    // person and year, even though the person is gone.
    EXPECT_EQ(results[0]["RoomName"].AsString(), placed[0]["RoomName"].AsString());
}

// Compares each crossing of room and grade, then the grand total, with SQL over the same view, and
// afterwards empties and refills the pivot by changing the year.
TEST_P(Pivots, TheResultsPivotCountsAsTheDatabaseDoesAndKeepsItsLayoutAcrossChoices)
{
    // The class and term of this year with the most results.
    const Record busiest = Db.First("SELECT ClassID, TermID FROM VRegPivotGrade WHERE AcademicYear = :Year "
                                    "GROUP BY ClassID, TermID ORDER BY COUNT(*) DESC, ClassID, TermID",
                                    {{"Year", Module.State.AcademicYear}});
    PivotFrame* frame = Open(3304);
    frame->Filters->EditClass->Choose(busiest["ClassID"]);
    frame->Filters->EditTerm->Choose(busiest["TermID"]);
    PivotGrid& grid = *frame->DBPivotGrid;
    const PivotTable& table = grid.Table();
    // The order under `.Data` sets the last argument of `Cell` below: 0 is the count of person
    // codes, 1 the sum of `ActiveStatus`.
    grid.Arrange({.Rows = {table.FieldIndex("RoomName")},
                  .Columns = {table.FieldIndex("GradeName")},
                  .Data = {table.FieldIndex("PersonCode"), table.FieldIndex("ActiveStatus")}});

    const NamedValues chosen{
        {"Year", Module.State.AcademicYear}, {"ClassID", busiest["ClassID"]}, {"TermID", busiest["TermID"]}};
    const QString where = " FROM VRegPivotGrade WHERE AcademicYear = :Year AND ClassID = :ClassID AND TermID = :TermID";
    int crossings = 0;
    for (const Record& sql : Db.Select("SELECT RoomName, GradeName, COUNT(PersonCode) AS Codes, "
                                       "SUM(ActiveStatus) AS Active" +
                                           where + " GROUP BY RoomName, GradeName",
                                       chosen)) {
        // One field on each axis means that rooms and grades are direct children of the two roots,
        // so a search one level deep finds them.
        auto room = std::ranges::find(table.RowRoot().Children, sql["RoomName"], &PivotNode::Key);
        auto grade = std::ranges::find(table.ColumnRoot().Children, sql["GradeName"], &PivotNode::Key);
        ASSERT_NE(room, table.RowRoot().Children.end());
        ASSERT_NE(grade, table.ColumnRoot().Children.end());
        EXPECT_EQ(table.Cell(*room, *grade, 0), sql["Codes"]);
        // Compared as floating-point numbers, so that the number type an engine gives a sum does
        // not matter.
        EXPECT_EQ(table.Cell(*room, *grade, 1).AsFloat(), sql["Active"].AsFloat());
        ++crossings;
    }
    // If the query gave no rows, the loop would check nothing and still pass.
    EXPECT_GT(crossings, 3);
    const Record all = Db.First("SELECT COUNT(PersonCode) AS Codes, SUM(ActiveStatus) AS Active" + where, chosen);
    // The crossing of the two roots is the grand total. It is checked against a query of its own
    // and not against the sum of the cells.
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 0), all["Codes"]);
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 1).AsFloat(), all["Active"].AsFloat());
    EXPECT_FALSE(frame->ChartGrid->Drawn().Series.empty());

    // A year without results empties the pivot and keeps the fields where they were.
    frame->Filters->EditYear->setValue(2400);
    // `table` and `grid` are references into the frame, so they show the new state without being
    // fetched again.
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_TRUE(grid.Sheet().IsEmpty());
    EXPECT_EQ(grid.Layout().Columns, std::vector<int>{table.FieldIndex("GradeName")});
    frame->Filters->EditYear->setValue(Module.State.AcademicYear);
    // Going back to the first year must restore the same total in the kept layout.
    EXPECT_EQ(table.Cell(table.RowRoot(), table.ColumnRoot(), 0), all["Codes"]);
}

// Presses three export buttons with file names whose endings are missing or belong to another
// format, and checks the name and the first bytes of what is written.
TEST_P(Pivots, EachExportButtonWritesTheFormatItNames)
{
    PivotFrame* frame = Open(3303);
    const PivotTable& table = frame->DBPivotGrid->Table();
    frame->DBPivotGrid->Arrange({.Rows = {table.FieldIndex("ClassSName")}, .Data = {table.FieldIndex("PersonCode")}});
    QTemporaryDir dir;
    const auto choose = [](const QString& path) {
        // The path is captured by value, because the returned handler runs after `choose` has
        // ended.
        return [path](QWidget* dialog) {
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    };
    const auto written = [&] { return QDir(dir.path()).entryList(QDir::Files); };
    ModalScript script;
    QStringList filters;
    // Like `choose`, but also notes the name filters that the dialog offers. `filters` is held by
    // reference and must outlive the script's steps.
    const auto offered = [&](const QString& path) {
        return [&filters, path](QWidget* dialog) {
            filters << static_cast<QFileDialog*>(dialog)->nameFilters().join(";");
            ChooseFile(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        };
    };
    // One button at a time, so that each file is known to come from the button that names its format.
    script.Then("SaveDialog", offered(dir.filePath("rooms.htm")));
    frame->BtnHTML->click();
    // The typed ending "htm" becomes "html", and the listing shows that no second file was left
    // under the typed name.
    EXPECT_EQ(written(), QStringList{"rooms.html"});
    EXPECT_TRUE(ReadFile(dir.filePath("rooms.html")).startsWith("<!DOCTYPE html>"));
    script.Then("SaveDialog", offered(dir.filePath("rooms")));
    frame->BtnXML->click();
    // A name without an ending gets the one of the format. The listing comes sorted by name, so
    // the expected list is in that order too.
    EXPECT_EQ(written(), (QStringList{"rooms.html", "rooms.xml"}));
    EXPECT_TRUE(ReadFile(dir.filePath("rooms.xml")).startsWith("<?xml"));
    script.Then("SaveDialog", choose(dir.filePath("rooms.txt")));
    frame->BtnExcel->click();
    EXPECT_TRUE(script.IsDone());
    // The buttons name their formats in Thai.
    EXPECT_EQ(frame->BtnText->text(), "ข้อความ");
    EXPECT_EQ(frame->BtnXML->text(), "เอกสาร XML");
    EXPECT_EQ(frame->BtnHTML->text(), "หน้าเว็บ");
    // Two entries, as the Excel step uses `choose`, which notes no filters.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith("HTML")) << filters[0].toStdString();
    EXPECT_TRUE(filters[1].startsWith("XML")) << filters[1].toStdString();
    // BIFF8 inside a compound file.
    EXPECT_TRUE(ReadFile(dir.filePath("rooms.xls")).startsWith("\xD0\xCF\x11\xE0"));
    // The typed "rooms.txt" must have become "rooms.xls": the ending follows the button, not the
    // name entered.
    EXPECT_FALSE(QFile::exists(dir.filePath("rooms.txt")));
}

ON_BOTH_ENGINES(Pivots);

} // namespace
} // namespace pelorin
