#pragma once

#include "platform/print/RuledList.h"

#include <span>
#include <vector>

namespace pelorin {

/// One blank of a form filled in on dots: the caption bold, a run of dots to the blank's right edge that forms the
/// writing line, and the value printed on the dots. A blank without content is a heading: its caption alone.
struct DotBlank {
    QString Caption;
    /// Millimetres from the blank's left edge to the right end of its dots.
    double Width;
    Cell Content = "";
    bool Centred = false;
    /// Millimetres before the caption, as a line indented under the one above.
    double Indent = 0;
};

using DotLine = std::vector<DotBlank>;

struct DotLayout {
    pelorin::Font Font = {"AngsanaUPC", 14};
    /// From one line's top to the next.
    double Pitch = 9;
};

/// Adds the lines to the band, the first at (x, y); gives the y under the last.
double AddDotLines(Band& band, double x, double y, std::span<const DotLine> lines, const DotLayout& layout = {});

} // namespace pelorin
