#include "reports/lists/CheckLists.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/TextBlock.h"
#include "platform/print/Units.h"
#include "reports/framework/FittedRows.h"
#include "reports/lists/RoomLists.h"

namespace pelorin {
namespace {

constexpr double CellWidth = 4.2;
constexpr double GridHeight = 15;
// A code of thirteen characters fits its column at 10.5 points; the name takes what the code does not.
constexpr double CodeWidth = 20;
constexpr double NameWidth = 84.7 - CodeWidth;

struct CheckForm {
    bool Landscape;
    bool English;
};

/// The number, code and name columns, then the cells: 22 on a portrait page, the last a little narrower; 53 and
/// one wide closing cell on a landscape one.
std::vector<Column> Columns(const CheckForm& form)
{
    const auto empty = [](const Record&) { return QString(); };
    std::vector<Column> columns{
        {form.English ? "NO." : "ลำดับที่", 11.4, RowNumber, Qt::AlignHCenter},
        {form.English ? "ID" : "เลข\nประจำตัว", CodeWidth, "PersonCode", Qt::AlignHCenter},
        {form.English ? "Name - Surname" : "ชื่อ  -  สกุล", NameWidth, form.English ? "FirstNameEng" : "FirstName"},
    };
    const int cells = form.Landscape ? 53 : 22;
    for (int n = 0; n < cells; ++n)
        columns.push_back({"", form.Landscape || n + 1 < cells ? CellWidth : 4.0, empty});
    if (form.Landscape)
        columns.push_back({"", 13, empty});
    return columns;
}

/// Over the cells the heading holds two empty rows across them all and then one divided into the cells.
void DivideCellHeading(Report& report, double cellsFrom, double cellsTo)
{
    Band& heading = report.ColumnHeader;
    for (Item& item : heading.Items)
        if (item.Type == Item::Kind::Line && item.Box.width() == 0 && item.Box.left() > cellsFrom + 0.01 &&
            item.Box.left() < cellsTo - 0.01)
            item.Box.setTop(GridHeight * 2 / 3);
    heading.Add(HLine(cellsFrom, GridHeight / 3, cellsTo - cellsFrom));
    heading.Add(HLine(cellsFrom, GridHeight * 2 / 3, cellsTo - cellsFrom));
}

Records EnglishStudents(const RoomListParams& params, Connection& db)
{
    return db.Select("SELECT ComMPerson.PersonCode, RegMStudent.FirstNameEng, RegMStudent.LastNameEng "
                     "FROM (ComMPerson LEFT JOIN RegMStudent ON ComMPerson.PersonID = RegMStudent.PersonID) "
                     "INNER JOIN RegTClassRoom ON ComMPerson.PersonID = RegTClassRoom.PersonID "
                     "WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                     "AND RegTClassRoom.RoomID = :RoomID " +
                         RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db)),
                     {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}});
}

/// The English line names the class and room that were chosen, not those of the rows, and the year as typed.
QString EnglishClassRoomLine(const RoomListParams& params, const QString& spliter, Connection& db)
{
    const QString term = params.TermID != 0 ? " Semester " + QString::number(params.TermID) : QString();
    return "The List of Students" + term + " Academic Year " + QString::number(params.AcademicYear) + "; " +
           ShownText(db, "RegBClass", "ClassID", "ClassNameEng", params.ClassID) + spliter +
           ShownText(db, "RegBRoom", "RoomID", "RoomName", params.RoomID);
}

std::vector<Blank> BlanksLine(const CheckForm& form, double width, int count)
{
    const Font body{"AngsanaUPC", 14};
    std::vector<Blank> blanks;
    if (!form.English) {
        blanks = {{0, "วิชา" + QString(103, '.')}, {0, "จำนวน" + QString(13, '.') + "หน่วยกิต"}};
        for (const Blank& part : CountLine(width, count))
            blanks.push_back(part);
    } else {
        const QString caption = "Total of Students :", dots(14, '.');
        const double dotted = TextSize(dots, body).width() + 1;
        blanks = {{0, "Subject :" + QString(form.Landscape ? 103 : 94, '.')},
                  {0, "Credit :" + QString(13, '.')},
                  {width - dotted - TextSize(caption, body).width() - 1, caption + dots},
                  {width - dotted, QString::number(count), true, dotted}};
    }
    blanks[1].X = TextSize(blanks[0].Text, body).width() + 3;
    return blanks;
}

Band Signature(const CheckForm& form, double width, bool lecturer)
{
    const Font body{"AngsanaUPC", 14};
    const QString line = form.English ? "Sign :" + QString(form.Landscape ? 83 : 79, '.') : "ลงชื่อ  " + QString(79, '.');
    const QString word = form.English ? (lecturer ? u"Lecturer of Course"_qs : u"Teacher of Course"_qs)
                                      : (lecturer ? u"อาจารย์ประจำวิชา"_qs : u"ครูประจำวิชา"_qs);
    const double lineWidth = TextSize(line, body).width() + 2, wordWidth = TextSize(word, body).width() + 2;
    // Portrait lists sign in the right half, as far left as the line and its word need to end within the page;
    // the wide landscape ones at the right end.
    const double x =
        form.Landscape ? width - lineWidth - wordWidth : std::min(width / 2, width - lineWidth - wordWidth);
    Band band{.Height = 16};
    band.Add(Label({x, 8, lineWidth, 7}, line)).Add(Label({x + lineWidth, 8, wordWidth, 7}, word));
    return band;
}

