// Swatch painting and the small anti-aliased, alpha-blended drawing primitives every control shares, so
// that swatches, shadows and message panels look the same everywhere.
//
// All routines paint through a QPainter on any paint device and leave its state (pen, brush, font,
// hints, composition) as they found it. Colors are TColor values that the caller has already turned
// into what must be painted (display RGB, then the color-blindness filter); system colors (top byte
// 0xFF) are resolved through SystemColorToRGB at the moment of painting. Alphas are 0 (invisible) to
// 255 (opaque) and are clamped to that range.
//
// Coordinates: a TRect covers the pixels Left..Right-1 and Top..Bottom-1 (right and bottom exclusive).
// To outline a rectangle is to paint a 1-pixel frame on its outermost pixels; to fill it "outlined"
// is to paint the pixels inside that frame. Floating-point coordinates (ellipses, polygons, text
// positions) are Qt's: pixel (x, y) spans x..x+1, so a shape from x to x + w covers w pixels.
#pragma once

#include "color/PGTypes.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace pg {

// A pixel rectangle with exclusive right and bottom edges; width is Right - Left.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Grown by d pixels on every side (shrunk for negative d).
    constexpr TRect Inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;

    // QRect's right() and bottom() are inclusive; these convert between the two conventions.
    static constexpr TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

// Paints one swatch of color in the given look. borderColor, outerAlpha and innerAlpha only matter for
// ssRaised: with both alphas 255 the frame is an opaque border with a white ring inside; otherwise the
// border is painted at outerAlpha and the white ring at innerAlpha, letting the background show through.
// ssRaised also shows a glass highlight while GlassEffect() is on. selected only matters for ssSunken
// (a white ring and a darker ring of the color inside the frame). Unknown styles paint nothing.
void DrawSwatch(QPainter& painter, const TRect& rect, TColor color, TSwatchStyle style, bool selected = false,
                TColor borderColor = 0, int outerAlpha = 255, int innerAlpha = 255);

// Linear gradient filling rect, color1 at the start. angleDegrees turns clockwise from left-to-right
// (0) through top-to-bottom (90). The gradient is laid over the rectangle grown by one pixel at the top,
// so the first filled row is already a little way into it.
void DrawGradient(QPainter& painter, const TRect& rect, TColor color1, int alpha1, TColor color2, int alpha2,
                  double angleDegrees);

// Anti-aliased 1-pixel outline on the outermost pixels of rect, with quarter-ellipse corners of the
// given radius (in pixels; 0 gives a plain, exact rectangle frame).
void DrawRoundRect(QPainter& painter, const TRect& rect, TColor color, double radius, int alpha);
// Fills every pixel of rect, with rounded corners; anti-aliased when radius > 0, exact when it is 0.
void FillRoundRect(QPainter& painter, const TRect& rect, TColor color, double radius, int alpha);

// Anti-aliased ellipse inscribed in the box (x, y, width, height): DrawEllipse paints a 1-pixel outline
// just inside the box, FillEllipse the whole area.
void DrawEllipse(QPainter& painter, TColor color, int alpha, double x, double y, double width, double height);
void FillEllipse(QPainter& painter, TColor color, int alpha, double x, double y, double width, double height);

// Anti-aliased filled polygon (odd-even fill); fewer than three points paint nothing.
void FillPolygon(QPainter& painter, const std::vector<QPointF>& points, TColor color, int alpha);

// Draws text anti-aliased in the named face at pixelSize pixels, regular style, with its top-left corner
// at position. Returns the box the text occupies (advance width by line height) with each edge rounded
// to a whole pixel.
TRect DrawSmoothText(QPainter& painter, const QString& text, const QString& fontName, int pixelSize, TColor color,
                     const QPointF& position);

// Soft gray shadow: five outlines with 1-pixel rounded corners, the first on the outermost pixels of
// rect and each further one a pixel larger on every side, fading outwards. strength 255 gives the
// alphas 102, 76, 44, 26 and 14.
void DrawShadow(QPainter& painter, const TRect& rect, int strength);

// Mirror band under the swatch rect: inset 2 pixels left and right, starting gap + 1 pixels below the
// swatch's bottom edge (Bottom, the first row below the swatch), round(heightRatio x swatch height)
// rows high, fading from color at alpha 51 to backgroundColor at alpha 0.
void DrawReflection(QPainter& painter, const TRect& rect, TColor color, int gap, double heightRatio,
                    TColor backgroundColor);

// The rounded panel in which lists show messages. Each line is centred in a box lineHeight pixels high,
// the first box inset by horizontalMargin on both sides and verticalMargin from the top; the text uses
// the painter's current font.
void DrawMessagePanel(QPainter& painter, const TRect& rect, const QStringList& lines, int lineHeight,
                      int verticalMargin, int horizontalMargin);

} // namespace pg
