/*
 * Builds three lists of a room's students: a plain list with birth dates and citizen numbers, a
 * name list and a score sheet. Each takes its rows from RoomStudents, has SchoolList lay out the
 * table, and then alters the finished report: AddLastName puts the last name into the name column,
 * EndHeader adds a line with the head count, and Prepare turns report and rows into pages. These
 * changes need the items SchoolList creates, so they come between it and Prepare. The query, the
 * heading texts, the blanks and the parameter controls are also used by the check lists.
 */
#include "reports/lists/RoomLists.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "rules/Calendar.h"
#include "rules/CitizenId.h"

namespace pelorin {
namespace {

// Texts are measured in this font to place what follows them, so the labels have to print in it
// too; otherwise the parts of a line would overlap or drift apart.
const Font Body{"AngsanaUPC", 14};

QString Spliter(Connection& db)
{
    // Sorting by SchoolID settles which row is used if the table holds more than one school.
    return db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
}

const Column Number{"ลำดับที่", 12_mm, RowNumber, Qt::AlignHCenter};
// A student's code of thirteen characters fits its column at 10.5 points; the name takes what the code does not.
constexpr double CodeWidth = 20_mm;

QString BirthDate(const Record& row)
{
    return row["BirthDate"].IsNull() ? QString() : ThaiDateText(row["BirthDate"].AsDate(), "  ");
}

QString Withdrawn(const Record& row)
{
    // PersonActiveStatus is the alias RoomStudents gives to the person's own status, so rows from
    // another query need it too. A status other than "1" prints the remark.
    return row["PersonActiveStatus"].AsString() == "1" ? QString() : u"จำหน่าย"_qs;
}

// The name column has to stay at index 2 and show FirstName, since AddLastName is called with that
// index and looks the item up by that name. The same holds for the other two tables. Each comes to
// 190 mm, here 12 + 20 + 56 + 34 + 36 + 32.
const Column ListColumns[] = {
    Number,
    {"เลข\nประจำตัว", CodeWidth, "PersonCode", Qt::AlignHCenter},
    {"ชื่อ  -  สกุล", 76_mm - CodeWidth, "FirstName"},
    {"เลขประจำตัว\nประชาชน", 34_mm, "PIDformat"},
    {"ว/ด/ป เกิด", 36_mm, BirthDate},
    {"หมายเหตุ", 32_mm,
     [](const Record& row) { return CheckCitizenID(row["PID"].AsString()) ? QString() : u"เลขประชาชนไม่ถูกต้อง"_qs; }},
};

const Column NameListColumns[] = {
    Number,
    {"เลข\nประจำตัว", CodeWidth, "PersonCode", Qt::AlignHCenter},
    {"ชื่อ   -   ชื่อสกุล", 88_mm - CodeWidth, "FirstName"},
    {"", 25_mm, [](const Record&) { return QString(); }},
    {"", 25_mm, [](const Record&) { return QString(); }},
    {"", 40_mm, Withdrawn},
};

/// The sheet's two score columns are of a term ("ภาค") or of the whole year ("ปี").
std::vector<Column> ScoreColumns(const QString& period)
{
    const auto empty = [](const Record&) { return QString(); };
    return {Number,
            {"เลข\nประจำตัว", CodeWidth, "PersonCode", Qt::AlignHCenter},
            {"ชื่อ   -   ชื่อสกุล", 82_mm - CodeWidth, "FirstName"},
            {"คะแนน\nระหว่าง\n" + period, 16_mm, empty},
            {"คะแนน\nปลาย\n" + period, 16_mm, empty},
            {"รวม\nคะแนน", 16_mm, empty},
            {"ระดับ\nคะแนน", 16_mm, empty},
            {"หมายเหตุ", 32_mm, Withdrawn}};
}

void PlainCaptions(Report& report)
{
    for (Item& item : report.ColumnHeader.Items)
        item.Style.Bold = false;
}

/// The school's heading of the two sheets: a missing post leaves the posts empty, never the school's name.
Record SheetSchool(Connection& db)
{
    return db.First("SELECT ComMSchool.SchooPrefix, ComMSchool.SchoolName, ComMSchool.DirectorName, "
                    "ComBDirectorPost.DirectorPostName, ComMSchool.AcademicPostName "
                    "FROM ComMSchool LEFT JOIN ComBDirectorPost "
                    "ON ComMSchool.DirectorPostID = ComBDirectorPost.DirectorPostID ORDER BY ComMSchool.SchoolID");
}

/// The page header ends with a line of blanks; the header grows to take it.
void EndHeader(Report& report, const std::vector<Blank>& blanks)
{
    // The old height is where the blanks begin, so it is read before the header grows; otherwise
    // they would not start right under the headings. A blank is 7 mm high and the header gains 8.
    const double y = report.PageHeader.Height;
    AddBlanks(report.PageHeader, y, blanks);
    report.PageHeader.Height = y + 8;
}

double PageWidth(const Report& report)
{
    return report.PaperSize().width() - report.Margins.left() - report.Margins.right();
}

/// Where a line over the table ends: the table's right edge, which on paper wider than A4 is short of the page's.
double TableRight(const Report& report, std::span<const Column> columns)
{
    double width = 0;
    for (const Column& column : columns)
        width += column.Width;
    return std::min(PageWidth(report), width);
}

Band ScoreSignatures(double width, const Record& school, const QString& lecturer)
{
    const QString sign = "ลงชื่อ  " + QString(79, '.');
    // The signing lines take the left part and the roles the rest. At a width of 190 mm the lines
    // end at 105, and a role starts at 107 with 83 mm to itself.
    const double half = width / 2 + 10;
    const QString roles[] = {lecturer,
                             u"หัวหน้ากลุ่มสาระ"_qs,
                             u"ผู้กรอกคะแนนและระดับคะแนน"_qs,
                             u"ผู้ทานการกรอกคะแนนและระดับคะแนน"_qs,
                             school["AcademicPostName"].AsString(),
                             school["DirectorPostName"].AsString()};
    Band band;
    double y = 6;
    // A long role, such as the director's post, goes on lines of its own beside its line, and the next moves down.
    for (const QString& role : roles) {
        const QRectF place(half + 2, y, width - half - 2, 7);
        // The role is fitted to one line's box first; only where the fit asks for wrapping does
        // the box take the height of the wrapped text.
        const TextFit fit = FitText(role, Body, LegiblePoints(Body), place.size());
        Item roleItem = Label(place, role).Size(fit.Font.Points);
        if (fit.Wrap)
            roleItem.Wrapped().Box.setHeight(fit.Size.height());
        band.Add(Label({0, y, half, 7}, sign)).Add(roleItem);
        // The step follows the taller of line and role: a role 7 mm high moves the next one down
        // by 8, one wrapped to 14 mm by 15.
        y += std::max(8.0, roleItem.Box.height() + 1);
    }
    // What AddSignature returns is added to y, so the date line and the band's height move down
    // with it.
    y += AddSignature(band, 0, y, half, "(" + QString(73, '.') + ")", school["DirectorName"].AsString(),
                      school["DirectorPostName"].AsString(), Body);
    band.Add(
        Label({0, y + 15, half, 7}, "วันที่" + QString(16, '.') + "เดือน" + QString(37, '.') + "พ.ศ. " + QString(23, '.'))
            .Centre());
    band.Height = y + 23;
    return band;
}

} // namespace

// The term is not part of the query: it changes headings, not the students listed. The inner join
// drops a placement whose person record is missing. RoomOrder's text is appended directly, so the
// space after the last parameter has to stay. The order of these rows is also the order in which
// the lists number them.
Records RoomStudents(const RoomListParams& params, Connection& db)
{
    return db.Select("SELECT v.*, ComMPerson.ActiveStatus AS PersonActiveStatus FROM VRegClassRoom v "
                     "INNER JOIN ComMPerson ON v.PersonID = ComMPerson.PersonID "
                     "WHERE v.AcademicYear = :AcademicYear AND v.ClassID = :ClassID AND v.RoomID = :RoomID " +
                         RoomOrder("v", "v", SortsByGender(db)),
                     {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}});
}

