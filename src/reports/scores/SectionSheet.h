#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of a room's section score sheets: a year, term, class and room, the section, how activities print,
/// whether the ranks print, and which teacher signs.
const ParamsFrame& ParamsScore();

struct SectionSheetParams {
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    int RoomID = 0;
    /// Activities print as any subject (0), blanked (1) or under a grey bar (2).
    int ActivityMode = 2;
    bool Ranks = true;
    /// The adviser signs rather than the home-room teacher.
    bool Consultant = false;
};

SectionSheetParams ReadSectionSheetParams(const ParamChoices& choices);

/// The sheets: before the mid-term, the mid-term with the sum of the two, after the mid-term, and the final with
/// the in-term sum, the total and the grade.
enum class SheetSection { Before, Middle, After, Final };

/// A page for each student of the room with a score: each subject's section scores and full scores, the class's
/// highest, lowest, mean and S.D. of the subject, and the student's rank in the room and in the class.
Pages SectionSheet(const SectionSheetParams& params, Connection& db, SheetSection section);

} // namespace pelorin
