// Plain color math: RGB/HSV/HSL, web grids, hexadecimal text, captions, shading and contrast measures.
// Every fraction-to-byte conversion is round(value x 255) with ties to even.
#pragma once

#include "color/NativeColor.h"

#include <QColor>

namespace pg {

// Process-wide settings, set by the main window from the settings files.
extern bool UppercaseHex; // hexadecimal digits are written in upper case
bool GlassEffect();
// Stores the flag and broadcasts a color-display change; does nothing when the value is unchanged.
void SetGlassEffect(bool on);

// Rounding to nearest with ties to even (127.5 -> 128, 12.5 -> 12).
double RoundEven(double value);
// round(fraction x 255) clamped to 0..255.
int FractionToByte(double fraction);
// round(fraction x 100): the percentage shown for a component.
int FractionToPercent(double fraction);

TRGBFloat ColorToRGBFloat(TColor color);
TColor RGBFloatToColor(const TRGBFloat& rgb);
THSVFloat RGBFloatToHSV(const TRGBFloat& rgb);
TRGBFloat HSVToRGBFloat(const THSVFloat& hsv);
THSLFloat RGBFloatToHSL(const TRGBFloat& rgb);
TRGBFloat HSLToRGBFloat(const THSLFloat& hsl);
THSVFloat ColorToHSV(TColor color);
TColor HSVToColor(const THSVFloat& hsv);
THSLFloat ColorToHSL(TColor color);
TColor HSLToColor(const THSLFloat& hsl);
double GetHue(TColor color);
double GetSaturation(TColor color);
double GetBrightness(TColor color);
double GetHSLHue(TColor color);
double GetHSLSaturation(TColor color);
double GetLightness(TColor color);

// Plain (unmanaged) CMYK formulas, used when no CMYK profile is installed.
TRGBFloat PlainCMYKToRGB(const TCMYKFloat& cmyk);
TCMYKFloat PlainRGBToCMYK(const TRGBFloat& rgb);

TColor SnapToWebColor(TColor color, TWebsafeMode mode);
TColor SnapNativeToWebColor(const TNativeColor& color, TWebsafeMode mode);
bool IsWebColor(TColor color, TWebsafeMode mode);
bool IsWebNativeColor(const TNativeColor& color, TWebsafeMode mode);

bool IsValidHex(const QString& text);
QString NormalizeHex(const QString& text);
QString ColorToHex(TColor color);
QString NativeColorToHex(const TNativeColor& color);
TColor HexToColor(const QString& text);
int ColorToHTMLValue(TColor color);

QString ColorCaption(const TNativeColor& color, bool keepName);

// System colors: top byte 0xFF, the index in the low byte. They follow the application palette at the
// moment they are resolved, so swatch borders and highlights track the desktop theme.
inline constexpr TColor clWindow = 0xFF000005;              // QPalette::Base
inline constexpr TColor clWindowText = 0xFF000008;          // QPalette::WindowText
inline constexpr TColor clHighlight = 0xFF00000D;           // QPalette::Highlight
inline constexpr TColor clHighlightText = 0xFF00000E;       // QPalette::HighlightedText
inline constexpr TColor clBtnFace = 0xFF00000F;             // QPalette::Button
inline constexpr TColor clBtnShadow = 0xFF000010;           // QPalette::Mid
inline constexpr TColor clGrayText = 0xFF000011;            // QPalette::PlaceholderText
inline constexpr TColor clBtnText = 0xFF000012;             // QPalette::ButtonText
inline constexpr TColor clInactiveCaptionText = 0xFF000013; // QPalette::PlaceholderText
inline constexpr TColor clBtnHighlight = 0xFF000014;        // QPalette::Light
inline constexpr TColor clBtnDkShadow = 0xFF000015;         // QPalette::Dark
inline constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000u) == 0xFF000000u;
}

// A value whose top byte is 0xFF is a system color index; painting and mixing replace it by the
// current palette color first (fixed light-theme values when no QGuiApplication exists; black for
// an unknown index). Anything else is returned unchanged.
TColor SystemColorToRGB(TColor color);
// For painting: system colors resolved to the desktop palette.
QColor ToQColor(TColor color, int alpha = 255);
TColor ShadeColor(TColor color, int weight, TColor other = NoColor);
double WrapUnit(double x);

bool HasBrightnessDifference(TColor a, TColor b);
bool HasColorDifference(TColor a, TColor b);
bool HasColorDifferenceLow(TColor a, TColor b);
double RelativeLuminance(TColor color);
double ContrastRatio(TColor a, TColor b);
bool HasContrastRatio(TColor a, TColor b);
// Text on background: preferred when it stands out by at least 4.5:1, else black or white,
// whichever stands out more.
TColor ReadableTextColor(TColor background, TColor preferred);
bool HasBrightnessDifference(const TNativeColor& a, const TNativeColor& b);
bool HasColorDifference(const TNativeColor& a, const TNativeColor& b);
bool HasColorDifferenceLow(const TNativeColor& a, const TNativeColor& b);
bool HasContrastRatio(const TNativeColor& a, const TNativeColor& b);

} // namespace pg
