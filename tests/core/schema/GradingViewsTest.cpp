/*
 * Checks the grading views by storing students with small sets of results and comparing what the
 * views work out with figures done by hand. Taken describes a subject together with its result;
 * StudentWith and AddResult store them, and Row reads a student's line of a view for one
 * curriculum. The tests go from the effective grade through averages, assessment levels and
 * activities to the graduation rules and the names on documents. The last one reads SQLite's query
 * plans to see that a student's rows are found without reading whole tables.
 */
#include "support/TestDatabase.h"

#include <optional>

namespace pelorin {
namespace {

// Grade ids of a new database, by what they mean.
constexpr int None = 0, Zero = 1, One = 2, Two = 4, ThreeHalf = 7, Three = 6, Four = 8, Barred = 9, Pending = 10,
              Passed = 11, Failed = 12;
// Subject types. Learning area 9 is a value of another column, SubjectGroupID, and the cases below
// set one without the other to keep the two apart.
constexpr int Basic = 1, Additional = 2, Activity = 9;

/// A subject and the grades of one result in it.
struct Taken {
    // The defaults make a basic subject of one credit in curriculum 2, graded Four in term 1, so a
    // case names just what differs. Fields are Value where a case needs to store NULL.
    int Curriculum = 2;
    Value Type = Basic;
    Value Area = 1;
    Value Credits = 1.0;
    Value Hours = Null;
    Value Grade = Four;
    Value ReGrade = 0;
    Value ReStudyGrade = 0;
    int Term = 1;
};

class GradingViews : public DatabaseTest<Content::New> {
protected:
    // The counter gives each student a code of its own, while the id comes from the database.
    int AddStudent()
    {
        return Db.Insert("ComMPerson", {{"PersonTypeID", 0}, {"PersonCode", QString::number(++Students_)}})["PersonID"]
            .AsInt();
    }

    int AddSubject(const Taken& taken)
    {
        return Db
            .Insert("RegMSubject", {{"CurriculumID", taken.Curriculum},
                                    {"AcademicYear", 2567},
                                    {"SubjectCode", QString("S%1").arg(++Subjects_)},
                                    {"SubjectTypeID", taken.Type},
                                    {"SubjectGroupID", taken.Area},
                                    {"Credits", taken.Credits},
                                    {"SubjectHours", taken.Hours}})["SubjectID"]
            .AsInt();
    }

    // Makes a new subject for the result and returns its id, so that the caller can find the row
    // again. `more` is appended to the columns listed here and should name others, such as the
    // assessment levels.
    int AddResult(int student, const Taken& taken, const NamedValues& more = {})
    {
        const int subject = AddSubject(taken);
        NamedValues values{{"PersonID", student},
                           {"SubjectID", subject},
                           {"AcademicYear", 2567},
                           {"TermID", taken.Term},
                           {"GradeID", taken.Grade},
                           {"ReGradeID", taken.ReGrade},
                           {"ReStudyGradeID", taken.ReStudyGrade}};
        values.insert(values.end(), more.begin(), more.end());
        Db.Insert("RegTTranscript", values);
        return subject;
    }

    int StudentWith(const std::vector<Taken>& results)
    {
        const int student = AddStudent();
        for (const Taken& taken : results)
            AddResult(student, taken);
        return student;
    }

