/*
 * Prints a class's grade averages as a numbered form: one row per student with the overall average
 * and those of eight learning areas. GpaSend first selects the students, then passes their ids to
 * AreaGpas, and joins the two by PersonID only when a cell is printed. The split by major governs
 * three things that must agree: the order of the rows, the page groups and the major's line in the
 * page header, worded by MajorLine. The choice of five or six terms changes the selection and the
 * heading.
 */
#include "reports/results/GpaSend.h"

#include "core/frames/RoomOrder.h"
#include "platform/data/Connection.h"
#include "platform/print/Printing.h"
#include "platform/print/TextBlock.h"
#include "reports/framework/AreaGpa.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolHeading.h"
#include "reports/framework/SchoolList.h"
#include "rules/CitizenId.h"

namespace pelorin {
namespace {

// ReadGpaSendParams reads this field as EditClass.CurriculumID, so the class chosen also settles
// the curriculum.
const ListSource LastClass{Named::Class, {"CurriculumID"}};

// The choice is kept as a position in this list, counted from 0, and CourseHeadings is read at the
// same position. The two lists must keep the same length and order.
const QStringList Courses{"แกนกลางการศึกษาขั้นพื้นฐาน", "วิทยาลัยนาฎศิลป์", "พระปริยัติธรรมแผนกสามัญศึกษา", "อิสลามศึกษา"};
// The printed number is the position plus one: choice 1 gives the heading that starts with 02.
const QStringList CourseHeadings{"01: แกนกลางการศึกษาขั้นพื้นฐาน มัธยมศึกษาตอนปลาย", "02: มัธยมศึกษาตอนปลาย วิทยาลัยนาฎศิลป์",
                                 "03: พระปริยัติธรรมแผนกสามัญศึกษา", "04: อิสลามศึกษาระดับมัธยมศึกษาตอนปลาย"};
// ReadGpaSendParams turns the chosen position into the text itself, which is printed between the
// asterisks of the heading for six terms.
const QStringList Flags{"ปกติ", "ภาคฤดูร้อน", "ไม่พร้อมรุ่น"};

/// The arts institute's majors, by name: the subject type and branch under which the office counts them.
const struct {
    // Compared with the major's name in the database character for character; a name spelt
    // otherwise gets the line for an unspecified major.
    const char* Name;
    const char* Type;
    // Branch numbers start again at 01 within each type, so a branch means something only together
    // with its type.
    const char* Branch;
} InstituteMajors[] = {
    {"โขน", "01 : นาฏศิลป์ไทย", "01"},
    {"ละคร", "01 : นาฏศิลป์ไทย", "02"},
    {"ปี่พาทย์", "02 : ดุริยางค์ไทย", "01"},
    {"เครื่องสายไทย", "02 : ดุริยางค์ไทย", "02"},
    {"คีตศิลป์ไทย", "02 : ดุริยางค์ไทย", "03"},
    {"ดนตรีสากล", "03 : ศิลปสากล", "01"},
    {"คีตศิลป์สากล", "03 : ศิลปสากล", "02"},
    {"นาฏศิลป์สากล", "03 : ศิลปสากล", "03"},
    {"การแสดงพื้นบ้านภาคกลาง", "04 : ดนตรีและการแสดงพื้นบ้าน", "01"},
    {"การแสดงพื้นบ้านภาคเหนือ", "04 : ดนตรีและการแสดงพื้นบ้าน", "02"},
    {"การแสดงพื้นบ้านภาคอีสาน", "04 : ดนตรีและการแสดงพื้นบ้าน", "03"},
    {"การแสดงพื้นบ้านภาคใต้", "04 : ดนตรีและการแสดงพื้นบ้าน", "04"},
    {"ดนตรีพื้นบ้านภาคเหนือ", "04 : ดนตรีและการแสดงพื้นบ้าน", "05"},
    {"ดนตรีพื้นบ้านภาคอิสาน", "04 : ดนตรีและการแสดงพื้นบ้าน", "06"},
    {"ดนตรีพื้นบ้านภาคใต้", "04 : ดนตรีและการแสดงพื้นบ้าน", "07"},
};

/// The learning areas 1 to 8 under the office's headings 21 to 28, after the GPA of all areas.
constexpr double AreaLefts[] = {121.2, 129.6, 138.1, 146.6, 155.0, 163.5, 172.5, 181.2};

// Gives exactly the width asked for: at 10, a code of 7 characters gets 3 spaces after it and one
// of 12 loses its last 2. The cut is needed because leftJustified leaves a longer text as it is.
QString PadToWidth(const QString& text, int width)
{
    return text.size() > width ? text.left(width) : text.leftJustified(width, ' ');
}

// Besides the averages, the row number and the citizen id use this cell, for its centring and its
// shrinking to 10 points at the least.
Item GpaCell(QRectF box, TextSource text)
{
    return Computed(box, std::move(text)).Centre().Fitted(10);
}

} // namespace

const ParamsFrame& ParamsGPASend()
{
    static const ParamsFrame frame = [] {
        Control cls = Param::List("PanelClass", "EditClass", "ชั้น", LastClass);
        // Set before the control is copied into the frame's list below; a later change to this
        // local would not reach the frame.
        cls.Start = Start::Last;
        ParamsFrame f{"TFrameParamsGPASend",
                      {Param::Year("PanelClass", "EditYear", "ปีการศึกษา"), cls,
                       Param::Choice("PanelClass", "EditCourseID", "หลักสูตร", Courses),
                       Param::Radio("PanelTerms", "Edit5Term", "5 ภาค", true),
                       Param::Radio("PanelTerms", "Edit6Term", "6 ภาค"),
                       Param::Date("PanelTerms", "EditDate", "อนุมัติจบ ณ วันที่", Start::PermitDate),
                       Param::Choice("PanelTerms", "EditFlag", "ลักษณะการจบ", Flags),
                       Param::Radio("PanelMajor", "EditPrintMajor", "แยกแผนการเรียน", true),
                       Param::Radio("PanelMajor", "EditPrintNotMajor", "ไม่แยกแผนการเรียน")},
                      {{"PanelClass", "กำหนดข้อมูลรายชั้น"}, {"PanelTerms", "จำนวนภาคเรียน"}, {"PanelMajor", "แผนการเรียน"}},
                      {{{"EditDate", "EditFlag"}, [](const ParamChoices& c) { return c.On("Edit6Term"); }}}};
        // An arts institute's school sends under its own curriculum.
        f.Shown = [](ParamChoices& c, Connection& db) {
            // Choice 1 is the second entry of Courses. The department is compared by its full
            // text, here and again in GpaSend.
            if (db.Scalar("SELECT Department FROM VRegExportSchool").AsString() == ArtDepartment)
                c.Set("EditCourseID", 1);
        };
        return f;
    }();
    return frame;
}

GpaSendParams ReadGpaSendParams(const ParamChoices& c)
{
    // The course is held to 0 to 3, the positions of CourseHeadings, so an unset choice of -1
    // becomes 0. A flag outside its list gives an empty text instead of failing. The date and the
    // flag have an effect only with six terms, and the split by major applies unless its opposite
    // is on.
    return {.AcademicYear = c.Int("EditYear"),
            .ClassID = c.Int("EditClass"),
            .CurriculumID = c.Int("EditClass.CurriculumID"),
            .Course = std::clamp(c.Int("EditCourseID"), 0, 3),
            .SixTerms = c.On("Edit6Term"),
            .PermitDate = c["EditDate"].AsDate(),
            .Flag = Flags.value(c.Int("EditFlag")),
            .SplitByMajor = !c.On("EditPrintNotMajor")};
}

// An institute's major is found by its name, any other school's by its id; the argument of the
// other kind is then used for the wording at most.
QString MajorLine(bool institute, const Value& majorId, const QString& majorName)
{
    if (institute) {
        // The three texts are filled in by one arg call, so a percent sign in a major's name is
        // not taken for a placeholder. The first entry, for example, gives type 01 and branch 01
        // with its own name after them.
        for (const auto& major : InstituteMajors)
            if (majorName == QString(major.Name))
                return QString("ประเภทวิชา %1 สาขาวิชา %2 : %3").arg(major.Type, major.Branch, majorName);
        // Reached for an empty name as well as for one that the table lacks.
        return u"ประเภทวิชา 00 : ไม่ระบุ สาขาวิชา 00 : ไม่ระบุ"_qs;
    }
    const QString id = majorId.AsString();
    // An empty id and 0 both mean no major and print 00. Id 5 becomes 05 and id 12 stays as it is,
    // each followed by the name.
    const QString branch =
        id.isEmpty() || id == "0" ? u"00 : ไม่ระบุ"_qs : (id.size() == 1 ? "0" + id : id) + " : " + majorName;
    return "ประเภทวิชา 01 : สามัญ สาขาวิชา " + branch;
}

Pages GpaSend(const GpaSendParams& p, Connection& db)
{
    // Where there are several schools the lowest id is taken. The outer joins keep the school when
    // its district or province is not found.
    const Record school = db.First(
        "SELECT s.SchoolCode, s.Department, d.DistrictName, v.ProvinceName, s.PostCode, s.Tel, s.Fax FROM ComMSchool s "
        "LEFT JOIN ComBDistrict d ON d.DistrictID = s.DistrictID LEFT JOIN ComBProvince v ON v.ProvinceID = "
        "s.ProvinceID "
        "ORDER BY s.SchoolID");
    const bool institute = school["Department"].AsString() == ArtDepartment;

    // The class's students of the year with a result of its curriculum; for six terms, its graduates of the date.
    NamedValues values{{"AcademicYear", p.AcademicYear}, {"ClassID", p.ClassID}, {"CurriculumID", p.CurriculumID}};
    // EXISTS only asks whether there is a result, so a student with many results still gives one
    // row. The education record is outer-joined: students without one stay in the list, with no
    // major.
    QString sql = "SELECT v.PersonID, v.PersonCode, v.FirstName, v.LastName, v.PID, e.MajorID, m.MajorName "
                  "FROM VRegClassRoom v "
                  "LEFT JOIN RegTEducation e ON e.PersonID = v.PersonID AND e.CurriculumID = v.CurriculumID "
                  "LEFT JOIN RegBMajor m ON m.MajorID = e.MajorID "
                  "WHERE v.AcademicYear = :AcademicYear AND v.ClassID = :ClassID AND EXISTS (SELECT 1 FROM "
                  "RegTTranscript t JOIN RegMSubject s ON s.SubjectID = t.SubjectID WHERE t.PersonID = v.PersonID "
                  "AND s.CurriculumID = :CurriculumID)";
    // For five terms the class alone decides. Six terms narrow it to students whose permit date
    // equals the chosen day exactly.
    if (p.SixTerms) {
        sql += " AND v.PersonID IN (SELECT g.PersonID FROM RegTEducation g WHERE g.CurriculumID = :CurriculumID "
               "AND g.PermitDate = :PermitDate)";
        // Bound only here, because the statement names the date only in this case.
        values.push_back({"PermitDate", p.PermitDate});
    }
    // Students without a major come first: the data layer puts NULL first on both engines.
    sql += QString(" ORDER BY ") + (p.SplitByMajor ? "e.MajorID, " : "") + PaddedCode("v");
    Records rows = db.Select(sql, values);

    std::vector<Value> ids;
    for (const Record& row : rows)
        ids.push_back(row["PersonID"]);
    // Over the whole record of the curriculum, a repeated class counted once by its last year, as the class's other
    // lists read it: a class of an earlier year gets the GPA its students have now.
    auto gpas = std::make_shared<const std::map<int, AreaGpa>>(AreaGpas(db, {.CurriculumID = p.CurriculumID}, ids));
    // Makes the text source for one column: 0 is the overall average, 1 to 8 are the learning
    // areas. All nine columns share one map through the pointer, which keeps it alive for as long
    // as the cells need it. A student without an entry prints 0.00.
    const auto gpa = [gpas](int area) -> TextSource {
        return [gpas, area](const Printing& printing) {
            const auto found = gpas->find(printing.Row()["PersonID"].AsInt());
            return found == gpas->end() ? u"0.00"_qs : found->second.Text(area);
        };
    };

    Report report{.Font = {"TH SarabunPSK", 14}};
    constexpr double width = 190;
    Band& header = report.PageHeader;
    header.Height = 55.8;
    header.Add(Label({0, 2.6, 30, 7}, "แบบ 01"));
    header.Add(Label({0, 1.3, width, 9}, "รายงานคะแนนเรียนเฉลี่ย (GPA) นักเรียน ม.6 หรือเทียบเท่า").Size(18).Bold().Centre());
    // The real page count: a split by major starts pages of its own, beyond a fixed number of rows a page.
    header.Add(Computed({150, 1.3, 40, 7}, [](const Printing& printing) {
                   return QString("หน้า %1/%2").arg(printing.PageNumber()).arg(printing.PageCount());
               }).Right());
    const QString heading = "ที่จบหลักสูตร " + CourseHeadings.value(p.Course) + " ปีการศึกษา " +
                            QString::number(p.AcademicYear) +
                            (p.SixTerms ? " (* " + p.Flag + " *)" : u" (* 5 ภาคเรียน *)"_qs);
    header.Add(Label({0, 11.4, width, 8}, heading).Size(16).Bold().Centre().Fitted(12));
    const bool split = p.SplitByMajor;
    // Worked out at printing rather than fixed here, because the major changes from one page group
    // to the next.
    header.Add(Computed({0, 18.3, width, 8},
                        [split, institute](const Printing& printing) {
                            const Record& row = printing.Row();
                            // An unsplit list mixes the majors on a page, so none can be named:
                            // the line for an unspecified major is printed, in its general
                            // wording. A row that has no MajorID field gets the same line.
                            if (!split || !row.Has("MajorID"))
                                return MajorLine(false, Value(), {});
                            return MajorLine(institute, row["MajorID"], row["MajorName"].AsString());
                        })
                   .Size(16)
                   .Bold()
                   .Centre());
    header.Add(Label({0, 24.6, width, 8}, "สังกัด " + school["Department"].AsString()).Size(16).Bold().Centre());
    header.Add(Label({1.3, 33.3, width - 2, 7},
                     "สถานศึกษา " + PadToWidth(school["SchoolCode"].AsString(), 10) + " " + SchoolName(db))
                   .Fitted(10));
    header.Add(Label({1.3, 39.4, width - 2, 7}, "อำเภอ/เขต  " + school["DistrictName"].AsString() + "   จังหวัด " +
                                                    school["ProvinceName"].AsString() + "  " +
                                                    school["PostCode"].AsString() + "   โทร " +
                                                    school["Tel"].AsString() + "   โทรสาร " + school["Fax"].AsString())
                   .Fitted(10));
    // The two rules enclose the captions: 54.2 - 45.5 gives the 8.7 of the vertical line, and the
    // captions, 6 high from 48.2, end on the lower rule.
    header.Add(HLine(0, 45.5, width)).Add(HLine(0, 54.2, width)).Add(VLine(width, 45.5, 8.7));
    const auto caption = [&](double left, double w, const QString& text) {
        header.Add(Label({left, 48.2, w, 6}, text).Centre());
    };
    caption(0.3, 8.2, "###");
    caption(8.7, 18.5, "รหัสประจำตัว");
    caption(27.8, 30.7, "เลขบัตรประชาชน");
    caption(59.3, 52.1, "ชื่อ - สกุล");
    caption(111.9, 8.7, "GPAX");
    for (int area = 1; area <= 8; ++area)
        caption(AreaLefts[area - 1], 7.9, QString::number(20 + area));

    Band& detail = report.Detail;
    detail.Height = 7.1;
    detail.Add(GpaCell({0.3, 0, 8.2, 7}, RowNumber));
    // A long name is set smaller down to the least size a shrunk text may take, then takes further lines, and its
    // row grows with them; a code stands on one line.
    const double least = LegiblePoints(report.Font);
    detail.Add(Field({8.7, 0, 18.5, 7}, "PersonCode").Centre().Fitted(least));
    detail.Add(GpaCell({27.8, 0, 30.7, 7},
                       [](const Printing& printing) { return CitizenIdText(printing.Row()["PID"].AsString(), u'-'); }));
    detail.Add(Field({60.1, 0, 27, 7}, "FirstName").Fitted(least).Wrapped(true));
    detail.Add(Field({87.6, 0, 23.8, 7}, "LastName").Fitted(least).Wrapped(true));
    detail.Add(GpaCell({111.9, 0, 8.7, 7}, gpa(0)));
    // Takes its positions from AreaLefts, as the captions do, so each figure stays under its
    // heading when a position there is changed.
    for (int area = 1; area <= 8; ++area)
        detail.Add(GpaCell({AreaLefts[area - 1], 0, 7.9, 7}, gpa(area)));
    // The key is the first field of the split order, so each major forms one unbroken run and
    // starts a page once. Grouping without that order would bring the same major back on several
    // pages.
    if (split)
        report.Groups.push_back(
            Group{.Key = [](const Record& row) { return Value(row["MajorID"].AsInt()); }, .NewPage = true});

    Band& footer = report.PageFooter;
    footer.Height = 50;
    footer.Add(HLine(0, 0, width));
    // Counts the rows of the whole list, across all majors, so the figure is the same on every
    // page, even when the pages are split.
    footer.Add(Label({2.4, 3.2, 100, 7}, "หมายเหตุ รวมจำนวนนักเรียนทุกสาขาวิชา : " + QString::number(rows.size()) + " คน"));
    const QString dots(65, '.');
    footer.Add(Label({99.7, 10.1, 90, 7}, "ลงชื่อ " + dots + " นายทะเบียน"));
    footer.Add(Label({99.7, 22.2, 90, 7}, "ลงชื่อ " + dots + " ฝ่ายวิชาการ"));
    footer.Add(Label({99.7, 33.1, 90, 7}, "ลงชื่อ " + dots + " ผู้อำนวยการ/ครูใหญ่"));
    return Prepare(report, rows);
}

} // namespace pelorin