// Class, room and year come from the first row, not from the parameters. With class "ม.1", room
// "2" and the separator "/" the line reads "ม.1/2" after the prefix. An empty list has no row to
// read, so only the prefix, the separator, the term and the word for the year remain.
QString ClassRoomLine(const QString& prefix, const Records& students, const QString& spliter, const QString& term)
{
    const Record first = students.empty() ? Record() : students.front();
    const auto text = [&](const char* field) { return students.empty() ? QString() : first[field].AsString(); };
    return prefix + text("ClassName") + spliter + text("RoomName") + term + "   ปีการศึกษา " + text("AcademicYear");
}

// A term of 0 means the whole year and adds nothing; otherwise the leading spaces set the term's
// name off from the room.
QString TermText(int termId, Connection& db)
{
    return termId != 0 ? "   " + ShownText(db, "RegBTerm", "TermID", "TermName", termId) : QString();
}

// A blank without a width gets that of its text plus 1 mm. A width is given where the text is to
// be centred over something wider, as the count is over its dots.
void AddBlanks(Band& header, double y, const std::vector<Blank>& blanks)
{
    for (const Blank& blank : blanks) {
        const double width = blank.Width > 0 ? blank.Width : TextSize(blank.Text, Body).width() + 1;
        Item label = Label({blank.X, y, width, 7}, blank.Text);
        header.Add(blank.Centred ? label.Centre() : label);
    }
}

