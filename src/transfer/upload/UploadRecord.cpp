/*
 * Decides whom an upload reaches and turns each of those persons into the record that the web
 * service takes. The screen's list and the run share one list query; the run then reads the school
 * once and calls BuildRecord for each person. Rows become texts by name: a column's name or alias
 * in the SQL has to equal a field's name in the part it fills, so renaming either side quietly
 * leaves that text unfilled. Nothing is kept between calls; the connection, choice and school come
 * in as arguments.
 */
#include "transfer/upload/UploadRecord.h"

#include "platform/base/Error.h"
#include "platform/data/Connection.h"
#include "rules/DateText.h"

namespace pelorin {
namespace {

// The person with the names of their lookups, their address and their picture: what the service takes of everyone.
const char* const PersonSql =
    "SELECT p.PersonID, p.PersonCode, t.PersonTypeName, p.PrefixName, p.FirstName, p.LastName, p.GenderName, "
    "p.BloodName, p.PID, p.BirthDate, p.NationName, p.LineageName, p.ReligionName, a.HomeNo, a.GroupNo, a.Soi, "
    "a.Road, a.TambonName, a.DistrictName, a.ProvinceName, a.PostCode, a.Tel, a.Mobile, a.Email, a.RHomeCode, "
    "a.RHomeNo, a.RGroupNo, a.RSoi, a.RRoad, a.RTambonName, a.RDistrictName, a.RProvinceName, a.RPostCode, "
    "i.Picture "
    "FROM VComPersonFull p "
    "LEFT JOIN ComBPersonType t ON t.PersonTypeID = p.PersonTypeID "
    "LEFT JOIN VComAddress a ON a.PersonID = p.PersonID "
    "LEFT JOIN ComMPersonPicture i ON i.PersonID = p.PersonID "
    "WHERE p.PersonID = :PersonID";

// The placement of the year keeps its row when the education row of its curriculum, the family or a lookup is
// missing: their texts are then empty.
const char* const StudentSql =
    "SELECT c.AcademicYear, k.ClassSName, r.RoomName, k.CurriculumID, mj.MajorSName, "
    "od.DistrictName AS OldSchoolDistrictName, op.ProvinceName AS OldSchoolProvinceName, e.OldSchoolName, "
    "oc.ClassSName AS OldSchoolClassSName, e.OldGPA, en.EntranceName, e.PP1SET, e.PP1NO, e.StartDate, "
    "e.PermitDate, e.EndDate, f.FatherPrefixName, f.FatherFirstName, f.FatherLastName, f.FatherPID, "
    "f.FatherCrippleName, f.FatherOccupationName, f.FatherSalary, f.FatherTel, f.MotherPrefixName, "
    "f.MotherFirstName, f.MotherLastName, f.MotherPID, f.MotherCrippleName, f.MotherOccupationName, f.MotherSalary, "
    "f.MotherTel, f.GuardianPrefixName, f.GuardianFirstName, f.GuardianLastName, f.GuardianPID, f.RelationName, "
    "f.GuardianOccupationName, f.GuardianSalary, f.GuardianTel, f.CrippleName, f.Tall, f.Weight, f.MarryName, "
    "f.Brother, f.StudyBrother, f.NickName, f.Talent, ca.CauseName "
    "FROM RegTClassRoom c "
    "LEFT JOIN RegBClass k ON k.ClassID = c.ClassID "
    "LEFT JOIN RegBRoom r ON r.RoomID = c.RoomID "
    "LEFT JOIN RegTEducation e ON e.PersonID = c.PersonID AND e.CurriculumID = k.CurriculumID "
    "LEFT JOIN RegBMajor mj ON mj.MajorID = e.MajorID "
    "LEFT JOIN RegBEntrance en ON en.EntranceID = e.EntranceID "
    "LEFT JOIN ComBProvince op ON op.ProvinceID = e.OldSchoolProvinceID "
    "LEFT JOIN ComBDistrict od ON od.DistrictID = e.OldSchoolDistrictID "
    "LEFT JOIN RegBClassOld oc ON oc.ClassID = e.OldSchoolClassID "
    "LEFT JOIN RegBCause ca ON ca.CauseID = e.CauseID "
    "LEFT JOIN VRegStudentFamily f ON f.PersonID = c.PersonID "
    "WHERE c.PersonID = :PersonID AND c.AcademicYear = :Year";

// The results of the curriculum in every year and term. A line goes only with every lookup it names: the office
// reads grades and assessments by their names.
const char* const TranscriptSql =
    "SELECT t.AcademicYear, tm.TermName, s.SubjectCode, s.ReportSubjectCode, s.SubjectName, s.SubjectCodeEng, "
    "s.SubjectNameEng, s.Credits, s.SubjectHours, s.WeekHours, st.SubjectTypeName, sg.SubjectGroupName, "
    "ss.SubjectSubGroupName, g.GradeName, g1.GradeName AS ReGradeName, g2.GradeName AS ReStudyGradeName, "
    "al.AssessName AS AssessLiteratureName, aq.AssessName AS AssessQualityName "
    "FROM RegTTranscript t "
    "INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID "
    "INNER JOIN RegBTerm tm ON tm.TermID = t.TermID "
    "INNER JOIN RegBSubjectType st ON st.SubjectTypeID = s.SubjectTypeID "
    "INNER JOIN RegBSubjectGroup sg ON sg.SubjectGroupID = s.SubjectGroupID "
    "INNER JOIN RegBSubjectSubGroup ss ON ss.SubjectSubGroupID = s.SubjectSubGroupID "
    "INNER JOIN RegBGrade g ON g.GradeID = t.GradeID "
    "INNER JOIN RegBGrade g1 ON g1.GradeID = t.ReGradeID "
    "INNER JOIN RegBGrade g2 ON g2.GradeID = t.ReStudyGradeID "
    "INNER JOIN RegBAssess al ON al.AssessID = t.AssessLiteratureID "
    "INNER JOIN RegBAssess aq ON aq.AssessID = t.AssessQualityID "
    "WHERE t.PersonID = :PersonID AND s.CurriculumID = :CurriculumID "
    "ORDER BY t.AcademicYear, t.TermID, s.SubjectCode";

// The left joins keep the teacher's row when the type or the subject group has no match; those
// names are then NULL and go out as empty texts.
const char* const TeacherSql =
    "SELECT tt.TeacherTypeName, sg.SubjectGroupName, t.PositionName, t.LevelName, t.WorkDate, t.TeachDate, t.Salary, "
    "t.LicenseStatus, t.CertificateStatus, t.SchedularName, t.Talent "
    "FROM PsnMTeacher t "
    "LEFT JOIN RegBSubjectGroup sg ON sg.SubjectGroupID = t.SubjectGroupID "
    "LEFT JOIN PsnBTeacherType tt ON tt.TeacherTypeID = t.TeacherTypeID "
    "WHERE t.PersonID = :PersonID";

// Unlike the teacher's own row, a degree whose GraduateID has no match in the lookup is left out
// by the inner join. LineID fixes the order in which the degrees stand in the record.
const char* const GraduatesSql = "SELECT b.GraduateName, g.DegreeName, g.MajorName, g.MinorName "
                                 "FROM PsnTGraduate g INNER JOIN PsnBGraduate b ON b.GraduateID = g.GraduateID "
                                 "WHERE g.PersonID = :PersonID ORDER BY g.LineID";

const char* const KnowledgesSql = "SELECT b.KnowledgeName, k.Course, k.CourseYear "
                                  "FROM PsnTKnowledge k INNER JOIN PsnBKnowledge b ON b.KnowledgeID = k.KnowledgeID "
                                  "WHERE k.PersonID = :PersonID ORDER BY k.LineID";

// Tells dates by the column's name, not by the value's type. A date column added to one of the
// queries must be added here too, or UploadText sends it through AsString instead of DateText. The
// match is exact, including case.
bool IsDate(QStringView field)
{
    for (const char* name : {"BirthDate", "StartDate", "PermitDate", "EndDate", "WorkDate", "TeachDate"})
        if (field == QLatin1String(name))
            return true;
    return false;
}

/// Every text of the record that the row has a column of the same name for.
template <typename Part>
void Fill(Part& part, const Record& row)
{
    // The part's own table of fields drives the loop, so a column without a field is passed over
    // and a field without a column keeps what it had. That lets one row fill two parts, as the
    // person's row does for the record and its address.
    for (const TextField<Part>& field : Part::Texts()) {
        const QString name = QString::fromLatin1(field.Name);
        if (row.Has(name))
            part.*field.Member = UploadText(row[name], IsDate(name));
    }
}

// Makes one part per row, in the order of the query; no rows give an empty list.
template <typename Part>
std::vector<Part> List(Connection& db, const QString& sql, const NamedValues& parameters)
{
    const Records rows = db.Select(sql, parameters);
    // Sized at once, so that item and row share an index and Fill writes into default-made parts.
    std::vector<Part> items(rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        Fill(items[row], rows[row]);
    return items;
}

} // namespace

QString PersonListSql(const UploadChoice& choice)
{
    const QString columns = "SELECT PersonID, PersonTypeID, PersonCode, PrefixName, FirstName, LastName, GenderName, "
                            "NationName, LineageName, ReligionName, PID, BirthDate, BloodName FROM VComPersonFull ";
    // IN only tests membership: a student with two placements in the year still gives one row,
    // where a join would give two. Only the students' condition has the :Year placeholder, which
    // PersonListParameters must match.
    const QString which = choice.Students
                              ? "WHERE PersonID IN (SELECT PersonID FROM RegTClassRoom WHERE AcademicYear = :Year) "
                              : "WHERE PersonTypeID = 1 AND PersonID IN (SELECT PersonID FROM ComMPerson "
                                "WHERE PersonTypeID = 1 AND ActiveStatus = 1) ";
    // PersonID settles the order of persons with equal codes. The screen needs that, since it
    // follows the run by position: record 5 of the run moves the list to row 4, counted from 0.
    return columns + which + "ORDER BY PersonCode, PersonID";
}

NamedValues PersonListParameters(const UploadChoice& choice)
{
    if (choice.Students)
        return {{"Year", choice.Year}};
    // The teachers' statement has no placeholder, so a choice of teachers with the year 2567 binds
    // nothing and lists the same persons as with 2566.
    return {};
}

SchoolTexts ReadUploadSchool(Connection& db)
{
    // With several schools on file, the one with the lowest SchoolID comes first. A school without
    // a matching province keeps its row.
    const Record school = db.First("SELECT s.SchoolCode, s.SchoolName, p.ProvinceName FROM ComMSchool s "
                                   "LEFT JOIN ComBProvince p ON p.ProvinceID = s.ProvinceID ORDER BY s.SchoolID");
    // No school on file is not an error here: the three texts are empty and the run goes on with
    // them.
    if (school.IsBlank())
        return {};
    return {school["SchoolCode"].AsString(), school["SchoolName"].AsString(), school["ProvinceName"].AsString()};
}

QString UploadText(const Value& value, bool isDate)
{
    // A date that is not there stays empty: the service would otherwise keep 30/12/2442 as the person's.
    if (isDate)
        return value.IsNull() ? QString() : DateText(value.AsDate());
    return value.AsString();
}

// Reads the person afresh at their turn, so the record holds what the database says then, not when
// the list was read. It gives a whole record or throws; WebUpload::Run catches the Error, counts
// the person as failed and goes on to the next.
PersonStruct BuildRecord(Connection& db, const UploadChoice& choice, const SchoolTexts& school, const Value& personId)
{
    const NamedValues person = {{"PersonID", personId}};
    const Record row = db.First(PersonSql, person);
    if (row.IsBlank())
        throw Error("ไม่พบข้อมูลบุคคลนี้ในฐานข้อมูลแล้ว อาจถูกลบไประหว่างการส่ง");

    PersonStruct record;
    Fill(record, row);
    // The person's query selects no school columns, so these come from the run's single reading of
    // the school.
    record.SchoolCode = school.Code;
    record.SchoolName = school.Name;
    record.SchoolProvinceName = school.ProvinceName;
    // The address part is made even for a person without an address row; its texts are then empty.
    Fill(record.Address.emplace(), row);
    // The service expects picture bytes; a person without a picture has a single 0.
    record.Picture = row["Picture"].AsBytes();
    // Covers a missing picture row and an empty picture alike. The length has to be given: a
    // QByteArray made from the literal "\0" would have length 0, not 1.
    if (record.Picture.isEmpty())
        record.Picture = QByteArray(1, '\0');

    // The choice on screen decides the part, not the person's type.
    if (choice.Students) {
        // Made before the placement is looked up, so a student's record has this part even when no
        // placement is found.
        StudentStruct& student = record.Student.emplace();
        const Record placement = db.First(StudentSql, person + NamedValues{{"Year", choice.Year}});
        // Without a placement in the year, the curriculum 0, which normally has no results.
        Value curriculum = 0;
        if (!placement.IsBlank()) {
            Fill(student, placement);
            // NULL when the placement's class has no match in RegBClass. In SQL nothing equals
            // NULL, so the transcript then comes out empty.
            curriculum = placement["CurriculumID"];
        }
        // The year only picks the placement; its curriculum picks the results. A placement of 2567
        // in curriculum 3 brings the results of 2565 and 2566 too, if their subjects belong to
        // curriculum 3.
        student.Transcript =
            List<TranscriptStruct>(db, TranscriptSql, person + NamedValues{{"CurriculumID", curriculum}});
    } else {
        TeacherStruct& teacher = record.Teacher.emplace();
        // This row hides the person's row of the same name inside the if. Without a teacher row
        // the texts stay unfilled, but the degrees and trainings below are still read, as they
        // hang on the PersonID alone.
        if (const Record row = db.First(TeacherSql, person); !row.IsBlank())
            Fill(teacher, row);
        teacher.Graduates = List<GraduateStruct>(db, GraduatesSql, person);
        teacher.Knowledges = List<KnowledgeStruct>(db, KnowledgesSql, person);
    }
    return record;
}

} // namespace pelorin
