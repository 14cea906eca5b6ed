/*
 * Holds, for each record type, the table that pairs the element name of a text member with a
 * pointer to that member. The Texts() functions hand the tables out as spans, so code that writes
 * or reads records can loop over them without naming a member. Lists, pictures and nested records
 * are not in the tables and need handling of their own. Compile-time checks hold each table to a
 * fixed number of entries.
 */
#include "core/webservice/Records.h"

namespace pelorin {

namespace {

// The element is named as the member: writing the name once keeps the two from drifting apart.
#define TEXT(Record, Member)                                                                                           \
    TextField<Record>                                                                                                  \
    {                                                                                                                  \
#Member, &Record::Member                                                                                       \
    }

// A shorthand for the one table below, undefined right after it so that the single letters do not
// leak. A(Tel) becomes TextField<AddressStruct>{"Tel", &AddressStruct::Tel}.
#define A(Member) TEXT(AddressStruct, Member)
// A constant expression, as are the other tables: it is ready before any code runs and can be
// measured by the checks below.
constexpr TextField<AddressStruct> AddressTexts[] = {
    A(HomeNo),   A(GroupNo), A(Soi),         A(Road),          A(TambonName),    A(DistrictName), A(ProvinceName),
    A(PostCode), A(Tel),     A(Mobile),      A(Email),         A(RHomeCode),     A(RHomeNo),      A(RGroupNo),
    A(RSoi),     A(RRoad),   A(RTambonName), A(RDistrictName), A(RProvinceName), A(RPostCode),
};
#undef A

#define T(Member) TEXT(TranscriptStruct, Member)
constexpr TextField<TranscriptStruct> TranscriptTexts[] = {
    T(AcademicYear),         T(TermName),          T(SubjectCode),     T(ReportSubjectCode),
    T(SubjectName),          T(SubjectCodeEng),    T(SubjectNameEng),  T(Credits),
    T(SubjectHours),         T(WeekHours),         T(SubjectTypeName), T(SubjectGroupName),
    T(SubjectSubGroupName),  T(GradeName),         T(ReGradeName),     T(ReStudyGradeName),
    T(AssessLiteratureName), T(AssessQualityName),
};
#undef T

#define S(Member) TEXT(StudentStruct, Member)
// The Transcript list is missing here because it is no text; RecordXml.cpp writes and reads it by
// name.
constexpr TextField<StudentStruct> StudentTexts[] = {
    S(AcademicYear),
    S(ClassSName),
    S(RoomName),
    S(MajorSName),
    S(OldSchoolDistrictName),
    S(OldSchoolProvinceName),
    S(OldSchoolName),
    S(OldSchoolClassSName),
    S(OldGPA),
    S(EntranceName),
    S(PP1SET),
    S(PP1NO),
    S(StartDate),
    S(PermitDate),
    S(EndDate),
    S(FatherPrefixName),
    S(FatherFirstName),
    S(FatherLastName),
    S(FatherPID),
    S(FatherCrippleName),
    S(FatherOccupationName),
    S(FatherSalary),
    S(FatherTel),
    S(MotherPrefixName),
    S(MotherFirstName),
    S(MotherLastName),
    S(MotherPID),
    S(MotherCrippleName),
    S(MotherOccupationName),
    S(MotherSalary),
    S(MotherTel),
    S(GuardianPrefixName),
    S(GuardianFirstName),
    S(GuardianLastName),
    S(GuardianPID),
    S(RelationName),
    S(GuardianOccupationName),
    S(GuardianSalary),
    S(GuardianTel),
    S(CrippleName),
    S(Tall),
    S(Weight),
    S(MarryName),
    S(Brother),
    S(StudyBrother),
    S(NickName),
    S(Talent),
    S(CauseName),
};
#undef S

#define G(Member) TEXT(GraduateStruct, Member)
constexpr TextField<GraduateStruct> GraduateTexts[] = {G(GraduateName), G(DegreeName), G(MajorName), G(MinorName)};
#undef G

#define K(Member) TEXT(KnowledgeStruct, Member)
constexpr TextField<KnowledgeStruct> KnowledgeTexts[] = {K(KnowledgeName), K(Course), K(CourseYear)};
#undef K

#define R(Member) TEXT(TeacherStruct, Member)
// Graduates and Knowledges are likewise left to RecordXml.cpp.
constexpr TextField<TeacherStruct> TeacherTexts[] = {
    R(TeacherTypeName), R(SubjectGroupName), R(PositionName),      R(LevelName),     R(WorkDate), R(TeachDate),
    R(Salary),          R(LicenseStatus),    R(CertificateStatus), R(SchedularName), R(Talent),
};
#undef R

#define P(Member) TEXT(PersonStruct, Member)
// Renaming a member here also renames its element on the wire, since the name is made from the
// member.
constexpr TextField<PersonStruct> PersonTexts[] = {
    P(SchoolCode), P(SchoolName), P(SchoolProvinceName), P(PersonTypeName), P(PersonCode),
    P(PrefixName), P(FirstName),  P(LastName),           P(GenderName),     P(BloodName),
    P(PID),        P(BirthDate),  P(NationName),         P(LineageName),    P(ReligionName),
};
#undef P
#undef TEXT

// A member added to a record but not to its table would never travel.
template <typename Record, std::size_t Count>
constexpr bool Covers(const TextField<Record> (&)[Count], std::size_t others)
{
    // `others` is the size of the members that are not texts. AddressStruct has none, so with a
    // QString of 24 bytes it must take 20 * 24 = 480 bytes; a 21st QString without a table entry
    // makes it 504 and stops the build. Sizes are compared, not which members are listed.
    return sizeof(Record) == Count * sizeof(QString) + others;
}
// The second condition pins the count itself, so adding a text takes three edits: the member, its
// table entry and the number here.
static_assert(Covers(AddressTexts, 0) && std::size(AddressTexts) == 20);
static_assert(Covers(TranscriptTexts, 0) && std::size(TranscriptTexts) == 18);
static_assert(Covers(StudentTexts, sizeof(std::vector<TranscriptStruct>)) && std::size(StudentTexts) == 48);
static_assert(Covers(GraduateTexts, 0) && std::size(GraduateTexts) == 4);
static_assert(Covers(KnowledgeTexts, 0) && std::size(KnowledgeTexts) == 3);
// Two lists stand beside the texts. The size of one vector is taken twice, which relies on a
// vector taking the same room whatever its items are.
static_assert(Covers(TeacherTexts, 2 * sizeof(std::vector<GraduateStruct>)) && std::size(TeacherTexts) == 11);
static_assert(Covers(PersonTexts, sizeof(PersonStruct) - 15 * sizeof(QString)) && std::size(PersonTexts) == 15);

} // namespace

// The span points into the static table: nothing is copied, and it stays valid for the whole run.
// Its length comes from the array, so it follows the table.
std::span<const TextField<AddressStruct>> AddressStruct::Texts()
{
    return AddressTexts;
}

std::span<const TextField<TranscriptStruct>> TranscriptStruct::Texts()
{
    return TranscriptTexts;
}

std::span<const TextField<StudentStruct>> StudentStruct::Texts()
{
    return StudentTexts;
}

std::span<const TextField<GraduateStruct>> GraduateStruct::Texts()
{
    return GraduateTexts;
}

std::span<const TextField<KnowledgeStruct>> KnowledgeStruct::Texts()
{
    return KnowledgeTexts;
}

std::span<const TextField<TeacherStruct>> TeacherStruct::Texts()
{
    return TeacherTexts;
}

// Gives the 15 texts only; a caller that needs the whole person must also handle Picture, Address,
// Student and Teacher.
std::span<const TextField<PersonStruct>> PersonStruct::Texts()
{
    return PersonTexts;
}

} // namespace pelorin
