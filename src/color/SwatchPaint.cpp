#include "color/SwatchPaint.h"

#include "color/ColorLib.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pg {

namespace {

constexpr TColor White = MakeColor(255, 255, 255);
constexpr TColor Black = MakeColor(0, 0, 0);

int RoundToInt(double value)
{
    return int(RoundEven(value));
}

// The QColor actually painted: system colors resolved, alpha clamped to 0..255.
QColor PaintColor(TColor color, int alpha = 255)
{
    const TColor rgb = SystemColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb), std::clamp(alpha, 0, 255));
}

// Saves the painter and sets up plain source-over blending; restores everything on scope exit.
class TPainterScope
{
public:
    TPainterScope(QPainter& painter, bool antialias) : m_painter(painter)
    {
        m_painter.save();
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.setRenderHint(QPainter::Antialiasing, antialias);
    }
    ~TPainterScope() { m_painter.restore(); }
    TPainterScope(const TPainterScope&) = delete;
    TPainterScope& operator=(const TPainterScope&) = delete;

private:
    QPainter& m_painter;
};

// Every pixel of rect, without anti-aliasing.
void FillPixels(QPainter& painter, const TRect& rect, const QColor& color)
{
    if (!rect.IsEmpty())
        painter.fillRect(rect.ToQRect(), color);
}

// A 1-pixel frame on the outermost pixels of rect. The four sides never overlap, so a translucent
// color is blended exactly once on every pixel, corners included.
void FramePixels(QPainter& painter, const TRect& rect, const QColor& color)
{
    if (rect.IsEmpty())
        return;
    if (rect.Width() <= 2 || rect.Height() <= 2) {
        FillPixels(painter, rect, color); // no inside left: the frame is the whole rectangle
        return;
    }
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    FillPixels(painter, {l, t, r, t + 1}, color);
    FillPixels(painter, {l, b - 1, r, b}, color);
    FillPixels(painter, {l, t + 1, l + 1, b - 1}, color);
    FillPixels(painter, {r - 1, t + 1, r, b - 1}, color);
}

// The inside of rect's frame in one color, the frame in another.
void FillOutlined(QPainter& painter, const TRect& rect, const QColor& fill, const QColor& outline)
{
    FillPixels(painter, rect.Inflated(-1), fill);
    FramePixels(painter, rect, outline);
}

void DrawRaised(QPainter& painter, const TRect& rect, TColor color, TColor borderColor, int outerAlpha, int innerAlpha)
{
    // Two darker tones of the swatch color for its inner bevel; hue and saturation are kept.
    const THSVFloat hsv = ColorToHSV(color);
    const TColor d1 = HSVToColor({hsv.H, hsv.S, std::max(0.0, hsv.V - 0.08)});
    const TColor d2 = HSVToColor({hsv.H, hsv.S, std::max(0.0, hsv.V - 0.20)});

    // Border, then a white ring inside it. With both alphas 255 this is an opaque border around white;
    // lower alphas let the background show through.
    FramePixels(painter, rect, PaintColor(borderColor, outerAlpha));
    FramePixels(painter, rect.Inflated(-1), PaintColor(White, innerAlpha));

    FillOutlined(painter, rect.Inflated(-2), PaintColor(color), PaintColor(d2));
    FramePixels(painter, rect.Inflated(-3), PaintColor(d1));

    if (GlassEffect()) {
        // Highlight over the upper 40 % of the inner area, fading from the color itself to faint white.
        const int bandHeight = RoundToInt(0.4 * (rect.Height() - 6));
        const TRect band{rect.Left + 3, rect.Top + 3, rect.Right - 3, rect.Top + 3 + bandHeight};
        DrawGradient(painter, band, color, 255, White, 20, 90);
    }
}

void DrawSunken(QPainter& painter, const TRect& rect, TColor color, bool selected)
{
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    FillOutlined(painter, rect.Inflated(-1), PaintColor(color), PaintColor(Black));

    // Shadow on the top and left, light on the bottom and right: the swatch looks pressed in.
    const QColor shadow = PaintColor(clBtnShadow);
    const QColor light = PaintColor(clBtnHighlight);
    FillPixels(painter, {l, t, r, t + 1}, shadow);
    FillPixels(painter, {l, t, l + 1, b}, shadow);
    FillPixels(painter, {l, b - 1, r, b}, light);
    FillPixels(painter, {r - 1, t, r, b}, light);

    if (selected) {
        FramePixels(painter, rect.Inflated(-2), PaintColor(ShadeColor(White, 255, color)));
        FramePixels(painter, rect.Inflated(-3), PaintColor(ShadeColor(Black, 128, color)));
    }
}

