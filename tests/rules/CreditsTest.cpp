/*
 * Tests the credit arithmetic behind grade averages, from a subject's weight to the printed
 * two-decimal text. The first tests feed CreditSums and its helpers fixed numbers. The last stores
 * one student's results in a database, adds the same rows to a CreditSums for each curriculum, and
 * requires the totals to equal those of the VBaseRule view. Results worked by hand then guard
 * against both sides being wrong in the same way.
 */
#include "rules/Credits.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

TEST(CreditSums, CutsTheAverageAndNeverRoundsIt)
{
    struct Case {
        std::vector<std::pair<double, double>> WeightAndPoints;
        const char* Gpa;
    };
    // 11 / 3 is 3.666..., which rounding would turn into 3.67. 5.75 / 2.5 guards the other side:
    // as a double, 2.3 times 100 comes out just under 230, so a bare cut would give 2.29. With no
    // results the average is 0.00 rather than a division by zero.
    const Case cases[] = {
        {{{1.5, 2.5}, {1.0, 2.0}}, "2.30"}, // 5.75 / 2.5
        {{{1, 4}, {1, 4}, {1, 3}}, "3.66"}, // 11 / 3
        {{{0.5, 4}, {0.5, 4}}, "4.00"},
        {{}, "0.00"},
    };
    for (const Case& c : cases) {
        CreditSums sums;
        // The fields are area, type, weight, points, then whether the result counts as studied, as
        // earned and in the average. All are in area 1, so Gpa(1) must equal the overall figure.
        for (auto [weight, points] : c.WeightAndPoints)
            sums.Add({1, 1, weight, points, true, true, true});
        EXPECT_EQ(sums.Gpa(), c.Gpa);
        EXPECT_EQ(sums.Gpa(1), c.Gpa);
    }
}

TEST(CreditSums, KeepsStudiedAndEarnedApartByAreaAndType)
{
    CreditSums sums;
    sums.Add({1, 1, 1.5, 4, true, true, true});
    // A failed half credit: studied but not earned, and still in the average, where it pulls 4.00
    // down to 6 / 2 = 3.00.
    sums.Add({7, 2, 0.5, 0, true, false, true});
    EXPECT_EQ(sums.Studied(), 2.0);
    EXPECT_EQ(sums.Earned(), 1.5);
    EXPECT_EQ(sums.StudiedOfType(2), 0.5);
    EXPECT_EQ(sums.EarnedOfType(2), 0.0);
    EXPECT_EQ(sums.Gpa(7), "0.00");
    EXPECT_EQ(sums.Gpa(), "3.00"); // 6 / 2
}

TEST(CutHundredths, CutsAfterRoundingAwayTheProductsError)
{
    // In doubles 0.7 * 3.5 falls just below 2.45 and would be cut to 2.44. The correction has to
    // stay far finer than the third decimal, since 0.5 * 2.99 = 1.495 must still give 1.49.
    EXPECT_EQ(CutHundredths(0.7 * 3.5), "2.45");
    EXPECT_EQ(CutHundredths(0.8 * 3.47), "2.77");
    EXPECT_EQ(CutHundredths(0.5 * 2.99), "1.49");
    EXPECT_EQ(CutHundredths(0), "0.00");
}

} // namespace
} // namespace pelorin

