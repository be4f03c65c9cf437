// One color of a scheme formula: how it is derived from an earlier color of the same formula (or, for the
// first color, from the base color).
#pragma once

#include "color/NativeColor.h"

#include <cstdint>

namespace pg {

// Hue, saturation and brightness as fractions: hue 0..1 is a full turn, the other two 0..1.
struct THSBTriple
{
    double Hue = 0;
    double Saturation = 0;
    double Brightness = 0;
};

struct TSchemeFormulaColor
{
    // Index of the formula color this one starts from. The first color always starts from the base
    // color; after loading, Ref never exceeds the color's own index.
    std::uint8_t Ref = 0;
    double H = 0; // hue offset (a fraction of a turn), or the absolute hue when HLock is exactly 1
    double S = 0; // factor on the reference's saturation, or the absolute saturation when SLock is 1
    double B = 0; // factor on the reference's brightness, or the absolute brightness when BLock is 1
    double HLock = 0;
    double SLock = 0;
    double BLock = 0;
    // Work values: the computed HSB while evaluating; the point's position in the scheme builder (with a
    // wheel hue on the red-yellow-blue wheel).
    THSBTriple Hsb;
    TNativeColor Color; // as the scheme builder last computed it; the store never reads it

    bool IsHueLocked() const { return HLock == 1; }
    bool IsSaturationLocked() const { return SLock == 1; }
    bool IsBrightnessLocked() const { return BLock == 1; }
};
using TSchemeFormulaColorArray = std::vector<TSchemeFormulaColor>;

} // namespace pg
