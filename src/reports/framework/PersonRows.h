#pragma once

#include "platform/data/Record.h"

#include <map>
#include <vector>

namespace pelorin {

class Connection;

// A report of a room reads each source once for all of the room's students and sorts the rows out by student
// afterwards: on a server every statement costs a plan and a round trip, which a statement a student pays forty
// times over.

/// The condition `column IN (:Person0, :Person1, ...)` on the given students, with its values; a condition that
/// holds for no row when there are none.
struct PersonCondition {
    QString Sql;
    NamedValues Values;
};
PersonCondition PersonsIn(const QString& column, const std::vector<int>& personIds);

/// The students placed in a room in a year, for PersonsIn: a view that groups, such as the education view, takes a
/// list of them down to its tables, where joined to the room alone a server works it out for the whole school first.
std::vector<int> RoomPersonIds(Connection& db, int year, int classId, int room);

/// The distinct values of `field` of the rows, in the order they first appear.
std::vector<int> PersonIds(const Records& rows, const char* field = "PersonID");

/// The rows by the value of their `field`, each student's in the order of the query.
std::map<int, Records> ByPerson(Records rows, const char* field = "PersonID");

} // namespace pelorin