// Places the parts from the right edge back, so the line ends at the edge whatever the font's
// widths. Suppose right is 190, the unit takes 6, the dots 26 and the caption is 30 wide: the unit
// stands at 184, the count is centred in the 26 mm from 158, and the caption starts at 190 - 6 -
// 26 - 30 - 1 = 127.
std::vector<Blank> CountLine(double right, int count)
{
    const QString caption = u"จำนวนนักเรียน"_qs, dots(14, '.');
    const double unit = TextSize("คน", Body).width() + 1;
    const double dotted = TextSize(dots, Body).width() + 1;
    const double start = right - unit - dotted - TextSize(caption, Body).width() - 1;
    return {
        {start, caption + dots}, {right - unit - dotted, QString::number(count), true, dotted}, {right - unit, "คน"}};
}

// The last name starts at 45 percent of the name column and ends 1 mm before its right rule. In
// the plain list the column runs from 32 to 88 mm, so the last name has 57.2 to 87. The detail
// band must already hold the FirstName item, whose top and height are reused.
void AddLastName(Report& report, std::span<const Column> columns, int nameColumn)
{
    double x = 0;
    for (int n = 0; n < nameColumn; ++n)
        x += columns[n].Width;
    const double width = columns[nameColumn].Width;
    const QRectF first = report.Detail["FirstName"].Box;
    report.Detail.Add(
        Field({x + width * 0.45, first.top(), width * 0.55 - 1, first.height()}, "LastName").Named("LastName"));
    // The last name stands at its place unless the first is longer than its own; neither runs over the other nor
    // over the column's rule.
    ShareNames(report.Detail, {first.left(), x + width * 0.45, x + width - 1});
}

Pages StudentList(const RoomListParams& params, Connection& db)
{
    const Records students = RoomStudents(params, db);
    Report report = SchoolList(db, {.Options = {.CaptionHeight = 12},
                                    .Columns = ListColumns,
                                    .Headings = {{ClassRoomLine("รายชื่อของนักเรียนชั้น", students, Spliter(db), {})}}});
    // The last name is added behind the columns' items, so the remark keeps its index, 5 of the
    // six columns.
    AddLastName(report, ListColumns, 2);
    // The remark is the last column's text, the items of the columns coming first in their order.
    report.Detail.Items[std::size(ListColumns) - 1].Style.Points = 12;
    EndHeader(report, CountLine(PageWidth(report), int(students.size())));
    report.Summary = SignatureBand(PageWidth(report));
    return Prepare(report, students);
}

Pages StudentClassRoom(const RoomListParams& params, Connection& db)
{
    const Records students = RoomStudents(params, db);
    const Record school = SheetSchool(db);
    Report report =
        SchoolList(db, {.Options = {.Paper = params.A4 ? Paper::A4 : Paper::Legal, .CaptionHeight = 12},
                        .Columns = NameListColumns,
                        .Headings = {{"บัญชีรายชื่อนักเรียน", 20},
                                     {ClassRoomLine("ชั้น", students, Spliter(db), TermText(params.TermID, db))}}});
    PlainCaptions(report);
    AddLastName(report, NameListColumns, 2);
    // The count ends at the table's edge rather than the page's, because this list may print on
    // Legal paper, which is wider than A4.
    EndHeader(report, CountLine(TableRight(report, NameListColumns), int(students.size())));
    report.PageFooter = {};
    return Prepare(report, students);
}

