/*
 * Pins the text of ONetSummary to the last space: a title line chosen by the first argument, then
 * lines of one or two subjects. The scores present decide which subjects appear and in what order:
 * four, five or eight of them. Scores fills a set by subject, and Spaces and Tail build the
 * expected text. ONetSpacing is also tested alone, as its spaces follow the left-hand figure of a
 * line.
 */
#include "rules/ONetText.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace pelorin {
namespace {

using enum ONetSubject;

// A subject that is not listed keeps what a new ONetScores holds, which is how the tests leave it
// missing.
ONetScores Scores(std::initializer_list<std::pair<ONetSubject, double>> given)
{
    ONetScores scores;
    for (const auto& [subject, score] : given)
        ScoreOf(scores, subject) = score;
    return scores;
}

QString Spaces(int count)
{
    return QString(count, ' ');
}

const QString Tail = "คะแนนเต็ม 100 ได้ ";

TEST(ONetText, SpacingShrinksWithTheFigure)
{
    // An absent score is spaced like a one-digit one. -1.5 is as long as a two-digit figure once
    // its sign is written and also gets 4, while the step from two digits to three takes away two
    // spaces.
    const std::pair<std::optional<double>, int> cases[] = {
        {5.0, 5}, {std::nullopt, 5}, {45.5, 4}, {100.0, 2}, {1000.0, 1}, {10000.0, 0}, {-1.5, 4},
    };
    for (const auto& [score, spaces] : cases)
        EXPECT_EQ(ONetSpacing(score), Spaces(spaces)) << score.value_or(-99);
}

TEST(ONetText, FourSubjectsWhenSocialStudiesIsMissing)
{
    // Art, health and job are left out once social studies is missing, even when they are there.
    const ONetScores scores = Scores({{Thai, 45.5}, {Science, 30}, {Math, 28.75}, {English, 33.1}, {Art, 50}});
    const QString expected = "O-NET ระดับชั้นมัธยมศึกษาปีที่ 6\n"
                             "ภาษาไทย" +
                             Spaces(15) + Tail + "45.50" + Spaces(4) + "วิทยาศาสตร์" + Spaces(12) + Tail +
                             "30.00\n"
                             "คณิตศาสตร์" +
                             Spaces(12) + Tail + "28.75" + Spaces(4) + "ภาษาอังกฤษ" + Spaces(12) + Tail + "33.10";
    EXPECT_EQ(ONetSummary(3, scores), expected);
}

TEST(ONetText, FiveSubjectsEndWithScienceAlone)
{
    // Math is not given but keeps its place: it prints as 0.00, followed by the 5 spaces of a
    // one-digit figure.
    const ONetScores scores = Scores({{Thai, 100}, {Social, 40}, {English, 20}, {Science, 9}});
    const QString expected = "O-NET ระดับชั้นมัธยมศึกษาปีที่ 3\n"
                             "ภาษาไทย" +
                             Spaces(15) + Tail + "100.00" + Spaces(2) + "สังคมศึกษา ศาสนาและวัฒนธรรม" + Spaces(4) + Tail +
                             "40.00\n"
                             "คณิตศาสตร์" +
                             Spaces(12) + Tail + "0.00" + Spaces(5) + "ภาษาอังกฤษ" + Spaces(29) + Tail +
                             "20.00\n"
                             "วิทยาศาสตร์" +
                             Spaces(12) + Tail + "9.00";
    EXPECT_EQ(ONetSummary(2, scores), expected);
}

TEST(ONetText, EightSubjectsWithoutATitleOutsideTheThreeCurricula)
{
    // Result is set too, but its 9 must not appear among the eight subjects.
    const ONetScores scores = Scores(
        {{Thai, 1}, {Social, 2}, {English, 3}, {Math, 4}, {Science, 5}, {Health, 6}, {Art, 7}, {Job, 8}, {Result, 9}});
    const QString expected = "\n"
                             "ภาษาไทย" +
                             Spaces(31) + Tail + "1.00" + Spaces(5) + "สุขศึกษาและพลศึกษา" + Spaces(10) + Tail +
                             "6.00\n"
                             "คณิตศาสตร์" +
                             Spaces(28) + Tail + "4.00" + Spaces(5) + "ศิลปะ" + Spaces(29) + Tail +
                             "7.00\n"
                             "วิทยาศาสตร์" +
                             Spaces(28) + Tail + "5.00" + Spaces(5) + "การงานอาชีพและเทคโนโลยี" + Spaces(3) + Tail +
                             "8.00\n"
                             "สังคมศึกษา ศาสนาและวัฒนธรรม" +
                             Spaces(2) + Tail + "2.00" + Spaces(5) + "ภาษาอังกฤษ" + Spaces(21) + Tail + "3.00";
    // An argument without a title still leaves its line break, so the text starts with an empty
    // line.
    EXPECT_EQ(ONetSummary(4, scores), expected);
    EXPECT_TRUE(ONetSummary(1, scores).startsWith("O-NET ระดับชั้นประถมศึกษาปีที่ 6\n"));
}

} // namespace
} // namespace pelorin