namespace pelorin {
namespace {

TEST(HundredthsText, WritesTwoDecimalsWithTheirZeros)
{
    // The last case exceeds 32 bits, hence long long.
    const std::pair<long long, const char*> cases[] = {
        {0, "0.00"},   {5, "0.05"},   {40, "0.40"},    {99, "0.99"},
        {300, "3.00"}, {345, "3.45"}, {1000, "10.00"}, {123456789012, "1234567890.12"},
    };
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(HundredthsText(hundredths), text) << hundredths;
}

TEST(ResultWeight, PrimarySubjectsWithoutCreditsWeighTheirHours)
{
    // Columns are curriculum, credits, hours and expected weight. For curriculum 1 and below, zero
    // credits give way to hours / 40, as in 30 / 40 = 0.75; curriculum 2 keeps its zero.
    const std::tuple<int, double, double, double> cases[] = {
        {1, 0, 200, 5}, {1, 1.5, 60, 1.5}, {0, 0, 30, 0.75}, {-1, 0, 40, 1}, {2, 0, 40, 0}, {3, 1, 40, 1},
    };
    for (const auto& [curriculum, credits, hours, weight] : cases)
        EXPECT_DOUBLE_EQ(ResultWeight(curriculum, credits, hours), weight) << curriculum << " " << credits;
}

using CreditsAgainstViews = DatabaseTest<Content::New>;

// The sums the printed records make must be the views' on the same rows: studied and earned by type and in all,
// and the cut average.
TEST_P(CreditsAgainstViews, TheSumsAreTheViewsOnTheSameRows)
{
    struct Row {
        int Curriculum;
        std::optional<double> Credits;
        double Hours;
        int Type, Area, Grade;
    };
    // The rows with a 9 as type or area are stored but never summed here, so the view has to leave
    // them out by itself. The missing credit is stored as NULL, and 160 hours must still weigh 4
    // on both sides.
    const std::vector<Row> rows = {
        {1, 0, 200, 1, 1, 8},  {1, std::nullopt, 160, 1, 2, 1},
        {1, 0, 80, 2, 3, 6},   {1, 1.5, 60, 1, 4, 7},
        {1, 0, 70, 1, 5, 5},   {1, 0, 40, 9, 9, 11},
        {2, 1.5, 60, 1, 1, 7}, {2, 1, 40, 1, 2, 3},
        {2, 0.5, 20, 2, 7, 1}, {2, 1.5, 60, 2, 8, 10},
        {2, 1, 40, 1, 9, 8},   {2, 0, 40, 9, 9, 11},
    };
    Db.Execute("INSERT INTO ComMPerson (PersonID, PersonTypeID, PersonCode, FirstName, LastName) VALUES "
               "(1, 0, '1', 'ก', 'ข')");
    // Keyed by curriculum, as the view is queried, so primary and secondary credits never mix.
    std::map<int, CreditSums> sums;
    int subject = 1;
    for (const Row& row : rows) {
        Db.Execute("INSERT INTO RegMSubject (SubjectID, CurriculumID, SubjectCode, SubjectName, Credits, SubjectHours, "
                   "SubjectTypeID, SubjectGroupID) VALUES (:S, :C, :Code, 'วิชา', :Credits, :Hours, :Type, :Area)",
                   {{"S", subject},
                    {"C", row.Curriculum},
                    {"Code", QString("ว%1").arg(subject)},
                    {"Credits", row.Credits},
                    {"Hours", row.Hours},
                    {"Type", row.Type},
                    {"Area", row.Area}});
        Db.Execute("INSERT INTO RegTTranscript (PersonID, SubjectID, AcademicYear, TermID, GradeID) VALUES "
                   "(1, :S, 2566, 1, :G)",
                   {{"S", subject}, {"G", row.Grade}});
        // Advanced before the skip below; after it, a skipped row would leave its SubjectID to be
        // inserted again by the next one.
        ++subject;
        // What the records read of the result and its grade, as they read it.
        if (row.Type == 9 || row.Area == 9)
            continue;
        const Record grade = Db.First("SELECT XCredit, CalCreditStudyStatus, CalCreditStatus, CalGPAStatus "
                                      "FROM RegBGrade WHERE GradeID = :G",
                                      {{"G", row.Grade}});
        // For the 70-hour primary subject the weight is 70 / 40 = 1.75, and its 2.5 points add
        // 4.375 to the average's numerator.
        sums[row.Curriculum].Add({row.Area, row.Type, ResultWeight(row.Curriculum, row.Credits.value_or(0), row.Hours),
                                  grade["XCredit"].AsFloat(), grade["CalCreditStudyStatus"].AsInt() == 1,
                                  grade["CalCreditStatus"].AsInt() == 1, grade["CalGPAStatus"].AsInt() == 1});
    }
    for (const int curriculum : {1, 2}) {
        const Record view =
            Db.First("SELECT * FROM VBaseRule WHERE PersonID = 1 AND CurriculumID = :C", {{"C", curriculum}});
        const CreditSums& sum = sums[curriculum];
        EXPECT_DOUBLE_EQ(view["CreditAll"].AsFloat(), sum.Studied()) << curriculum;
        EXPECT_DOUBLE_EQ(view["CreditTrue"].AsFloat(), sum.Earned()) << curriculum;
        EXPECT_DOUBLE_EQ(view["CreditT1All"].AsFloat(), sum.StudiedOfType(1)) << curriculum;
        EXPECT_DOUBLE_EQ(view["CreditT1True"].AsFloat(), sum.EarnedOfType(1)) << curriculum;
        EXPECT_DOUBLE_EQ(view["CreditT2All"].AsFloat(), sum.StudiedOfType(2)) << curriculum;
        EXPECT_DOUBLE_EQ(view["CreditT2True"].AsFloat(), sum.EarnedOfType(2)) << curriculum;
        // Compared as text, so the view must cut the average and keep its two decimals just as Gpa
        // does.
        EXPECT_EQ(view["GPA"].AsString(), sum.Gpa()) << curriculum;
    }
    // Worked by hand for primary: weights 5, 4, 2, 1.5 and 1.75 (70 / 40), 14.25 studied, 10.25 earned; the average
    // (20 + 0 + 6 + 5.25 + 4.375) / 14.25 = 35.625 / 14.25 = 2.50. Secondary: 1.5, 1, 0.5, 1.5 studied (4.5), the
    // ร earns none and counts in no average; (5.25 + 1.5 + 0) / 3 = 2.25.
    EXPECT_DOUBLE_EQ(sums[1].Studied(), 14.25);
    // The 160-hour subject was failed, so its weight of 4 is missing here: 14.25 - 4.
    EXPECT_DOUBLE_EQ(sums[1].Earned(), 10.25);
    EXPECT_EQ(sums[1].Gpa(), "2.50");
    EXPECT_DOUBLE_EQ(sums[2].Studied(), 4.5);
    // Only the 1.5 and 1 credit subjects are earned; the failed 0.5 and the ร of 1.5 are not.
    EXPECT_DOUBLE_EQ(sums[2].Earned(), 2.5);
    EXPECT_EQ(sums[2].Gpa(), "2.25");
}

// A TEST_P runs only once its suite is instantiated, which this line does.
ON_BOTH_ENGINES(CreditsAgainstViews);

} // namespace
} // namespace pelorin
