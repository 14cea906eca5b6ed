#pragma once

#include "rules/Scores.h"

#include <QString>
#include <vector>

namespace pelorin {

// One map of a subject's score columns, in the order in which the score grid shows them and the score form writes
// them from its fifth column on: the objectives of each section and its sum, with each middle objective followed by
// its remedial column while remedial work is open, the total, the grade, the special grade, the five reading items
// and their result, the eight characteristics items and their result, and the note. The grid, the form writer, the
// form's headings and the form reader all walk this list, so they cannot disagree on where a score stands.

enum class ScoreSection { Before, Middle, After, Final, Result, Reading, Quality, Note };

enum class ScoreColumnKind {
    /// A student's score of objective Slot (a field SCn).
    Score,
    /// The remedial score of a middle objective; stored in slot Slot after the final section.
    Remedial,
    /// A section's sum; the middle one is "รวม.ส" while remedial work is open.
    SectionSum,
    RemedialSum,
    Total,
    Grade,
    SpecialGrade,
    /// A rating item (SLn or SQn) at level 0 to 3.
    Rating,
    RatingResult,
    Note,
};

struct ScoreColumn {
    ScoreColumnKind Kind;
    ScoreSection Section;
    /// The field of the student's row, stored or worked out: "SC7", "SumSB", "CGradeID", "SL3", "Comment".
    QString Field;
    /// From 1 within the section for objectives, remedial scores and rating items; 0 otherwise.
    int Number = 0;
    /// The score slot of a Score or Remedial column, from 1; 0 otherwise.
    int Slot = 0;
    /// Whether a user types into it.
    bool Typed = false;
};

/// The captions of the grid's groups of columns, by section.
QString SectionCaption(ScoreSection section);

/// The columns of a set-up. Objectives beyond slot 35 have no column; neither has a remedial score whose slot would
/// lie beyond it.
std::vector<ScoreColumn> MapScoreColumns(const SectionCounts& counts, bool remedialOpen);

/// The first line of a column's two-line heading: the objective's number, "ส" and "ซ" before the numbers of the
/// middle section while remedial work is open, the sums' "รวม", the fixed names of the result columns.
QString ColumnHeading(const ScoreColumn& column, bool remedialOpen);

/// The score slots that a set-up uses, remedial ones included; more than 35 cannot be stored.
int SlotsInUse(const SectionCounts& counts, bool remedialOpen);

} // namespace pelorin
