#pragma once

#include <QString>

namespace pelorin {

class Connection;

/// The order of a room's students, as an ORDER BY clause over the placement and person tables (or their aliases):
/// by number, the unnumbered first; then by gender where the school sorts so (RunState::GenderSorting); then by the
/// code padded with zeros to 13 characters, so that code 9 comes before code 10.
QString RoomOrder(const QString& placement = "RegTClassRoom", const QString& person = "ComMPerson");
/// The same order with the school's choice given, as a report reads it from the database it prints from.
QString RoomOrder(const QString& placement, const QString& person, bool byGender);
/// Whether the school of `db` sorts its rooms by gender.
bool SortsByGender(Connection& db);

/// The student code padded on the left with zeros to 13 characters, in SQL that both engines take.
QString PaddedCode(const QString& person = "ComMPerson");

} // namespace pelorin
