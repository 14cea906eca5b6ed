/*
 * Prints a form of students' selected results, grouped by student, to the settings in
 * StudentFailForm. StudentFailPages first reads the placements of the chosen year, which give the
 * class line and decide between credits and hours, and binds them into the column texts. It lays
 * the table out with RuledList, moves the captions into the student's group header and then reads
 * the results, which are not limited to that year. Without rows, a message takes the table's
 * place.
 */
#include "reports/results/StudentPages.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/Units.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/SchoolList.h"

#include <map>
#include <memory>

namespace pelorin {
namespace {

constexpr double PageWidth = 190;

/// A student's class in the chosen year, and the curriculum that decides between credits and hours.
struct Placement {
    // The defaults serve a student with no placement in the chosen year: a dash for the class, and
    // a curriculum number that counts by hours.
    QString ClassRoom = "-";
    int CurriculumID = 0;
};
using Placements = std::map<int, Placement>;

// Class, Spliter and room are joined into one text: with a Spliter of "/", class "A" and room "2"
// give "A/2". Should a person have two rows, the later one replaces the earlier.
Placements PlacementsOf(const StudentPagesParams& p, Connection& db)
{
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    const Records rows =
        p.OnePerson ? db.Select("SELECT PersonID, ClassSName, RoomName, CurriculumID FROM VBasePlacement "
                                "WHERE AcademicYear = :AcademicYear AND PersonID = :PersonID",
                                {{"AcademicYear", p.AcademicYear}, {"PersonID", p.PersonID}})
                    : db.Select("SELECT PersonID, ClassSName, RoomName, CurriculumID FROM VBasePlacement "
                                "WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID AND RoomID = :RoomID",
                                {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}, {"RoomID", p.RoomID}});
    Placements placements;
    for (const Record& row : rows)
        placements[row["PersonID"].AsInt()] = {row["ClassSName"].AsString() + spliter + row["RoomName"].AsString(),
                                               row["CurriculumID"].AsInt()};
    return placements;
}

// The Selection goes into the statement as SQL and may use the aliases t and s; the person, year,
// class and room are bound as values.
Records ResultRows(const StudentPagesParams& p, Connection& db, const StudentFailForm& form)
{
    const QString columns =
        "SELECT t.PersonID, t.AcademicYear, t.TermID, ComMPerson.PersonCode, ComBPrefix.PrefixName, "
        "ComMPerson.FirstName, ComMPerson.LastName, s.SubjectCode, s.SubjectName, s.Credits, "
        "s.SubjectHours, RegBGrade.GradeName, RegBTerm.TermName ";
    // A result needs its person and its subject to be listed; a missing prefix, grade or term
    // leaves only that text without a value.
    const QString joins = "INNER JOIN ComMPerson ON ComMPerson.PersonID = t.PersonID "
                          "INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                          "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID "
                          "LEFT JOIN RegBGrade ON RegBGrade.GradeID = t.GradeID "
                          "LEFT JOIN RegBTerm ON RegBTerm.TermID = t.TermID ";
    const QString within = form.ByTerm ? "t.AcademicYear, t.TermID, " : "";
    // For a room this order comes after the students' own, which keeps it an order within each
    // student.
    const QString subjects = within + "s.SubjectTypeID, s.SubjectGroupID, s.SubjectCode";
    if (p.OnePerson)
        return db.Select(columns + "FROM VRegTTranscript t " + joins + "WHERE " + form.Selection +
                             " AND t.PersonID = :PersonID ORDER BY " + subjects,
                         {{"PersonID", p.PersonID}});
    // The room of the chosen year orders the students; their results are of every year. The room's placements
    // lead, a CROSS JOIN that SQLite keeps in its order, so that it reads the results of the room's students and
    // not the failures of the whole school through the index of the grades.
    const QString sql = columns + "FROM RegTClassRoom CROSS JOIN VRegTTranscript t " + joins +
                        "WHERE t.PersonID = RegTClassRoom.PersonID AND " + form.Selection +
                        " AND RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                        "AND RegTClassRoom.RoomID = :RoomID " +
                        RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db)) + ", " + subjects;
    return db.Select(sql, {{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}, {"RoomID", p.RoomID}});
}

QString YearLine(const StudentPagesParams& p, Connection& db)
{
    // A TermID of 0 leaves the term out, and the line begins with the year.
    const QString term = p.TermID != 0 ? ShownText(db, "RegBTerm", "TermID", "TermName", p.TermID) + "   " : QString();
    return term + "ปีการศึกษา " + QString::number(p.AcademicYear);
}

} // namespace

