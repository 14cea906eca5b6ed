#pragma once

#include <QString>
#include <array>
#include <optional>

namespace pelorin {

/// The national test's subjects, and its overall result, in the order the screens remember them.
enum class ONetSubject { Thai, Social, English, Math, Science, Health, Art, Job, Result };

/// A student's national test scores of one curriculum; an empty score was not taken.
using ONetScores = std::array<std::optional<double>, 9>;

inline std::optional<double>& ScoreOf(ONetScores& scores, ONetSubject subject)
{
    return scores[size_t(subject)];
}
inline const std::optional<double>& ScoreOf(const ONetScores& scores, ONetSubject subject)
{
    return scores[size_t(subject)];
}

/// The spaces written after a score in the left column of the summary, so that the right column roughly lines up
/// in the record forms' proportional type: 11 less one and a half per character of "0.00", none from 8 characters.
QString ONetSpacing(std::optional<double> score);

/// The summary that the record forms print under the national test: the title of the curriculum's final class,
/// then two, three or four lines of two subjects each. No social studies score gives the four-subject layout, no
/// art score the five-subject one, both the eight-subject one. A missing score prints as 0.00; lines are joined by
/// a line feed alone.
QString ONetSummary(int curriculumID, const ONetScores& scores);

} // namespace pelorin
