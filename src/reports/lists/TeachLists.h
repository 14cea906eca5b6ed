#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

/// A year and a term, and one teacher or all of them.
const ParamsFrame& ParamsTeacherYearTerm();

/// A year and a term, and one subject of a curriculum or all of them.
const ParamsFrame& ParamsSubjectYearTerm();

/// What the teaching lists take: the term, and the chosen teacher's or subject's id (-1 for none) unless all.
struct TeachParams {
    int AcademicYear = 0;
    int TermID = 0;
    bool All = false;
    int Key = -1;
};

TeachParams ReadTeacherParams(const ParamChoices& choices);
TeachParams ReadSubjectParams(const ParamChoices& choices);

/// The subjects that each teacher teaches in a term, under the teacher's code and name.
Pages TeachByTeacher(const TeachParams& params, Connection& db);
/// The teachers of each subject in a term, under the subject's code and name.
Pages TeachBySubject(const TeachParams& params, Connection& db);

} // namespace pelorin
