#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <vector>

// The person records of the web service, as plain values. Every scalar travels as text, lookups by their display
// names rather than our ids, and dates as "dd/MM/yyyy" in the Buddhist era. The order of the texts in each table is
// the order of the elements on the wire.

namespace pelorin {

/// One text member of a record and its element name.
template <typename Record>
struct TextField {
    const char* Name;
    QString Record::*Member;
};

/// The current address, then that of the house registration (the R fields).
struct AddressStruct {
    QString HomeNo, GroupNo, Soi, Road, TambonName, DistrictName, ProvinceName, PostCode, Tel, Mobile, Email;
    QString RHomeCode, RHomeNo, RGroupNo, RSoi, RRoad, RTambonName, RDistrictName, RProvinceName, RPostCode;

    static std::span<const TextField<AddressStruct>> Texts();
    bool operator==(const AddressStruct&) const = default;
};

/// One subject result of one term.
struct TranscriptStruct {
    QString AcademicYear, TermName, SubjectCode, ReportSubjectCode, SubjectName, SubjectCodeEng, SubjectNameEng;
    QString Credits, SubjectHours, WeekHours, SubjectTypeName, SubjectGroupName, SubjectSubGroupName;
    QString GradeName, ReGradeName, ReStudyGradeName, AssessLiteratureName, AssessQualityName;

    static std::span<const TextField<TranscriptStruct>> Texts();
    bool operator==(const TranscriptStruct&) const = default;
};

struct StudentStruct {
    QString AcademicYear, ClassSName, RoomName, MajorSName;
    QString OldSchoolDistrictName, OldSchoolProvinceName, OldSchoolName, OldSchoolClassSName, OldGPA;
    QString EntranceName, PP1SET, PP1NO, StartDate, PermitDate, EndDate;
    QString FatherPrefixName, FatherFirstName, FatherLastName, FatherPID, FatherCrippleName, FatherOccupationName;
    QString FatherSalary, FatherTel;
    QString MotherPrefixName, MotherFirstName, MotherLastName, MotherPID, MotherCrippleName, MotherOccupationName;
    QString MotherSalary, MotherTel;
    QString GuardianPrefixName, GuardianFirstName, GuardianLastName, GuardianPID, RelationName;
    QString GuardianOccupationName, GuardianSalary, GuardianTel;
    QString CrippleName, Tall, Weight, MarryName, Brother, StudyBrother, NickName, Talent, CauseName;
    std::vector<TranscriptStruct> Transcript;

    static std::span<const TextField<StudentStruct>> Texts();
    bool operator==(const StudentStruct&) const = default;
};

/// One degree.
struct GraduateStruct {
    QString GraduateName, DegreeName, MajorName, MinorName;

    static std::span<const TextField<GraduateStruct>> Texts();
    bool operator==(const GraduateStruct&) const = default;
};

/// One training course.
struct KnowledgeStruct {
    QString KnowledgeName, Course, CourseYear;

    static std::span<const TextField<KnowledgeStruct>> Texts();
    bool operator==(const KnowledgeStruct&) const = default;
};

struct TeacherStruct {
    QString TeacherTypeName, SubjectGroupName, PositionName, LevelName, WorkDate, TeachDate, Salary;
    QString LicenseStatus, CertificateStatus, SchedularName, Talent;
    std::vector<GraduateStruct> Graduates;
    std::vector<KnowledgeStruct> Knowledges;

    static std::span<const TextField<TeacherStruct>> Texts();
    bool operator==(const TeacherStruct&) const = default;
};

/// A student or a teacher. A part that the service left out, or sent as nil, is absent.
struct PersonStruct {
    QString SchoolCode, SchoolName, SchoolProvinceName, PersonTypeName, PersonCode, PrefixName, FirstName, LastName;
    QString GenderName, BloodName, PID, BirthDate, NationName, LineageName, ReligionName;
    /// The bytes of the picture file, as stored.
    QByteArray Picture;
    std::optional<AddressStruct> Address;
    std::optional<StudentStruct> Student;
    std::optional<TeacherStruct> Teacher;

    static std::span<const TextField<PersonStruct>> Texts();
    bool operator==(const PersonStruct&) const = default;
};

/// The XML type names of the records, declared in RecordsNamespace; the arrays' in ArraysNamespace. The records of
/// both person services are the same XML types.
inline constexpr const char* RecordsNamespace = "urn:@:GetPerson";
inline constexpr const char* ArraysNamespace = "urn:GetPerson";

} // namespace pelorin
