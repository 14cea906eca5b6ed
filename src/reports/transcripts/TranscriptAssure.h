#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"
#include "reports/framework/TranscriptSelection.h"

namespace pelorin {

class Connection;

struct AssureParams : TranscriptSelection {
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
