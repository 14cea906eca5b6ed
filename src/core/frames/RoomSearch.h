#pragma once

#include "core/frames/RoomBar.h"

namespace pelorin {

/// Finds a student of the shown year through the person search: the bar moves to the class (and room) that
/// `table` places the student in that year, the list is reloaded and stands on the student. A pending row is
/// settled first. Says so when the student has no row there, or is not in the list found.
void FindStudentRoom(QWidget& screen, RoomBar& bar, DataSet& list, const QString& table);

} // namespace pelorin
