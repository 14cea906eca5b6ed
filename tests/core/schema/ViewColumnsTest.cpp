/*
 * Checks the database's views against a written list of their column names. Groups of names that
 * recur are kept as lists, and one table pairs each view with its columns, joined from those
 * groups and the view's own names. The single test walks the table, asks the database for each
 * view's columns with a query that returns no rows, and compares the two lists regardless of
 * letter case. The groups are built at start-up in the order they are written, so each has to
 * stand above the table that copies it.
 */
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

// The groups of columns that several views share.
const QStringList Person{"PersonID",  "PersonCode", "PrefixName", "FirstName",  "LastName",    "GenderName",
                         "BloodName", "PID",        "BirthDate",  "NationName", "LineageName", "ReligionName"};
// The nine names from HomeCode to PostCode come again in the same order with an R in front; Tel,
// Mobile and Email stand once, at the end. A change here reaches the three views that use the
// group: VComAddress, VRegPivotStudent and VRegPivotTeacher.
const QStringList Address{"HomeCode",     "HomeNo",       "GroupNo",     "Soi",           "Road",          "TambonName",
                          "DistrictName", "ProvinceName", "PostCode",    "RHomeCode",     "RHomeNo",       "RGroupNo",
                          "RSoi",         "RRoad",        "RTambonName", "RDistrictName", "RProvinceName", "RPostCode",
                          "Tel",          "Mobile",       "Email"};
// The father and the mother have the same eight columns each. The guardian has seven, with no
// GuardianCrippleName, so the three runs can't be generated from one pattern.
const QStringList Family{"FatherPrefixName",
                         "FatherFirstName",
                         "FatherLastName",
                         "FatherPID",
                         "FatherCrippleName",
                         "FatherOccupationName",
                         "FatherSalary",
                         "FatherTel",
                         "MotherPrefixName",
                         "MotherFirstName",
                         "MotherLastName",
                         "MotherPID",
                         "MotherCrippleName",
                         "MotherOccupationName",
                         "MotherSalary",
                         "MotherTel",
                         "GuardianPrefixName",
                         "GuardianFirstName",
                         "GuardianLastName",
                         "GuardianPID",
                         "GuardianOccupationName",
                         "GuardianSalary",
                         "GuardianTel",
                         "RelationName",
                         "CrippleName",
                         "Tall",
                         "Weight",
                         "MarryName",
                         "Brother",
                         "StudyBrother",
                         "NickName",
                         "Talent"};
const QStringList Study{"MajorName",
                        "EntranceName",
                        "StartDate",
                        "PermitDate",
                        "EndDate",
                        "PP1SET",
                        "PP1NO",
                        "PP4NO",
                        "CauseName",
                        "OldSchoolName",
                        "OldSchoolNameEng",
                        "OldSchoolProvinceName",
                        "OldSchoolClassName",
                        "OldGPA",
                        "CreditEarned"};
// VRegCheckEnd has this group in its middle and VRegTEducation has it at its end.
const QStringList Verdicts{"AssessLiteratureName",      "AssessQualityName",         "AssessActivityName",
                           "DecisionSubjectNormalName", "DecisionSubjectExtendName", "DecisionLiteratureName",
                           "DecisionQualityName",       "DecisionActivityName"};
const QStringList Onet{"ThaiScore", "MathScore", "ScienceScore", "SocialScore", "HealthScore",
                       "ArtScore",  "JobScore",  "EngScore",     "ONetGPA"};
// Talent is also the last name in Family, so a view joined from both groups would expect that
// column twice.
const QStringList Teacher{"SubjectGroupName", "PositionName",  "LevelName",         "WorkDate",      "TeachDate",
                          "Salary",           "LicenseStatus", "CertificateStatus", "SchedularName", "Talent"};
