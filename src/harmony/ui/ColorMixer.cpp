#include "harmony/ui/ColorMixer.h"

#include "color/ColorBlindSim.h"
#include "color/ColorBroadcast.h"
#include "color/ColorLib.h"
#include "color/SwatchPaint.h"
#include "harmony/HatchBrush.h"
#include "widgets/UiHelpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace pg {

TColorMixer::TColorMixer(QWidget* parent)
    : TScrollingCustomControl(parent), m_startColor(RGBToNativeColor(MakeColor(255, 0, 0), cfRGB)),
      m_endColor(RGBToNativeColor(MakeColor(255, 255, 255), cfRGB)), m_dragObject(this)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Mixed colors"));
    connect(&TColorBroadcast::Instance(), &TColorBroadcast::ProfileChanged, this, &TColorMixer::ProfileChanged,
            Qt::DirectConnection);
    connect(
        &TColorBroadcast::Instance(), &TColorBroadcast::ColorDisplayChanged, this, [this] { Redraw(); },
        Qt::DirectConnection);
    m_colors = pg::Mix(m_startColor, m_endColor, m_mixerMode, m_steps, m_wheelMode);
    InstallColorGridAccessible();
}

QRect TColorMixer::AccessibleRect(int index) const
{
    const int columns = Columns();
    if (index < 0 || index >= int(m_colors.size()) || columns <= 0)
        return {};
    const QRect cell(m_layout.CellLeft(index, columns), m_layout.CellTop(index, columns) - ScrollPosition(),
                     m_layout.Size, m_layout.Size);
    return cell.intersected(QRect(QPoint(0, 0), BufferSize()));
}

QString TColorMixer::AccessibleText(int index) const
{
    return index >= 0 && index < int(m_colors.size()) ? ColorCaption(m_colors[std::size_t(index)], true) : QString();
}

void TColorMixer::SetStartColor(const TNativeColor& color)
{
    if (SameNativeColor(color, m_startColor, 0.001))
        return;
    m_startColor = color;
    Recompute();
}

void TColorMixer::SetEndColor(const TNativeColor& color)
{
    if (SameNativeColor(color, m_endColor, 0.001))
        return;
    m_endColor = color;
    Recompute();
}

void TColorMixer::SetSteps(int steps)
{
    steps = std::clamp(steps, 0, MixerMaxSteps);
    if (steps == m_steps)
        return;
    m_steps = steps;
    Recompute();
}

void TColorMixer::SetMixerMode(TMixerMode mode)
{
    if (mode == m_mixerMode || mode >= MixerModeCount)
        return;
    m_mixerMode = mode;
    Recompute();
}

void TColorMixer::SetWheelMode(TWheelMode mode)
{
    if (mode == m_wheelMode)
        return;
    m_wheelMode = mode;
    Recompute();
}

void TColorMixer::SetSwatchSize(int size)
{
    size = std::max(1, size);
    if (size == m_layout.Size)
        return;
    m_layout.Size = size;
    UpdateScrolling();
}

void TColorMixer::SetSwatchSpacing(int spacing)
{
    spacing = std::max(0, spacing);
    if (spacing == m_layout.Spacing)
        return;
    m_layout.Spacing = spacing;
    UpdateScrolling();
}

TNativeColorArray TColorMixer::Mix(TMixerMode mode, int steps) const
{
    return pg::Mix(m_startColor, m_endColor, mode, steps, m_wheelMode);
}

void TColorMixer::Recompute()
{
    m_colors = Mix(m_mixerMode, m_steps);
    if (m_hoveredIndex >= int(m_colors.size()))
        m_hoveredIndex = -1;
    UpdateScrolling(); // the count may change the content height
}

int TColorMixer::Columns() const
{
    return m_layout.Columns(BufferSize().width());
}

int TColorMixer::ContentHeightFor(int bufferWidth) const
{
    const int columns = m_layout.Columns(bufferWidth);
    return columns > 0 ? m_layout.ContentHeight(int(m_colors.size()), columns) : 0;
}

int TColorMixer::IndexAt(const QPoint& point) const
{
    if (point.x() >= BufferSize().width())
        return -1;
    return m_layout.IndexAt(point.x(), point.y() + ScrollPosition(), Columns(), int(m_colors.size()));
}

QPoint TColorMixer::IndexPoint(int index) const
{
    const int columns = std::max(1, Columns());
    return {m_layout.CellLeft(index, columns) + m_layout.Size / 2,
            m_layout.CellTop(index, columns) + m_layout.Size / 2 - ScrollPosition()};
}

