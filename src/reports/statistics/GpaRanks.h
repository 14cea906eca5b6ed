#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// A year and a class, the cumulative GPA or one term's, and all majors or one.
const ParamsFrame& ParamsGPAList();

struct GpaListParams {
    int AcademicYear = 0;
    int ClassID = 0;
    QString ClassName;
    bool ByTerm = false;
    int TermID = 0;
    bool OneMajor = false;
    int MajorID = 0;
};

GpaListParams ReadGpaListParams(const ParamChoices& choices);

/// A class's students from the highest GPA to the lowest, each with its room.
Pages GpaList(const GpaListParams& params, Connection& db);

/// A class's cumulative results of its curriculum, from the highest GPA down, with each GPA's percentile rank among
/// the class's active students.
Pages GpaAbstract(const YearListParams& params, Connection& db);

} // namespace pelorin
