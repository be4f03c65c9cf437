// The mixer's grid: the start color, the steps between and the end color as raised swatches, row by
// row, scrolling when they do not fit. Hovering previews a color, a click makes it the base color (the
// main window decides), a right-click opens the color menu and a drag takes the color elsewhere.
//
// Keyboard: the arrow keys, Home and End move the current swatch (shown like the hovered one and
// previewed in the status bar), Enter or Space clicks it, the Menu key opens its color menu.
#pragma once

#include "color/ui/ColorDragObject.h"
#include "harmony/ColorMixing.h"
#include "widgets/ColorGridAccessible.h"
#include "widgets/ScrollingCustomControl.h"

namespace pg {

class TColorMixer : public TScrollingCustomControl, public TColorGridAccess
{
    Q_OBJECT
public:
    explicit TColorMixer(QWidget* parent = nullptr);

    // StartColor, the Steps colors between, EndColor; recomputed only when an input changes.
    const TNativeColorArray& Colors() const { return m_colors; }
    // Red and white (cfRGB) at first. A color within 0.001 per component of the current one is ignored.
    const TNativeColor& StartColor() const { return m_startColor; }
    void SetStartColor(const TNativeColor& color);
    const TNativeColor& EndColor() const { return m_endColor; }
    void SetEndColor(const TNativeColor& color);
    // Colors between the ends, 1 at first; clamped to 0..254.
    int Steps() const { return m_steps; }
    void SetSteps(int steps);
    TMixerMode MixerMode() const { return m_mixerMode; }
    void SetMixerMode(TMixerMode mode);
    // The hue circle of the radial modes.
    TWheelMode WheelMode() const { return m_wheelMode; }
    void SetWheelMode(TWheelMode mode);
    // Swatch side and gap in pixels (36 and 5); changing them only relays out.
    int SwatchSize() const { return m_layout.Size; }
    void SetSwatchSize(int size);
    int SwatchSpacing() const { return m_layout.Spacing; }
    void SetSwatchSpacing(int spacing);

    // The steps + 2 colors from the current ends and wheel for any mode and step count (the frame's path
    // icons use it).
    TNativeColorArray Mix(TMixerMode mode, int steps) const;

    int Columns() const;
    // The swatch under a point in client coordinates, or -1.
    int IndexAt(const QPoint& point) const;
    // The middle of swatch k in client coordinates at the current scroll position.
    QPoint IndexPoint(int index) const;
    int HoveredIndex() const { return m_hoveredIndex; }
    const TColorDragObject& DragObject() const { return m_dragObject; }

    // Screen readers see the swatches as list items.
    int AccessibleCount() const override { return int(m_colors.size()); }
    QRect AccessibleRect(int index) const override;
    QString AccessibleText(int index) const override;
    int AccessibleCurrent() const override { return m_hoveredIndex; }

    QSize sizeHint() const override { return {400, 300}; }
    QSize minimumSizeHint() const override { return {60, 60}; }

Q_SIGNALS:
    void OnColorClick(const pg::TNativeColor& color);
    // EmptyNativeColor when no swatch is under the mouse any more.
    void OnHoverColorChange(const pg::TNativeColor& color);
    // mousePt in the mixer's client coordinates.
    void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt);

protected:
    int ContentHeightFor(int bufferWidth) const override;
    void PaintBuffer(QPainter& painter, const QSize& size, int scrollPosition) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Recompute();
    void SetHoveredIndex(int index);
    void ScrollIntoView(int index);
    void ProfileChanged(TColorFormat format);

    TNativeColor m_startColor;
    TNativeColor m_endColor;
    int m_steps = 1;
    TMixerMode m_mixerMode = mmLinear;
    TWheelMode m_wheelMode = wmRYB;
    TMixerLayout m_layout;
    TNativeColorArray m_colors;

    int m_hoveredIndex = -1;
    int m_pressedIndex = -1;
    QPoint m_pressPoint;
    bool m_clickArmed = false; // pressed on a swatch and not dragged yet
    TColorDragObject m_dragObject;
};

} // namespace pg
