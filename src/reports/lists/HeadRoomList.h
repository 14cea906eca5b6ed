#pragma once

#include "platform/print/Page.h"
#include "reports/framework/CommonFrames.h"

namespace pelorin {

/// The student who heads each room of a class level in a year, by room.
Pages HeadRoomList(const YearListParams& params, Connection& db);

} // namespace pelorin
