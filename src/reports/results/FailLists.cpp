/*
 * Builds the failure lists of a school as printed pages, from the choice of parameters to the
 * finished report. ReadFailParams turns the frame's choices into one FailParams, which the four
 * page builders share. The class, subject and year builders each write their own condition and
 * order, fetch through ListRows, lay out through ListReport and end in Prepare. The per-student
 * builder fetches nothing itself: it hands its selection and titles to StudentFailPages. Row order
 * matters throughout, above all by subject, where the grouping relies on the sorting.
 */
#include "reports/results/FailLists.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"
#include "reports/results/StudentPages.h"
#include "rules/Calendar.h"

namespace pelorin {
namespace {

// Names two further fields of the class beside its id. FailBySubject puts the ClassName of its
// parameters in the subtitle, while FailByClass takes the name from its rows.
const ListSource ClassWithName{Named::Class, {"CurriculumID", "ClassName"}};

/// A student's several results within a list's own order: by subject code, and the subject's id where two
/// curricula share a code, so that a list prints the same on every engine and after every statistics run.
const QString SubjectOrder = "s.SubjectCode, s.SubjectID";

/// What a list selects, as the kind and the scope ask. Activities are subjects of type 9 not passed (grade 12);
/// the by-subject list of subjects keeps no type condition, and the per-student form adds the activities.
QString Selection(FailKind kind, bool bySubject = false, bool byPerson = false)
{
    // The kind is tested first, so for activities neither flag changes the condition: every form
    // selects the same results.
    if (kind == FailKind::Activities)
        return "s.SubjectTypeID = 9 AND t.GradeID = 12";
    // Reached for subjects alone. Grade 12 joins the three failing grades and no type is excluded,
    // so failed activities stand among the student's subjects.
    if (byPerson)
        return "t.GradeID IN (1, 9, 10, 12)";
    // For example, a type 9 subject with grade 1 appears in the by-subject list but is left out of
    // the lists by class and by year.
    return bySubject ? "t.GradeID IN (1, 9, 10)" : "s.SubjectTypeID <> 9 AND t.GradeID IN (1, 9, 10)";
}

/// The rows of a list, each result with its student and the placement of the result's own year. Lookups are
/// outer-joined: a missing prefix, room or grade name prints a blank.
Records ListRows(Connection& db, const QString& where, const QString& order, const FailParams& p, NamedValues bound)
{
    // The caller's values arrive by copy, so adding to them here changes nothing outside. StdAll
    // at 1 makes the last condition true for every row; at 0 a student must have a placement in
    // CurrentYear.
    bound.push_back({"StdAll", p.AllStudents ? 1 : 0});
    // Bound even when all students are asked for, because the statement names the parameter in
    // both cases.
    bound.push_back({"AcademicYearCur", p.CurrentYear});
    // The placement is inner-joined: a result whose student has no room in that same year drops
    // out, and two placements in one year would list it twice. The caller's condition is followed
    // directly by AND, so an OR inside it needs its own brackets, or it would bypass the test for
    // current students. Values belong in the bound list, not in the text of the condition.
    return db.Select("SELECT ComMPerson.PersonCode, ComBPrefix.PrefixName, ComMPerson.FirstName, ComMPerson.LastName, "
                     "s.SubjectCode, s.SubjectName, RegBClass.ClassName, RegBClass.ClassSName, RegBRoom.RoomName, "
                     "RegBGrade.GradeName "
                     "FROM VRegTTranscript t "
                     "INNER JOIN ComMPerson ON ComMPerson.PersonID = t.PersonID "
                     "INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
                     "INNER JOIN RegTClassRoom ON RegTClassRoom.PersonID = t.PersonID AND RegTClassRoom.AcademicYear = "
                     "t.AcademicYear "
                     "LEFT JOIN ComBPrefix ON ComBPrefix.PrefixID = ComMPerson.PrefixID "
                     "LEFT JOIN RegBClass ON RegBClass.ClassID = RegTClassRoom.ClassID "
                     "LEFT JOIN RegBRoom ON RegBRoom.RoomID = RegTClassRoom.RoomID "
                     "LEFT JOIN RegBGrade ON RegBGrade.GradeID = t.GradeID "
                     "WHERE " +
                         where +
                         " AND (1 = :StdAll OR t.PersonID IN "
                         "(SELECT c.PersonID FROM RegTClassRoom c WHERE c.AcademicYear = :AcademicYearCur)) ORDER BY " +
                         order,
                     bound);
}

/// An activity has no grade to print: its list keeps the grade's column, empty.
QString NoText(const Record&)
{
    return {};
}

// The prefix and the first name are joined without a space. The last name has a column of its own,
// to the right.
QString FirstName(const Record& row)
{
    return row["PrefixName"].AsString() + row["FirstName"].AsString();
}

// The leading spaces belong to the part itself, so with term 0 both the name and its gap vanish
// from the subtitle.
QString TermPart(int termId, Connection& db)
{
    return termId != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", termId) : QString();
}

// Heads the lists by class, by subject and by year. FailByPerson words its own titles, as its
// selection of subjects is wider.
QString Title(FailKind kind)
{
    return kind == FailKind::Subjects ? u"รายชื่อนักเรียนที่ติด '0', 'ร', 'มส'"_qs : u"รายชื่อนักเรียนที่ไม่ผ่านกิจกรรม"_qs;
}

/// The columns of a list: the class for the range of years, the grade for subjects only.
std::vector<Column> ListColumns(FailKind kind, bool withClass)
{
    // An activity list selects grade 12 alone, so a grade column would repeat one value on every
    // row; the name of the activity gets that width instead.
    const bool grade = kind == FailKind::Subjects;
    std::vector<Column> columns;
    if (withClass)
        columns.push_back({"ชั้น", 14_mm, "ClassSName", Qt::AlignHCenter});
    columns.push_back({"ห้อง", 14_mm, "RoomName", Qt::AlignHCenter});
    columns.push_back({"เลขประจำตัว", 20_mm, "PersonCode", Qt::AlignHCenter});
    // The caption and the missing rule together mark the start of the name pair. SpanNameCaption
    // and ListReport look for exactly this caption on an unruled column, so a change of either has
    // to be made there too.
    columns.push_back({"ชื่อ - สกุล", 32_mm, FirstName, Qt::AlignLeft, {}, false});
    columns.push_back({"", 30_mm, "LastName"});
    columns.push_back({"รหัสวิชา", 20_mm, "SubjectCode"});
    // What is left of the 190 mm for the subject's name; 62 is the name pair, 32 + 30. By class,
    // subjects get 190 - 116 - 14 = 60 and activities 74; by year the class column takes another
    // 14, leaving 46 and 60. A change to a width above must be repeated here.
    double rest = 190 - 14 - 20 - 62 - 20 - (withClass ? 14 : 0) - (grade ? 14 : 0);
    columns.push_back({grade ? u"ชื่อวิชา"_qs : u"ชื่อกิจกรรม"_qs, rest, "SubjectName"});
    if (grade)
        columns.push_back({"เกรด", 14_mm, "GradeName", Qt::AlignHCenter});
    return columns;
}

/// The name's caption spans its two columns, first name and last name.
void SpanNameCaption(Band& header, std::span<const Column> columns)
{
    // Stopping one short keeps columns[i + 1] in range, and writing it as i + 1 avoids the
    // wrap-around that size() - 1 has on an empty list. The header's items must start with one
    // caption per column, in the same order, for Items[i] to be the right one. With 32 and 30 the
    // caption becomes 60 wide.
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        if (columns[i].Caption == u"ชื่อ - สกุล" && !columns[i].Ruled)
            header.Items[i].Box.setWidth(columns[i].Width + columns[i + 1].Width - 2);
}

// Lets the text cells shrink to 10 points at the least; items of other kinds, which hold no text,
// are passed over.
void FitCells(Band& detail)
{
    for (Item& item : detail.Items)
        if (item.Type == Item::Kind::Text)
            item.Fitted(10);
}

/// The director signs the lists under the date of the report; a missing post leaves its line blank.
Band DirectorBand(Connection& db, double width, const QDate& date)
{
    // Where the table holds several schools, the one with the lowest id signs. The outer join
    // keeps the school's row, and so the director's name, when the post is not found.
    const Record school =
        db.First("SELECT ComMSchool.DirectorName, ComBDirectorPost.DirectorPostName FROM ComMSchool "
                 "LEFT JOIN ComBDirectorPost ON ComBDirectorPost.DirectorPostID = ComMSchool.DirectorPostID "
                 "ORDER BY ComMSchool.SchoolID");
    // The signature takes the right half of the page: at a width of 190 it starts at 95 and is 95
    // wide.
    const double left = width / 2, half = width / 2;
    Band band;
    // The height returned here moves the date line and the band's bottom edge alike, so 10 always
    // remain from the top of the date line to the end of the band.
    const double below =
        AddSignature(band, left, 18, half, "(" + QString(70, '.') + ")", school["DirectorName"].AsString(),
                     school["DirectorPostName"].AsString(), {"AngsanaUPC", 14});
    // Makes the text source of one blank: 0 gives the day, 1 the month's name, 2 the Buddhist
    // year. The date is captured by value because the sources run at printing, after this function
    // has returned. An invalid date yields empty text for all three.
    const auto part = [date](int which) {
        return [date, which](const Record&) {
            if (!date.isValid())
                return QString();
            return which == 1 ? ThaiMonthName(date.month())
                              : QString::number(which == 0 ? date.day() : BuddhistYear(date.year()));
        };
    };
    const DotLine line{{"วันที่", 18, part(0), true}, {"เดือน", 30, part(1), true}, {"พ.ศ. ", 22, part(2), true}};
    AddDotLines(band, left + 8, 33 + below, std::span(&line, 1));
    band.Height = 43 + below;
    return band;
}

// Shared frame of the three plain lists. SchoolList has to come first, since the steps after it
// alter the column header and the detail band that it fills.
Report ListReport(Connection& db, FailKind kind, std::span<const Column> columns, QString subtitle, const QDate& date)
{
    Report report = SchoolList(
        db, {.Columns = columns, .Headings = {{Title(kind), 18}, {std::move(subtitle), 18}}, .Centred = true});
    SpanNameCaption(report.ColumnHeader, columns);
    FitCells(report.Detail);
    // The same test as in SpanNameCaption, so that the cells of the pair are treated together just
    // where their caption was widened.
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        if (columns[i].Caption == u"ชื่อ - สกุล" && !columns[i].Ruled)
            ShareNameColumns(report, i);
    GrowWithTexts(report.Detail, report.Font);
    // The band is laid out on the full 190 whatever the columns add up to; those of the by-subject
    // list come to 155.
    report.Summary = DirectorBand(db, 190, date);
    return report;
}

} // namespace

// The frame is built once, on the first call, and lives as long as the program, so the reference
// stays valid. In the enabling rules EditSubject, EditRoom and EditPerson occur twice, under their
// panel's condition and under a narrower one that includes it.
const ParamsFrame& ParamsFailSubject()
{
    static const ParamsFrame frame = [] {
        ParamsFrame f{
            "TFrameParamsFailSubject",
            {Param::Radio("PanelReport", "BtnReport1", "รายชั้น", true),
             Param::Radio("PanelReport", "BtnReport2", "รายวิชา"), Param::Radio("PanelReport", "BtnReport3", "ช่วงปี"),
             Param::Radio("PanelReport", "BtnReport4", "รายบุคคล"), Param::Year("PanelClass", "EditYear", "ปี"),
             Param::List("PanelClass", "EditClass", "ชั้น", ClassWithName),
             Param::List("PanelClass", "EditTerm", "ภาคเรียน", Lists::Term),
             Param::Radio("PanelSubject", "EditPrintSubject", "พิมพ์รายวิชา", true),
             Param::Radio("PanelSubject", "EditPrintAll", "พิมพ์ทั้งหมด"),
             Param::Subject("PanelSubject", "EditSubject", "รหัสวิชาเรียน", "EditYear", "EditClass"),
             Param::Year("PanelYears", "EditStartYear", "ปี"), Param::Year("PanelYears", "EditEndYear", "ถึงปี"),
             Param::Radio("PanelPerson", "EditPrintPerson", "รายบุคคล", true),
             Param::Radio("PanelPerson", "EditPrintClass", "รายห้อง"),
             Param::List("PanelPerson", "EditRoom", "ห้อง", Lists::Room),
             Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน"),
             Param::Radio("PanelStudent", "EditStdCur", "เฉพาะนักเรียนปัจจุบัน", true),
             Param::Radio("PanelStudent", "EditStdAll", "ทั้งหมด"),
             Param::Date("PanelStudent", "EditDate", "ออกรายงาน ณ วันที่")},
            {{"PanelReport", "เลือกรูปแบบรายงาน"},
             {"PanelClass", "กำหนดข้อมูลระดับชั้น"},
             {"PanelSubject", "กำหนดข้อมูลรายวิชา"},
             {"PanelYears", "กำหนดช่วงปีการศึกษา"},
             {"PanelPerson", "กำหนดข้อมูลรายบุคคล/ห้องเรียน"},
             {"PanelStudent", "นักเรียน"}},
            {{{"EditPrintSubject", "EditPrintAll", "EditSubject"},
              [](const ParamChoices& c) { return c.On("BtnReport2"); }},
             {{"EditSubject"}, [](const ParamChoices& c) { return c.On("BtnReport2") && c.On("EditPrintSubject"); }},
             {{"EditStartYear", "EditEndYear"}, [](const ParamChoices& c) { return c.On("BtnReport3"); }},
             {{"EditYear", "EditClass", "EditTerm"}, [](const ParamChoices& c) { return !c.On("BtnReport3"); }},
             {{"EditPrintPerson", "EditPrintClass", "EditRoom", "EditPerson"},
              [](const ParamChoices& c) { return c.On("BtnReport4"); }},
             {{"EditRoom"}, [](const ParamChoices& c) { return c.On("BtnReport4") && c.On("EditPrintClass"); }},
             // The current-students choice and the date stay enabled in every form.
             {{"EditPerson"}, [](const ParamChoices& c) { return c.On("BtnReport4") && c.On("EditPrintPerson"); }}}};
        // The current students are those placed in the year the program works in, whatever year is chosen.
        f.Shown = [](ParamChoices& c, Connection&) { c.Set("CurrentYear", c["EditYear"]); };
        // CurrentYear belongs to no control: the hook above stores it when the frame is shown,
        // before the user picks another year, and ReadFailParams reads it back under this name.
        f.Facts = {"CurrentYear"};
        f.Forms = {"ByClass", "BySubject", "ByYear", "ByPerson"};
        // The entry without a button is the fallback and stands last. Each name given here must be
        // one of those in Forms.
        f.Form = FormBy(
            {{{"BtnReport4"}, "ByPerson"}, {{"BtnReport3"}, "ByYear"}, {{"BtnReport2"}, "BySubject"}, {{}, "ByClass"}});
        return f;
    }();
    return frame;
}

// Fields that depend on a form are read whatever form is chosen; each page builder uses the ones
// it needs.
FailParams ReadFailParams(const ParamChoices& c)
{
    // Fills the inherited year, class, room and term; the list's own fields hold their defaults
    // until they are set below.
    FailParams p{ReadRoomTermParams(c)};
    p.SubjectID = c["EditSubject"].IsNull() ? -1 : c.Int("EditSubject");
    p.AllSubjects = c.On("EditPrintAll");
    p.StartYear = c.Int("EditStartYear");
    p.EndYear = c.Int("EditEndYear");
    p.AllStudents = c.On("EditStdAll");
    // If the frame stored no current year, the chosen year takes its place, so the test for
    // current students then runs against the year of the report.
    p.CurrentYear = c["CurrentYear"].IsNull() ? c.Int("EditYear") : c.Int("CurrentYear");
    p.Date = c["EditDate"].AsDate();
    // Tested by the room button, so one student is the choice whenever that button is not on.
    p.OnePerson = !c.On("EditPrintClass");
    p.PersonID = c["EditPerson"].IsNull() ? -1 : c.Int("EditPerson");
    return p;
}

// Ordered by room, then student, then subject, which keeps the failing results of one student on
// consecutive rows. The rows are fetched before the layout because the subtitle needs the class
// name from them.
Pages FailByClass(const FailParams& p, Connection& db, FailKind kind)
{
    const Records rows = ListRows(db,
                                  Selection(kind) + " AND t.AcademicYear = :AcademicYear AND t.TermID = :TermID "
                                                    "AND RegTClassRoom.ClassID = :ClassID",
                                  "RegTClassRoom.RoomID, " + PaddedCode("ComMPerson") + ", " + SubjectOrder, p,
                                  {{"AcademicYear", p.AcademicYear}, {"TermID", p.TermID}, {"ClassID", p.ClassID}});
    // The class is named from the rows found: an empty list ends the line at "ชั้น".
    const QString className = rows.empty() ? QString() : rows.front()["ClassName"].AsString();
    // All rows belong to the one class named in the subtitle, so the class column is left out.
    const std::vector<Column> columns = ListColumns(kind, false);
    const Report report = ListReport(
        db, kind, columns,
        "ของนักเรียนชั้น" + className + TermPart(p.TermID, db) + "   ปีการศึกษา " + QString::number(p.AcademicYear), p.Date);
    return Prepare(report, rows);
}

Pages FailBySubject(const FailParams& p, Connection& db, FailKind kind)
{
    // With PrintAll at 1 the bracketed condition holds for every row and SubjectID no longer
    // matters; at 0 only the chosen subject passes. The subject's code must lead the order: the
    // groups below break when it changes, and any other order would split a subject into several
    // groups.
    const Records rows = ListRows(
        db,
        Selection(kind, true) + " AND t.AcademicYear = :AcademicYear AND t.TermID = :TermID "
                                "AND RegTClassRoom.ClassID = :ClassID AND (s.SubjectID = :SubjectID OR 1 = :PrintAll)",
        "s.SubjectCode, RegTClassRoom.RoomID, " + PaddedCode("ComMPerson"), p,
        {{"AcademicYear", p.AcademicYear},
         {"TermID", p.TermID},
         {"ClassID", p.ClassID},
         {"SubjectID", p.SubjectID},
         {"PrintAll", p.AllSubjects ? 1 : 0}});
    // The subject's code and name stand in the group's heading, so they have no columns here. The
    // last column picks its caption and its cell by the same test, which must stay alike in both.
    const std::vector<Column> columns{{"ห้อง", 20_mm, "RoomName", Qt::AlignHCenter},
                                      {"เลขประจำตัว", 25_mm, "PersonCode", Qt::AlignHCenter},
                                      {"ชื่อ - สกุล", 45_mm, FirstName, Qt::AlignLeft, {}, false},
                                      {"", 40_mm, "LastName"},
                                      {kind == FailKind::Subjects ? u"ผลการเรียน"_qs : QString(), 25_mm,
                                       kind == FailKind::Subjects ? Cell("GradeName") : Cell(NoText),
                                       Qt::AlignHCenter}};
    Report report = ListReport(db, kind, columns,
                               "   ของนักเรียนชั้น" + p.ClassName + TermPart(p.TermID, db) + "   ปีการศึกษา " +
                                   QString::number(p.AcademicYear),
                               p.Date);
    // The subject's heading and captions open each subject, and again every page that goes on with one.
    const double page = 190;
    // A copy, taken before the column header is replaced further down; its items are added again
    // under the subject's heading.
    Band captions = report.ColumnHeader;
    Band heading{.Height = 12};
    heading.Add(Computed({0, 2, page, 9},
                         [](const Printing& printing) {
                             // Read from the row being printed, so the same band serves as the
                             // group's header and as the heading of a page that continues a
                             // subject.
                             const Record& row = printing.Row();
                             return "วิชา " + row["SubjectCode"].AsString() + "   " + row["SubjectName"].AsString();
                         })
                    .Size(18)
                    .Bold()
                    .Centre()
                    .Fitted(12));
    // The captions were shifted when the list was centred; they keep their places, under the heading.
    for (Item item : captions.Items) {
        // The shift equals the 12 reserved above for the subject's line. The loop works on copies,
        // so moving an item into the heading leaves the captions intact.
        item.Box.translate(0, 12);
        heading.Add(std::move(item));
    }
    heading.Height = 12 + captions.Height;
    // The three hooks below hold the same string through this pointer: one writes it, one compares
    // it, one clears it. Captured by value, each would have its own copy and the comparison would
    // never see the last row.
    auto lastSubject = std::make_shared<QString>();
    // The group takes its copy of the heading before the hook is set on the column header, so the
    // group's header keeps its full height.
    Group group{.Key = ByField("SubjectCode"), .Header = heading};
    report.ColumnHeader = heading;
    // Hidden by its height: a band hidden outright would not run this hook again.
    report.ColumnHeader.BeforePrint = [lastSubject, height = heading.Height](Band& band, Printing& printing) {
        // If a page ends within subject A and the next row is still A, the page header prints. If
        // the next row is B, it shrinks to 0 and the group's header does the work, so the heading
        // does not appear twice. An empty string means that no row has been printed yet, as on the
        // first page.
        const bool goesOn = !lastSubject->isEmpty() && printing.Row()["SubjectCode"].AsString() == *lastSubject;
        band.Height = goesOn ? height : 0;
    };
    report.Detail.AfterPrint = [lastSubject](Printing& printing) {
        *lastSubject = printing.Row()["SubjectCode"].AsString();
    };
    // Without this a second run would start with the last subject of the first, and a list of a
    // single subject would then open with its heading twice.
    report.BeforeRun = [lastSubject](Printing&) { lastSubject->clear(); };
    report.Groups = {group};
    return Prepare(report, rows);
}

// Both ends of the range count: 2560 to 2562 covers three years, and a start after the end finds
// nothing. The class and room are those of the result's own year, so a student who moved up is
// listed under each class in which a result was failed.
Pages FailByYear(const FailParams& p, Connection& db, FailKind kind)
{
    const Records rows =
        ListRows(db, Selection(kind) + " AND t.AcademicYear >= :AcademicYear AND t.AcademicYear <= :TAcademicYear",
                 "RegTClassRoom.ClassID, RegTClassRoom.RoomID, " + PaddedCode("ComMPerson") +
                     ", t.AcademicYear, t.TermID, " + SubjectOrder,
                 p, {{"AcademicYear", p.StartYear}, {"TAcademicYear", p.EndYear}});
    const std::vector<Column> columns = ListColumns(kind, true);
    const Report report =
        ListReport(db, kind, columns,
                   "ปีการศึกษา " + QString::number(p.StartYear) + "   ถึงปีการศึกษา " + QString::number(p.EndYear), p.Date);
    return Prepare(report, rows);
}

// OnePerson tells whether the student or the room is meant; both are passed on.
Pages FailByPerson(const FailParams& p, Connection& db, FailKind kind)
{
    StudentPagesParams s{.OnePerson = p.OnePerson,
                         .PersonID = p.PersonID,
                         .AcademicYear = p.AcademicYear,
                         .ClassID = p.ClassID,
                         .RoomID = p.RoomID,
                         .TermID = p.TermID};
    // The third argument, byPerson, is tested before bySubject, so the false between them has no
    // effect here.
    return StudentFailPages(
        s, db,
        {.Selection = Selection(kind, false, true),
         .Title = kind == FailKind::Subjects ? u"รายงานการติด '0', 'ร', 'มส','มผ'"_qs : u"รายงานการไม่ผ่านกิจกรรม"_qs,
         .Grades = kind == FailKind::Subjects,
         .ByTerm = true});
}

} // namespace pelorin