Pages StudentClassRoomScore(const RoomListParams& params, Connection& db)
{
    const Records students = RoomStudents(params, db);
    const Record school = SheetSchool(db);
    // Without a term the sheet covers the year, and the two score captions say so.
    const std::vector<Column> columns = ScoreColumns(params.TermID != 0 ? u"ภาค"_qs : u"ปี"_qs);
    // The score captions have three lines, so the caption row is 18 mm high where the two-line
    // captions of the other lists take 12.
    Report report = SchoolList(
        db, {.Options = {.Paper = params.A4 ? Paper::A4 : Paper::Legal, .CaptionHeight = 18},
             .Columns = columns,
             .Headings = {{"แบบรายงานผลการเรียนรายวิชา", 20},
                          {ClassRoomLine("ผลการสอบของนักเรียนชั้น", students, Spliter(db), TermText(params.TermID, db))}}});
    PlainCaptions(report);
    AddLastName(report, columns, 2);
    const double width = TableRight(report, columns);
    std::vector<Blank> blanks{{0, "วิชา" + QString(103, '.')}, {0, "จำนวน" + QString(13, '.') + "หน่วยกิต"}};
    // The second blank can only be placed once the first is measured; it follows 3 mm behind.
    blanks[1].X = TextSize(blanks[0].Text, Body).width() + 3;
    for (const Blank& count : CountLine(width, int(students.size())))
        blanks.push_back(count);
    EndHeader(report, blanks);
    report.Summary = ScoreSignatures(width, school, params.Lecturer ? u"อาจารย์ประจำวิชา"_qs : u"ครูประจำวิชา"_qs);
    report.PageFooter = {};
    return Prepare(report, students);
}

// ReadRoomListParams reads these controls by name, and the check lists build their frame from them
// too, so a control renamed here has to be renamed there.
Controls TermRoom()
{
    return {Param::Year("PanelClassRoom", "EditYear", "ปี"),
            Param::List("PanelClassRoom", "EditTerm", "ภาคเรียน", Lists::Term),
            Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
            Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)};
}

// The check lists add a landscape option to this same panel. With that one chosen EditProA4 is
// off, so the A4 parameter reads false.
Controls PaperChoice()
{
    return {Param::Radio("PanelPaper", "EditProA4", "A4", true),
            Param::Radio("PanelPaper", "EditProF4", "F4:Legal (8.5x14นิ้ว)")};
}

Controls TeacherTitle()
{
    return {Param::Radio("PanelTeacher", "EditLecturer", "อาจารย์"),
            Param::Radio("PanelTeacher", "EditTeacher", "ครู", true)};
}

const ParamsFrame& ParamsClassRoom()
{
    static const ParamsFrame frame{"TFrameParamsClassRoom",
                                   {Param::Year("PanelClassRoom", "EditYear", "ปี"),
                                    Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
                                    Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room)},
                                   {{"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}}};
    return frame;
}

// The term, the paper and the teacher's word keep their defaults; StudentList uses none of them.
RoomListParams ReadClassRoomParams(const ParamChoices& c)
{
    return {.AcademicYear = c.Int("EditYear"), .ClassID = c.Int("EditClass"), .RoomID = c.Int("EditRoom")};
}

const ParamsFrame& ParamsClassRoomStudent()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{
            "TFrameParamsClassRoomStudent",
            TermRoom() +
                Controls{Param::Radio("PanelForm", "EditF1", "บัญชีรายชื่อนักเรียน", true),
                         Param::Radio("PanelForm", "EditF2", "แบบรายงานผลการเรียนรายวิชา")} +
                PaperChoice() + TeacherTitle(),
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelForm", "เลือกแบบรายงาน"}, {"PanelPaper", "เลือกรูปแบบรายงาน"}}};
        frame.Forms = {"NameList", "ResultSheet"};
        // The entry without a control is the fallback for the name list and stays last. The names
        // have to match those in Forms.
        frame.Form = FormBy({{{"EditF2"}, "ResultSheet"}, {{}, "NameList"}});
        return frame;
    }();
    return frame;
}

// The values are given by position, so they must keep the order of the fields in RoomListParams;
// two swapped numbers would still compile. With EditLecturer off, the sheets print the word for
// teacher.
RoomListParams ReadRoomListParams(const ParamChoices& c)
{
    // Choices made without the paper print on A4.
    return {c.Int("EditYear"),
            c.Int("EditClass"),
            c.Int("EditRoom"),
            c.Int("EditTerm"),
            c["EditProA4"].IsNull() || c.On("EditProA4"),
            c.On("EditLecturer")};
}

} // namespace pelorin
