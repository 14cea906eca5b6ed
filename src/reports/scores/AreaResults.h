#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of a year alone.
const ParamsFrame& ParamsYear();

struct YearParams {
    int AcademicYear = 0;
};

YearParams ReadYearParams(const ParamChoices& choices);

/// Each class level's mean percentage score in each of the eight learning areas over a year, and the mean of
/// those means.
Pages AreaResults(const YearParams& params, Connection& db);

} // namespace pelorin
