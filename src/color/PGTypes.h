// Shared value types of the color model: packed colors, color formats, component lists and the
// small enums every panel passes around.
#pragma once

#include "color/ColorComponents.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pg {

// 32-bit packed RGB: red in bits 0-7, green 8-15, blue 16-23, top byte zero. A top byte of 0xFF marks a
// system color index (see SystemColorToRGB in ColorLib).
using TColor = std::uint32_t;
inline constexpr TColor NoColor = 0x1FFFFFFF;

inline constexpr TColor MakeColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
inline constexpr int RedOf(TColor c)
{
    return int(c & 0xFF);
}
inline constexpr int GreenOf(TColor c)
{
    return int((c >> 8) & 0xFF);
}
inline constexpr int BlueOf(TColor c)
{
    return int((c >> 16) & 0xFF);
}

// Color spaces; the numeric values are stored in files and must not change.
enum TColorFormat : std::uint8_t
{
    cfUnknown = 0,
    cfGray = 1,
    cfRGB = 2,
    cfCMY = 3,
    cfCMYK = 4,
    cfCIELab = 5,
    cfYCbCr = 6,
    cfXYZ = 7,
    cfYUVK = 8,
    cfYUV = 9,
    cfHSV = 10,
    cfHLS = 11,
    cfYxy = 12,
};
inline constexpr int ColorFormatCount = 13;

// Channel count that goes with each format (0 for cfUnknown, and for out-of-range values).
int FormatChannels(TColorFormat format);
// The four-character ICC color-space signature of a format ("RGB ", "CMYK", ...); empty for cfUnknown.
QByteArray FormatSignature(TColorFormat format);
// First format whose signature equals the given ICC color-space signature, cfUnknown when none does.
TColorFormat FormatFromSignature(std::uint32_t iccSignature);
// Colors are only ever made, converted and stored in these.
inline constexpr bool IsSupportedFormat(TColorFormat f)
{
    return f == cfRGB || f == cfCMYK;
}

// RGB and CMYK components are fractions 0..1 (CMYK 100 % ink is 1.0); see TColorComponents.
using TStringArray = QStringList;

enum TWheelMode : std::uint8_t
{
    wmRYB = 0,
    wmRGB = 1,
};

enum TWebsafeMode : std::uint8_t
{
    wsWebsafe = 0,
    wsWebsmart = 1,
};
QString WebsafeModeText(TWebsafeMode mode);

enum TSwatchStyle : std::uint8_t
{
    ssRaised,
    ssSunken,
    ssFlat,
    ssDropdown,
};

struct TProfileInfo
{
    QString Description; // the profile's product description
    QString FileName;    // file name without folder
};
using TProfileInfoArray = std::vector<TProfileInfo>;

struct TRGBFloat
{
    double R = 0, G = 0, B = 0;
};
struct THSVFloat
{
    double H = 0, S = 0, V = 0; // H is a fraction of a full turn, 0 <= H < 1
};
struct THSLFloat
{
    double H = 0, S = 0, L = 0;
};
struct TCMYKFloat
{
    double C = 0, M = 0, Y = 0, K = 0;
};

} // namespace pg