    // The view's name has to go into the text, while the ids are bound. When the view has no row
    // for the pair the record is blank, which the activity test relies on.
    Record Row(const QString& view, int student, int curriculum = 2)
    {
        return Db.First(QString("SELECT * FROM %1 WHERE PersonID = :P AND CurriculumID = :C").arg(view),
                        {{"P", student}, {"C", curriculum}});
    }

private:
    int Students_ = 0, Subjects_ = 0;
};

TEST_P(GradingViews, TheLatestGradeGivenIsTheOneThatCounts)
{
    struct Case {
        Value Grade, ReGrade, ReStudyGrade;
        int Effective;
    };
    // A repeated study comes before a remedial grade, and that before the first grade, whatever
    // their sizes; 0 and NULL both mean not given. So Zero, then Four, then One counts as One.
    const Case cases[] = {
        {Three, 0, 0, Three},        {Zero, Two, 0, Two},
        {Zero, Four, One, One},                                // the repeated study wins, though lower
        {Four, One, 0, One},                                   // and so does a lower remedial grade
        {Three, Null, Two, Two},     {Null, Null, Null, None}, // NULL reads as none
        {Pending, 0, Null, Pending},
    };
    const int student = AddStudent();
    for (const Case& each : cases) {
        // One student takes all the cases, each with its own subject, so the row is looked up by
        // both ids.
        const int subject =
            AddResult(student, {.Grade = each.Grade, .ReGrade = each.ReGrade, .ReStudyGrade = each.ReStudyGrade});
        const Record row = Db.First("SELECT * FROM VRegTTranscriptFull WHERE PersonID = :P AND SubjectID = :S",
                                    {{"P", student}, {"S", subject}});
        EXPECT_EQ(row["GradeID"], each.Effective) << each.Grade.AsString().toStdString();
        // In the view GradeID is the grade that counts; the one stored in the table's GradeID
        // appears as ExGradeID.
        EXPECT_EQ(row["ExGradeID"], each.Grade.IsNull() ? Value(0) : each.Grade);
        EXPECT_EQ(row["ReStudyGradeID"], each.ReStudyGrade.IsNull() ? Value(0) : each.ReStudyGrade);
        EXPECT_EQ(Db.Scalar("SELECT GradeID FROM VRegTTranscript WHERE PersonID = :P AND SubjectID = :S",
                            {{"P", student}, {"S", subject}}),
                  each.Effective);
    }
}

TEST_P(GradingViews, NullIdsReadAsNone)
{
    const int student = AddStudent();
    const int subject = AddSubject({});
    // ReGradeID and ReStudyGradeID are left out of the statement, so they take their column
    // defaults and have to read as 0 like the columns set to NULL.
    Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, StudyGroupID, GradeID, "
               "AssessLiteratureID, AssessQualityID) VALUES (:P, :S, 2567, 1, NULL, NULL, NULL, NULL)",
               {{"P", student}, {"S", subject}});
    const Record row = Db.First("SELECT * FROM VRegTTranscriptFull WHERE PersonID = :P", {{"P", student}});
    for (const char* column : {"StudyGroupID", "GradeID", "ExGradeID", "ReGradeID", "ReStudyGradeID",
                               "AssessLiteratureID", "AssessQualityID"})
        EXPECT_EQ(row[column], 0) << column;
}

TEST_P(GradingViews, CreditsAndGradePointAveragesAreCutNeverRounded)
{
    struct Case {
        const char* Name;
        std::vector<Taken> Results;
        const char* Gpa;
        double Studied, Earned;
        const char* TermGpa; // where the term differs from the curriculum; "" for none
    };
    // 11 / 3 = 3.666... must give 3.66, where rounding would give 3.67. The first case guards the
    // other side: (0.5 * 3.5 + 2 * 2) / 2.5 is 2.3, but 2.3 * 100 in binary floating point falls
    // just below 230, so a plain cut would give 2.29.
    const Case cases[] = {
        {"5.75 / 2.5",
         {{.Credits = 0.5, .Grade = ThreeHalf}, {.Credits = 2.0, .Grade = Two}},
         "2.30",
         2.5,
         2.5,
         nullptr},
        {"11 / 3", {{.Grade = Four}, {.Grade = Four}, {.Grade = Three}}, "3.66", 3, 3, nullptr},
        {"all fours", {{.Credits = 1.5}, {.Type = Additional, .Credits = 0.5}}, "4.00", 2, 2, nullptr},
        {"no weight", {{.Grade = Pending}, {.Grade = Barred}}, "0.00", 2, 0, ""},
        {"nothing graded yet", {{.Grade = None}, {.Grade = None}}, "0.00", 0, 0, ""},
        {"activities alone", {{.Type = Activity, .Area = 9, .Grade = Passed}}, "0.00", 0, 0, ""},
        {"a zero counts", {{.Grade = Zero}, {.Grade = Four}}, "2.00", 2, 1, nullptr},
        {"activities stay out",
         {{.Grade = Two},
          {.Type = Activity, .Area = 9, .Grade = Passed},
          {.Type = Activity, .Credits = 2.0, .Grade = Four}},
         "2.00",
         1,
         1,
         nullptr},
        {"learning area 9 stays out of the curriculum, not of the term",
         {{.Grade = Two}, {.Area = 9, .Grade = Four}},
         "2.00",
         1,
         1,
         "3.00"},
        {"a NULL type or area excludes nothing",
         {{.Type = Null, .Area = Null, .Grade = One}, {.Grade = Three}},
         "2.00",
         2,
         2,
         nullptr},
        {"no credits weigh nothing above curriculum 1",
         {{.Credits = Null, .Hours = 80.0}, {.Grade = Two}},
         "2.00",
         1,
         1,
         nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        const int student = StudentWith(each.Results);
        const Record person = Row("VRegGPAPerson", student);
        // The average is text with two decimals, so "2.30" must keep its zero.
        EXPECT_EQ(person["GPA"], each.Gpa);
        // Studied credits include failed, pending and barred subjects but not those without a
        // grade; earned credits need a pass. A Zero and a Four of one credit each give 2 studied
        // and 1 earned.
        EXPECT_EQ(person["CreditAll"], each.Studied);
        EXPECT_EQ(person["CreditTrue"], each.Earned);
        // These students have results in a single term, so the person alone is enough to find the
        // row.
        const Record term = Db.First("SELECT * FROM VRegGPATerm WHERE PersonID = :P", {{"P", student}});
        // A null pointer expects the curriculum's figure again, an empty string expects NULL, and
        // other text is the term's own figure. With Pending and Barred alone the curriculum shows
        // "0.00" and the term NULL; with learning area 9 the curriculum gives 2.00 and the term (2
        // + 4) / 2 = 3.00.
        EXPECT_EQ(term["GPA"], !each.TermGpa ? Value(each.Gpa) : *each.TermGpa ? Value(each.TermGpa) : Value());
        EXPECT_EQ(term["CurriculumID"], 2);
    }
}

TEST_P(GradingViews, PrimarySubjectsWithoutCreditsWeighTheirHoursOverForty)
{
    // The weights are 80 / 40 = 2, 30 / 40 = 0.75 and 1. Credits of NULL and of 0 both fall back
    // on the hours, while the third subject keeps its 1 credit although its 200 hours would make
    // 5.
    const int student = StudentWith({
        {.Curriculum = 1, .Credits = Null, .Hours = 80.0, .Grade = Four, .Term = 0},
        {.Curriculum = 1, .Type = Additional, .Credits = 0.0, .Hours = 30.0, .Grade = Two, .Term = 0},
        {.Curriculum = 1, .Credits = 1.0, .Hours = 200.0, .Grade = One, .Term = 0},
    });
    const Record row = Row("VRegGPAPerson", student, 1);
    // (2 * 4 + 0.75 * 2 + 1 * 1) / 3.75 = 2.8
    EXPECT_EQ(row["GPA"], "2.80");
    // The credits are split by subject type: 2 + 1 for the two basic subjects, 0.75 for the
    // additional one.
    EXPECT_EQ(row["CreditT1All"], 3.0);
    EXPECT_EQ(row["CreditT2All"], 0.75);
    EXPECT_EQ(row["CreditAll"], 3.75);
    // CreditsHours holds the plain 30 hours here, not the weight of 0.75, and so picks out the
    // additional subject.
    const Record pp1 = Db.First("SELECT * FROM VRegPP1 WHERE PersonID = :P AND CreditsHours = 30", {{"P", student}});
    EXPECT_EQ(pp1["YearName"], "ปีการศึกษา 2567");
    EXPECT_EQ(pp1["GradeName"], "2");
}

TEST_P(GradingViews, ATermBelongsToItsPlacementsCurriculum)
{
    // Both results stand in the same year and term, so one term row has to settle on one of two
    // curricula. Without a class placement it is 3.
    const int student = StudentWith({{.Curriculum = 2}, {.Curriculum = 3}});
    EXPECT_EQ(Db.Scalar("SELECT CurriculumID FROM VRegGPATerm WHERE PersonID = :P", {{"P", student}}), 3);
    // Class 12 belongs to curriculum 2, so the placement moves the term there although the results
    // have not changed.
    Db.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", 12}, {"RoomID", 1}});
    EXPECT_EQ(Db.Scalar("SELECT CurriculumID FROM VRegGPATerm WHERE PersonID = :P", {{"P", student}}), 2);
    const Record number = Db.First("SELECT * FROM VRegGPANumber WHERE PersonID = :P", {{"P", student}});
    // This view gives the average as a number, where VRegGPAPerson gives text.
    EXPECT_EQ(number["GPA"], 4.0);
    EXPECT_EQ(number["ClassSName"], "ม.3");
    // Each curriculum keeps its own results.
    EXPECT_EQ(Row("VRegGPAPerson", student, 3)["CreditAll"], 1.0);
}

TEST_P(GradingViews, TheOverallLevelIsTheMostFrequentATieGoingToTheHigher)
{
    struct Case {
        std::vector<int> Levels;
        int Overall; // as the screen reads it: "not passed" is 0
    };
    // The tie of 2 and 3 goes to 3. Level 1 wins in {1, 1, 4} but is "not passed" and reads as 0.
    // A 0 is not counted as a level, so a single 4 beats three of them; nor is 5, so {0, 0, 5} has
    // nothing to choose from and gives 0.
    const Case cases[] = {{{2, 2, 3, 3}, 3}, {{4, 2, 2, 3}, 2}, {{1, 1, 4}, 0}, {{0, 0, 5}, 0}, {{4, 0, 0, 0}, 4}};
    for (const Case& each : cases) {
        const int student = AddStudent();
        // Levels 1 to 3 become 2 to 4 for the characteristics and the rest stay, so a view that
        // mixed up the two columns would give another answer: {2, 2, 3, 3} reads 3 for literature
        // and would read 4 for quality.
        for (const int level : each.Levels) {
            // Characteristics take the levels one above, so that the two are seen apart.
            AddResult(student, {},
                      {{"AssessLiteratureID", level}, {"AssessQualityID", level > 0 && level < 4 ? level + 1 : level}});
        }
        const Record row = Row("VRegAccessPerson", student);
        EXPECT_EQ(row["LiteratureID"], each.Overall) << testing::PrintToString(each.Levels);
    }
    // This student has quality levels alone, so the literature result must stay 0 and not borrow
    // from the other column.
    const int student = AddStudent();
    for (const int level : {1, 2, 2, 3})
        AddResult(student, {}, {{"AssessQualityID", level}});
    EXPECT_EQ(Row("VRegAccessPerson", student)["QualityID"], 2);
    EXPECT_EQ(Row("VRegAccessPerson", student)["LiteratureID"], 0);
}

TEST_P(GradingViews, AnActivityResultNeedsEveryActivityPassed)
{
    const int passed = StudentWith({{.Type = Activity, .Grade = Passed}, {.Type = Activity, .Grade = Passed}});
    const int failed = StudentWith({{.Type = Activity, .Grade = Passed}, {.Type = Activity, .Grade = Failed}});
    const int without = StudentWith({{.Grade = Four}});
    // 1 means all activities passed and 2 that at least one was not. A student without activities
    // has no row at all, not a row saying failed.
    EXPECT_EQ(Row("VRegActivityPerson", passed)["ActivityID"], 1);
    EXPECT_EQ(Row("VRegActivityPerson", failed)["ActivityID"], 2);
    EXPECT_TRUE(Row("VRegActivityPerson", without).IsBlank());
    // The two activities and the one passed are summed apart from the credits, which stay at 0.
    const Record sums = Row("VRegGPAPerson", failed);
    EXPECT_EQ(sums["ActivityAll"], 2);
    EXPECT_EQ(sums["ActivityTrue"], 1);
    EXPECT_EQ(sums["CreditAll"], 0);
}

TEST_P(GradingViews, TheSixGraduationRules)
{
    // The columns ending in 3 are the requirements of curriculum 3, and those ending in Science
    // replace them for major 1. The NULL at the end requires nothing, so the science case meets
    // CreditT2True whatever was earned.
    Db.Execute("UPDATE SysMConfig SET CreditT1All3 = 2, CreditT1True3 = 2, CreditT2All3 = 1, CreditT2True3 = 1, "
               "CreditT1All3Science = 3, CreditT1True3Science = 3, CreditT2All3Science = 0.5, "
               "CreditT2True3Science = NULL");
    struct Case {
        const char* Name;
        int Curriculum;
        Value Major;
        std::vector<Taken> Results;
        std::array<int, 6> Rules; // CreditT1Equ, CreditT1All, CreditT1True, CreditT2All, CreditT2True, NotGrade
    };
    // In the second case the basic credits are 2 studied and 1 earned: CreditT1All meets 2,
    // CreditT1True does not, and CreditT1Equ is 0 because the two differ. The same 2 basic credits
    // fail the science major, which needs 3, and 0.5 additional credits fail the other majors,
    // which need 1. In the last case 0 studied equals 0 earned, so CreditT1Equ holds while the
    // requirements of curriculum 2, which the UPDATE leaves alone, are not reached.
    const Case cases[] = {
        {"everything met",
         3,
         2,
         {{.Curriculum = 3}, {.Curriculum = 3}, {.Curriculum = 3, .Type = Additional}},
         {1, 1, 1, 1, 1, 1}},
        {"a basic subject failed, an activity not passed",
         3,
         Null,
         {{.Curriculum = 3, .Grade = Zero},
          {.Curriculum = 3},
          {.Curriculum = 3, .Type = Additional, .Grade = Two},
          {.Curriculum = 3, .Type = Activity, .Grade = Failed}},
         {0, 1, 0, 1, 1, 0}},
        {"a science major needs more basic credits",
         3,
         1,
         {{.Curriculum = 3}, {.Curriculum = 3}, {.Curriculum = 3, .Type = Additional, .Credits = 0.5}},
         {1, 0, 0, 1, 1, 1}},
        {"the others need their own additional credits",
         3,
         2,
         {{.Curriculum = 3}, {.Curriculum = 3}, {.Curriculum = 3, .Type = Additional, .Credits = 0.5}},
         {1, 1, 1, 0, 0, 1}},
        {"primary requires no credits, yet a pending grade holds it up",
         1,
         Null,
         {{.Curriculum = 1, .Grade = Pending, .Term = 0}},
         {0, 1, 1, 1, 1, 0}},
        {"a result without a grade holds it up", 2, Null, {{.Grade = None}}, {1, 0, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        const int student = StudentWith(each.Results);
        // The education row carries the major, and with it the choice between the two sets of
        // requirements; NULL is treated like a major other than science.
        Db.Insert("RegTEducation", {{"PersonID", student}, {"CurriculumID", each.Curriculum}, {"MajorID", each.Major}});
        const Record row = Row("VRegRuleEndPersonCheck", student, each.Curriculum);
        // The names below must stand in the same order as the figures in Rules, since they are
        // matched by position.
        int at = 0;
        for (const char* rule :
             {"CreditT1Equ", "CreditT1All", "CreditT1True", "CreditT2All", "CreditT2True", "NotGrade"})
            EXPECT_EQ(row[rule], each.Rules[at++]) << rule;
    }
}

TEST_P(GradingViews, AnEducationRowHasOneRowOfRulesWhereverItsResultsStand)
{
    // The classes of curriculum 2 are 10 to 12, those of curriculum 3 13 to 15. An education row of curriculum 2
    // with its results has their row; without any, one of sums of 0.
    const struct {
        const char* What;
        // The class the student is placed in for 2567, or nothing for a year without a placement.
        std::optional<int> PlacedIn;
        int ResultsCurriculum;
        int Results;
    } cases[] = {
        {"a result of a year placed in a class of the curriculum", 10, 2, 1},
        {"a result of a year without a placement, a former school's", std::nullopt, 2, 1},
        {"a result of a year placed in another curriculum's class", 13, 2, 1},
        {"another curriculum's results alone", 10, 3, 0},
    };
    for (const auto& c : cases) {
        const int student = AddStudent();
        Db.Insert("RegTEducation", {{"PersonID", student}, {"CurriculumID", 2}});
        if (c.PlacedIn)
            Db.Insert("RegTClassRoom",
                      {{"PersonID", student}, {"AcademicYear", 2567}, {"ClassID", *c.PlacedIn}, {"RoomID", 2}});
        AddResult(student, {.Curriculum = c.ResultsCurriculum});
        // A result counts by its subject's curriculum, so one of curriculum 2 is counted even when
        // that year's class, 13, belongs to curriculum 3.
        const Records rows =
            Db.Select("SELECT ResultCount FROM VBaseRule WHERE PersonID = :P AND CurriculumID = 2", {{"P", student}});
        // Has to stop the test here, because front() of an empty list is undefined. Two rows would
        // be as wrong as none: a placement must not multiply the education row.
        ASSERT_EQ(rows.size(), 1u) << c.What;
        EXPECT_EQ(rows.front()["ResultCount"].AsInt(), c.Results) << c.What;
    }
}

TEST_P(GradingViews, OfficialNamesOverrideThePresentOnesWhereFilled)
{
    // PrefixID 0 is a real prefix, เด็กชาย, unlike the ids in the transcript where 0 means none.
    const int student = Db.Insert("ComMPerson", {{"PersonTypeID", 0},
                                                 {"PersonCode", "1001"},
                                                 {"PrefixID", 0},
                                                 {"FirstName", "สมชาย"},
                                                 {"LastName", "ใจดี"},
                                                 {"PID", "1234567890123"},
                                                 {"BirthDate", QDate(2010, 5, 1)}})["PersonID"]
                            .AsInt();
    Db.Insert("RegMStudent", {{"PersonID", student}, {"FatherPrefixID", 2}, {"FatherFirstName", "มานะ"}});
    Db.Insert("RegTEducation", {{"PersonID", student}, {"CurriculumID", 2}, {"PP1NO", "7"}});
    // Of the two changes for the student in curriculum 2 the later one, สมศักดิ์, wins. Its empty
    // LastName overrides nothing, so ใจดี stays, and the change stored for curriculum 3 must not
    // show here.
    Db.Insert("RegTNameChange", {{"PersonID", student}, {"CurriculumID", 2}, {"RelationID", 0}, {"FirstName", "สมศรี"}});
    Db.Insert(
        "RegTNameChange",
        {{"PersonID", student}, {"CurriculumID", 2}, {"RelationID", 0}, {"FirstName", "สมศักดิ์"}, {"LastName", ""}});
    Db.Insert("RegTNameChange", {{"PersonID", student}, {"CurriculumID", 3}, {"RelationID", 0}, {"FirstName", "อื่น"}});
    // Relation 1 is the father. His change fills the prefix alone, so prefix 200 replaces 2 while
    // the first name มานะ is kept.
    Db.Insert("RegTNameChange", {{"PersonID", student}, {"CurriculumID", 2}, {"RelationID", 1}, {"PrefixID", 200}});

    const Record front = Row("VRegPP1StudentHistory", student);
    // This view puts prefix and first name together in FirstName; VRegCheckEnd below gives them as
    // separate columns.
    EXPECT_EQ(front["FirstName"], "เด็กชายสมศักดิ์");
    EXPECT_EQ(front["LastName"], "ใจดี");
    // The two blanks at the end are part of the expected text: the father has no last name, but
    // the separators remain.
    EXPECT_EQ(front["FatherName"], "ว่าที่ร้อยตรีมานะ  ");
    EXPECT_EQ(front["MotherName"], Null);
    EXPECT_EQ(front["PP1NO"], "7");
    const Record check = Row("VRegCheckEnd", student);
    EXPECT_EQ(check["PrefixName"], "เด็กชาย");
    EXPECT_EQ(check["FirstName"], "สมศักดิ์");
    EXPECT_EQ(check["FatherPrefix"], "ว่าที่ร้อยตรี");
    EXPECT_EQ(check["GPA"], Null); // no results yet

    // Thirteen digits are grouped 1-4-5-2-1. A number of another length comes back as it was
    // stored.
    EXPECT_EQ(Db.Scalar("SELECT PIDF FROM VComPersonFull WHERE PersonID = :P", {{"P", student}}), "1 2345 67890 12 3");
    Db.Execute("UPDATE ComMPerson SET PID = '12345' WHERE PersonID = :P", {{"P", student}});
    EXPECT_EQ(Db.Scalar("SELECT PIDF FROM VComPersonFull WHERE PersonID = :P", {{"P", student}}), "12345");

    // The academic year is Buddhist: 2568 - 543 = 2025, and 2025 - 2010 makes the age 15.
    Db.Insert("RegTClassRoom", {{"PersonID", student}, {"AcademicYear", 2568}, {"ClassID", 10}, {"RoomID", 2}});
    EXPECT_EQ(Db.Scalar("SELECT Age FROM VRegGraphAge WHERE PersonID = :P", {{"P", student}}), 15);
    const Record pivot = Db.First("SELECT * FROM VRegPivotClassRoom WHERE PersonCode = '1001'");
    EXPECT_EQ(pivot["Age"], 15);
    EXPECT_EQ(pivot["ActiveStatus"], 1);
    EXPECT_EQ(pivot["ClassSName"], "ม.1");
}

TEST_P(GradingViews, AStudentsRowsAreFoundThroughTheIndexes)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "the plan is SQLite's";
    // The views name the results t, the placements p and the education rows e. The education view still reads
    // its list of students and curricula whole, which is cheap; the results must never be.
    const QString anyTable = "SCAN (t|p|e|RegTTranscript|RegTEducation|RegTClassRoom)\\b";
    // In SQLite's plans SCAN reads a table from end to end and SEARCH looks rows up. The \b ends
    // the alias, so "SCAN t" does not match a longer name that starts with t.
    const QString results = "SCAN (t|RegTTranscript)\\b";
    const struct {
        const char* View;
        QString Unscanned;
    } views[] = {
        {"VRegGPAPerson", anyTable}, {"VRegGPATerm", anyTable},           {"VRegRuleEndPersonCheck", anyTable},
        {"VRegGPANumber", anyTable}, {"VRegPP1StudentHistory", anyTable}, {"VRegTEducation", anyTable},
        {"VRegCheckEnd", results},
    };
    for (const auto& view : views) {
        QStringList plan;
        // EXPLAIN QUERY PLAN describes the query without running it, so person 5 and curriculum 3
        // need not exist.
        for (const Record& step : Db.Select(
                 QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE PersonID = 5 AND CurriculumID = 3").arg(view.View)))
            plan << step["detail"].AsString();
        const QString text = plan.join('\n');
        EXPECT_FALSE(text.contains(QRegularExpression(view.Unscanned))) << view.View << ":\n" << text.toStdString();
        // A grouped view worked out whole shows as a materialized view searched by an automatic index.
        EXPECT_FALSE(text.contains(QRegularExpression("MATERIALIZE V"))) << view.View << ":\n" << text.toStdString();
    }
    // A student's GPA of one term, as the results screens show it beside the student, is summed from that
    // student's results alone, not searched out of the whole term's.
    QStringList plan;
    for (const Record& step : Db.Select("EXPLAIN QUERY PLAN SELECT GPA FROM VRegGPATerm WHERE PersonID = 5 AND "
                                        "AcademicYear = 2567 AND TermID = 1"))
        plan << step["detail"].AsString();
    // The index may start with PersonID, or with AcademicYear followed by PersonID. One entered by
    // year and term without the person would go through the results of the whole term and does not
    // match.
    EXPECT_TRUE(plan.join('\n').contains(
        QRegularExpression("SEARCH t USING (COVERING )?INDEX \\w+ \\((AcademicYear=\\? AND )?PersonID=\\?")))
        << plan.join('\n').toStdString();
}

ON_BOTH_ENGINES(GradingViews);

} // namespace
} // namespace pelorin
