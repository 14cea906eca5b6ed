#pragma once

namespace pelorin {

// Every length on paper is a double in millimetres. Forms are drawn either in millimetres or in the 1/96 inch
// units of their designer; neither is ever snapped to a device's pixels.
constexpr double MmPerInch = 25.4;
constexpr double MmPerUnit = MmPerInch / 96;

/// A length given in 1/96 inch.
constexpr double Units(double units)
{
    return units * MmPerUnit;
}

constexpr double operator""_mm(long double mm)
{
    return double(mm);
}

constexpr double operator""_mm(unsigned long long mm)
{
    return double(mm);
}

/// 1/96 inch: `233_px` is 61.6 mm.
constexpr double operator""_px(long double units)
{
    return Units(double(units));
}

constexpr double operator""_px(unsigned long long units)
{
    return Units(double(units));
}

} // namespace pelorin
