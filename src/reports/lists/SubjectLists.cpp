/*
 * Builds three printed lists for one curriculum in one academic year: its subjects grouped by
 * type, the same subjects grouped by learning area, and its registration plans. The two subject
 * lists share SubjectList, and a SubjectGrouping supplies the columns in which they differ. Each
 * report is laid out through SchoolList, adjusted in place, and then handed to Prepare with the
 * rows of its query. The year and curriculum come from the choices of a parameter frame, read back
 * under the names of its controls.
 */
#include "reports/lists/SubjectLists.h"

#include "platform/data/Connection.h"
#include "platform/print/Units.h"
#include "reports/framework/ParamControls.h"
#include "reports/framework/SchoolList.h"

namespace pelorin {
namespace {

// The subjects with the names of their type and learning area. A subject without either still lists.
const QString SubjectSql =
    "SELECT RegMSubject.*, RegBSubjectType.SubjectTypeName, RegBSubjectGroup.SubjectGroupName "
    "FROM (RegMSubject LEFT JOIN RegBSubjectType "
    "ON RegBSubjectType.SubjectTypeID = RegMSubject.SubjectTypeID) "
    "LEFT JOIN RegBSubjectGroup ON RegBSubjectGroup.SubjectGroupID = RegMSubject.SubjectGroupID "
    "WHERE RegMSubject.AcademicYear = :AcademicYear AND RegMSubject.CurriculumID = :CurriculumID ";

/// How the two subject lists differ: what they group by, and the column that names the other grouping.
struct SubjectGrouping {
    // The column the rows are grouped and sorted by. It is spliced into the SQL text rather than
    // bound, so it must be a column name of RegMSubject fixed in the code.
    QString Key;
    QString Name;
    // Printed as a column of the table, while the list's own grouping stands in the group header
    // instead.
    QString Other;
    QString OtherCaption;
};

// The curriculum's name follows the lead directly, so a lead that needs a space before the name
// must end with one.
QString CurriculumTitle(const QString& lead, const YearListParams& params, Connection& db)
{
    return lead + ShownText(db, "RegBCurriculum", "CurriculumID", "CurriculumName", params.CurriculumID) +
           "   ปีการศึกษา " + QString::number(params.AcademicYear);
}

Pages SubjectList(const SubjectGrouping& grouping, const YearListParams& params, Connection& db)
{
    // The widths add up to 277 mm for the landscape page; a wider column has to take its room from
    // another.
    const Column columns[] = {
        {"รหัสวิชา", 24_mm, "SubjectCode"},
        {"รหัสกลาง", 24_mm, "ReportSubjectCode"},
        {"ชื่อวิชา", 62_mm, "SubjectName"},
        {"รหัสวิชา (Eng)", 24_mm, "SubjectCodeEng"},
        {"ชื่อวิชา (Eng)", 60_mm, "SubjectNameEng"},
        {grouping.OtherCaption, 47_mm, grouping.Other},
        {"หน่วยกิต", 12_mm, "Credits", Qt::AlignHCenter, "0.0"},
        {"ชั่วโมงเต็ม", 12_mm, "SubjectHours", Qt::AlignHCenter},
        {"ชม./สัปดาห์", 12_mm, "WeekHours", Qt::AlignHCenter},
    };
    // The lambda below keeps its own copy of the name and so does not depend on how long grouping
    // lives.
    const QString name = grouping.Name;
    Report report =
        SchoolList(db, {.Options = {.Landscape = true, .CaptionHeight = 10},
                        .Columns = columns,
                        .Headings = {{CurriculumTitle("รายวิชาเรียน หลักสูตร", params, db)}},
                        .Groups = {{grouping.Key, [name](const Printing& p) { return p.Row()[name].AsString(); },
                                    "รวมจำนวน", "รายวิชา"}},
                        .TotalBefore = "รวมทั้งหมดจำนวน",
                        .TotalAfter = "รายวิชา"});
    // The group name stands centred across the table.
    report.Groups[0].Header.Items[0].Centre();
    // Items 6 to 8, counted from 0, are the three 12 mm columns for credits and hours, whose
    // captions need the smaller size. A column added before them shifts these numbers.
    for (int last = 6; last < 9; ++last)
        report.ColumnHeader.Items[last].Size(11);
    // The longest learning areas are written smaller rather than run into the credits.
    report.Detail[grouping.Other].Fitted(10);
    // The group key sorts first so that the rows of a group come together; within it the subjects
    // follow their codes in Thai order.
    const Records subjects =
        db.Select(SubjectSql + "ORDER BY RegMSubject." + grouping.Key + ", RegMSubject.SubjectCode COLLATE Thai",
                  {{"AcademicYear", params.AcademicYear}, {"CurriculumID", params.CurriculumID}});
    return Prepare(report, subjects);
}

} // namespace

Pages SubjectsByType(const YearListParams& params, Connection& db)
{
    return SubjectList({"SubjectTypeID", "SubjectTypeName", "SubjectGroupName", "กลุ่มสาระ"}, params, db);
}

Pages SubjectsByGroup(const YearListParams& params, Connection& db)
{
    return SubjectList({"SubjectGroupID", "SubjectGroupName", "SubjectTypeName", "ประเภทวิชา"}, params, db);
}

Pages CoursePlans(const YearListParams& params, Connection& db)
{
    // Curricula up to 1 weigh their subjects by hours, the later ones by credits.
    const bool hours = params.CurriculumID <= 1;
    // The fourth caption must agree with the CASE in the query, which tests the same limit. The
    // WHERE clause admits one curriculum, so both decide alike: curriculum 1 prints SubjectHours
    // as hours, curriculum 2 prints Credits as credits.
    const Column columns[] = {
        {"ลำดับที่", 16_mm, RowNumber, Qt::AlignHCenter},
        {"รหัสวิชา", 24_mm, "SubjectCode"},
        {"ชื่อวิชา", 72_mm, "SubjectName"},
        {hours ? "ชั่วโมง" : "หน่วยกิต", 18_mm, "CreditsHours", Qt::AlignHCenter},
        {"กลุ่มสาระ", 60_mm, "SubjectGroupName"},
    };
    Report report = SchoolList(
        db, {.Columns = columns,
             .Headings = {{CurriculumTitle("แผนการลงทะเบียน หลักสูตร", params, db)}},
             .Groups = {{"CourseID", [](const Printing& p) { return p.Row()["CourseName"].AsString(); }, {}, {}, true},
                        {"SubjectTypeID",
                         [](const Printing& p) { return p.Row()["SubjectTypeName"].AsString(); },
                         {},
                         {},
                         false,
                         6}}});
    // As wide as the table: 16 + 24 + 72 + 18 + 60 = 190 mm. A change to the columns needs the
    // same change here.
    report.Groups[0].Footer = SignatureBand(190_mm);
    // The inner joins leave out a plan that has no subjects, while the left joins keep a subject
    // that has no type or learning area.
    const Records plans =
        db.Select("SELECT RegMCourse.CourseID, RegMCourse.CourseName, RegMSubject.SubjectTypeID, "
                  "RegBSubjectType.SubjectTypeName, "
                  "RegMSubject.SubjectGroupID, RegBSubjectGroup.SubjectGroupName, RegMSubject.SubjectCode, "
                  "RegMSubject.SubjectName, "
                  "CASE WHEN RegMCourse.CurriculumID <= 1 THEN RegMSubject.SubjectHours ELSE RegMSubject.Credits END "
                  "AS CreditsHours "
                  "FROM (((RegMCourse INNER JOIN RegTCourseDetail ON RegTCourseDetail.CourseID = RegMCourse.CourseID) "
                  "INNER JOIN RegMSubject ON RegMSubject.SubjectID = RegTCourseDetail.SubjectID) "
                  "LEFT JOIN RegBSubjectType ON RegBSubjectType.SubjectTypeID = RegMSubject.SubjectTypeID) "
                  "LEFT JOIN RegBSubjectGroup ON RegBSubjectGroup.SubjectGroupID = RegMSubject.SubjectGroupID "
                  "WHERE RegMCourse.AcademicYear = :AcademicYear AND RegMCourse.CurriculumID = :CurriculumID "
                  "ORDER BY RegMCourse.CourseName COLLATE Thai, RegMSubject.SubjectTypeID, RegMSubject.SubjectGroupID, "
                  "RegMSubject.SubjectCode COLLATE Thai",
                  {{"AcademicYear", params.AcademicYear}, {"CurriculumID", params.CurriculumID}});
    return Prepare(report, plans);
}

const ParamsFrame& ParamsCurriculum()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const ParamsFrame frame{
        "TFrameParamsCurriculum",
        {Param::Year("", "EditYear", "ปี"), Param::List("", "EditCurriculum", "หลักสูตร", Lists::Curriculum)}};
    return frame;
}

// The names must match the controls of ParamsCurriculum.
YearListParams ReadCurriculumParams(const ParamChoices& c)
{
    return {.AcademicYear = c.Int("EditYear"), .CurriculumID = c.Int("EditCurriculum")};
}

} // namespace pelorin
