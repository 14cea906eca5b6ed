#pragma once

#include "platform/print/Fonts.h"
#include "platform/print/LayoutCheck.h"

#include <cmath>

namespace pelorin {

/// The least points of `family`, by half points, that print at `printed` points in the face that stands in for it:
/// by default the least size a text set smaller to fit its box may take; a text set small on purpose may go down
/// to LayoutRules::LeastPoints.
inline double LeastPoints(const QString& family, double printed = LayoutRules{}.LeastFittedPoints)
{
    return std::ceil(2 * printed / ChooseFont(family).Scale) / 2;
}

} // namespace pelorin
