/*
 * Describes the grid exports as a table of entries, each with its query, its shown columns and the
 * details flattened into numbered columns. Make assembles the entries from column builders and
 * detail builders, and FindExportScreen hands one out by code. Nothing is queried here: the SQL
 * texts and the functions that format a detail row are only stored for the screen that uses them.
 * The parts are tied together by name, so a column's field must match a field of the query or a
 * detail prefix with its number, and a detail's key must be a field of the exported row.
 */
#include "analysis/ExportScreens.h"

#include "analysis/AddressColumns.h"
#include "analysis/ScreenTable.h"

#include <cmath>

namespace pelorin {
namespace {

// Gives no column kind, so the column keeps GridColumn's default one. Number and Date below fix
// the width at 100 and name their kind.
GridColumn Text(const QString& field, const QString& caption, int width = 100)
{
    return {field, caption, width};
}

GridColumn Number(const QString& field, const QString& caption)
{
    return {field, caption, 100, ColumnKind::Number};
}

GridColumn Date(const QString& field, const QString& caption)
{
    return {field, caption, 100, ColumnKind::Date};
}

/// Five numbered columns of a detail: "อาคาร/สิ่งก่อสร้าง 1" on Building1 and so on.
void AddSlots(std::vector<GridColumn>& columns, const QString& prefix, const QString& caption)
{
    // The slots count from 1, not 0, and their number must agree with the five rows per key that
    // the screen keeps. The prefix "Room" gives the fields Room1 to Room5.
    for (int slot = 1; slot <= 5; ++slot)
        columns.push_back({prefix + QString::number(slot), caption + " " + QString::number(slot), 160});
}

/// The values joined by commas with no blank, a NULL as empty; a comma inside a value stays as it is.
QString Joined(const Record& row, std::initializer_list<const char*> fields)
{
    // An empty value still takes its place, so the number of commas is fixed by the field list and
    // a reader can count positions. A reward with the year 2560, no name and the source "A"
    // becomes "2560,,A".
    QStringList texts;
    for (const char* field : fields)
        texts << row[field].AsString();
    return texts.join(',');
}

/// A land measure as a whole number: a fraction, or nothing, counts as 0.
QString Whole(const Value& value)
{
    // A fraction is not rounded or cut: the whole measure turns into 0. So 12 gives "12", while
    // 12.5 differs from its floor of 12 and gives "0".
    const double number = value.AsFloat();
    return QString::number(number == std::floor(number) ? qint64(number) : 0);
}

/// A shown column: its field, its caption, and whether it holds text, a number or a date.
struct Shown {
    QString Field;
    QString Caption;
    // 'n' is a number and 'd' a date. ColumnsOf takes every other letter as text, so an entry
    // written with two values becomes a text column.
    char Kind = 't';
};

/// The columns of the parts, in their order.
std::vector<GridColumn> ColumnsOf(std::initializer_list<std::vector<Shown>> parts)
{
    // The order of the parts, and of the entries inside each, becomes the order of the columns. No
    // width is passed on, so each column made here is 100 wide.
    std::vector<GridColumn> columns;
    for (const auto& part : parts)
        for (const Shown& each : part)
            columns.push_back(each.Kind == 'n'   ? Number(each.Field, each.Caption)
                              : each.Kind == 'd' ? Date(each.Field, each.Caption)
                                                 : Text(each.Field, each.Caption));
    return columns;
}

/// The current and the registered address with the contacts. The student and the teacher lists word three
/// captions differently, and each keeps its own.
std::vector<Shown> Addresses(const std::map<QString, QString>& own)
{
    // The map goes from a field to the caption that replaces the shared one; an empty map replaces
    // nothing. An address column is either a number or text here, never a date.
    std::vector<Shown> shown;
    for (const AddressColumn& column : AddressColumns("(ทะเบียนบ้าน)", "เบอร์โทร", "อีเมล", own))
        shown.push_back({column.Field, column.Caption, column.Number ? 'n' : 't'});
    return shown;
}

// The numbered columns come after the school's own fields: 27 fields and then four groups of five,
// 47 columns in all. The field names are those of VRegExportSchool and have to be spelled as the
// view spells them, "SchooPrefix" included.
std::vector<GridColumn> SchoolColumns()
{
    std::vector<GridColumn> columns{
        Text("SchoolCode", "รหัสสถานศึกษา"),
        Text("SchooPrefix", "คำนำหน้าสถานศึกษา"),
        Text("SchoolName", "ชื่อสถานศึกษา", 160),
        Text("Department", "ต้นสังกัด", 140),
        Text("AcademicArea", "เขตพื้นที่การศึกษา", 140),
        Text("RegisterName", "ชื่อนายทะเบียน", 140),
        Text("PP4Name", "ชื่อประธานคณะกรรมการประเมินคุณลักษณะอันพึงประสงค์", 300),
        Text("DirectorName", "ชื่อผู้บริหาร", 140),
        Text("HomeCode", "รหัสประจำบ้าน"),
        Text("HomeNo", "เลขที่"),
        Number("GroupNo", "หมู่ที่"),
        Text("Soi", "ซอย"),
        Text("Road", "ถนน"),
        Text("TambonName", "ตำบล"),
        Text("DistrictName", "อำเภอ"),
        Text("ProvinceName", "จังหวัด"),
        Text("PostCode", "รหัสไปรษณีย์"),
        Text("Tel", "เบอร์โทรสัพท์"),
        Text("Fax", "หมายเลขโทรสาร"),
        Text("WebSite", "เว็บไซต์", 140),
        Text("Email", "อีเมล", 140),
        Date("EstablishDate", "วันที่ก่อตั้ง"),
        Number("UTMX", "ค่าตำแหน่งพิกัด UTM ทางแกน X"),
        Number("UTMY", "ค่าตำแหน่งพิกัด UTM ทางแกน Y"),
        Number("UTMZone", "ค่าตำแหน่งพิกัด UTM ทาง Zone"),
        Number("ComputerTeachQuantity", "จำนวนเครื่องคอมพิวเตอร์สำหรับการเรียนการสอน"),
        Number("ComputerManageQuantity", "จำนวนเครื่องคอมพิวเตอร์สำหรับบริหารจัดการ"),
    };
    // These four prefixes are the ones SchoolDetails uses. Renaming one here without the other
    // would leave its five columns with no detail to fill them.
    AddSlots(columns, "Area", "เนื้อที่");
    AddSlots(columns, "Building", "อาคาร/สิ่งก่อสร้าง");
    AddSlots(columns, "Reward", "รางวัล");
    AddSlots(columns, "Room", "ห้องเรียนพิเศษ");
    return columns;
}

// The details hang on SchoolID, which the school query delivers through its SELECT * although no
// column shows it. Each SQL sorts by SchoolID and then LineID, because the first five rows met for
// a school are the ones that reach the sheet; another order would put other rows there.
std::vector<DetailColumns> SchoolDetails()
{
    return {
        // An inner join: a land row of an ownership kind that is not listed is left out, and the next moves up.
        {"Area", "SchoolID",
         "SELECT a.SchoolID, a.Rai, a.Ngan, a.Va, t.AreaTypeName FROM SchTArea a "
         "JOIN SchBAreaType t ON t.AreaTypeID = a.AreaTypeID ORDER BY a.SchoolID, a.LineID",
         [](const Record& row) {
             // The measures pass through Whole before they are joined, which is why Joined does
             // not serve here. Rai 5, Ngan 2 and Va 50.5 with the type "A" give "5,2,0,A".
             return QStringList{Whole(row["Rai"]), Whole(row["Ngan"]), Whole(row["Va"]), row["AreaTypeName"].AsString()}
                 .join(',');
         }},
        {"Building", "SchoolID",
         "SELECT SchoolID, BuildingType, BuildingQuantity FROM SchTBuilding ORDER BY SchoolID, LineID",
         [](const Record& row) {
             // The quantity is taken as the text of its value and does not go through Whole, so a
             // fraction would show as it is stored.
             return Joined(row, {"BuildingType", "BuildingQuantity"});
         }},
        {"Reward", "SchoolID",
         "SELECT SchoolID, RewardYear, RewardName, RewardSource FROM SchTReward ORDER BY SchoolID, LineID",
         [](const Record& row) {
             return Joined(row, {"RewardYear", "RewardName", "RewardSource"});
         }},
        {"Room", "SchoolID", "SELECT SchoolID, RoomType, RoomQuantity FROM SchTRoom ORDER BY SchoolID, LineID",
         [](const Record& row) {
             return Joined(row, {"RoomType", "RoomQuantity"});
         }},
    };
}

// Builds one flat list from three parts, with the addresses between the personal fields and the
// study fields. There are no numbered columns, in keeping with the empty detail list of the
// student entry in Make.
std::vector<GridColumn> StudentColumns()
{
    // SchoolCodeN and SchoolNameN are not selected by name in the student query, which delivers
    // SchoolCode and SchoolName. They rest on the entry's SchoolFallback flag, so these two
    // columns and the flag belong together.
    const std::vector<Shown> person{
        {"AcademicYear", "ปีการศึกษา", 'n'},
        {"SchoolCodeN", "รหัสสถานศึกษา"},
        {"SchoolNameN", "ชื่อสถานศึกษา"},
        {"PersonCode", "รหัสนักเรียน"},
        {"PrefixName", "คำนำหน้าชื่อ"},
        {"FirstName", "ชื่อ"},
        {"LastName", "สกุล"},
        {"GenderName", "เพศ"},
        {"NationName", "สัญชาติ"},
        {"LineageName", "เชื้อชาติ"},
        {"ReligionName", "ศาสนา"},
        {"PID", "เลขประชาชน"},
        {"BirthDate", "วันเกิด", 'd'},
        {"BloodName", "หมูเลือด"},
    };
    // The kind decides how a value reaches the workbook: a salary or a score marked 'n' goes out
    // as a number, while PID and the PP1 and PP4 numbers carry no mark and go out as text.
    const std::vector<Shown> study{
        {"CurriculumName", "หลักสูตร"},
        {"ClassSName", "ชั้นปี"},
        {"RoomName", "ห้อง"},
        {"FatherPrefixName", "คำนำหน้าบิดา"},
        {"FatherFirstName", "ชื่อบิดา"},
        {"FatherLastName", "สกุลบิดา"},
        {"FatherPID", "เลขประจำตัวบิดา"},
        {"FatherCrippleName", "ความพิการบิดา"},
        {"FatherOccupationName", "อาชีพบิดา"},
        {"FatherSalary", "เงินเดือนบิดา", 'n'},
        {"FatherTel", "เบอร์โทรบิดา"},
        {"MotherPrefixName", "คำนำหน้ามารดา"},
        {"MotherFirstName", "ชื่อมารดา"},
        {"MotherLastName", "สกุลมารดา"},
        {"MotherPID", "เลขประชาชนมารดา"},
        {"MotherCrippleName", "ความพิการมารดา"},
        {"MotherOccupationName", "อาชีพมารดา"},
        {"MotherSalary", "เงินเดือนมารดา", 'n'},
        {"MotherTel", "เบอร์โทรมารดา"},
        {"GuardianPrefixName", "คำนำหน้าผู้ปกครอง"},
        {"GuardianFirstName", "ชื่อผู้ปกครอง"},
        {"GuardianLastName", "สกุลผู้ปกครอง"},
        {"GuardianPID", "เลขประชาชนผู้ปกครอง"},
        {"RelationName", "ความสัมพันธ์กับนักเรียน"},
        {"GuardianOccupationName", "อาชีพผู้ปกครอง"},
        {"GuardianSalary", "เงินเดือนผู้ปกครอง", 'n'},
        {"GuardianTel", "เบอร์โทรผู้ปกครอง"},
        {"CrippleName", "ความพิการนักเรียน"},
        {"Tall", "ความสูง", 'n'},
        {"Weight", "น้ำนัก", 'n'},
        {"MarryName", "สถานะสมรสบิดามารดา"},
        {"Brother", "จำนวนพี่น้อง", 'n'},
        {"StudyBrother", "จำนวนพี่น้องที่กำลังศึกษา", 'n'},
        {"NickName", "ชื่อเล่น/ฉายา"},
        {"Talent", "ความสามารถพิเศษ"},
        {"MajorName", "แผนการเรียน"},
        {"StartDate", "วันที่เข้าเรียน", 'd'},
        {"PP1SET", "ชุดที่ ปพ.1"},
        {"PP1NO", "เลขที่ ปพ.1"},
        {"PP4NO", "เลขที่ ปพ.4"},
        {"PermitDate", "วันที่อนุมัติจบ", 'd'},
        {"EndDate", "วันที่จบ", 'd'},
        {"CauseName", "สาเหตุที่ออก"},
        {"DecisionSubjectNormalName", "การตัดสินผ่านรายวิชาพื้นฐาน"},
        {"DecisionSubjectExtendName", "การตัดสินผ่านรายวิชาเพิ่มเติม"},
        {"DecisionLiteratureName", "การตัดสินผ่านอ่านคิดวิเคราะห์และเขียน"},
        {"DecisionQualityName", "การตัดสินผ่านคุณลักษณะอันพึงประสงค์"},
        {"DecisionActivityName", "การตัดสินผ่านกิจกรรมพัฒนาผู้เรียน"},
        {"AssessLiteratureName", "ผลการประเมินอ่านคิดวิเคราะห์และเขียน"},
        {"AssessQualityName", "ผลการประเมินคุณลักษณะอันพึงประสงค์"},
        {"AssessActivityName", "ผลการประเมินกิจกรรมพัฒนาผู้เรียน"},
        {"OldSchoolName", "ชื่อสถานศึกษาเดิม(ไทย)"},
        {"OldSchoolNameEng", "ชื่อสถานศึกษาเดิม(อังกฤษ)"},
        {"OldSchoolClassName", "ชั้นเรียนสุดท้ายจากสถานศึกษาเดิม"},
        {"OldSchoolProvinceName", "หวัดสถานศึกษาเดิม"},
        {"OldGPA", "GPA สถานศึกษาเดิม"},
        {"EntranceName", "ประเภทการเข้าศึกษา"},
        {"CreditEarned", "หน่วยกิจที่ได้จากสถานศึกษาเดิม"},
        {"ThaiScore", "O-Net ไทย", 'n'},
        {"MathScore", "O-Net คณิต", 'n'},
        {"ScienceScore", "O-Net วิทย์", 'n'},
        {"SocialScore", "O-Net สังคม", 'n'},
        {"HealthScore", "O-Net สุขศึกษา", 'n'},
        {"ArtScore", "O-Net ศิลปะ", 'n'},
        {"JobScore", "O-Net อาชีพ", 'n'},
        {"EngScore", "O-Net อังกฤษ", 'n'},
        {"ONetGPA", "O-Net รวม", 'n'},
    };
    // Three address captions are replaced for students, keyed by the fields HomeNo, RHomeCode and
    // RHomeNo. The keys have to equal the field names in AddressColumns, since the replacement
    // goes by field and not by caption.
    return ColumnsOf(
        {person,
         Addresses(
             {{"HomeNo", "บ้านเลขที(ปัจจุบัน)"}, {"RHomeCode", "เลขประจำบ้าน(ทะเบียนบ้าน)"}, {"RHomeNo", "เลขที่(ทะเบียนบ้าน)"}}),
         study});
}

// Works as StudentColumns does, with the addresses in the middle, and then adds ten numbered
// columns at the end for degrees and courses.
std::vector<GridColumn> TeacherColumns()
{
    const std::vector<Shown> person{
        {"SchoolCodeN", "รหัสสถานศึกษา"},
        {"SchoolNameN", "ชื่อสถานศึกษา"},
        {"PersonCode", "เลขประจำตัว"},
        {"PrefixName", "คำนำหน้า"},
        {"FirstName", "ชื่อ"},
        {"LastName", "สกุล"},
        {"GenderName", "เพศ"},
        {"NationName", "สัญชาติ"},
        {"ReligionName", "ศาสนา"},
        {"LineageName", "เชื้อชาติ"},
        {"PID", "เลขประชาชน"},
        {"BirthDate", "วันเกิด", 'd'},
        {"BloodName", "หมู่เลือด"},
        {"SubjectGroupName", "กลุ่มสาระ"},
    };
    const std::vector<Shown> work{
        {"PositionName", "ตำแหน่ง"},
        {"LevelName", "ระดับ"},
        {"WorkDate", "วันที่เริ่มทำงาน", 'd'},
        {"TeachDate", "วันที่เริ่มสอน", 'd'},
        {"Salary", "เงินเดือน", 'n'},
        {"LicenseStatus", "สถานะการมีใบอนุญาติ/ใบประกอบ", 'n'},
        {"CertificateStatus", "สถานะการมีวุฒิทางครู", 'n'},
        {"SchedularName", "วิชาที่สอน"},
        {"Talent", "ความเชียวชาญ/ความชำนาญการ"},
    };
    // The empty map keeps the shared address captions. The numbered columns can only be added
    // after ColumnsOf has returned, as they are grid columns already and have a width of their
    // own.
    std::vector<GridColumn> columns = ColumnsOf({person, Addresses({}), work});
    AddSlots(columns, "Graduate", "การศึกษา");
    AddSlots(columns, "Knowledge", "การพัฒนาความรู้");
    return columns;
}

// The key is PersonID, which VRegExportTeacher.* has to deliver in the exported row. It is also
// the first column of both SQL texts, and the sort by PersonID and LineID settles which five rows
// of a teacher are kept.
std::vector<DetailColumns> TeacherDetails()
{
    return {
        // Inner joins: a degree or a course of a kind that is not listed is left out, and the next moves up.
        {"Graduate", "PersonID",
         "SELECT t.PersonID, b.GraduateName, t.DegreeName, t.MajorName, t.MinorName FROM PsnTGraduate t "
         "JOIN PsnBGraduate b ON b.GraduateID = t.GraduateID ORDER BY t.PersonID, t.LineID",
         [](const Record& row) {
             // A teacher without a minor subject gets an entry that ends in a comma: "A,B,C," for
             // the graduate name A, the degree B and the major C.
             return Joined(row, {"GraduateName", "DegreeName", "MajorName", "MinorName"});
         }},
        {"Knowledge", "PersonID",
         "SELECT t.PersonID, b.KnowledgeName, t.Course, t.CourseYear FROM PsnTKnowledge t "
         "JOIN PsnBKnowledge b ON b.KnowledgeID = t.KnowledgeID ORDER BY t.PersonID, t.LineID",
         [](const Record& row) {
             return Joined(row, {"KnowledgeName", "Course", "CourseYear"});
         }},
    };
}

// The entries are filled by position in the order of ExportScreen's fields, so a new field in the
// middle of that struct shifts the values here. The student entry writes an empty detail list just
// to reach the two fields behind it.
std::vector<ExportScreen> Make()
{
    // The LEFT JOIN keeps students and teachers whose SchoolID matches no school; their SchoolCode
    // and SchoolName are then NULL, the case SchoolFallback covers. The two student texts must
    // select the same columns in the same order, because either may fill the grid. BETWEEN
    // includes both ends, so the ranges given for PartFrom and PartTo must not share a number:
    // with 1 to 100 and 100 to 200, student 100 would come twice.
    return {
        {5205, "TFrameSystemExportSchool", "SELECT * FROM VRegExportSchool ORDER BY SchoolCode COLLATE Thai",
         SchoolColumns(), false, SchoolDetails()},
        {5206,
         "TFrameSystemExportStudent",
         "SELECT ComMSchool.SchoolCode, ComMSchool.SchoolName, VRegExportStudent.* FROM VRegExportStudent "
         "LEFT JOIN ComMSchool ON VRegExportStudent.SchoolID = ComMSchool.SchoolID "
         "WHERE AcademicYear = :AcademicYear ORDER BY PersonCode COLLATE Thai",
         StudentColumns(),
         true,
         {},
         true,
         "SELECT ComMSchool.SchoolCode, ComMSchool.SchoolName, VRegExportStudent.* FROM VRegExportStudent "
         "LEFT JOIN ComMSchool ON VRegExportStudent.SchoolID = ComMSchool.SchoolID "
         "WHERE AcademicYear = :AcademicYear AND PersonID BETWEEN :PartFrom AND :PartTo "
         "ORDER BY PersonCode COLLATE Thai"},
        {5207, "TFrameSystemExportTeacher",
         "SELECT ComMSchool.SchoolCode, ComMSchool.SchoolName, VRegExportTeacher.* FROM VRegExportTeacher "
         "LEFT JOIN ComMSchool ON VRegExportTeacher.SchoolID = ComMSchool.SchoolID ORDER BY PersonCode COLLATE Thai",
         TeacherColumns(), false, TeacherDetails(), true},
    };
}

} // namespace

// ExportFrame holds its entry by reference, so the entry found here has to live as long as the
// frame that shows it.
const ExportScreen* FindExportScreen(int code)
{
    return FindInTable<ExportScreen, Make>(code);
}

// Thai vowel signs and tone marks are characters of their own and count too, so a cut can fall
// between a consonant and its mark. With a limit of 3, "ที่ดิน" keeps "ที่", which is one
// consonant and two marks.
QString CutToBytes(const QString& text, int bytes)
{
    // The code page has one byte for every character it knows, and "?" for the others, so characters count as bytes.
    return text.size() <= bytes ? text : text.left(bytes);
}

} // namespace pelorin
