#include "reports/lists/StudentRecords.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "reports/framework/DotsForm.h"
#include "reports/framework/FittedRows.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/PersonRows.h"
#include "reports/framework/SchoolList.h"
#include "rules/Calendar.h"

namespace pelorin {
namespace {

constexpr double PageWidth = 190;
constexpr double Inset = 2;

// The birth date in three blanks: the day without a leading zero, the month's name and the Buddhist year.
QString BirthDay(const Record& row)
{
    return row["BirthDate"].IsNull() ? QString() : QString::number(row["BirthDate"].AsDate().day());
}

QString BirthMonth(const Record& row)
{
    return row["BirthDate"].IsNull() ? QString() : ThaiMonthName(row["BirthDate"].AsDate().month());
}

QString BirthYear(const Record& row)
{
    return row["BirthDate"].IsNull() ? QString() : QString::number(BuddhistYear(row["BirthDate"].AsDate().year()));
}

Cell DateOf(const char* field)
{
    return [field](const Record& row) { return CompactDate(row[field]); };
}

DotLine Person(const QString& caption, const char* first, const char* last, const char* pid)
{
    return {{caption, 68, first}, {"นามสกุล", 68, last}, {"เลขประชาชน", 50, pid}};
}

/// The lines of the student and the family, then of the two addresses, that both forms hold; the history record
/// also names the houses' codes, and spells the e-mail otherwise.
std::vector<DotLine> PersonLines()
{
    return {{{"ชื่อ", 68, "FirstName"}, {"นามสกุล", 68, "LastName"}, {"เลขประจำตัว", 50, "PersonCode"}},
            {{"เลขประจำตัวประชาชน", 76, "PID"},
             {"เกิดวันที่", 30, BirthDay, true},
             {"เดือน", 46, BirthMonth},
             {"พ.ศ.", 34, BirthYear}},
            {{"สัญชาติ", 62, "NationName"}, {"ศาสนา", 62, "ReligionName"}, {"หมู่เลือด", 62, "BloodName"}},
            Person("ชื่อบิดา", "FatherFirstName", "FatherLastName", "FatherPID"),
            Person("ชื่อมารดา", "MotherFirstName", "MotherLastName", "MotherPID"),
            Person("ชื่อผู้ปกครอง", "GuardianFirstName", "GuardianLastName", "GuardianPID")};
}

std::vector<DotLine> AddressLines(bool history)
{
    const auto place = [](const QString& prefix) {
        return std::vector<DotLine>{{{"ที่อยู่", 60, prefix + "HomeNo"},
                                     {"หมู่ที่", 26, prefix + "GroupNo"},
                                     {"ซอย", 50, prefix + "Soi"},
                                     {"ถนน", 50, prefix + "Road"}},
                                    {{"ตำบล", 50, prefix + "TambonName"},
                                     {"อำเภอ", 50, prefix + "DistrictName"},
                                     {"จังหวัด", 50, prefix + "ProvinceName"},
                                     {"ไปรษณีย์", 36, prefix + "PostCode"}}};
    };
    const auto heading = [history](const QString& caption, const QString& code) {
        DotLine line{{caption, 100}};
        if (history)
            line.push_back({"รหัสประจำบ้าน", 86, code});
        return line;
    };
    std::vector<DotLine> lines{heading("ที่อยู่ตามทะเบียนบ้าน", "RHomeCode")};
    for (DotLine& line : place("R"))
        lines.push_back(std::move(line));
    lines.push_back(heading("ที่อยู่ปัจจุบัน", "HomeCode"));
    for (DotLine& line : place(""))
        lines.push_back(std::move(line));
    lines.push_back({{"โทรศัพท์", 62, "Tel"}, {"มือถือ", 62, "Mobile"}, {history ? "อีเมล" : "อีเมล์", 62, "Email"}});
    return lines;
}

const std::vector<DotLine>& EducationLines()
{
    static const std::vector<DotLine> lines{
        {{"การศึกษา", 186}},
        {{"วันที่เข้าศึกษา", 50, DateOf("StartDate")},
         {"แผนการเรียน", 56, "MajorName"},
         {"ปพ.1 ชุดที่", 40, "PP1SET"},
         {"ปพ.1 เลขที่", 40, "PP1NO"}},
        {{"วันที่อนุมัติจบ", 56, DateOf("PermitDate")}, {"วันที่จบ", 50, DateOf("EndDate")}, {"สาเหตุที่ออก", 80, "CauseName"}},
        {{"การเข้าศึกษา", 56, "EntranceName"},
         {"โรงเรียนเดิม", 80, "OldSchoolName"},
         {"จังหวัด", 50, "OldSchoolProvinceName"}},
        {{"ชั้นปีสุดท้าย", 100, "OldSchoolClassName"}, {"GPA", 86, "OldGPA"}},
        {{"สรุปผลการเรียน", 186}},
        {{"1. ผลการประเมินรายวิชาพื้นฐาน", 110}, {"ผลการตัดสิน", 76, "DecisionSubjectNormalName"}},
        {{"ผลการประเมินรายวิชาเพิ่มเติม", 110, "", false, 4.5}, {"ผลการตัดสิน", 76, "DecisionSubjectExtendName"}},
        {{"2. ผลการประเมินการอ่าน คิดวิเคราะห์และเขียน", 110, "AssessLiteratureName"},
         {"ผลการตัดสิน", 76, "DecisionLiteratureName"}},
        {{"3. ผลการประเมินคุณลักษณะอันพึงประสงค์", 110, "AssessQualityName"}, {"ผลการตัดสิน", 76, "DecisionQualityName"}},
        {{"4. ผลการประเมินกิจกรรมพัฒนาผู้เรียน", 110, "AssessActivityName"}, {"ผลการตัดสิน", 76, "DecisionActivityName"}},
    };
    return lines;
}

/// Sets the values of the dotted lines smaller to keep within their dots; one still too long, such as an address
/// of eighty letters, goes on to a second line under its dots, in the room the form leaves before the next line.
void FitValues(Band& band, const DotLayout& layout)
{
    FitDotValues(band, 0, layout.Font);
    for (Item& value : band.Items)
        if (value.Source)
            value.Box.setHeight(layout.Pitch);
}

/// The lines inside a rectangle from y; gives the y under it, after a gap.
double Framed(Band& band, double y, std::span<const DotLine> lines, const DotLayout& layout)
{
    const double bottom = AddDotLines(band, Inset, y + 1.5, lines, layout) + 0.5;
    band.Add(Rectangle({0, y, PageWidth, bottom - y}));
    return bottom + 2;
}

/// The school's name and the title over every page of the two forms.
Report RecordForm(Connection& db, const QString& title)
{
    Report report;
    Font font = report.Font;
    font.Bold = true;
    font.Points = 22;
    const double y = AddHeadingLine(report.PageHeader, 0, PageWidth, 11, SchoolName(db), font, 16);
    report.PageHeader.Add(Label({0, y, PageWidth, 7}, title).Bold().Centre());
    report.PageHeader.Height = y + 9;
    return report;
}

const Column FamilyColumns[] = {
    {"เลขประจำตัว", 22_mm, "PersonCode"},
    {"ชื่อ", 26_mm, "FirstName", Qt::AlignLeft, {}, false},
    {"สกุล", 28_mm, "LastName"},
    {"ชื่อบิดา", 26_mm, "FatherFirstName", Qt::AlignLeft, {}, false},
    {"สกุลบิดา", 28_mm, "FatherLastName"},
    {"ชื่อมารดา", 26_mm, "MotherFirstName", Qt::AlignLeft, {}, false},
    {"สกุลมารดา", 28_mm, "MotherLastName"},
    // The house's number may hold the whole of an address; the names of places are of twenty letters at most.
    {"เลขที่", 32_mm, "HomeNo", Qt::AlignLeft, {}, false},
    {"หมู่ที่", 8_mm, "GroupNo", Qt::AlignLeft, {}, false},
    {"ซอย", 20_mm, "Soi", Qt::AlignLeft, {}, false},
    {"ถนน", 22_mm, "Road", Qt::AlignLeft, {}, false},
    {"ตำบล", 18_mm, "TambonName", Qt::AlignLeft, {}, false},
    {"อำเภอ", 20_mm, "DistrictName", Qt::AlignLeft, {}, false},
    {"จังหวัด", 20_mm, "ProvinceName", Qt::AlignLeft, {}, false},
    {"รหัส", 11_mm, "PostCode"},
};

} // namespace

QString CompactDate(const Value& date)
{
    if (date.IsNull())
        return {};
    const QDate day = date.AsDate();
    return QString("%1/%2/%3").arg(day.day()).arg(day.month()).arg(BuddhistYear(day.year()));
}

Records HistoryRows(const StudentPickParams& params, Connection& db)
{
    if (params.ByPerson) {
        // The highest curriculum of the student's education rows; a student without one (or nobody chosen) has
        // curriculum 0, which no history row carries.
        const Value curriculum = db.Scalar("SELECT MAX(CurriculumID) FROM RegTEducation WHERE PersonID = :PersonID",
                                           {{"PersonID", params.PersonID}});
        return db.Select(
            "SELECT * FROM VRegStudentHistory WHERE CurriculumID = :CurriculumID AND PersonID = :PersonID",
            {{"CurriculumID", curriculum.IsNull() ? 0 : curriculum.AsInt()}, {"PersonID", params.PersonID}});
    }
    // The room's students in class order, then the history of them all in one statement, sorted out by student:
    // the view reaches its tables' keys for students named outright, while joined to the room SQLite would work
    // out every student's history first.
    const Records students =
        db.Select("SELECT RegTClassRoom.PersonID FROM RegTClassRoom "
                  "INNER JOIN ComMPerson ON ComMPerson.PersonID = RegTClassRoom.PersonID "
                  "WHERE RegTClassRoom.AcademicYear = :AcademicYear AND RegTClassRoom.ClassID = :ClassID "
                  "AND RegTClassRoom.RoomID = :RoomID " +
                      RoomOrder("RegTClassRoom", "ComMPerson", SortsByGender(db)),
                  {{"AcademicYear", params.AcademicYear}, {"ClassID", params.ClassID}, {"RoomID", params.RoomID}});
    const std::vector<int> ids = PersonIds(students);
    const PersonCondition persons = PersonsIn(db, "PersonID", ids);
    std::map<int, Records> histories =
        ByPerson(db.Select("SELECT * FROM VRegStudentHistory WHERE CurriculumID = :CurriculumID AND " + persons.Sql,
                           NamedValues{{"CurriculumID", params.CurriculumID}} + persons.Values));
    Records rows;
    for (const int personId : ids)
        for (Record& row : histories[personId])
            rows.push_back(std::move(row));
    return rows;
}

Pages StudentHistory(const StudentPickParams& params, Connection& db)
{
    Report report = RecordForm(db, "ประวัตินักเรียน");
    const DotLayout layout;
    Band& band = report.Detail;
    double y = Framed(band, 0, PersonLines(), layout);
    y = Framed(band, y, AddressLines(true), layout);
    y = Framed(band, y, EducationLines(), layout);
    const DotLine remark[] = {{{"หมายเหตุ", PageWidth - Inset, "Remark"}}};
    // Taller than half the page, so that every student starts a page of his own.
    band.Height = AddDotLines(band, Inset, y, remark, layout) + 2;
    FitValues(band, layout);
    return Prepare(report, HistoryRows(params, db));
}

Pages StudentFamily(const StudentPickParams& params, Connection& db)
{
    Report report = RecordForm(db, "ครอบครัวนักเรียน");
    const DotLayout layout{.Pitch = 8.5};
    std::vector<DotLine> lines = PersonLines();
    for (DotLine& line : AddressLines(false))
        lines.push_back(std::move(line));
    Band& band = report.Detail;
    AddDotLines(band, Inset, 1.5, lines, layout);
    FitValues(band, layout);
    // Two blocks fill a page; a block never splits.
    band.Add(Rectangle({0, 0, PageWidth, 114}));
    band.Height = 118.5;
    return Prepare(report, HistoryRows(params, db));
}

Pages StudentFamilyList(const StudentPickParams& params, Connection& db)
{
    Report report = SchoolList(db, {.Options = {.Paper = Paper::Legal,
                                                .Landscape = true,
                                                .Font = {"AngsanaUPC", 11},
                                                .RowHeight = 6,
                                                .CaptionHeight = 7},
                                    .Columns = FamilyColumns,
                                    .Headings = {{"ครอบครัวนักเรียน", 14}}});
    for (Item& caption : report.ColumnHeader.Items)
        caption.Style.Points = 12;
    return Prepare(report, HistoryRows(params, db));
}

namespace {

/// One student by code, or a room of a year; only the chosen way's controls are enabled.
ParamsFrame StudentPick(QString name)
{
    ParamsFrame frame{
        std::move(name),
        {Param::Radio("PanelSelect", "EditPrintPerson", "พิมพ์รายบุคคล", true),
         Param::Radio("PanelSelect", "EditPrintRoom", "พิมพ์รายห้อง"),
         Param::Year("PanelClassRoom", "EditYear", "ปีการศึกษา"),
         Param::List("PanelClassRoom", "EditClass", "ชั้น", Lists::Class),
         Param::List("PanelClassRoom", "EditRoom", "ห้อง", Lists::Room),
         Param::Person("PanelPerson", "EditPerson", "รหัสนักเรียน")},
        {{"PanelClassRoom", "กำหนดข้อมูลรายห้อง"}, {"PanelPerson", "กำหนดข้อมูลรายบุคคล"}},
        {{{"EditYear", "EditClass", "EditRoom"}, [](const ParamChoices& c) { return c.On("EditPrintRoom"); }},
         {{"EditPerson"}, [](const ParamChoices& c) { return !c.On("EditPrintRoom"); }}}};
    frame.Focus = "EditPerson";
    return frame;
}

} // namespace

const ParamsFrame& ParamsPersonClassRoom()
{
    static const ParamsFrame frame = StudentPick("TFrameParamsPersonClassRoom");
    return frame;
}

const ParamsFrame& ParamsStudentFamily()
{
    static const ParamsFrame frame = [] {
        ParamsFrame frame = StudentPick("TFrameParamsStudentFamily");
        frame.Controls.push_back(Param::Radio("PanelPaper", "BtnPortrait", "พิมพ์แนวตั้ง", true));
        frame.Controls.push_back(Param::Radio("PanelPaper", "BtnLandscape", "พิมพ์แนวนอน (Legal)"));
        frame.Forms = {"Record", "List"};
        frame.Form = FormBy({{{"BtnLandscape"}, "List"}, {{}, "Record"}});
        return frame;
    }();
    return frame;
}

StudentPickParams ReadStudentPickParams(const ParamChoices& c)
{
    StudentPickParams p{ReadStudentOrRoom(c, "EditYear")};
    p.CurriculumID = c.Int("EditClass.CurriculumID");
    return p;
}

} // namespace pelorin
