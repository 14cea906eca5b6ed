/*
 * Works out the credits and averages of a sample school a second time, from the raw tables, and
 * holds three GPA views against the outcome. The fixture's loaders turn grades, subjects and class
 * placements into lookups; one pass over the results then fills a map by person and curriculum and
 * another by term, with Add doing the summing. Only when both maps are complete are the views
 * read, row by row. Since the number of rows is compared as well as each key, a row missing from a
 * view shows up just as an extra one does.
 */
#include "support/TestDatabase.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace pelorin {
namespace {

/// Sums in whole ten-thousandths of a credit, worked out here from the raw rows without the views' help.
struct Sums {
    // All counts credits studied, True credits earned. T1 and T2 are the shares of subject types 1
    // and 2; other types enter the totals alone, so the shares need not add up to them.
    qint64 T1All = 0, T1True = 0, T2All = 0, T2True = 0, All = 0, True = 0;
    // Points are weight times hundredths of a grade point, so dividing them by the weight gives
    // hundredths directly.
    qint64 GpaWeight = 0, GpaPoints = 0;
    int Activities = 0, ActivitiesPassed = 0;

    QString Gpa() const
    {
        // Whole division cuts off and never rounds up: one credit each at 4.0, 4.0 and 3.0 gives
        // 11000000 / 30000 = 366, hence "3.66" and not "3.67". Without any weight the result is
        // "0.00".
        const qint64 hundredths = GpaWeight == 0 ? 0 : GpaPoints / GpaWeight;
        return QString::asprintf("%lld.%02lld", hundredths / 100, hundredths % 100);
    }
    /// A term without a counted credit has no GPA.
    Value TermGpa() const { return GpaWeight == 0 ? Value() : Value(Gpa()); }
};

struct Grade {
    qint64 Points = 0; // hundredths
    bool Studied = false, Earned = false, InGpa = false, Passed = false;
};

struct Subject {
    int Curriculum = 0, Type = 0, Area = 0;
    // In ten-thousandths of a credit, so 1.5 credits are 15000.
    qint64 Weight = 0;
};

using PersonKey = std::pair<int, int>;                 // person, curriculum
using TermKey = std::tuple<int, int, int>;             // person, year, term
using TermSums = std::pair<Sums, std::pair<int, int>>; // with the placement's curriculum and the highest subject's

// The three flags work independently: a grade can count as studied and enter the GPA without
// earning its credit.
void Add(Sums& sums, const Subject& subject, const Grade& grade)
{
    const qint64 weight = subject.Weight;
    if (grade.Studied) {
        sums.All += weight;
        if (subject.Type == 1)
            sums.T1All += weight;
        if (subject.Type == 2)
            sums.T2All += weight;
    }
    if (grade.Earned) {
        sums.True += weight;
        if (subject.Type == 1)
            sums.T1True += weight;
        if (subject.Type == 2)
            sums.T2True += weight;
    }
    if (grade.InGpa) {
        sums.GpaWeight += weight;
        sums.GpaPoints += weight * grade.Points;
    }
}

TermKey TermOf(const Record& row)
{
    return {row["PersonID"].AsInt(), row["AcademicYear"].AsInt(), row["TermID"].AsInt()};
}

std::string Named(const TermKey& key)
{
    return QString("person %1, %2/%3").arg(std::get<0>(key)).arg(std::get<1>(key)).arg(std::get<2>(key)).toStdString();
}

// The expected GPA comes from the caller, because the views differ when no credit counts: "0.00"
// for a person, null for a term.
void ExpectSums(const Record& row, const Sums& sums, const Value& gpa)
{
    EXPECT_EQ(row["GPA"], gpa);
    const std::pair<const char*, qint64> columns[] = {{"CreditT1All", sums.T1All}, {"CreditT1True", sums.T1True},
                                                      {"CreditT2All", sums.T2All}, {"CreditT2True", sums.T2True},
                                                      {"CreditAll", sums.All},     {"CreditTrue", sums.True}};
    // The sums stay whole up to this single division, which is why an exact comparison of
    // floating-point numbers will do.
    for (const auto& [column, tenThousandths] : columns)
        EXPECT_EQ(row[column].AsFloat(), double(tenThousandths) / 10000) << column;
}

class SchoolGrades : public DatabaseTest<Content::Sample> {
protected:
    QHash<int, Grade> Grades()
    {
        QHash<int, Grade> grades;
        // Filled by position, so these values must keep the order of Grade's fields. Rounding
        // removes the binary error of a product such as a decimal grade times 100.
        for (const Record& row : Db.Select("SELECT * FROM RegBGrade"))
            grades[row["GradeID"].AsInt()] = {std::llround(row["XCredit"].AsFloat() * 100),
                                              row["CalCreditStudyStatus"] == 1, row["CalCreditStatus"] == 1,
                                              row["CalGPAStatus"] == 1, row["PassStatus"] == 1};
        return grades;
    }