Pages StudentFailPages(const StudentPagesParams& p, Connection& db, const StudentFailForm& form)
{
    // Shared, because the column texts below are copied into the report and each copy has to keep
    // the map alive.
    auto placements = std::make_shared<const Placements>(PlacementsOf(p, db));
    // Looks up without inserting; a student not placed that year gets the default Placement, so
    // the hours are shown and the term's cell stays empty.
    const auto placement = [placements](const Record& row) {
        const auto found = placements->find(row["PersonID"].AsInt());
        return found == placements->end() ? Placement{} : found->second;
    };
    // Up to curriculum 1 a subject weighs its hours, and the term's column is left for remarks.
    const auto byCredits = [placement](const Record& row) { return placement(row).CurriculumID > 1; };

    // The name's width of 0 is set once the other widths are known, which is why the name must
    // stay at index 1.
    std::vector<Column> columns{{"รหัสวิชา", 22_mm, "SubjectCode"}, {"ชื่อวิชา", 0, "SubjectName"}};
    if (form.Grades) {
        columns.push_back({"น.ก.", 14_mm,
                           [byCredits](const Record& row) {
                               return (byCredits(row) ? row["Credits"] : row["SubjectHours"]).AsString();
                           },
                           Qt::AlignHCenter});
        columns.push_back({"เกรด", 14_mm, "GradeName", Qt::AlignHCenter});
    }
    if (form.ByTerm) {
        columns.push_back({"ปีการศึกษา", 22_mm, "AcademicYear", Qt::AlignHCenter});
        columns.push_back(
            {"ภาคเรียน", 28_mm,
             [byCredits](const Record& row) { return byCredits(row) ? row["TermName"].AsString() : QString(); },
             Qt::AlignHCenter});
    }
    for (const Column& column : form.HandColumns)
        columns.push_back(column);
    double used = 0;
    for (const Column& column : columns)
        used += column.Width;
    // The name takes what the others leave. With grades, year and term the others use 22 + 28 + 50
    // = 100, so the name gets 80 of 180 and x0 becomes 5 to centre the table; without ByTerm the
    // table fills 190 and x0 is 0.
    columns[1].Width = (form.ByTerm ? 180 : PageWidth) - used;
    const double width = used + columns[1].Width;
    const double x0 = (PageWidth - width) / 2;

    // The hand columns' captions run over several lines and need the double height.
    const double captionHeight = form.HandColumns.empty() ? 8 : 16;
    Report report = RuledList({.CaptionHeight = captionHeight, .PageNumbers = false}, columns);
    report.PageHeader = {};
    for (Item& item : report.Detail.Items)
        item.Box.translate(x0, 0);
    GrowWithTexts(report.Detail, report.Font);
    // Counts on the captions being the first columns.size() items, in column order; the hand
    // columns' are the last of those and are set smaller.
    for (size_t i = 0; i < report.ColumnHeader.Items.size(); ++i) {
        Item& item = report.ColumnHeader.Items[i];
        item.Box.translate(x0, 0);
        if (i >= columns.size() - form.HandColumns.size() && i < columns.size())
            item.Size(12);
    }
    // The caption is worked out from the row being printed, since students of one room may differ
    // in curriculum. The index takes the term's column to be the last, so ByTerm goes with no
    // HandColumns.
    if (form.ByTerm)
        report.ColumnHeader.Items[columns.size() - 1].Source = [byCredits](const Printing& printing) {
            return byCredits(printing.Row()) ? u"ภาคเรียน"_qs : u"หมายเหตุ"_qs;
        };

    const QString school = SchoolName(db);
    const QString yearLine = YearLine(p, db);
    Band header;
    header.Add(Label({0, 0, PageWidth, 10}, school).Size(20).Bold().Centre().Fitted(14));
    double y = 10;
    const auto line = [&](const QString& text) {
        header.Add(Label({0, y, PageWidth, 7}, text).Bold().Centre());
        y += 8;
    };
    // A titled form reads title, names, year; a request reads year, names, request.
    line(form.Request.isEmpty() ? form.Title : yearLine);
    const DotLine names{
        {"ชื่อ", 50, [](const Record& row) { return row["PrefixName"].AsString() + row["FirstName"].AsString(); }},
        {"ชื่อสกุล", 62, "LastName"},
        {"ชั้น", 28, [placement](const Record& row) { return placement(row).ClassRoom; }, true},
        {"เลขประจำตัว", 44, "PersonCode", true}};
    // Marks where the dot line's items begin, so that the fitting leaves the headings above alone.
    const size_t before = header.Items.size();
    // Measured in the font the line prints in, so that the dots run to their blanks' ends; a long name is written
    // smaller on its dots rather than over the next caption.
    y = AddDotLines(header, 3, y + 1, std::span(&names, 1), {.Font = report.Font}) + 1;
    FitDotValues(header, before, report.Font);
    line(form.Request.isEmpty() ? yearLine : form.Request);
    // The captions move below the names and into the group header; the report's own column header
    // is then emptied, or they would print a second time.
    for (Item item : report.ColumnHeader.Items) {
        item.Box.translate(0, y);
        header.Add(std::move(item));
    }
    header.Height = y + captionHeight;
    report.ColumnHeader = {};

    Group group{.Key = ByField("PersonID"), .Header = std::move(header), .NewPage = true};
    group.Footer = form.Footer;
    // A form that gives no footer still leaves 5 mm under the student's rows.
    if (group.Footer.Height <= 0)
        group.Footer.Height = 5;
    report.Groups = {std::move(group)};

    const Records rows = ResultRows(p, db, form);
    if (rows.empty()) {
        // No student, or nothing to list: the page says so under the school's name.
        report.PageHeader.Height = 30;
        report.PageHeader.Add(Label({0, 0, PageWidth, 10}, school).Size(20).Bold().Centre().Fitted(14));
        report.PageHeader.Add(
            Label({0, 10, PageWidth, 7}, form.Request.isEmpty() ? form.Title : form.Request).Bold().Centre());
        // A negative PersonID means that no student was chosen, which gets a different message
        // from a student or room with nothing to list.
        report.PageHeader.Add(Label({0, 20, PageWidth, 7}, p.OnePerson && p.PersonID < 0
                                                               ? u"ไม่ได้เลือกนักเรียน กรุณาระบุรหัสนักเรียนแล้วพิมพ์อีกครั้ง"_qs
                                                               : u"ไม่มีผลการเรียนที่ต้องแสดง"_qs)
                                  .Centre());
        report.Detail.Visible = false;
    }
    return Prepare(report, rows);
}

} // namespace pelorin
