// The painter's red-yellow-blue hue circle: mapping between RYB hues and ordinary (HSV) RGB hues, and the
// brightness correction that keeps fully saturated colors of the RYB wheel looking equally bright.
// All hues are fractions of a full turn.
#pragma once

#include "color/PGTypes.h"

#include <array>

namespace pg {

// One 15-degree sector of the RYB circle.
struct TRYBSector
{
    double Span;        // RGB degrees covered by the sector, in units of 15 degrees
    double ValueFactor; // brightness a fully saturated color keeps at the sector's start (1 = full)
};

inline constexpr int RYBSectorCount = 24;

// Sector i covers RYB degrees 15*i .. 15*(i + 1). The spans add up to 24 (one RGB turn); red (RYB 0),
// yellow (RYB 120 -> RGB 60), green (RYB 180 -> RGB 120) and blue (RYB 240 -> RGB 215) land at sector edges.
inline constexpr std::array<TRYBSector, RYBSectorCount> RYBHueTable = {{
    {0.8, 1.0},       {0.8, 1.0},       {0.4, 1.0},       {0.4, 1.0},       {0.4, 1.0},        {0.4, 1.0},
    {0.4, 1.0},       {0.4, 1.0},       {0.4, 1.0},       {0.6, 0.95},      {1.6, 0.9},        {1.4, 0.85},
    {7.0 / 3.0, 0.8}, {8.0 / 3.0, 0.8}, {2.0 / 3.0, 0.8}, {2.0 / 3.0, 0.8}, {1.2, 0.8},        {17.0 / 15.0, 0.8},
    {1.0, 0.8},       {1.0, 0.8},       {5.0 / 3.0, 0.8}, {4.0 / 3.0, 0.8}, {5.0 / 3.0, 0.85}, {2.0 / 3.0, 0.9},
}};

// RGB hue -> RYB hue. The input is not wrapped: 1 or more gives 1, a negative hue gives 0.
double RGBHueToRYB(double rgbHue);
// RYB hue -> RGB hue; wraps the input once into 0..1 first. Inverse of RGBHueToRYB up to double rounding.
double RYBHueToRGB(double rybHue);
// Brightness factor of a fully saturated color with the given RGB hue, linear within each RYB sector and
// continuous around the circle.
double RYBValueFactor(double rgbHue);
// Takes the hue's brightness factor out of V (weighted by saturation). The result's V may exceed 1.
THSVFloat NormalizeRYBValue(const THSVFloat& hsv);
// target's hue and saturation with the normalized brightness of `normalized` put back for target's hue,
// capped at 1.
THSVFloat ApplyRYBValue(const THSVFloat& normalized, const THSVFloat& target);

} // namespace pg
