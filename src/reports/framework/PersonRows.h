#pragma once

#include "platform/data/Dialect.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace pelorin {

class Connection;

// A report of a room reads each source once for all of the room's students and sorts the rows out by student
// afterwards: on a server every statement costs a plan and a round trip, which a statement a student pays forty
// times over.

/// The condition that `column` is one of the given students, with its values, as the connection's engine takes it
/// (see InList); a condition that holds for no row when there are none.
using PersonCondition = Condition;
PersonCondition PersonsIn(const Connection& db, const QString& column, const std::vector<int>& personIds);

/// The same conditions on a few hundred students each, so that a class's or a year's list stays within what both
/// engines bind in one statement; one condition that holds for no row when there are none.
std::vector<PersonCondition> PersonsInParts(const Connection& db, const QString& column,
                                            const std::vector<int>& personIds);

/// The rows of a statement on some students, `statement(condition)` with the condition on the students in place:
/// for a class or more, read in parts of the students at once, each part on a link of its own; for fewer students
/// than make two parts worth their links, in one read. The rows of one student come together, in no order of
/// the students. `meanwhile` reads on the connection's own link while the parts are read on the others (see
/// Connection::QueryParts).
Records ReadForPersons(Connection& db, const QString& column, const std::vector<int>& personIds,
                       const std::function<QString(const QString& condition)>& statement, const NamedValues& parameters,
                       const std::function<void()>& meanwhile = {});

/// The rows of `sql`, read on a further link of a server's connection while `meanwhile` reads on its own (see
/// Connection::QueryEach); on SQLite, or with nothing to read meanwhile, on the connection's own link, `meanwhile`
/// after.
Records ReadBeside(Connection& db, const QString& sql, const NamedValues& values,
                   const std::function<void()>& meanwhile);

/// The students placed in a class, or in one of its rooms, in a year: the list that names a room's or a class's
/// students in its statements, so that their rows are reached by their students rather than by searching the year's.
std::vector<int> PlacedPersons(Connection& db, int academicYear, int classId, std::optional<int> roomId = {});

/// The distinct values of `field` of the rows, in the order they first appear.
std::vector<int> PersonIds(const Records& rows, const char* field = "PersonID");

/// The rows by the value of their `field`, each student's in the order of the query.
std::map<int, Records> ByPerson(Records rows, const char* field = "PersonID");

} // namespace pelorin
