#include "reports/framework/GraduateSums.h"
#include "platform/data/Connection.h"
#include "support/TestDatabase.h"

namespace pelorin {
namespace {

/// The student's row of the grouped GPA view holds the same sums.
void ExpectTheViewsRow(const Record& row, const GraduateSums& sums)
{
    ASSERT_FALSE(row.IsBlank());
    EXPECT_EQ(row["CreditAll"].AsFloat(), sums.CreditAll);
    EXPECT_EQ(row["CreditTrue"].AsFloat(), sums.CreditTrue);
    EXPECT_EQ(row["GPA"], sums.Gpa);
    EXPECT_EQ(row["ActivityAll"], sums.ActivityAll);
    EXPECT_EQ(row["ActivityTrue"], sums.ActivityTrue);
}

class GraduateSumsTest : public DatabaseTest<Content::New> {
protected:
    void Take(int person, int subject, int curriculum, double credits, int type, int area, int grade)
    {
        Db.Execute(
            "INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, Credits, SubjectHours, "
            "SubjectTypeID, SubjectGroupID) VALUES (:S, :C, 2567, :Code, :Credits, 40, :Type, :Area)",
            {{"S", subject},
             {"C", curriculum},
             {"Code", QString("S%1").arg(subject)},
             {"Credits", credits},
             {"Type", type},
             {"Area", area}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "VALUES (:P, :S, 2567, 1, :G)",
                   {{"P", person}, {"S", subject}, {"G", grade}});
    }
};

TEST_P(GraduateSumsTest, ACurriculumsCreditsGpaAndActivitiesAsTheViewsCountThem)
{
    for (int person : {1, 2, 3})
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode) VALUES (:P, 0, :Code)",
                   {{"P", person}, {"Code", QString::number(person)}});
    // Student 1 in curriculum 3: 1.5 credits at 4, 0.5 at 2.5, 1 credit not yet graded (studied, not earned, no
    // GPA), 1 credit at 1 in learning area 9 (left out of a curriculum's sums), a passed and a failed activity.
    Take(1, 1, 3, 1.5, 1, 1, 8);
    Take(1, 2, 3, 0.5, 2, 2, 5);
    Take(1, 3, 3, 1.0, 1, 3, 9);
    Take(1, 4, 3, 1.0, 1, 9, 2);
    Take(1, 5, 3, 0, 9, 9, 11);
    Take(1, 6, 3, 0, 9, 9, 12);
    // A result of another curriculum stays in that one.
    Take(1, 7, 2, 2.0, 1, 1, 1);
    // Student 2 has a passed activity alone; student 3 no result at all.
    Take(2, 8, 3, 0, 9, 9, 11);

    const std::map<int, GraduateSums> sums = ReadGraduateSums(Db, {1, 2, 3}, 3);
    ASSERT_EQ(sums.size(), 2u);
    const GraduateSums& first = sums.at(1);
    EXPECT_EQ(first.CreditAll, 3.0);
    EXPECT_EQ(first.CreditTrue, 2.0);
    // (1.5 x 4 + 0.5 x 2.5) / 2 = 3.625, cut.
    EXPECT_EQ(first.Gpa, "3.62");
    EXPECT_EQ(first.ActivityAll, 2);
    EXPECT_EQ(first.ActivityTrue, 1);
    const GraduateSums& second = sums.at(2);
    EXPECT_EQ(second.CreditAll, 0.0);
    EXPECT_EQ(second.Gpa, "0.00");
    EXPECT_EQ(second.ActivityAll, 1);
    EXPECT_EQ(second.ActivityTrue, 1);
    for (const auto& [person, each] : sums) {
        SCOPED_TRACE(person);
        ExpectTheViewsRow(
            Db.First("SELECT * FROM VRegGPAPerson WHERE PersonID = :P AND CurriculumID = 3", {{"P", person}}), each);
    }
    // The GPA alone reads the same students: student 2, whose one result counts in no GPA, at 0.00.
    const std::map<int, GraduateSums> gpas = ReadGraduateSums(Db, {1, 2, 3}, 3, GraduateSumsRead::GpaAlone);
    ASSERT_EQ(gpas.size(), 2u);
    EXPECT_EQ(gpas.at(1).Gpa, "3.62");
    EXPECT_EQ(gpas.at(2).Gpa, "0.00");
    EXPECT_EQ(ReadGraduateSums(Db, {1}, 2).at(1).Gpa, "0.00");
}

ON_BOTH_ENGINES(GraduateSumsTest);

class GraduateSumsOfTheSchool : public DatabaseTest<Content::Sample> {};

// The invented school's every student and curriculum: the lists that rank a class by these sums print what the
// screens and the graduation check show.
TEST_P(GraduateSumsOfTheSchool, AreTheViewsRowsForEveryStudentAndCurriculum)
{
    std::vector<int> everybody;
    for (const Record& row : Db.Select("SELECT PersonID FROM ComMPerson"))
        everybody.push_back(row["PersonID"].AsInt());
    const Records curricula = Db.Select("SELECT DISTINCT CurriculumID FROM VRegGPAPerson ORDER BY CurriculumID");
    ASSERT_GE(curricula.size(), 2u);
    for (const Record& curriculum : curricula) {
        const int id = curriculum["CurriculumID"].AsInt();
        const Records rows =
            Db.Select("SELECT * FROM VRegGPAPerson WHERE CurriculumID = :C ORDER BY PersonID", {{"C", id}});
        const std::map<int, GraduateSums> sums = ReadGraduateSums(Db, everybody, id);
        EXPECT_EQ(sums.size(), rows.size()) << "curriculum " << id;
        const std::map<int, GraduateSums> gpas = ReadGraduateSums(Db, everybody, id, GraduateSumsRead::GpaAlone);
        EXPECT_EQ(gpas.size(), rows.size()) << "curriculum " << id;
        for (const Record& row : rows) {
            const int person = row["PersonID"].AsInt();
            SCOPED_TRACE(testing::Message() << "person " << person << ", curriculum " << id);
            ASSERT_TRUE(sums.contains(person));
            ExpectTheViewsRow(row, sums.at(person));
            ASSERT_TRUE(gpas.contains(person));
            EXPECT_EQ(gpas.at(person).Gpa, row["GPA"].AsString());
            if (HasFailure())
                return;
        }
    }
}

ON_BOTH_ENGINES(GraduateSumsOfTheSchool);

} // namespace
} // namespace pelorin
