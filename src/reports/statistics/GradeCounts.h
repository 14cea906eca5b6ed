#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// A year, a class, a term and a subject of the class's curriculum.
const ParamsFrame& ParamsSubjectClassTerm();

struct SubjectClassTermParams {
    ClassTermParams Class;
    /// -1 when no subject was found.
    int SubjectID = -1;
};

SubjectClassTermParams ReadSubjectClassTermParams(const ParamChoices& choices);

/// How many of a class's students got each grade in each subject of a term, a line per subject.
Pages GradesByClass(const ClassTermParams& params, Connection& db);

/// How many of a class's students got each grade in one subject of a term, a line per room.
Pages GradesBySubject(const SubjectClassTermParams& params, Connection& db);

} // namespace pelorin