void DrawFlat(QPainter& painter, const TRect& rect, TColor color)
{
    FillOutlined(painter, rect, PaintColor(White), PaintColor(Black));
    FillPixels(painter, rect.Inflated(-2), PaintColor(color)); // leaves a 1-pixel white ring
}

void DrawDropdown(QPainter& painter, const TRect& rect, TColor color)
{
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    const QColor face = PaintColor(clBtnFace);
    const QColor shadow = PaintColor(clBtnShadow);
    const QColor light = PaintColor(clBtnHighlight);

    // Raised outer edge, a face-colored ring, then a sunken well holding the color.
    FramePixels(painter, rect, light);
    FillPixels(painter, {l, b - 1, r, b}, shadow);
    FillPixels(painter, {r - 1, t, r, b}, shadow);
    FramePixels(painter, rect.Inflated(-1), face);
    FramePixels(painter, rect.Inflated(-2), light);
    FramePixels(painter, {l + 2, t + 2, r - 3, b - 3}, shadow);
    FillPixels(painter, {l + 3, t + 3, r - 3, b - 3}, PaintColor(color));

    // Arrow box in the bottom-right corner with a light edge on its left and top.
    FillPixels(painter, {r - 8, b - 6, r - 1, b - 1}, face);
    FillPixels(painter, {r - 9, b - 7, r - 8, b - 2}, light); // x = r-9, y = b-7 .. b-3
    FillPixels(painter, {r - 9, b - 7, r - 2, b - 6}, light); // y = b-7, x = r-9 .. r-3
    const QColor arrow = PaintColor(Black);
    FillPixels(painter, {r - 7, b - 5, r - 2, b - 4}, arrow); // 5 pixels wide
    FillPixels(painter, {r - 6, b - 4, r - 3, b - 3}, arrow); // 3
    FillPixels(painter, {r - 5, b - 3, r - 4, b - 2}, arrow); // 1
}

} // namespace

void DrawSwatch(QPainter& painter, const TRect& rect, TColor color, TSwatchStyle style, bool selected,
                TColor borderColor, int outerAlpha, int innerAlpha)
{
    if (rect.IsEmpty())
        return;
    TPainterScope scope(painter, false);
    const TColor c = SystemColorToRGB(color);
    switch (style) {
    case ssRaised:
        DrawRaised(painter, rect, c, borderColor, outerAlpha, innerAlpha);
        break;
    case ssSunken:
        DrawSunken(painter, rect, c, selected);
        break;
    case ssFlat:
        DrawFlat(painter, rect, c);
        break;
    case ssDropdown:
        DrawDropdown(painter, rect, c);
        break;
    }
}

void DrawGradient(QPainter& painter, const TRect& rect, TColor color1, int alpha1, TColor color2, int alpha2,
                  double angleDegrees)
{
    if (rect.IsEmpty())
        return;
    TPainterScope scope(painter, false);

    // The gradient line runs through the centre of the brush box in the given direction and is just
    // long enough for the lines through its ends, square to it, to touch the box's far corners.
    const QRectF box(rect.Left, rect.Top - 1, rect.Width(), rect.Height() + 1);
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const double halfLength = (std::abs(box.width() * direction.x()) + std::abs(box.height() * direction.y())) / 2.0;
    QLinearGradient gradient(box.center() - direction * halfLength, box.center() + direction * halfLength);
    // Blend color and alpha separately, so a fade to a transparent color still tints towards it.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setColorAt(0, PaintColor(color1, alpha1));
    gradient.setColorAt(1, PaintColor(color2, alpha2));
    painter.fillRect(rect.ToQRect(), QBrush(gradient));
}

void DrawRoundRect(QPainter& painter, const TRect& rect, TColor color, double radius, int alpha)
{
    if (rect.IsEmpty())
        return;
    if (radius <= 0 || rect.Width() <= 2 || rect.Height() <= 2) {
        TPainterScope scope(painter, false);
        FramePixels(painter, rect, PaintColor(color, alpha));
        return;
    }
    TPainterScope scope(painter, true);
    // The pen runs through the centres of the outermost pixels, so straight edges cover them exactly.
    painter.setPen(QPen(PaintColor(color, alpha), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.Width() - 1, rect.Height() - 1), radius,
                            radius);
}

