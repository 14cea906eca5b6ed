#pragma once

#include "platform/data/Record.h"
#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

class Connection;

/// A subject's credits and weekly hours as the count prints them: the first three characters of the credits
/// written with eight decimals, a slash and the hours, so 1.5 credits of 3 hours are "1.5/3" and 10 credits "10.".
QString CreditsHours(const Value& credits, const Value& weekHours);

/// How many of the rooms 1 to 20 of the row have a registered student.
int RoomsWithStudents(const Record& row);

/// The registrations of a class's students in a term, a row a subject grouped by type, counted by room 1 to 20,
/// under a heading of the rooms' sizes.
Pages RegisterCount(const ClassTermParams& params, Connection& db);

} // namespace pelorin
