#pragma once

#include "platform/print/Page.h"
#include "reports/lists/RoomLists.h"

namespace pelorin {

/// A year, class, room and term, the language, the paper and the teacher's word: the check lists.
const ParamsFrame& ParamsStudentCheck();

/// The check list of a room: a ruled row per student with empty cells to tick by hand, in Thai or English, on A4
/// or Legal portrait (the frame's choice) or on Legal landscape.
Pages StudentCheck(const RoomListParams& params, Connection& db);
Pages StudentCheckLan(const RoomListParams& params, Connection& db);
Pages StudentCheckEng(const RoomListParams& params, Connection& db);
Pages StudentCheckLanEng(const RoomListParams& params, Connection& db);

} // namespace pelorin
