#pragma once

#include "core/frames/Frame.h"

namespace pelorin {

/// The score-entry screen, made for the menu.
Frame* NewAssessmentFrame(Shell& shell, QWidget* owner);

} // namespace pelorin
