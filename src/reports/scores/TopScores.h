#pragma once

#include "platform/print/Page.h"
#include "reports/framework/Params.h"

namespace pelorin {

class Connection;

/// The frame of the top scores: a year, term and class, one subject or all, and how many students each lists.
const ParamsFrame& ParamsTopScore();

struct TopScoreParams {
    int AcademicYear = 0;
    int TermID = 0;
    int ClassID = 0;
    /// -1 while no subject is chosen; unused for every subject.
    int SubjectID = -1;
    bool AllSubjects = false;
    /// The students each subject lists, and after them those tied with the last.
    int Limit = 3;
};

TopScoreParams ReadTopScoreParams(const ParamChoices& choices);

/// Per subject of the class in the term, a page of its best students by their rounded total: dense ranks, and the
/// cut after `Limit` students going on through a tie.
Pages TopScores(const TopScoreParams& params, Connection& db);

} // namespace pelorin
