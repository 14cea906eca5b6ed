#pragma once

#include "platform/data/Value.h"
#include "platform/workbook/Workbook.h"
#include "rules/Scores.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pelorin {

/// What a filled-in score form says of one student's row: the fields to set, a null value clearing one.
using FormChanges = std::vector<std::pair<QString, Value>>;

struct ScoreFormReading {
    /// Why the whole file is refused (nothing of it may be written); empty when it can be read.
    QString Refusal;
    /// By student, in the screen's order; students beyond the sheet's rows get no change.
    std::vector<FormChanges> Rows;
    /// The cells that their fields cannot take, as "F7 (ก)": they are left out and their fields keep their values.
    QStringList Refused;
};

/// Reads the scores, remedial scores, special grades and ratings of a form's first sheet for a set-up's counts.
/// Row 5 + i belongs to the i-th of `codes`, the students' codes in the screen's order; a row whose code column
/// holds another student's code refuses the file, since the sheet was sorted or the group has changed since it was
/// written. A code that a spreadsheet turned into a number ("00123" into 123) is still the same code. Only an
/// empty cell leaves its field as it was; an empty remedial cell beside a score clears the remedial score.
/// `gradeIdByName` gives the GradeID of a grade's name, nothing for an unknown one.
ScoreFormReading ReadScoreForm(const xls::Sheet& sheet, const SectionCounts& counts, bool remedialOpen,
                               const QStringList& codes,
                               const std::function<std::optional<int>(const QString&)>& gradeIdByName);

} // namespace pelorin
