#include "color/RYBLib.h"

#include <algorithm>
#include <cmath>

namespace pg {

static_assert(RYBHueTable[12].Span == 2.3333333333333335 && RYBHueTable[13].Span == 2.6666666666666665 &&
                  RYBHueTable[14].Span == 0.6666666666666666 && RYBHueTable[17].Span == 1.1333333333333333 &&
                  RYBHueTable[20].Span == 1.6666666666666667 && RYBHueTable[21].Span == 1.3333333333333333,
              "the fractional spans must be the nearest doubles");

double RGBHueToRYB(double rgbHue)
{
    double rest = 360.0 * rgbHue; // RGB degrees still to place
    double sum = 0.0;             // RYB degrees
    for (int i = 0; rest > 0.0 && i < RYBSectorCount; ++i) {
        const double span = RYBHueTable[i].Span;
        sum += std::min(15.0 * span, rest) / span;
        rest -= 15.0 * span;
    }
    return sum / 360.0;
}

double RYBHueToRGB(double rybHue)
{
    if (rybHue >= 1.0)
        rybHue -= 1.0;
    else if (rybHue < 0.0)
        rybHue += 1.0;
    double rest = 360.0 * rybHue; // RYB degrees still to place
    double sum = 0.0;             // RGB degrees
    for (int i = 0; rest > 0.0 && i < RYBSectorCount; ++i) {
        sum += std::min(15.0, rest) * RYBHueTable[i].Span;
        rest -= 15.0;
    }
    return sum / 360.0;
}

double RYBValueFactor(double rgbHue)
{
    const double degrees = RGBHueToRYB(rgbHue) * 360.0; // 0..360 RYB degrees
    int sector = int(std::floor(degrees / 15.0));
    if (sector > RYBSectorCount - 1)
        sector -= RYBSectorCount;
    const int next = sector + 1 > RYBSectorCount - 1 ? 0 : sector + 1;
    const double into = degrees - 15.0 * std::trunc(degrees / 15.0); // degrees into the sector
    const double start = RYBHueTable[sector].ValueFactor;
    return start + (RYBHueTable[next].ValueFactor - start) * into / 15.0;
}

THSVFloat NormalizeRYBValue(const THSVFloat& hsv)
{
    const double f = RYBValueFactor(hsv.H);
    return {hsv.H, hsv.S, hsv.V / (f + (1.0 - f) * (1.0 - hsv.S))};
}

THSVFloat ApplyRYBValue(const THSVFloat& normalized, const THSVFloat& target)
{
    const double f = RYBValueFactor(target.H);
    return {target.H, target.S, std::min(1.0, (f + (1.0 - f) * (1.0 - normalized.S)) * normalized.V)};
}

} // namespace pg
