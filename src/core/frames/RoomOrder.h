#pragma once

#include <QString>

namespace pelorin {

/// The order of a room's students, as an ORDER BY clause over the placement and person tables (or their aliases):
/// by number, the unnumbered first; then by gender where the school sorts so (RunState::GenderSorting); then by the
/// code padded with zeros to 13 characters, so that code 9 comes before code 10.
QString RoomOrder(const QString& placement = "RegTClassRoom", const QString& person = "ComMPerson");

/// The student code padded on the left with zeros to 13 characters, in SQL that both engines take.
QString PaddedCode(const QString& person = "ComMPerson");

} // namespace pelorin
