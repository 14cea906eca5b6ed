#pragma once

#include "platform/print/Report.h"

namespace pelorin {

/// Sets the values that AddDotLines wrote on their dots, the band's items from `first` on, smaller down to the
/// legible size of `font`, so that each keeps within its dots rather than run over the caption that follows.
void FitDotValues(Band& band, std::size_t first, const Font& font);

/// Lets a ruled row grow with its texts. Every text of the band is set smaller to fit its cell, down to the
/// legible size of its font, and what is still too wide breaks into lines; the row takes the height of its most
/// lines, and its rules go with it: the uprights and boxes that run the row's height run the grown one, and the rule
/// along its foot moves down. Runs after the band's hook, so that it sees the cells as that hook leaves them.
void GrowWithTexts(Band& band, const Font& reportFont);

} // namespace pelorin