Pages CheckList(const RoomListParams& params, const CheckForm& form, Connection& db)
{
    const Records students = form.English ? EnglishStudents(params, db) : RoomStudents(params, db);
    const QString spliter = db.Scalar("SELECT Spliter FROM ComMSchool ORDER BY SchoolID").AsString();
    const std::vector<Column> columns = Columns(form);
    std::vector<Heading> headings;
    if (!form.English)
        headings = {{"แบบรายงานรายชื่อนักเรียน"},
                    {ClassRoomLine("ของนักเรียนชั้น", students, spliter, TermText(params.TermID, db))}};
    else
        headings = {{EnglishClassRoomLine(params, spliter, db)}};
    const QSizeF paper = form.Landscape || !params.A4 ? Paper::Legal : Paper::A4;
    Report report = SchoolList(
        db, {.Options = {.Paper = paper, .Landscape = form.Landscape, .RowHeight = 6.6, .CaptionHeight = GridHeight},
             .Columns = columns,
             .Headings = headings,
             .School = form.English ? db.Scalar("SELECT SchoolNameEng FROM ComMSchool ORDER BY SchoolID").AsString()
                                    : QString()});
    for (Item& caption : report.ColumnHeader.Items)
        caption.Style.Bold = true;

    // The names stand at their places in their column, the last name from 33 mm, and share it where they are
    // longer; the code is set smaller where it must, level with the names.
    report.Detail["PersonCode"].Fitted(10.5);
    CentreOnFirstLine(report, "PersonCode");
    const double nameX = 11.4 + CodeWidth;
    Item& first = report.Detail[form.English ? "FirstNameEng" : "FirstName"];
    first.Box = {nameX + 3, first.Box.top(), 29, first.Box.height()};
    first.Named("FirstName");
    report.Detail.Add(Field({nameX + 33, first.Box.top(), NameWidth - 34, first.Box.height()},
                            form.English ? "LastNameEng" : "LastName")
                          .Named("LastName"));
    ShareNames(report.Detail, {nameX + 3, nameX + 33, nameX + NameWidth - 1});

    double gridWidth = 0;
    for (const Column& column : columns)
        gridWidth += column.Width;
    DivideCellHeading(report, nameX + NameWidth, gridWidth);

    const double width = report.PaperSize().width() - report.Margins.left() - report.Margins.right();
    const double y = report.PageHeader.Height;
    AddBlanks(report.PageHeader, y, BlanksLine(form, width, int(students.size())));
    report.PageHeader.Height = y + 8;
    report.Summary = Signature(form, width, params.Lecturer);
    return Prepare(report, students);
}

} // namespace

Pages StudentCheck(const RoomListParams& params, Connection& db)
{
    return CheckList(params, {false, false}, db);
}

Pages StudentCheckLan(const RoomListParams& params, Connection& db)
{
    return CheckList(params, {true, false}, db);
}

Pages StudentCheckEng(const RoomListParams& params, Connection& db)
{
    return CheckList(params, {false, true}, db);
}

Pages StudentCheckLanEng(const RoomListParams& params, Connection& db)
{
    return CheckList(params, {true, true}, db);
}

const ParamsFrame& ParamsStudentCheck()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame{
            "TFrameParamsStudentCheck",
            TermRoom() + PaperChoice() +
                Controls{Param::Radio("PanelPaper", "EditLanF4", "F4:Legal (8.5x14นิ้ว)"),
                         Param::Radio("PanelLanguage", "EditThai", "ไทย", true),
                         Param::Radio("PanelLanguage", "EditEng", "อังกฤษ")} +
                TeacherTitle(),
            {{"PanelClassRoom", "กำหนดข้อมูลรายชั้น"}, {"PanelPaper", "เลือกรูปแบบรายงาน"}, {"PanelLanguage", "เลือกภาษา"}}};
        // The two Legal papers differ by orientation alone, which the lines over them name.
        for (Control& control : frame.Controls)
            control.Above = control.Name == "EditProA4"   ? u"แนวตั้ง"_qs
                            : control.Name == "EditLanF4" ? u"แนวนอน"_qs
                                                          : QString();
        // The orientation and the language are kept apart, so either may change without the other.
        frame.Forms = {"Portrait", "Landscape", "PortraitEnglish", "LandscapeEnglish"};
        frame.Form = FormBy({{{"EditLanF4", "EditEng"}, "LandscapeEnglish"},
                             {{"EditLanF4"}, "Landscape"},
                             {{"EditEng"}, "PortraitEnglish"},
                             {{}, "Portrait"}});
        return frame;
    }();
    return frame;
}

} // namespace pelorin