void FillRoundRect(QPainter& painter, const TRect& rect, TColor color, double radius, int alpha)
{
    if (rect.IsEmpty())
        return;
    if (radius <= 0) {
        TPainterScope scope(painter, false);
        FillPixels(painter, rect, PaintColor(color, alpha));
        return;
    }
    TPainterScope scope(painter, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaintColor(color, alpha));
    painter.drawRoundedRect(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()), radius, radius);
}

void DrawEllipse(QPainter& painter, TColor color, int alpha, double x, double y, double width, double height)
{
    if (width <= 1 || height <= 1) {
        FillEllipse(painter, color, alpha, x, y, width, height); // too small for a ring
        return;
    }
    TPainterScope scope(painter, true);
    painter.setPen(QPen(PaintColor(color, alpha), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(x + 0.5, y + 0.5, width - 1, height - 1));
}

void FillEllipse(QPainter& painter, TColor color, int alpha, double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    TPainterScope scope(painter, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaintColor(color, alpha));
    painter.drawEllipse(QRectF(x, y, width, height));
}

void FillPolygon(QPainter& painter, const std::vector<QPointF>& points, TColor color, int alpha)
{
    if (points.size() < 3)
        return;
    TPainterScope scope(painter, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaintColor(color, alpha));
    painter.drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
}

TRect DrawSmoothText(QPainter& painter, const QString& text, const QString& fontName, int pixelSize, TColor color,
                     const QPointF& position)
{
    QFont font(fontName);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::PreferAntialias);

    TPainterScope scope(painter, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(PaintColor(color));
    const QFontMetricsF metrics(font, painter.device());
    painter.drawText(QPointF(position.x(), position.y() + metrics.ascent()), text);

    const double right = position.x() + metrics.horizontalAdvance(text);
    const double bottom = position.y() + metrics.height();
    return {RoundToInt(position.x()), RoundToInt(position.y()), RoundToInt(right), RoundToInt(bottom)};
}

void DrawShadow(QPainter& painter, const TRect& rect, int strength)
{
    // Alpha of each ring at full strength, from the rectangle outwards.
    static constexpr double fading[] = {0.4, 76 / 255.0, 44 / 255.0, 26 / 255.0, 14 / 255.0};
    int grow = 0;
    for (const double f : fading)
        DrawRoundRect(painter, rect.Inflated(grow++), MakeColor(128, 128, 128), 1.0, RoundToInt(strength * f));
}

void DrawReflection(QPainter& painter, const TRect& rect, TColor color, int gap, double heightRatio,
                    TColor backgroundColor)
{
    const int top = rect.Bottom + gap + 1;
    const TRect band{rect.Left + 2, top, rect.Right - 2, top + RoundToInt(heightRatio * rect.Height())};
    DrawGradient(painter, band, color, 51, backgroundColor, 0, 90);
}

void DrawMessagePanel(QPainter& painter, const TRect& rect, const QStringList& lines, int lineHeight,
                      int verticalMargin, int horizontalMargin)
{
    constexpr double radius = 3.0;
    DrawRoundRect(painter, rect.Inflated(1), Black, radius, 18);
    DrawRoundRect(painter, rect.Inflated(2), Black, radius, 6);
    FillRoundRect(painter, rect, clBtnFace, radius, 255);
    FillRoundRect(painter, rect, White, radius, 128);
    DrawRoundRect(painter, rect, White, radius, 255);

    TPainterScope scope(painter, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor embossColor = PaintColor(White);
    const QColor textColor = PaintColor(ShadeColor(Black, 128, clBtnFace));
    QRect box(rect.Left + horizontalMargin, rect.Top + verticalMargin, rect.Width() - 2 * horizontalMargin, lineHeight);
    // A line wider than the box stays centred and spills into the margins rather than being cut.
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    for (const QString& line : lines) {
        painter.setPen(embossColor);
        painter.drawText(box.translated(1, 1), flags, line);
        painter.setPen(textColor);
        painter.drawText(box, flags, line);
        box.translate(0, lineHeight);
    }
}

} // namespace pg
