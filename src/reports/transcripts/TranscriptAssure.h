#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

struct AssureParams {
    bool ByPerson = true;
    int PersonID = -1;
    /// The student's highest curriculum; otherwise CurriculumID.
    bool HighestCurriculum = true;
    int CurriculumID = 0;
    int AcademicYear = 0;
    int ClassID = 0;
    /// The curriculum of the chosen class.
    int ClassCurriculumID = 0;
    int RoomID = 0;
    /// Up to Year and TermID; otherwise every year.
    bool UpTo = false;
    int Year = 0;
    int TermID = 0;
    bool RegistrarSigns = true;
    bool DirectorSigns = true;
    bool Primary46 = false;
};

/// The frame of the transcript assurance: a student or a room, the curriculum, the range and who signs.
const ParamsFrame& ParamsTranscriptAssure();
AssureParams ReadAssureParams(const ParamChoices& choices);

/// The transcript assurance: each student's results of one curriculum, a year to a column (two primary years), by
/// term above the primary curriculum, with credit totals and the cut average.
Pages TranscriptAssure(const AssureParams& params, Connection& db);

} // namespace pelorin
