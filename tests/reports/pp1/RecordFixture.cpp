/*
 * Sets up a small school with hand-picked rows in the test's database and reads printed pages back
 * as plain text for the tests to compare. The constructor runs anew for each test: it first sees
 * that the views can be queried, then inserts persons, their education, rooms and subjects, and
 * last the results that tie them together. Person and Room build the parameters a test hands to
 * the report, and Texts reduces the resulting page to strings with left edges, on which LeftOf
 * and, through it, Has rely.
 */
#include "RecordFixture.h"

namespace pelorin {
namespace {

// The views belong to the database; until its schema has them, the tests stand in the few columns the record
// reads, with the stored grade as the effective one.
const char* const StandIns[][2] = {
    {"VRegTTranscript", "CREATE VIEW VRegTTranscript AS SELECT PersonID, SubjectID, AcademicYear, TermID, GradeID "
                        "FROM RegTTranscript"},
    {"VRegPP1",
     "CREATE VIEW VRegPP1 AS SELECT t.PersonID, t.SubjectID, t.AcademicYear, t.TermID, p.PersonCode, p.GenderID, "
     "s.CurriculumID, 'ปีการศึกษา ' || CAST(t.AcademicYear AS VARCHAR(4)) AS YearName, tm.TermName, s.SubjectTypeID, "
     "st.SubjectTypeName, s.SubjectGroupID, s.SubjectCode AS ReportSubjectCode, s.SubjectName, s.Credits, "
     "s.SubjectHours, CASE WHEN s.CurriculumID <= 1 THEN s.SubjectHours ELSE s.Credits END AS CreditsHours, "
     "g.GradeName, g.XCredit, g.CalGPAStatus, g.CalCreditStatus, g.CalCreditStudyStatus FROM RegTTranscript t "
     "INNER JOIN RegMSubject s ON s.SubjectID = t.SubjectID LEFT JOIN ComMPerson p ON p.PersonID = t.PersonID "
     "LEFT JOIN RegBGrade g ON g.GradeID = t.GradeID LEFT JOIN RegBTerm tm ON tm.TermID = t.TermID "
     "LEFT JOIN RegBSubjectType st ON st.SubjectTypeID = s.SubjectTypeID"},
    {"VRegPP1StudentHistory",
     "CREATE VIEW VRegPP1StudentHistory AS SELECT e.PersonID, e.CurriculumID, e.PP1SET, e.PP1NO, p.PersonCode, "
     "p.PID, p.FirstName, p.LastName, CAST(NULL AS VARCHAR(10)) AS GenderName, CAST(NULL AS VARCHAR(10)) AS "
     "NationName, CAST(NULL AS VARCHAR(10)) AS ReligionName, p.BirthDate, CAST(NULL AS VARCHAR(10)) AS FatherName, "
     "CAST(NULL AS VARCHAR(10)) AS MotherName, e.StartDate, e.OldSchoolName, CAST(NULL AS VARCHAR(10)) AS "
     "ProvinceName, CAST(NULL AS VARCHAR(10)) AS ClassName FROM RegTEducation e "
     "INNER JOIN ComMPerson p ON p.PersonID = e.PersonID"},
    {"VRegTEducation",
     "CREATE VIEW VRegTEducation AS SELECT e.PersonID, e.CurriculumID, p.PersonCode, p.GenderID, e.PP1SET, "
     "e.PP1NO, e.PermitDate, e.EndDate, c.CauseName, e.NationResult, e.Remark, a.AssessName AS "
     "AssessLiteratureName, q.AssessName AS AssessQualityName, d.DecisionName AS AssessActivityName, "
     "d.DecisionName AS DecisionSubjectNormalName, d.DecisionName AS DecisionSubjectExtendName, d.DecisionName AS "
     "DecisionLiteratureName, d.DecisionName AS DecisionQualityName, d.DecisionName AS DecisionActivityName "
     "FROM RegTEducation e INNER JOIN ComMPerson p ON p.PersonID = e.PersonID "
     "LEFT JOIN RegBCause c ON c.CauseID = e.CauseID LEFT JOIN RegBAssess a ON a.AssessID = e.AssessLiteratureID "
     "LEFT JOIN RegBAssess q ON q.AssessID = e.AssessQualityID "
     "LEFT JOIN RegBDecision d ON d.DecisionID = e.DecisionSubjectNormalID"},
};

// One row of RegTTranscript; the initialisers below depend on this field order. Year is in the
// Buddhist era (2566 is 2023), and Grade is a GradeID, a key into RegBGrade rather than grade
// points.
struct Result {
    int Person, Subject, Year, Term, Grade;
};

} // namespace

RecordFixture::RecordFixture()
{
    for (const auto& [view, definition] : StandIns) {
        try {
            // The condition 1 = 0 fetches no rows, so the query only tells whether the view can be
            // read. Its transaction has ended by the time the handler runs, so the CREATE VIEW
            // isn't issued inside one that has already failed.
            Db.Transaction([&] { Db.Select(QString("SELECT * FROM %1 WHERE 1 = 0").arg(view)); });
        } catch (const DatabaseError&) {
            Db.ExecuteScript(definition);
        }
    }
    Db.Execute("UPDATE ComMSchool SET SchoolName = 'บ้านหนองบัว', RegisterName = 'นางสมศรี ใจดี', TambonID = NULL");
    const QString longName(120, QChar(u'ก'));
    // Both names of 202 are bound to the same 30 characters, cut from the 120 above.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName, BirthDate) VALUES "
               "(101, 0, '101', 'เด็กชายประถม', 'เรียนดี', '2013-05-15'), "
               "(201, 0, '201', 'เด็กหญิงมัธยม', 'ขยันยิ่ง', '2010-02-01'), "
               "(202, 0, '202', :Long, :Long, NULL)",
               {{"Long", longName.left(30)}});
    Db.Execute("INSERT INTO ComMPersonPicture (PersonID, Picture) VALUES (202, :Bytes)",
               {{"Bytes", QByteArray("not a picture")}});
    Db.Execute(
        "INSERT INTO RegTEducation (PersonID, CurriculumID, PP1SET, PP1NO, StartDate, CauseID, ONetGPA, "
        "NationResult) VALUES (101, 1, 'ป01', '11', '2023-05-16', 1, NULL, NULL), "
        "(201, 2, 'บ02', '22', '2023-05-16', 1, 0.85, 'คะแนนสอบระดับชาติ'), (202, 2, NULL, NULL, NULL, 0, NULL, NULL)");
    // In room 1 of class 10 in 2566, 202 has order number 1 and 201 has 2, so the room's order
    // differs from the order of the IDs.
    Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID, OrderNumber) VALUES "
               "(101, 2566, 7, 1, 1), (101, 2567, 8, 1, 1), (201, 2566, 10, 1, 2), (201, 2567, 11, 1, 2), "
               "(202, 2566, 10, 1, 1)");
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectHours, "
               "SubjectTypeID, SubjectGroupID) VALUES "
               "(1, 1, 'ท14101', 'ภาษาไทย ๔', 4, 160, 1, 1), (2, 1, 'ค14101', 'คณิตศาสตร์ ๔', 3, 120, 1, 2), "
               "(3, 1, 'ท15101', 'ภาษาไทย ๕', 4, 160, 1, 1), (4, 1, 'ก14901', 'ลูกเสือ', 0, 40, 9, 9), "
               "(11, 2, 'ท21101', 'ภาษาไทย ๑', 1.5, 60, 1, 1), (12, 2, 'ค21101', 'คณิตศาสตร์ ๑', 1.5, 60, 1, 2), "
               "(13, 2, 'ว21101', 'วิทยาศาสตร์ ๑', 1, 40, 1, 3), (14, 2, 'ง20201', 'งานบ้าน', 0.5, 20, 2, 7), "
               "(15, 2, 'ก21901', 'แนะแนว', 0, 40, 9, 9)");
    // 201 has 1.5 + 1.5 + 1 = 4 credits in 2566 and 0.5 in 2567. GradeID 8 in subject 11 is what
    // RecordGrid expects to see averaged as 4.00. 202 is left out on purpose of having no results.
    const Result results[] = {
        {101, 1, 2566, 1, 7},  {101, 2, 2566, 1, 5},  {101, 3, 2567, 1, 8},
        {101, 4, 2566, 1, 11}, {201, 11, 2566, 1, 8}, {201, 12, 2566, 1, 6},
        {201, 13, 2566, 2, 5}, {201, 14, 2567, 1, 1}, {201, 15, 2566, 1, 11},
    };
    for (const Result& r : results)
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(:P, :S, :Y, :T, :G)",
                   {{"P", r.Person}, {"S", r.Subject}, {"Y", r.Year}, {"T", r.Term}, {"G", r.Grade}});
}

