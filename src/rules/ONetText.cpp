/*
 * Builds the test summary from fixed layout tables. ONetSummary picks a table by which scores are
 * present, writes each subject through Labelled and pads between the two columns with ONetSpacing.
 * Figure formats the score for both the text and the padding, so the width is measured on exactly
 * what is printed.
 */
#include "rules/ONetText.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace pelorin {
namespace {

using enum ONetSubject;

struct Label {
    const char* Name;
    /// Spaces between the subject's name and the tail, as the record forms have always had them.
    int Gap;
    ONetSubject Subject;
};

struct Line {
    Label First;
    // Empty when the line holds one subject; the line then ends after the first score, without
    // padding.
    std::optional<Label> Second;
};

const std::vector<Line> FourSubjects = {
    {{"ภาษาไทย", 15, Thai}, Label{"วิทยาศาสตร์", 12, Science}},
    {{"คณิตศาสตร์", 12, Math}, Label{"ภาษาอังกฤษ", 12, English}},
};

const std::vector<Line> FiveSubjects = {
    {{"ภาษาไทย", 15, Thai}, Label{"สังคมศึกษา ศาสนาและวัฒนธรรม", 4, Social}},
    {{"คณิตศาสตร์", 12, Math}, Label{"ภาษาอังกฤษ", 29, English}},
    {{"วิทยาศาสตร์", 12, Science}, std::nullopt},
};

const std::vector<Line> EightSubjects = {
    {{"ภาษาไทย", 31, Thai}, Label{"สุขศึกษาและพลศึกษา", 10, Health}},
    {{"คณิตศาสตร์", 28, Math}, Label{"ศิลปะ", 29, Art}},
    {{"วิทยาศาสตร์", 28, Science}, Label{"การงานอาชีพและเทคโนโลยี", 3, Job}},
    {{"สังคมศึกษา ศาสนาและวัฒนธรรม", 2, Social}, Label{"ภาษาอังกฤษ", 21, English}},
};

QString Title(int curriculumID)
{
    switch (curriculumID) {
    case 1: return "O-NET ระดับชั้นประถมศึกษาปีที่ 6";
    case 2: return "O-NET ระดับชั้นมัธยมศึกษาปีที่ 3";
    case 3: return "O-NET ระดับชั้นมัธยมศึกษาปีที่ 6";
    // The summary keeps the empty title as its first line, so it then begins with a line feed.
    default: return {};
    }
}

QString Figure(std::optional<double> score)
{
    return QString::number(score.value_or(0.0), 'f', 2);
}

QString Labelled(const Label& label, const ONetScores& scores)
{
    return QString::fromUtf8(label.Name) + QString(label.Gap, ' ') + "คะแนนเต็ม 100 ได้ " +
           Figure(ScoreOf(scores, label.Subject));
}

} // namespace

QString ONetSpacing(std::optional<double> score)
{
    // A score of 85 prints as "85.00", 5 characters: 7.5 is cut to 7 and leaves 4 spaces. "100.00"
    // has 6 characters and leaves 2.
    const int spaces = 11 - int(std::trunc(1.5 * Figure(score).size()));
    return QString(std::max(spaces, 0), ' ');
}

QString ONetSummary(int curriculumID, const ONetScores& scores)
{
    // Social is tested first, so an art score without a social studies score still gives the
    // four-subject layout and is not printed. A score of 0 counts as present; only an empty one
    // does not.
    const std::vector<Line>& layout = !ScoreOf(scores, Social) ? FourSubjects
                                      : !ScoreOf(scores, Art)  ? FiveSubjects
                                                               : EightSubjects;
    QStringList lines{Title(curriculumID)};
    for (const Line& line : layout) {
        QString text = Labelled(line.First, scores);
        if (line.Second)
            text += ONetSpacing(ScoreOf(scores, line.First.Subject)) + Labelled(*line.Second, scores);
        lines << text;
    }
    return lines.join('\n');
}

} // namespace pelorin
