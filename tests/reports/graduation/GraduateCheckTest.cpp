#include "reports/graduation/GraduateCheck.h"
#include "platform/data/Connection.h"
#include "support/TestDatabase.h"

#include <vector>

namespace pelorin {
namespace {

/// Two graduates approved on 31 March 2024: code 987 with everything but a father's and a mother's name and the
/// results, and code 1000 without a citizen id of 13 digits either.
class GraduateCheck_ : public DatabaseTest<Content::New> {
protected:
    GraduateCheck_()
    {
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PID, PrefixID, GenderID, FirstName, "
                   "LastName, BirthDate) VALUES (1, 0, '1000', '12345', 1, 0, 'หนึ่ง', 'พัน', '2010-01-01'), "
                   "(2, 0, '987', '1234567890123', 1, 0, 'สอง', 'เก้าร้อย', '2010-01-01')");
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate, PP1SET, PP1NO, AssessLiteratureID, "
                   "AssessQualityID, AssessActivityID) VALUES (1, 2, '2024-03-31', 'บ01', '1', 1, 1, 1), "
                   "(2, 2, '2024-03-31', 'บ01', '2', 1, 1, 1)");
    }

    static QStringList Errors(const Pages& pages)
    {
        QStringList errors;
        for (const Page& page : pages)
            for (const TextMark* mark : page.Texts())
                if (mark->Text.startsWith("ไม่มี"))
                    errors << mark->Text;
        return errors;
    }
};

TEST_P(GraduateCheck_, ALineForEachGapInTheOrderOfTheCodes)
{
    const QString prefix = Db.Scalar("SELECT PrefixName FROM ComBPrefix WHERE PrefixID = 1").AsString();
    const Pages pages = GraduateCheck({2, QDate(2024, 3, 31)}, Db);
    ASSERT_EQ(pages.size(), 1u);
    // 987 sorts before 1000 as padded text; within a graduate the gaps come by their names.
    const QStringList expected{"ไม่มีชื่อบิดา",   "ไม่มีชื่อมารดา",   "ไม่มีผลการเรียน",        "ไม่มีชื่อบิดา",
                               "ไม่มีชื่อมารดา", "ไม่มีผลการเรียน", "ไม่มีเลขประจำตัวประชาชน"};
    QStringList sorted = expected.mid(0, 3);
    sorted.sort();
    QStringList second = expected.mid(3);
    second.sort();
    EXPECT_EQ(Errors(pages), sorted + second);
    const auto texts = pages[0].Texts();
    const auto at = [&](const QString& text) {
        for (const TextMark* mark : texts)
            if (mark->Text == text)
                return mark->Box.top();
        return -1.0;
    };
    EXPECT_GT(at("1000"), at("987"));
    EXPECT_GE(at(prefix + "หนึ่ง"), 0);
    EXPECT_GE(at("7"), 0) << "the lines are numbered";
    EXPECT_TRUE(GraduateCheck({2, QDate(2024, 4, 1)}, Db).size() == 1u) << "another date: the heading alone";
    EXPECT_TRUE(Errors(GraduateCheck({2, QDate(2024, 4, 1)}, Db)).isEmpty());
}

TEST_P(GraduateCheck_, ParentsAndResultsAreMissingAsTheListOfGraduatesCountsThem)
{
    // Approved on 30 March: 3 has a father's last name and a mother's first name alone, and credits only in the year
    // of a class he repeated; 4 has no prefix, no parents' record, and his credits in the class's last year.
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, PID, PrefixID, GenderID, FirstName, "
               "LastName, BirthDate) VALUES (3, 0, '3', '1234567890124', 1, 0, 'สาม', 'สกุล', '2010-01-01'), "
               "(4, 0, '4', '1234567890125', NULL, 0, 'สี่', 'สกุล', '2010-01-01')");
    Db.Execute("INSERT INTO RegMStudent (PersonID, FatherLastName, MotherFirstName) VALUES (3, 'พ่อ', 'แม่')");
    Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate, PP1SET, PP1NO, AssessLiteratureID, "
               "AssessQualityID, AssessActivityID) VALUES (3, 2, '2024-03-30', 'บ01', '3', 1, 1, 1), "
               "(4, 2, '2024-03-30', 'บ01', '4', 1, 1, 1)");
    const int ofClass = Db.Scalar("SELECT MIN(ClassID) FROM RegBClass WHERE CurriculumID = 2").AsInt();
    for (int person : {3, 4})
        for (int year : {2565, 2566})
            Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID) VALUES (:P, :Y, :C)",
                       {{"P", person}, {"Y", year}, {"C", ofClass}});
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectTypeID, "
               "SubjectGroupID) VALUES (1, 2, 'ท23101', 'ภาษาไทย', 1.5, 1, 1)");
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
               "(3, 1, 2565, 1, 8), (4, 1, 2566, 1, 8)");
    const QStringList expected{"ไม่มีผลการเรียน", "ไม่มีคำนำหน้า", "ไม่มีชื่อบิดา", "ไม่มีชื่อมารดา"};
    EXPECT_EQ(Errors(GraduateCheck({2, QDate(2024, 3, 30)}, Db)), expected);
}

