#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

#include <array>

namespace pelorin {

class Connection;

/// The frame of a room's result sheets: a year, term, class and room, the kind of sheet, whether students with an
/// incomplete result are listed, and the score sections that the score sheet adds up.
const ParamsFrame& ParamsT2K();

struct T2KParams {
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    int RoomID = 0;
    /// Leaves off the students with a grade ร or มส (ids 9, 10) in any subject of the term.
    bool NotShow = false;
    /// The sections that a score cell adds up: before, middle, after, final.
    std::array<bool, 4> Sections{true, true, true, true};
};

T2KParams ReadT2KParams(const ParamChoices& choices);

/// What a cell of the sheet holds: the grade, the level of the desirable characteristics or of reading, thinking
/// and writing, or the score.
enum class T2KForm { Grades, Quality, Literature, Scores };

/// The room's students down and up to 20 of its subjects of the term across, with the credits, GPA and rank (the
/// grades' sheet), the most frequent level (the levels' sheets) or nothing more (the scores' sheet) at the right.
Pages T2KSheet(const T2KParams& params, Connection& db, T2KForm form);

} // namespace pelorin
