#include "platform/data/Connection.h"
#include "reports/framework/TranscriptSelection.h"
#include "support/TestDatabase.h"

#include <map>

namespace pelorin {
namespace {

class RepeatedYearsTest : public DatabaseTest<Content::New> {
protected:
    void Student(int person)
    {
        Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode) VALUES (:P, 0, :Code)",
                   {{"P", person}, {"Code", QString::number(person)}});
    }

    void Place(int person, int year, int classId)
    {
        Db.Execute("INSERT INTO RegTClassRoom (PersonID, AcademicYear, ClassID, RoomID) VALUES (:P, :Y, :C, 1)",
                   {{"P", person}, {"Y", year}, {"C", classId}});
    }

    /// A result of the basic subject `code` of its year, the subject made for that year when it is not there yet.
    void Study(int person, int year, const QString& code)
    {
        const int curriculum = code.at(1) == '3' ? 3 : 2;
        Value subject = Db.Scalar("SELECT SubjectID FROM RegMSubject WHERE SubjectCode = :Code AND AcademicYear = :Y",
                                  {{"Code", code}, {"Y", year}});
        if (subject.IsNull()) {
            subject = Db.Scalar("SELECT COALESCE(MAX(SubjectID), 0) + 1 FROM RegMSubject");
            Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, Credits, "
                       "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:S, :C, :Y, :Code, 1.5, 60, 1, 1)",
                       {{"S", subject}, {"C", curriculum}, {"Y", year}, {"Code", code}});
        }
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) "
                   "VALUES (:P, :S, :Y, 1, 8)",
                   {{"P", person}, {"S", subject}, {"Y", year}});
    }

    struct PlacedYear {
        int Year, ClassID;
        const char* Code;
    };
    void PlacedYears(int person, std::initializer_list<PlacedYear> years)
    {
        for (const PlacedYear& each : years) {
            Place(person, each.Year, each.ClassID);
            Study(person, each.Year, each.Code);
        }
    }
};

// The replaced years of a list of students are those of its repeaters alone, whichever kind, wherever the year lies
// against their placements; ordinary students and transfers who repeated nothing have none. Classes 12 to 15 are
// ม.3 to ม.6; ท23101 is ม.3's Thai, ท31101 ม.4's and ท32101 ม.5's.
TEST_P(RepeatedYearsTest, AreTheRepeatersYearsWhereverTheyLie)
{
    for (int person = 1; person <= 8; ++person)
        Student(person);
    // 1: ม.4, ม.5 and ม.6 here.
    PlacedYears(1, {{2566, 13, "ท31101"}, {2567, 14, "ท32101"}, {2568, 15, "ท32101"}});
    // 2: ม.4 here in 2565 and again in 2566, then ม.5.
    PlacedYears(2, {{2565, 13, "ท31101"}, {2566, 13, "ท31101"}, {2567, 14, "ท32101"}});
    // 3: ม.4 twice at the former school, before his first placement here, in ม.5.
    Study(3, 2565, "ท31101");
    Study(3, 2566, "ท31101");
    Place(3, 2567, 14);
    Study(3, 2567, "ท32101");
    // 4: ม.3 here, then ม.4 twice at another school, then back here in ม.5: the repeated year lies between his
    // placements.
    Place(4, 2565, 12);
    Study(4, 2565, "ท23101");
    Study(4, 2566, "ท31101");
    Study(4, 2567, "ท31101");
    Place(4, 2568, 14);
    Study(4, 2568, "ท32101");
    // 5: ม.4 at the former school, ม.5 here: nothing repeated.
    Study(5, 2566, "ท31101");
    Place(5, 2567, 14);
    Study(5, 2567, "ท32101");
    // 6: never placed, one year of results.
    Study(6, 2567, "ท31101");
    // 7: never placed, ม.4 twice.
    Study(7, 2566, "ท31101");
    Study(7, 2567, "ท31101");
    // 8: ม.4 here, then ม.5 twice at another school: the repeated year lies after his last placement.
    PlacedYears(8, {{2565, 13, "ท31101"}});
    Study(8, 2566, "ท32101");
    Study(8, 2567, "ท32101");

    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ReadRepeatedYears(Db, all), RepeatedYears({{2, 2565}, {3, 2565}, {4, 2566}, {7, 2566}, {8, 2566}}));
    // Up to 2566 the years of 2566 had not been studied again yet; 2565's were.
    EXPECT_EQ(ReadRepeatedYears(Db, all, 2566), RepeatedYears({{2, 2565}, {3, 2565}}));
    EXPECT_EQ(ReadRepeatedYears(Db, {1, 5, 6}), RepeatedYears());
    EXPECT_EQ(ReadRepeatedYears(Db, {4}), RepeatedYears({{4, 2566}}));
    EXPECT_EQ(ReadRepeatedYears(Db, {}), RepeatedYears());
}

// The class that a basic subject's code names, as a registrar reads the code: a Thai or Latin letter, then five
// digits, Thai or Arabic, the blanks around it ignored; the second and third characters give the stage and the class
// within it (classes 4 to 9 are ป.1 to ป.6, 10 to 12 ม.1 to ม.3, 13 to 15 ม.4 to ม.6). Anything else names none.
TEST_P(RepeatedYearsTest, ACodeNamesTheClassOfItsStageAndNumber)
{
    const struct {
        const char* Code;
        int Named; // 0: none
    } cases[] = {
        {"ท31101", 13}, {"ท๓๑๑๐๑", 13}, {"ท31101 ", 13}, {"  ท31101 ", 13}, {"A32101", 14}, {"e33201", 15},
        {"ค21101", 10}, {"ส23102", 12}, {"ว16101", 9},   {"ท11101", 4},     {"-31101", 0},  {"131101", 0},
        {"๑31101", 0},  {"ฯ31101", 0},  {"ท30101", 0},   {"ท31", 0},        {"ท31-101", 0}, {"ท3 1101", 0},
        {"ท41101", 0},  {"ท17101", 0},  {"ท24101", 0},   {"ท31a01", 0},
    };
    int id = 0;
    for (const auto& c : cases)
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, Credits, "
                   "SubjectHours, SubjectTypeID, SubjectGroupID) VALUES (:S, 3, 2566, :Code, 1, 40, 1, 1)",
                   {{"S", ++id}, {"Code", QString(c.Code)}});
    // An additional subject's code names nothing, whatever it reads.
    Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, AcademicYear, SubjectCode, Credits, SubjectHours, "
               "SubjectTypeID, SubjectGroupID) VALUES (:S, 3, 2566, 'ท31201', 1, 40, 2, 1)",
               {{"S", ++id}});
    std::map<int, int> named;
    for (const Record& row : Db.Select("SELECT SubjectID, Named FROM VBaseCodeClass"))
        named[row["SubjectID"].AsInt()] = row["Named"].IsNull() ? 0 : row["Named"].AsInt();
    id = 0;
    for (const auto& c : cases) {
        ++id;
        EXPECT_TRUE(named.contains(id)) << c.Code;
        EXPECT_EQ(named[id], c.Named) << c.Code;
    }
    EXPECT_FALSE(named.contains(id + 1));
}

ON_BOTH_ENGINES(RepeatedYearsTest);

} // namespace
} // namespace pelorin