    QHash<int, Subject> Subjects()
    {
        QHash<int, Subject> subjects;
        for (const Record& row : Db.Select("SELECT * FROM RegMSubject")) {
            Subject& subject = subjects[row["SubjectID"].AsInt()];
            subject.Curriculum = row["CurriculumID"].AsInt();
            subject.Type = row["SubjectTypeID"].AsInt();
            subject.Area = row["SubjectGroupID"].AsInt();
            const double credits = row["Credits"].AsFloat();
            // For curriculum 0 or 1 a subject without credits is weighed by its hours, at 250
            // ten-thousandths each: 40 hours make 10000, one credit. In other curricula zero
            // credits stay zero.
            subject.Weight = subject.Curriculum <= 1 && credits == 0 ? std::llround(row["SubjectHours"].AsFloat() * 250)
                                                                     : std::llround(credits * 10000);
        }
        return subjects;
    }

    /// The student's years whose class the student was placed in again later: a repeated class counts by its last
    /// year alone in the sums over a curriculum.
    std::set<std::pair<int, int>> RepeatedYears()
    {
        // Person, then year, then class. A further row for the same person and year would replace
        // the earlier one.
        std::map<int, std::map<int, int>> classes;
        for (const Record& row : Db.Select("SELECT PersonID, AcademicYear, ClassID FROM RegTClassRoom"))
            classes[row["PersonID"].AsInt()][row["AcademicYear"].AsInt()] = row["ClassID"].AsInt();
        std::set<std::pair<int, int>> repeated;
        // With class 10 in 2565 and 2566 and class 11 in 2567, only 2565 is marked, as 2566 has no
        // later year in class 10.
        for (const auto& [person, years] : classes)
            for (const auto& [year, cls] : years)
                for (const auto& [later, laterClass] : years)
                    if (later > year && laterClass == cls)
                        repeated.insert({person, year});
        return repeated;
    }