// Three views begin with these four names, so their own columns are added after them.
const QStringList Result{"PersonID", "SubjectID", "AcademicYear", "TermID"};
const QStringList Counts{"Grade4", "Grade35", "Grade3", "Grade25", "Grade2", "Grade15",
                         "Grade1", "Grade0",  "GradeI", "GradeU",  "Cnt"};
// VRegRuleEndPersonCheck doesn't use this group although it shares four of its names: CreditT1Equ
// stands before them there, and CreditAll and CreditTrue are absent.
const QStringList Sums{"CreditT1All", "CreditT1True", "CreditT2All", "CreditT2True", "CreditAll", "CreditTrue"};

// Lets a single name be added to a group without wrapping it in a list, as in Sums + "GPA". A
// literal doesn't turn into a QStringList by itself, since that would take two conversions, first
// to QString and then to a list.
QStringList operator+(const QStringList& first, const char* next)
{
    // The right side is already a list, so this is Qt's own joining of two lists and not a call of
    // this operator again. The group passed in stays unchanged.
    return first + QStringList{next};
}

// The order within each entry counts, as the test compares position by position. Sums join from
// left to right: VRegPivotTeacher expects the 12 names of Person, then Age, the 21 of Address and
// the 10 of Teacher, 44 in all. A column added to a view has to be entered here at the same place.
const std::pair<const char*, QStringList> Views[] = {
    {"VComPersonFull", Person + QStringList{"PersonTypeID", "GenderID", "PIDF"}},
    {"VComAddress", QStringList{"PersonID"} + Address},
    {"VRegStudentFamily", QStringList{"PersonID"} + Family},
    {"VRegTTranscriptFull", Result + QStringList{"StudyGroupID", "GradeID", "ExGradeID", "ReGradeID", "ReStudyGradeID",
                                                 "AssessLiteratureID", "AssessQualityID"}},
    {"VRegGPATerm", QStringList{"PersonID", "AcademicYear", "TermID", "CurriculumID"} + Sums + "GPA"},
    {"VRegGPAPerson",
     QStringList{"PersonID", "CurriculumID"} + Sums + QStringList{"GPA", "ActivityAll", "ActivityTrue"}},
    {"VComPerson", {"PersonID", "PersonTypeID", "PersonCode", "FirstName", "LastName", "PID", "BirthDate"}},
    {"VRegTTranscript", Result + QStringList{"GradeID", "AssessLiteratureID", "AssessQualityID"}},
    {"VRegAccessPerson", {"PersonID", "CurriculumID", "LiteratureID", "QualityID"}},
    {"VRegActivityPerson", {"PersonID", "CurriculumID", "ActivityID"}},
    {"VRegRuleEndPersonCheck",
     {"PersonID", "CurriculumID", "CreditT1Equ", "CreditT1All", "CreditT1True", "CreditT2All", "CreditT2True",
      "NotGrade"}},
    {"VRegCheckEnd", QStringList{"PersonID",        "CurriculumID",   "PrefixName",   "FirstName",
                                 "LastName",        "BirthDate",      "GenderName",   "NationName",
                                 "LineageName",     "ReligionName",   "PID",          "FatherPrefix",
                                 "FatherFirstName", "FatherLastName", "MotherPrefix", "MotherFirstName",
                                 "MotherLastName",  "StartDate",      "PP1SET",       "PP1NO",
                                 "PermitDate",      "EndDate",        "CauseName"} +
                         Verdicts +
                         QStringList{"Version", "UserID", "OldSchoolName", "ProvinceName", "ClassName", "CreditAll",
                                     "CreditTrue", "GPA", "ActivityAll", "ActivityTrue"}},
    {"VRegGPANumber", {"PersonID", "AcademicYear", "TermID", "CurriculumID", "ClassID", "ClassSName", "GPA"}},
    {"VRegSumGPA",
     QStringList{"AcademicYear", "TermID", "ClassID", "SubjectID", "SubjectCode", "SubjectName"} + Counts},
    {"VRegSumGPAByRoom", QStringList{"AcademicYear", "TermID", "ClassID", "SubjectID", "RoomID", "RoomName"} + Counts},
    {"VRegGraphAge", {"PersonID", "AcademicYear", "Age"}},
    {"VRegPivotStudent", QStringList{"AcademicYear", "ClassSName", "RoomName", "CurriculumName", "Age"} + Person +
                             Address + Family + Study + Onet},
    {"VRegPivotTeacher", Person + "Age" + Address + Teacher},
    {"VRegPivotClassRoom",
     {"AcademicYear", "PersonCode", "FirstName", "LastName", "ClassSName", "RoomName", "ActiveStatus", "BirthDate",
      "PIDformat", "GenderName", "Age"}},
    {"VRegPivotGrade",
     {"AcademicYear", "TermID", "ClassID", "PersonCode", "FirstName", "LastName", "RoomName", "ActiveStatus",
      "GenderName", "SubjectCode", "SubjectName", "GradeName"}},
    {"VRegPivotGPA",
     {"AcademicYear", "PersonCode", "FirstName", "LastName", "GenderName", "TermName", "ClassSName", "RoomName",
      "GPA"}},
    {"VRegPP1", Result + QStringList{"PersonCode", "GenderID", "CurriculumID", "YearName", "TermName", "SubjectTypeID",
                                     "SubjectTypeName", "SubjectGroupID", "ReportSubjectCode", "SubjectName", "Credits",
                                     "SubjectHours", "CreditsHours", "GradeName", "XCredit", "CalGPAStatus",
                                     "CalCreditStatus", "CalCreditStudyStatus"}},
    {"VRegPP1StudentHistory",
     {"PersonID", "CurriculumID", "PP1SET", "PP1NO", "PersonCode", "PID", "FirstName", "LastName", "GenderName",
      "NationName", "ReligionName", "BirthDate", "FatherName", "MotherName", "StartDate", "OldSchoolName",
      "ProvinceName", "ClassName"}},
    {"VRegTEducation", QStringList{"PersonID", "CurriculumID", "PersonCode", "GenderID", "PP1SET", "PP1NO",
                                   "PermitDate", "EndDate", "CauseName", "NationResult", "Remark"} +
                           Verdicts},
    {"VRegClassRoom",
     {"PersonID", "AcademicYear", "ClassID", "RoomID", "OrderNumber", "CurriculumID", "ClassName", "RoomName",
      "PersonCode", "FirstName", "LastName", "GenderID", "PID", "PIDformat", "BirthDate"}},
};

