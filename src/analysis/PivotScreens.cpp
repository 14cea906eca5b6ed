/*
 * Describes the pivot screens as data: for each a menu code, a query, the choices that filter it
 * and the fields to place. FindPivotScreen looks a code up in the table that Make builds, and Make
 * gets its long field lists from StudentFields and TeacherFields, which join shared column lists
 * and pass them through Fields. Column names tie it all together: the same spelling has to appear
 * in the column lists, in the lists of sums, averages and plain columns, and in the rows the SQL
 * returns.
 */
#include "analysis/PivotScreens.h"

#include "analysis/AddressColumns.h"
#include "analysis/FilterBar.h"
#include "analysis/ScreenTable.h"

namespace pelorin {
namespace {

using Columns = std::vector<std::pair<QString, QString>>;

// Joins two column lists in order, which is how the shared lists are combined into a screen's
// fields. Duplicates are not removed, so a column present in both would become two fields.
Columns operator+(Columns first, const Columns& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/// The code and names that students and teachers share, and the personal columns that follow them (after the
/// student's nickname).
const Columns Names{{"PersonCode", "รหัส"}, {"PrefixName", "คำนำหน้า"}, {"FirstName", "ชื่อ"}, {"LastName", "สกุล"}};
// The order here is the order of the fields on both screens. Age is the one column of this list
// that both screens average.
const Columns Personal{{"GenderName", "เพศ"},     {"BloodName", "หมู่เลือด"},  {"PID", "เลขประชาชน"},
                       {"BirthDate", "วันเกิด"},    {"Age", "อายุ"},           {"NationName", "สัญชาติ"},
                       {"LineageName", "เชื้อชาติ"}, {"ReligionName", "ศาสนา"}};

/// The address columns, present and registered, that students and teachers share.
Columns Address()
{
    Columns columns;
    // Field names and captions come from AddressColumns, so a column added there appears on the
    // student and teacher screens alike. Codes that should not be counted must also be named in
    // AddressSums.
    for (const AddressColumn& column : AddressColumns("(ทะเบียน)", "โทร", "e-mail"))
        columns.emplace_back(column.Field, column.Caption);
    return columns;
}

/// The fields of a screen in their order, each a count shown grouped by thousands, but for the columns named as
/// sums or averages and those shown as they stand.
std::vector<PivotField> Fields(const Columns& columns, const QStringList& sums = {}, const QStringList& averages = {},
                               const QStringList& plain = {})
{
    // Names are matched exactly, and a name in sums, averages or plain that fits no column has no
    // effect and raises no error. A misspelt name therefore leaves its field a count grouped by
    // thousands.
    std::vector<PivotField> fields;
    for (auto [column, caption] : columns) {
        PivotField field{column, caption};
        if (sums.contains(column))
            field.Kind = Summary::Sum;
        // Tested after the sums, so a column named in both lists is averaged.
        if (averages.contains(column))
            field.Kind = Summary::Average;
        // The format is independent of the kind: a column in both sums and plain is summed and
        // shown without grouping, while one in sums alone keeps the thousands.
        if (plain.contains(column))
            field.Format = SummaryFormat::Plain;
        fields.push_back(field);
    }
    return fields;
}

// Both screens pass these as sums and as plain columns. Grouping would turn a code such as 10200
// into 10,200.
const QStringList AddressSums{"HomeCode", "PostCode", "RHomeCode", "RPostCode"};

std::vector<PivotField> StudentFields()
{
    // The list is used twice below, as sums and as plain columns. Tall, Weight, Brother and
    // StudyBrother are added to the sums only, so they keep the grouping by thousands. A column in
    // neither list, such as OldGPA, is a count.
    const QStringList plainSums = QStringList{"PrefixName",
                                              "NickName",
                                              "LineageName",
                                              "MajorName",
                                              "OldSchoolProvinceName",
                                              "OldSchoolClassName",
                                              "CreditEarned",
                                              "Talent",
                                              "FatherPrefixName",
                                              "FatherTel",
                                              "MotherPrefixName",
                                              "MotherTel",
                                              "GuardianPrefixName",
                                              "GuardianTel",
                                              "PP1SET",
                                              "PP1NO",
                                              "CauseName",
                                              "PP4NO",
                                              "ThaiScore",
                                              "MathScore",
                                              "ScienceScore",
                                              "SocialScore",
                                              "HealthScore",
                                              "ArtScore",
                                              "JobScore",
                                              "EngScore",
                                              "ONetGPA"} +
                                  AddressSums;
    // The joined lists fix the field order: four columns from Names, the nickname fifth, the eight
    // from Personal, then the addresses and the columns of the student alone.
    return Fields(Names + Columns{{"NickName", "ชื่อเล่น"}} + Personal + Address() +
                      Columns{{"ClassSName", "ชั้น"},
                              {"RoomName", "ห้อง"},
                              {"CurriculumName", "หลักสูตร"},
                              {"MajorName", "แผนการเรียน"},
                              {"OldSchoolName", "โรงเรียนเดิม"},
                              {"OldSchoolProvinceName", "จังหวัดโรงเรียนเดิม"},
                              {"OldSchoolClassName", "ชั้นเรียนเดิม"},
                              {"OldGPA", "GPA โรงเรียนเดิม"},
                              {"CreditEarned", "หน่วยกิตที่โอนจากโรงเรียนเดิม"},
                              {"Tall", "สูง"},
                              {"Weight", "หนัก"},
                              {"Talent", "ความสามารถ"},
                              {"CrippleName", "ความพิการ"},
                              {"EntranceName", "การเข้าศึกษา"},
                              {"Brother", "พี่น้อง"},
                              {"StudyBrother", "พี่น้องที่เรียนอยู่"},
                              {"FatherPrefixName", "คำนำหน้าบิดา"},
                              {"FatherFirstName", "ชื่อบิดา"},
                              {"FatherLastName", "สกุลบิดา"},
                              {"FatherPID", "เลขประชาชนบิดา"},
                              {"FatherTel", "โทรศัพท์บิดา"},
                              {"MotherPrefixName", "คำนำหน้ามารดา"},
                              {"MotherFirstName", "ชื่อมารดา"},
                              {"MotherLastName", "สกุลมารดา"},
                              {"MotherPID", "เลขประชาชนมารดา"},
                              {"MotherTel", "โทรศัพท์มารดา"},
                              {"GuardianPrefixName", "คำนำหน้าผู้ปกครอง"},
                              {"GuardianFirstName", "ชื่อผู้ปกครอง"},
                              {"GuardianLastName", "สกุลผู้ปกครอง"},
                              {"GuardianPID", "เลขประชาชนผู้ปกครอง"},
                              {"GuardianTel", "โทรศัพท์ผู้ปกครอง"},
                              {"RelationName", "ความสัมพันธ์"},
                              {"PP1SET", "ชุดที่ ปพ.1"},
                              {"PP1NO", "เลขที่ ปพ.1"},
                              {"CauseName", "สาเหตุที่ออก"},
                              {"PP4NO", "เลขที่ปพ.4"},
                              {"ThaiScore", "O-NETไทย"},
                              {"MathScore", "O-NETคณิต"},
                              {"ScienceScore", "O-NETวิทย์"},
                              {"SocialScore", "O-NETสังคม"},
                              {"HealthScore", "O-NETสุขศึกษา"},
                              {"ArtScore", "O-NETศิลปะ"},
                              {"JobScore", "O-NETการงาน"},
                              {"EngScore", "O-NETอังกฤษ"},
                              {"ONetGPA", "O-NETผลรวม"}},
                  plainSums + QStringList{"Tall", "Weight", "Brother", "StudyBrother"}, {"Age"}, plainSums);
}

std::vector<PivotField> TeacherFields()
{
    // As for students, these are both summed and shown plain. Salary joins the sums only, so 25000
    // reads 25,000.
    const QStringList plainSums = QStringList{"PrefixName"} + AddressSums;
    return Fields(Names + Personal + Columns{{"SubjectGroupName", "สาระการเรียน"}} + Address() +
                      Columns{{"PositionName", "ตำแหน่ง"},
                              {"LevelName", "ระดับ"},
                              {"WorkDate", "วันเข้าทำงาน"},
                              {"TeachDate", "วันที่สอน"},
                              {"Salary", "เงินเดือน"},
                              {"LicenseStatus", "ใบอนุญาติ"},
                              {"CertificateStatus", "วุฒิทางครู"},
                              {"SchedularName", "วิชาที่สอน"},
                              {"Talent", "ความเชียวชาญ"}},
                  plainSums + QStringList{"Salary"}, {"Age"}, plainSums);
}

// Builds the whole table, one entry for each screen. PivotFrame shows its choices only when an
// entry's Filters are not 0, and hands their values to the query as named parameters, so each name
// with a colon in Sql needs a value from those choices.
std::vector<PivotScreen> Make()
{
    // Made outside the table because Fields cannot give a column two decimals; the last field is
    // adjusted before the list moves into screen 3305.
    std::vector<PivotField> gpa = Fields({{"PersonCode", "รหัส"},
                                          {"FirstName", "ชื่อ"},
                                          {"LastName", "สกุล"},
                                          {"GenderName", "เพศ"},
                                          {"TermName", "ภาคเรียน"},
                                          {"ClassSName", "ชั้น"},
                                          {"RoomName", "ห้อง"},
                                          {"GPA", "GPA"}},
                                         {}, {"GPA"});
    // Relies on GPA being the last column. A column added after it would take the two decimals in
    // its place, and GPA would lose them.
    gpa.back().Format = SummaryFormat::TwoDecimals;
    // The entries are filled by position, so they follow the member order of PivotScreen. Those
    // that stop after the fields, 3302 and 3304, keep Parts::None and are read by one query. Where
    // PartSql is given it must return the columns of the fields, as Sql does; 3305 names them one
    // by one from another view. BETWEEN includes both ends, so parts must not share a bound: after
    // a part from 1 to 500 the next starts at 501, or student 500 would count twice.
    return {
        {3301, "TFramePivotStudent", "นักเรียน", FilterYear,
         "SELECT * FROM VRegPivotStudent WHERE AcademicYear = :AcademicYear", StudentFields(),
         PivotScreen::Parts::Students,
         "SELECT * FROM VRegPivotStudent WHERE AcademicYear = :AcademicYear AND PersonID BETWEEN :PartFrom AND "
         ":PartTo"},
        {3302, "TFramePivotTeacher", "อาจารย์", 0, "SELECT * FROM VRegPivotTeacher", TeacherFields()},
        {3303, "TFramePivotClassRoom", "ห้องเรียน", 0, "SELECT * FROM VRegPivotClassRoom",
         Fields({{"AcademicYear", "ปีการศึกษา"},
                 {"PersonCode", "รหัส"},
                 {"FirstName", "ชื่อ"},
                 {"LastName", "สกุล"},
                 {"ClassSName", "ชั้น"},
                 {"RoomName", "ห้อง"},
                 {"ActiveStatus", "คงเรียนอยู่"},
                 {"BirthDate", "วันเกิด"},
                 {"PIDformat", "เลขประชาชน"},
                 {"GenderName", "เพศ"},
                 {"Age", "อายุ"}},
                {"ActiveStatus"}, {"Age"}),
         PivotScreen::Parts::Years,
         "SELECT * FROM VRegPivotClassRoom WHERE AcademicYear BETWEEN :PartFrom AND :PartTo"},
        {3304, "TFramePivotGrade", "ผลการเรียน", FilterYear | FilterClass | FilterTerm,
         "SELECT * FROM VRegPivotGrade WHERE AcademicYear = :AcademicYear AND ClassID = :ClassID AND "
         "TermID = :TermID",
         Fields({{"PersonCode", "รหัส"},
                 {"FirstName", "ชื่อ"},
                 {"LastName", "สกุล"},
                 {"RoomName", "ห้อง"},
                 {"ActiveStatus", "คงเรียนอยู่"},
                 {"GenderName", "เพศ"},
                 {"SubjectCode", "รหัสวิชา"},
                 {"SubjectName", "ชื่อวิชา"},
                 {"GradeName", "เกรด"}},
                {"ActiveStatus"})},
        {3305, "TFramePivotGPA", "ผลการเรียนเฉลี่ย", FilterYear,
         "SELECT * FROM VRegPivotGPA WHERE AcademicYear = :AcademicYear", std::move(gpa), PivotScreen::Parts::Students,
         "SELECT AcademicYear, PersonCode, FirstName, LastName, GenderName, TermName, ClassSName, RoomName, GPA "
         "FROM VBasePivotGPA WHERE AcademicYear = :AcademicYear AND PersonID BETWEEN :PartFrom AND :PartTo"},
    };
}

} // namespace

const PivotScreen* FindPivotScreen(int code)
{
    // For 3304 this gives the entry for grades, with its three choices. PivotFrame keeps a
    // reference to the screen it is given, so the table has to stay alive and unchanged while such
    // a frame exists.
    return FindInTable<PivotScreen, Make>(code);
}

} // namespace pelorin
