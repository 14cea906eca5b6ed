#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

#include <array>

namespace pelorin {

/// The GPA of each learning area alone, or with the reading and characteristics levels beside it.
enum class AreaGpaForm { Plain, WithLevels };

/// A room of a year, and all years or a window from one year and term to another.
const ParamsFrame& ParamsGPASubjectGroup();

struct AreaGpaParams : RoomTermParams {
    bool Window = false;
    int YearBegin = 0, TermBegin = 0, YearEnd = 0, TermEnd = 0;
};

AreaGpaParams ReadAreaGpaParams(const ParamChoices& choices);

/// The level a student's results most often carry, the higher of two as many; 0 to 4, or -1 when none is counted.
int MostFrequentLevel(const std::array<int, 5>& counts);

/// Each student's accumulated GPA by learning area over the class's curriculum, for a room.
Pages AreaGpaList(const AreaGpaParams& params, Connection& db, AreaGpaForm form);

} // namespace pelorin
