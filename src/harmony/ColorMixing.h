// Mixing two colors along a path (a straight line through RGB, or around the hue circle in either
// direction) and the layout of the mixer's grid of results. No widgets: the mixer control, the command
// line and the benchmarks share this.
#pragma once

#include "color/NativeColor.h"

#include <cstdint>

namespace pg {

enum TMixerMode : std::uint8_t
{
    mmLinear,    // straight line through RGB
    mmRadialCW,  // around the hue circle with the hue increasing; saturation and brightness linear
    mmRadialCCW, // the same with the hue decreasing
};
inline constexpr int MixerModeCount = 3;
// "Linear", "Radial: Clockwise", "Radial: Counter-clockwise".
QString MixerModeCaption(TMixerMode mode);

// The step counts the mixer offers; 254 steps give a grid of 256 colors.
inline constexpr int MixerMinSteps = 1;
inline constexpr int MixerMaxSteps = 254;

// steps + 2 colors: a copy of start, the steps between, a copy of end. The steps are made in start's
// format with empty names. In the radial modes the hue circle is wheelMode's (with wmRYB the hue is
// stepped on the painter's wheel and mapped back); a gray end counts as hue 0, and equal end hues give
// no hue change. steps below 0 count as 0.
TNativeColorArray Mix(const TNativeColor& start, const TNativeColor& end, TMixerMode mode, int steps,
                      TWheelMode wheelMode);

// The mixer grid: square swatches of Size pixels with Spacing pixels between them, 10-pixel margins on
// the left and top, filled row by row. Coordinates are in the content (a scroll position already added).
struct TMixerLayout
{
    int Size = 36;
    int Spacing = 5;

    static constexpr int Margin = 10;
    int Pitch() const { return Size + Spacing; }
    // Columns that fit a buffer of this width; 0 or less when not even one fits.
    int Columns(int bufferWidth) const;
    // Height of count swatches laid out in columns columns (columns > 0).
    int ContentHeight(int count, int columns) const;
    // Top-left corner of cell k in content coordinates.
    int CellLeft(int k, int columns) const { return Margin + (k % columns) * Pitch(); }
    int CellTop(int k, int columns) const { return Margin + (k / columns) * Pitch(); }
    // The cell under a content point, -1 in the margins, the gaps and past the last of count cells.
    int IndexAt(int x, int contentY, int columns, int count) const;
};

} // namespace pg
