#include "harmony/ColorMixing.h"

#include "color/ColorLib.h"
#include "color/RYBLib.h"

#include <algorithm>

namespace pg {

QString MixerModeCaption(TMixerMode mode)
{
    switch (mode) {
    case mmLinear:
        return QStringLiteral("Linear");
    case mmRadialCW:
        return QStringLiteral("Radial: Clockwise");
    case mmRadialCCW:
        return QStringLiteral("Radial: Counter-clockwise");
    }
    return {};
}

TNativeColorArray Mix(const TNativeColor& start, const TNativeColor& end, TMixerMode mode, int steps,
                      TWheelMode wheelMode)
{
    steps = std::max(0, steps);
    const int n = steps + 1;
    TNativeColorArray colors;
    colors.reserve(std::size_t(steps) + 2);
    colors.push_back(start);
    const TColor startRGB = NativeColorToRGB(start);
    const TColor endRGB = NativeColorToRGB(end);

    if (mode == mmLinear) {
        const TRGBFloat s = ColorToRGBFloat(startRGB);
        const TRGBFloat e = ColorToRGBFloat(endRGB);
        for (int i = 1; i <= steps; ++i) {
            const TRGBFloat c{s.R - i * (s.R - e.R) / n, s.G - i * (s.G - e.G) / n, s.B - i * (s.B - e.B) / n};
            colors.push_back(RGBToNativeColor(RGBFloatToColor(c), start.Format));
        }
    } else {
        THSVFloat s = ColorToHSV(startRGB);
        THSVFloat e = ColorToHSV(endRGB);
        if (wheelMode == wmRYB) {
            s.H = RGBHueToRYB(s.H);
            e.H = RGBHueToRYB(e.H);
        }
        const bool clockwise = mode == mmRadialCW;
        double dh = 0;
        if (clockwise)
            dh = (s.H <= e.H ? e.H - s.H : e.H + 1 - s.H) / n;
        else
            dh = (s.H >= e.H ? s.H - e.H : s.H + 1 - e.H) / n;
        double h = s.H;
        for (int i = 1; i <= steps; ++i) {
            if (clockwise) {
                h += dh;
                if (h > 1)
                    h -= 1;
            } else {
                h -= dh;
                if (h < 0)
                    h += 1;
            }
            const double hue = wheelMode == wmRYB ? RYBHueToRGB(h) : h;
            const THSVFloat c{hue, s.S + i * (e.S - s.S) / n, s.V + i * (e.V - s.V) / n};
            colors.push_back(RGBToNativeColor(HSVToColor(c), start.Format));
        }
    }
    colors.push_back(end);
    return colors;
}

int TMixerLayout::Columns(int bufferWidth) const
{
    const int pitch = Pitch();
    if (pitch <= 0)
        return 0;
    const int fit = bufferWidth + Spacing - 2 * Margin;
    return fit < 0 ? 0 : fit / pitch;
}

int TMixerLayout::ContentHeight(int count, int columns) const
{
    if (columns <= 0)
        return 0;
    const int rows = (count + columns - 1) / columns;
    return rows * Pitch() - Spacing + 2 * Margin;
}

int TMixerLayout::IndexAt(int x, int contentY, int columns, int count) const
{
    if (x <= Margin - 1 || contentY <= Margin - 1 || columns <= 0)
        return -1;
    const int pitch = Pitch();
    const int column = (x - Margin) / pitch;
    const int row = (contentY - Margin) / pitch;
    if (column >= columns || (x - Margin) % pitch >= Size || (contentY - Margin) % pitch >= Size)
        return -1;
    const int index = row * columns + column;
    return index < count ? index : -1;
}

} // namespace pg
