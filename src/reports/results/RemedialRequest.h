#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

/// The request form alone, or with the columns of the remedial tests' results.
enum class RequestForm { Plain, WithResults };

/// One student or a room; the year picks the room and the class line, the term names the heading only.
const ParamsFrame& ParamsRepair();

struct RepairParams {
    bool OnePerson = true;
    int PersonID = -1;
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    int RoomID = 0;
};

RepairParams ReadRepairParams(const ParamChoices& choices);

/// The sheet a student signs to ask for remedial tests in every subject still failed or unfinished, of any year.
Pages RemedialRequest(const RepairParams& params, Connection& db, RequestForm form);

} // namespace pelorin
