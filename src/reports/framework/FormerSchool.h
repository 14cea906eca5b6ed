#pragma once

#include "platform/data/Record.h"

#include <set>
#include <utility>
#include <vector>

namespace pelorin {

class Connection;

/// The years in which students were placed in a class of this school, as student and year. A year of results
/// without one is the former school's: the results a transfer brought along, which a record prints as the student's
/// history there.
using PlacedYears = std::set<std::pair<int, int>>;
PlacedYears ReadPlacedYears(Connection& db, const std::vector<int>& personIds);
bool FromFormerSchool(const PlacedYears& placed, const Record& result);

/// What follows the heading of a year at the former school, whose name and last class the record's head gives:
/// " (โรงเรียนเดิม)", or `brief` " (รร.เดิม)" for a heading too narrow for the whole mark; empty for a year here.
QString FormerSchoolMark(bool former, bool brief = false);

} // namespace pelorin