    /// The curriculum of each student's class in each year.
    std::map<std::pair<int, int>, int> Placements()
    {
        // The inner join drops a placement whose class is not in RegBClass; such a year then looks
        // the same as one without a placement.
        std::map<std::pair<int, int>, int> placements;
        for (const Record& row : Db.Select("SELECT p.PersonID, p.AcademicYear, c.CurriculumID FROM RegTClassRoom p "
                                           "JOIN RegBClass c ON c.ClassID = p.ClassID"))
            placements[{row["PersonID"].AsInt(), row["AcademicYear"].AsInt()}] = row["CurriculumID"].AsInt();
        return placements;
    }
};

TEST_P(SchoolGrades, TheViewsAgreeWithCreditsAndAveragesWorkedOutFromTheResults)
{
    const QHash<int, Grade> grades = Grades();
    const QHash<int, Subject> subjects = Subjects();
    const auto placements = Placements();
    const auto repeated = RepeatedYears();
    // Without a repeater in the sample, the branch for repeated years would pass untested. The
    // checks after the loop guard the failed activities and later grades in the same way.
    EXPECT_FALSE(repeated.empty()) << "the school should have a repeater";

    std::map<PersonKey, Sums> people;
    std::map<TermKey, TermSums> terms;
    int later = 0;
    for (const Record& row : Db.Select("SELECT * FROM RegTTranscript")) {
        const int reStudy = row["ReStudyGradeID"].AsInt(), remedial = row["ReGradeID"].AsInt();
        // A repeated study's grade goes before a remedial one, and that before the first: with
        // GradeID 1, ReGradeID 2 and ReStudyGradeID 0, grade 2 counts.
        const int effective = reStudy > 0 ? reStudy : remedial > 0 ? remedial : row["GradeID"].AsInt();
        later += reStudy > 0 || remedial > 0;
        // Reading an absent key from a const QHash yields a default object, so a result with an
        // unknown subject or grade adds no credit.
        const Subject& subject = subjects[row["SubjectID"].AsInt()];
        const Grade grade = grades.value(effective);
        const int person = row["PersonID"].AsInt(), year = row["AcademicYear"].AsInt();

        // Both entries are created before any branch can skip the row, because a person or term
        // with nothing to sum still needs its row in the views.
        Sums& whole = people[{person, subject.Curriculum}];
        TermSums& term = terms[{person, year, row["TermID"].AsInt()}];
        const auto placed = placements.find({person, year});
        // The -1 marks a term without a placement; the checks of both term views depend on it.
        term.second.first = placed == placements.end() ? -1 : placed->second;
        term.second.second = std::max(term.second.second, subject.Curriculum);
        // A repeated year keeps its terms, and the curriculum's row, but none of its sums.
        if (repeated.contains({person, year})) {
            if (subject.Type != 9)
                Add(term.first, subject, grade);
            continue;
        }
        // Activities are counted as passed or not and add no credits, neither to the term nor to
        // the whole.
        if (subject.Type == 9) {
            ++whole.Activities;
            whole.ActivitiesPassed += grade.Passed;
            continue;
        }
        Add(term.first, subject, grade);
        // Area 9 counts within its term but is left out of the sums over the curriculum.
        if (subject.Area != 9)
            Add(whole, subject, grade);
    }
    // A floor on the size, so that an almost empty sample cannot make the comparisons below agree
    // by having little to compare.
    ASSERT_GT(people.size(), 400u);
    EXPECT_TRUE(std::ranges::any_of(people, [](const auto& person) {
        return person.second.ActivitiesPassed < person.second.Activities;
    })) << "the school should have a failed activity";
    EXPECT_GT(later, 0) << "the school should have remedial or repeated grades";

    const Records byPerson = Db.Select("SELECT * FROM VRegGPAPerson");
    EXPECT_EQ(byPerson.size(), people.size());
    for (const Record& row : byPerson) {
        const PersonKey key{row["PersonID"].AsInt(), row["CurriculumID"].AsInt()};
        SCOPED_TRACE(testing::Message() << "person " << key.first << ", curriculum " << key.second);
        ASSERT_TRUE(people.contains(key));
        const Sums& sums = people[key];
        ExpectSums(row, sums, sums.Gpa());
        EXPECT_EQ(row["ActivityAll"], sums.Activities);
        EXPECT_EQ(row["ActivityTrue"], sums.ActivitiesPassed);
        // One wrong rule would fail hundreds of rows, so the loop ends at the first. HasFailure
        // looks at the whole test so far: after an earlier failure the later loops end after one
        // row as well.
        if (HasFailure())
            break;
    }

    const Records byTerm = Db.Select("SELECT * FROM VRegGPATerm");
    EXPECT_EQ(byTerm.size(), terms.size());
    for (const Record& row : byTerm) {
        const TermKey key = TermOf(row);
        SCOPED_TRACE(Named(key));
        ASSERT_TRUE(terms.contains(key));
        const auto& [sums, curricula] = terms[key];
        ExpectSums(row, sums, sums.TermGpa());
        // The class placement decides the curriculum; without one, the highest curriculum among
        // the term's subjects stands in.
        EXPECT_EQ(row["CurriculumID"], curricula.first >= 0 ? curricula.first : curricula.second);
        if (HasFailure())
            break;
    }

    // The GPA as a number, which the GPA charts and pivot read: each placed term, summed on its own.
    size_t placed = 0;
    for (const auto& [key, term] : terms)
        placed += term.second.first >= 0;
    const Records numbers = Db.Select("SELECT * FROM VRegGPANumber");
    EXPECT_EQ(numbers.size(), placed);
    for (const Record& row : numbers) {
        const TermKey key = TermOf(row);
        SCOPED_TRACE(Named(key));
        ASSERT_TRUE(terms.contains(key));
        const auto& [sums, curricula] = terms[key];
        ASSERT_GE(curricula.first, 0) << "a term without a placement has no row";
        // The number comes from the text already cut to two decimals, so 3.666 is expected as 3.66
        // here too.
        EXPECT_EQ(row["GPA"], sums.GpaWeight == 0 ? Value() : Value(sums.Gpa().toDouble()));
        EXPECT_EQ(row["CurriculumID"], curricula.first);
        if (HasFailure())
            break;
    }
}

ON_BOTH_ENGINES(SchoolGrades);

} // namespace
} // namespace pelorin