class ViewColumns : public DatabaseTest<Content::New> {};

// Queries join these views and name their columns unqualified, so a column too many is as wrong as one missing.
TEST_P(ViewColumns, EachViewHasExactlyItsColumns)
{
    for (const auto& [view, columns] : Views) {
        // Both lists are put in lower case, so a difference in capitals alone, such as PersonID
        // against personid, doesn't fail the test.
        QStringList expected;
        for (const QString& column : columns)
            expected << column.toLower();
        QStringList found;
        // The condition is never true, so no row comes back, yet the result still names every
        // column that the star stands for, in the view's order. This works on an empty database
        // too. Names is a member of the result, so a result returned by value lives until the loop
        // ends.
        for (const QString& column : Db.Query(QString("SELECT * FROM %1 WHERE 1 = 0").arg(view)).Names)
            found << column.toLower();
        // List equality also covers order and length: VRegGPATerm needs its 11 names with gpa
        // last, and the same names in another order fail. EXPECT rather than ASSERT lets the loop
        // go on, so one run reports each view that differs, by name.
        EXPECT_EQ(found, expected) << view;
    }
}

// A TEST_P body runs only once its suite is instantiated with parameters, and nothing else here
// does that for ViewColumns.
ON_BOTH_ENGINES(ViewColumns);

} // namespace
} // namespace pelorin