// The fixed issue date keeps pages independent of the day the tests run. ByPerson isn't set here,
// so it keeps its default.
PP1Params RecordFixture::Person(int personId) const
{
    PP1Params p;
    p.PersonID = personId;
    p.IssueDate = QDate(2024, 3, 5);
    p.ONetForm = false;
    p.PrimaryGpa = true;
    return p;
}

PP1Params RecordFixture::Room(int classId, int roomId, int year) const
{
    // Starts from the same settings as a single student's print; -1 matches no student of the
    // fixture.
    PP1Params p = Person(-1);
    p.ByPerson = false;
    p.ClassID = classId;
    p.RoomID = roomId;
    p.AcademicYear = year;
    return p;
}

// Keeps the order of page.Texts() and drops blank texts. The rest are returned untrimmed, so a
// search must match inner and outer spaces exactly.
std::vector<std::pair<QString, double>> RecordFixture::Texts(const Page& page)
{
    std::vector<std::pair<QString, double>> texts;
    for (const TextMark* text : page.Texts())
        if (!text->Text.trimmed().isEmpty())
            texts.emplace_back(text->Text, text->Box.left());
    return texts;
}

bool RecordFixture::Has(const Page& page, const QString& text)
{
    // Relies on LeftOf's -1 for a missing text, so a text counts as present only if its left edge
    // is at 0 or further right.
    return LeftOf(page, text) >= 0;
}

// Compares whole texts, not parts of them. A blank `text` gives -1, as Texts has dropped the blank
// ones.
double RecordFixture::LeftOf(const Page& page, const QString& text)
{
    for (const auto& [shown, left] : Texts(page))
        if (shown == text)
            return left;
    return -1;
}

} // namespace pelorin
