#pragma once

#include "academic/GroupKey.h"
#include "assessment/ScoreColumns.h"
#include "assessment/ScoreSetup.h"
#include "platform/data/Record.h"
#include "platform/workbook/Workbook.h"

#include <map>
#include <vector>

namespace pelorin {

// The score form: the workbook in which a teacher fills in the scores of one teaching group outside the program.
// Row 1 holds the title, row 3 the captions of the column groups and, in D3, the key of the group; row 4 the
// headings; one row per student follows from row 5, in the order of the screen's rows. The columns from E on are
// those of the column map, and every sum, the grade and the two rating results are live formulas, so that the
// sheet grades the students while the teacher types.

/// The form's first sheet columns: code, first name and surname, the key column, then the column map.
constexpr int FirstMappedColumn = 4;
/// 0-based rows.
constexpr int TitleRow = 0;
constexpr int CaptionRow = 2;
constexpr int HeadingRow = 3;
constexpr int FirstStudentRow = 4;

// Formula texts, without the leading "=": the grade of the total in `totalCell`, and the results of the five
// reading items and of the eight characteristics in `range` ("J7:N7"). A grade or result is "-" where nothing
// was entered.
QString GradeFormula(const ScoreGradeScale& scale, const QString& totalCell);
QString ReadingFormula(const QString& range);
QString QualityFormula(const QString& range, bool byMode);

/// What a form holds of its group.
struct ScoreFormContent {
    /// Follows "ผลการประเมินวิชา " in A1.
    QString Title;
    GroupKey Key;
    ScoreSetup Setup;
    /// The set-up's full scores by slot, for the headings.
    ScoreSlots FullScores;
    /// The students' rows in the screen's order: PersonCode, FirstName, LastName, SCn, SLn, SQn, SGradeID,
    /// Comment.
    std::vector<Record> Students;
    /// GradeName by GradeID, for the special grade.
    std::map<int, QString> GradeNames;
};

/// The heading of a mapped column in row 4: a text formula of two lines for the objectives, sums and ratings,
/// a plain text for the rest. `formula` tells which.
struct FormHeading {
    QString Text;
    bool Formula = false;
};
FormHeading ScoreFormHeading(const ScoreColumn& column, const ScoreSlots& fullScores, const FullScores& sums,
                             bool remedialOpen);

/// The form of a group. Throws Error for a set-up whose objectives do not fit the 35 score slots.
xls::Workbook MakeScoreForm(const ScoreFormContent& content);

} // namespace pelorin