TEST_P(GraduateCheck_, OnlyAResultThatTheCurriculumsSumsCountIsAResult)
{
    // Subjects of 2564 in curriculum 2 unless said: 11 a subject of 1.0 credit, 12 an activity of 0.5, 13 one of
    // learning area 9, 14 one without credits, 15 one of curriculum 1, 16 the code of 11 again in 2565.
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, SubjectName, Credits, "
               "SubjectTypeID, SubjectGroupID) VALUES (11, 2, 2564, 'ท21101', 'ภาษาไทย', 1.0, 1, 1), "
               "(12, 2, 2564, 'ก21901', 'แนะแนว', 0.5, 9, 1), (13, 2, 2564, 'I21201', 'การศึกษาค้นคว้า', 1.0, 2, 9), "
               "(14, 2, 2564, 'ท21102', 'ภาษาไทย', 0, 1, 1), (15, 1, 2564, 'ท16101', 'ภาษาไทย', 1.0, 1, 1), "
               "(16, 2, 2565, 'ท21101', 'ภาษาไทย', 1.0, 1, 1)");
    struct Result {
        int Subject, Year, Grade; // grade 8 is a 4, grade 0 none yet
    };
    struct Case {
        int Person;
        std::vector<Result> Results;
        bool PlacedIn2564;
        bool Listed;
        /// The class placed in 2565, from the curriculum's first: 0 ม.1, the class that 2564's ท21101 names, or 1 ม.2;
        /// ม.3 unless said.
        int ClassIn2565 = 2;
    };
    // Each graduate is placed in 2565, and in 2564 where said: a year without a placement is a former school's, of
    // the class that its basic subjects' codes name, and a year is replaced by a later year of its class, placed or
    // not.
    const Case cases[] = {
        {5, {{12, 2564, 8}}, true, true},                    // an activity
        {6, {{13, 2564, 8}}, true, true},                    // learning area 9
        {7, {{14, 2564, 8}}, true, true},                    // no credits
        {8, {{11, 2564, 0}}, true, true},                    // not graded yet
        {9, {{15, 2564, 8}}, true, true},                    // another curriculum's
        {10, {{11, 2564, 8}}, false, true, 0},               // a former school's year of the class placed again
        {14, {{11, 2564, 8}}, true, true, 0},                // a placement's year of the class placed again
        {15, {{11, 2564, 8}, {16, 2566, 0}}, true, true, 1}, // ม.1 again elsewhere after the last placement
        {13, {{11, 2564, 8}, {16, 2565, 0}}, false, false},  // its code again in a later class: two results
        {11, {{11, 2564, 8}}, false, false},                 // a former school's year
        {12, {{11, 2564, 8}}, true, false},                  // a placement's year
    };
    const Record classes = Db.First("SELECT MIN(ClassID) AS First FROM RegBClass WHERE CurriculumID = 2");
    QStringList listed;
    for (const Case& c : cases) {
        const NamedValues person{{"P", c.Person}, {"Code", QString::number(c.Person)}};
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES (:P, 0, "
                   ":Code, 'ชื่อ', 'สกุล')",
                   person);
        Db.Execute("INSERT INTO RegTEducation (PersonID, CurriculumID, PermitDate) VALUES (:P, 2, '2024-03-29')",
                   person);
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID) VALUES (:P, 2565, :C)",
                   {{"P", c.Person}, {"C", classes["First"].AsInt() + c.ClassIn2565}});
        if (c.PlacedIn2564)
            Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID) VALUES (:P, 2564, :C)",
                       {{"P", c.Person}, {"C", classes["First"]}});
        for (const Result& r : c.Results)
            Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES (:P, "
                       ":S, :Y, 1, :G)",
                       {{"P", c.Person}, {"S", r.Subject}, {"Y", r.Year}, {"G", r.Grade}});
        if (c.Listed)
            listed << QString::number(c.Person);
    }
    QStringList found;
    for (const Record& row : Db.Select("SELECT PersonCode FROM VRegPP3Check WHERE CurriculumID = 2 AND PermitDate = "
                                       ":Permit AND Error = 'ไม่มีผลการเรียน' ORDER BY PersonID",
                                       {{"Permit", QDate(2024, 3, 29)}}))
        found << row["PersonCode"].AsString();
    EXPECT_EQ(found, listed);
}

ON_BOTH_ENGINES(GraduateCheck_);

} // namespace
} // namespace pelorin
