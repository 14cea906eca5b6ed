#pragma once

#include "core/frames/Catalogue.h"

namespace pelorin {

/// Every menu item of the program: its caption, module code and the screen it opens.
const Catalogue& MenuCatalogue();

} // namespace pelorin
