#pragma once

#include "platform/data/Record.h"
#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// One student or every student of a room: the history record (no options) and the family lists (portrait record
/// or landscape list).
const ParamsFrame& ParamsPersonClassRoom();
const ParamsFrame& ParamsStudentFamily();

StudentPickParams ReadStudentPickParams(const ParamChoices& choices);

class Connection;

/// The rows of the history record and the family lists: for one student, the history of the highest curriculum
/// with an education row (none for a student without one); for a room, every placed student's history of the
/// class's curriculum, in class order (number, gender where the school sorts so, padded code).
Records HistoryRows(const StudentPickParams& params, Connection& db);

/// A compact date, "5/6/2567": day and month without leading zeros and the Buddhist year; NULL gives "".
QString CompactDate(const Value& date);

/// The history record: one page a student of personal data, family, addresses, education and results.
Pages StudentHistory(const StudentPickParams& params, Connection& db);

/// The family record: two framed blocks a page, of the student, the family and the addresses.
Pages StudentFamily(const StudentPickParams& params, Connection& db);

/// The family list on Legal landscape: a ruled row a student with the parents' names and the current address.
Pages StudentFamilyList(const StudentPickParams& params, Connection& db);

} // namespace pelorin
