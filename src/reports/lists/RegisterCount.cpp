/*
 * Prints the subjects a class can be counted in for a term, with the registered students of each
 * in twenty room columns. RegisterCount runs two queries, one for the rooms' sizes in the heading
 * and one for the subject rows, and both read the fields Room1 to Room20. RoomField spells those
 * names for the queries, the columns and the heading alike, so they cannot drift apart. SchoolList
 * first lays out the report from the column list, then HeadingBlock replaces its column heading,
 * so the two have to be given the same list.
 */
#include "reports/lists/RegisterCount.h"

#include "platform/data/Connection.h"
#include "platform/print/Mask.h"
#include "platform/print/Units.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {
namespace {

// Raising this needs views that have the further Room fields, and space on the page: the table is
// now 70 mm before the rooms, 20 x 4.5 = 90 mm for them and 30 mm after, 190 mm in all.
constexpr int Rooms = 20;
constexpr double RoomWidth = 4.5;
constexpr double HeadLine = 5.5;

QString RoomField(int room)
{
    return "Room" + QString::number(room);
}

std::vector<Column> Columns()
{
    std::vector<Column> columns{
        {"รหัสวิชา", 18_mm, "SubjectCode", Qt::AlignHCenter},
        {"ชื่อวิชา", 40_mm, "SubjectName"},
        {"นก./ค", 12_mm, [](const Record& row) { return CreditsHours(row["Credits"], row["WeekHours"]); },
         Qt::AlignHCenter},
    };
    for (int room = 1; room <= Rooms; ++room)
        columns.push_back({QString::number(room), RoomWidth, RoomField(room), Qt::AlignHCenter, "###"});
    columns.push_back({"รวม", 8_mm, "Cnt", Qt::AlignHCenter});
    columns.push_back(
        {"กลุ่ม", 8_mm, [](const Record& row) { return QString::number(RoomsWithStudents(row)); }, Qt::AlignHCenter});
    columns.push_back({"หมายเหตุ", 14_mm, [](const Record&) { return QString(); }});
    return columns;
}

/// The heading block, three lines high: the room numbers over the rooms' sizes, boxed and ruled by column.
Band HeadingBlock(std::span<const Column> columns, const Record& sizes)
{
    Band band{.Height = 3 * HeadLine};
    const auto text = [&](double x, double line, double width, QString value) {
        band.Add(Label({x, line * HeadLine + 0.3, width, HeadLine}, std::move(value)).Size(12).Centre());
    };
    double x = 0;
    for (size_t n = 0; n < columns.size(); ++n) {
        const Column& column = columns[n];
        band.Add(VLine(x, 0, band.Height));
        // Three columns precede the rooms, so index 3 is room 1 and index 22 is room 20. Index 23
        // gives 21 and goes on to the total; a column added in front would shift the numbers.
        const int room = int(n) - 2;
        if (n < 2) {
            text(x, 1, column.Width, column.Caption);
        } else if (n == 2) {
            text(x, 0, column.Width, "ห้อง");
            text(x, 1, column.Width, "จำนวน");
            text(x, 2, column.Width, column.Caption);
        } else if (room <= Rooms) {
            text(x, 0, column.Width, column.Caption);
            text(x, 1, column.Width, FormatValue(sizes.IsBlank() ? Value() : sizes[RoomField(room)], "###"));
        } else if (column.Content.Field == "Cnt") {
            text(x, 0, column.Width, "รวม");
            text(x, 1, column.Width, "นร.");
            text(x, 2, column.Width, sizes.IsBlank() ? QString() : sizes["Cnt"].AsString());
        } else if (column.Caption == "กลุ่ม") {
            // The group column's content is a function, with no field to test, so it is known by
            // its caption; another caption in Columns would send it to the last branch.
            text(x, 0, column.Width, "รวม");
            text(x, 1, column.Width, "กลุ่ม");
        } else {
            text(x, 1, column.Width, column.Caption);
        }
        x += column.Width;
    }
    band.Add(VLine(x, 0, band.Height)).Add(HLine(0, 0, x)).Add(HLine(0, band.Height, x));
    // Across the credits and the rooms, the room numbers stand apart from the sizes under them.
    const double left = columns[0].Width + columns[1].Width;
    // The rule runs from 18 + 40 = 58 mm to 58 + 12 + 90 = 160 mm, one line down.
    band.Add(HLine(left, HeadLine, columns[2].Width + Rooms * RoomWidth));
    return band;
}

} // namespace

QString CreditsHours(const Value& credits, const Value& weekHours)
{
    // A null counts as 0, so a subject with neither figure reads "0.0/0". The credits are cut, not
    // rounded: 1.25 gives "1.2".
    const double hours = weekHours.IsNull() ? 0 : weekHours.AsFloat();
    return FormatNumber(credits.IsNull() ? 0 : credits.AsFloat(), "0.00000000").left(3) + "/" + QString::number(hours);
}

int RoomsWithStudents(const Record& row)
{
    // Counts of 30, 0 and 12 make two groups.
    int rooms = 0;
    for (int room = 1; room <= Rooms; ++room)
        rooms += row[RoomField(room)].AsInt() > 0 ? 1 : 0;
    return rooms;
}

Pages RegisterCount(const ClassTermParams& params, Connection& db)
{
    QStringList rooms;
    for (int room = 1; room <= Rooms; ++room)
        rooms << RoomField(room);
    // The sizes depend on year and class alone; another term changes the rows but not these.
    const Records sizes = db.Select(
        QString("SELECT %1, Cnt FROM VRegCountStudent WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID")
            .arg(rooms.join(", ")),
        {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}});
    // The type leads the sort order because the groups are keyed on it: its subjects have to stand
    // together under one heading.
    const Records subjects = db.Select(
        QString(
            "SELECT SubjectTypeID, SubjectID, SubjectCode, SubjectName, SubjectTypeName, Credits, WeekHours, %1, Cnt "
            "FROM VRegCountRegister "
            "WHERE AcademicYear = :AcademicYear AND TermID = :TermID AND ClassID = :ClassID "
            "ORDER BY SubjectTypeID, SubjectCode COLLATE Thai")
            .arg(rooms.join(", ")),
        {{"AcademicYear", params.AcademicYear}, {"TermID", params.TermID}, {"ClassID", params.ClassID}});

    // Curricula after the first are taught by term; the first by year.
    const QString year = "ปีการศึกษา " + QString::number(params.AcademicYear);
    const QString term = ShownText(db, "RegBTerm", "TermID", "TermName", params.TermID);
    const std::vector<Column> columns = Columns();
    Report report = SchoolList(db, {.Options = {.Font = {"AngsanaUPC", 12}, .RowHeight = 6},
                                    .Columns = columns,
                                    .Headings = {{"สรุปผลการเลือกวิชาเรียนชั้น" + params.ClassName, 18, false},
                                                 {params.CurriculumID > 1 ? term + "    " + year : year, 18, false}},
                                    .Groups = {{.KeyField = "SubjectTypeID", .Header = [](const Printing& p) {
                                                    return p.Row()["SubjectTypeName"].AsString();
                                                }}}});
    // A class without a row of sizes gets a blank record, and the heading still prints its room
    // numbers.
    report.ColumnHeader = HeadingBlock(columns, sizes.empty() ? Record() : sizes.front());
    // A long name is written smaller rather than run into the credits.
    report.Detail["SubjectName"].Fitted(9);
    for (Item& item : report.Groups[0].Header.Items)
        item.Style.Points = 12;
    return Prepare(report, subjects);
}

} // namespace pelorin
