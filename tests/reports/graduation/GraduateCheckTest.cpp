#include "reports/graduation/GraduateCheck.h"
#include "platform/data/Connection.h"
#include "support/TestDatabase.h"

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

ON_BOTH_ENGINES(GraduateCheck_);

} // namespace
} // namespace pelorin