void TColorMixer::PaintBuffer(QPainter& painter, const QSize& size, int scrollPosition)
{
    const TColor background = SystemColorToRGB(clBtnFace);
    painter.fillRect(QRect(QPoint(0, 0), size), HatchBrush(background, ShadeColor(0xFFFFFF, 128, clBtnFace)));
    const int columns = m_layout.Columns(size.width());
    if (columns <= 0)
        return;
    const TColor outline = ShadeColor(0, 51, background);
    const TColor hoverOutline = ShadeColor(0, 102, background);
    const int pitch = m_layout.Pitch();
    // Only the rows that show: from the one cut by the top edge to the one cut by the bottom edge.
    const int firstRow = std::max(0, (scrollPosition - TMixerLayout::Margin) / pitch);
    const int count = int(m_colors.size());
    for (int k = firstRow * columns; k < count; ++k) {
        const int top = m_layout.CellTop(k, columns) - scrollPosition;
        if (top >= size.height())
            break;
        const int left = m_layout.CellLeft(k, columns);
        TRect rect{left, top, left + m_layout.Size, top + m_layout.Size};
        const bool hovered = k == m_hoveredIndex;
        if (hovered)
            rect = rect.Inflated(1);
        TColor shown = NativeColorToDisplayRGB(m_colors[std::size_t(k)]);
        shown = shown == NoColor ? background : ColorBlindSim().Simulate(shown);
        DrawSwatch(painter, rect, shown, ssRaised, false, hovered ? hoverOutline : outline);
    }
    if (hasFocus() && m_hoveredIndex < 0 && count > 0) {
        // Where the keyboard starts: a dotted frame round the first swatch.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(QRect(TMixerLayout::Margin - 2, TMixerLayout::Margin - 2 - scrollPosition, m_layout.Size + 3,
                               m_layout.Size + 3));
    }
}

void TColorMixer::SetHoveredIndex(int index)
{
    if (index >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (index == m_hoveredIndex)
        return;
    m_hoveredIndex = index;
    Q_EMIT OnHoverColorChange(index >= 0 ? m_colors[std::size_t(index)] : EmptyNativeColor);
    Redraw();
}

void TColorMixer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    SetHoveredIndex(IndexAt(pos));
    if (!m_clickArmed || m_pressedIndex < 0)
        return;
    const QPoint moved = pos - m_pressPoint;
    if (std::abs(moved.x()) > 4 || std::abs(moved.y()) > 4) {
        m_clickArmed = false;
        m_dragObject.SetSource(this);
        m_dragObject.SetColor(m_colors[std::size_t(m_pressedIndex)]);
        m_dragObject.Execute();
    }
}

void TColorMixer::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int index = IndexAt(pos);
    if (event->button() == Qt::RightButton) {
        if (index >= 0) {
            unsetCursor();
            Q_EMIT OnColorContextPopup(m_colors[std::size_t(index)], pos);
        }
        return;
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        m_pressedIndex = index;
        m_pressPoint = pos;
        m_clickArmed = true;
    }
}

void TColorMixer::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressedIndex;
    const bool click = m_clickArmed && pressed >= 0 && IndexAt(event->position().toPoint()) == pressed &&
                       !(event->buttons() & Qt::LeftButton) && IsMouseButtonUp();
    m_clickArmed = false;
    m_pressedIndex = -1;
    if (click)
        Q_EMIT OnColorClick(m_colors[std::size_t(pressed)]);
}

void TColorMixer::leaveEvent(QEvent*)
{
    if (m_hoveredIndex >= 0)
        SetHoveredIndex(-1);
    unsetCursor();
}

void TColorMixer::ScrollIntoView(int index)
{
    const int columns = std::max(1, Columns());
    const int top = m_layout.CellTop(index, columns) - TMixerLayout::Margin;
    const int bottom = m_layout.CellTop(index, columns) + m_layout.Size + TMixerLayout::Margin;
    if (top < ScrollPosition())
        SetScrollPosition(top);
    else if (bottom > ScrollPosition() + BufferSize().height())
        SetScrollPosition(bottom - BufferSize().height());
}

void TColorMixer::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_colors.size());
    const int columns = std::max(1, Columns());
    int index = m_hoveredIndex;
    switch (event->key()) {
    case Qt::Key_Left:
        index = index < 0 ? 0 : std::max(0, index - 1);
        break;
    case Qt::Key_Right:
        index = index < 0 ? 0 : std::min(count - 1, index + 1);
        break;
    case Qt::Key_Up:
        index = index < 0 ? 0 : (index >= columns ? index - columns : index);
        break;
    case Qt::Key_Down:
        index = index < 0 ? 0 : (index + columns < count ? index + columns : index);
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = count - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_hoveredIndex >= 0)
            Q_EMIT OnColorClick(m_colors[std::size_t(m_hoveredIndex)]);
        return;
    case Qt::Key_Menu:
        if (m_hoveredIndex >= 0)
            Q_EMIT OnColorContextPopup(m_colors[std::size_t(m_hoveredIndex)], IndexPoint(m_hoveredIndex));
        return;
    default:
        TScrollingCustomControl::keyPressEvent(event);
        return;
    }
    if (index < 0 || index >= count)
        return;
    ScrollIntoView(index);
    SetHoveredIndex(index);
    NotifyColorGridFocus(this, index);
}

void TColorMixer::focusInEvent(QFocusEvent* event)
{
    TScrollingCustomControl::focusInEvent(event);
    Redraw();
}

void TColorMixer::focusOutEvent(QFocusEvent* event)
{
    TScrollingCustomControl::focusOutEvent(event);
    Redraw();
}

void TColorMixer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        Redraw();
    TScrollingCustomControl::changeEvent(event);
}

void TColorMixer::ProfileChanged(TColorFormat format)
{
    if (format == cfUnknown || format == m_startColor.Format)
        for (TNativeColor& color : m_colors)
            RefreshNativeColor(color);
    Redraw();
}

} // namespace pg
