#include "widgets/ButtonGroup.h"

#include "widgets/PaintedFont.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace pg {

namespace {

// Horizontal metrics of one item, in pixels.
constexpr int PadLeft = 7;    // border to icon
constexpr int IconGap = 5;    // icon to caption
constexpr int PadRight = 9;   // caption to the item's right edge
constexpr int CompactPad = 5; // either side of the icon when the caption is hidden
constexpr double Radius = 3.5;

QColor Blend(const QColor& a, const QColor& b, double weightOfB)
{
    auto mix = [weightOfB](int x, int y) { return int(x + (y - x) * weightOfB + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

} // namespace

TButtonGroup::TButtonGroup(TGroupMode mode, QWidget* parent) : QWidget(parent), m_mode(mode)
{
    InstallPaintedAccessibleFactory();
    setFont(PaintedFont());
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int TButtonGroup::AddItem(const QString& caption, const QString& iconPath)
{
    TItem item;
    item.Caption = caption;
    item.IconPath = iconPath;
    if (!iconPath.isEmpty())
        item.Icon = QIcon(iconPath);
    m_items.push_back(item);
    updateGeometry();
    update();
    return int(m_items.size()) - 1;
}

QString TButtonGroup::ItemCaption(int index) const
{
    return index >= 0 && index < ItemCount() ? m_items[index].Caption : QString();
}

QString TButtonGroup::ItemIconPath(int index) const
{
    return index >= 0 && index < ItemCount() ? m_items[index].IconPath : QString();
}

void TButtonGroup::SetItemIcon(int index, const QString& iconPath)
{
    if (index < 0 || index >= ItemCount() || m_items[index].IconPath == iconPath)
        return;
    m_items[index].IconPath = iconPath;
    m_items[index].Icon = iconPath.isEmpty() ? QIcon() : QIcon(iconPath);
    update();
}

bool TButtonGroup::IsItemEnabled(int index) const
{
    return index >= 0 && index < ItemCount() && m_items[index].Enabled;
}

void TButtonGroup::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= ItemCount() || m_items[index].Enabled == enabled)
        return;
    m_items[index].Enabled = enabled;
    update();
}

bool TButtonGroup::IsItemPressed(int index) const
{
    return index >= 0 && index < ItemCount() && m_items[index].Pressed;
}

void TButtonGroup::SetItemPressed(int index, bool pressed)
{
    if (index < 0 || index >= ItemCount() || m_mode == gmMomentary)
        return;
    if (m_mode == gmExclusive && pressed) {
        for (TItem& item : m_items)
            item.Pressed = false;
    }
    m_items[index].Pressed = pressed;
    update();
}

int TButtonGroup::PressedIndex() const
{
    for (int i = 0; i < ItemCount(); ++i) {
        if (m_items[i].Pressed)
            return i;
    }
    return -1;
}

void TButtonGroup::SetCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    updateGeometry();
    update();
}

int TButtonGroup::ItemWidth(int index, bool compact) const
{
    if (compact || m_items[index].Caption.isEmpty())
        return CompactPad + IconSize + CompactPad;
    return PadLeft + IconSize + IconGap + fontMetrics().horizontalAdvance(m_items[index].Caption) + PadRight;
}

int TButtonGroup::WidthFor(bool compact) const
{
    int width = 0;
    for (int i = 0; i < ItemCount(); ++i)
        width += ItemWidth(i, compact);
    // One-pixel separators between items are part of the item widths; the outer frame adds one more.
    return width + 1;
}

QRect TButtonGroup::ItemRect(int index) const
{
    if (index < 0 || index >= ItemCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += ItemWidth(i, m_compact);
    return QRect(left, 0, ItemWidth(index, m_compact) + (index == ItemCount() - 1 ? 1 : 0), GroupHeight);
}

int TButtonGroup::ItemAt(const QPoint& pos) const
{
    if (pos.y() < 0 || pos.y() >= height())
        return -1;
    for (int i = 0; i < ItemCount(); ++i) {
        if (ItemRect(i).contains(pos))
            return i;
    }
    return -1;
}

QSize TButtonGroup::sizeHint() const
{
    return QSize(WidthFor(m_compact), GroupHeight);
}

void TButtonGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QRectF outer = QRectF(0.5, 0.5, WidthFor(m_compact) - 1, GroupHeight - 1);
    QPainterPath frame;
    frame.addRoundedRect(outer, Radius, Radius);

    // Face: a soft vertical gradient of the button color.
    const QColor face = pal.color(QPalette::Button);
    QLinearGradient normal(0, 0, 0, GroupHeight);
    normal.setColorAt(0, face.lighter(112));
    normal.setColorAt(1, face.darker(106));
    p.fillPath(frame, normal);

    p.save();
    p.setClipPath(frame);
    for (int i = 0; i < ItemCount(); ++i) {
        const TItem& item = m_items[i];
        const QRect r = ItemRect(i);
        const bool hot = i == m_hotIndex && item.Enabled && isEnabled();
        const bool held = i == m_downIndex && i == m_hotIndex;
        if (item.Pressed || held) {
            // Pressed: sunk in, with a hint of the selection color so the active item stands out.
            const QColor tint = Blend(face, pal.color(QPalette::Highlight), 0.22);
            QLinearGradient down(0, 0, 0, GroupHeight);
            down.setColorAt(0, tint.darker(135));
            down.setColorAt(0.2, tint.darker(118));
            down.setColorAt(1, tint.darker(106));
            p.fillRect(r, down);
        } else if (hot) {
            QLinearGradient light(0, 0, 0, GroupHeight);
            light.setColorAt(0, face.lighter(118));
            light.setColorAt(1, face.lighter(102));
            p.fillRect(r, light);
        }
        if (i > 0) {
            p.setPen(QPen(pal.color(QPalette::Mid), 1));
            p.drawLine(QPointF(r.left() + 0.5, 1), QPointF(r.left() + 0.5, GroupHeight - 1));
        }

        const bool enabled = item.Enabled && isEnabled();
        const bool showCaption = !m_compact && !item.Caption.isEmpty();
        const int iconLeft = r.left() + (showCaption ? PadLeft : CompactPad);
        const int iconTop = (GroupHeight - IconSize) / 2;
        if (!item.Icon.isNull()) {
            const QPixmap pixmap = item.Icon.pixmap(QSize(IconSize, IconSize), devicePixelRatioF(),
                                                    enabled ? QIcon::Normal : QIcon::Disabled);
            p.drawPixmap(QRect(iconLeft, iconTop, IconSize, IconSize), pixmap);
        }
        if (showCaption) {
            p.setPen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            const QRect text(iconLeft + IconSize + IconGap, 0, r.right() - (iconLeft + IconSize + IconGap),
                             GroupHeight);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.Caption);
        }
    }
    p.restore();

    p.setPen(QPen(pal.color(QPalette::Dark), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);

    if (hasFocus() && m_focusIndex >= 0 && m_focusIndex < ItemCount()) {
        // The keyboard's item: a frame in the selection color inside the item.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(pal.color(QPalette::Highlight), 2));
        p.drawRect(QRectF(ItemRect(m_focusIndex)).adjusted(2, 2, -2, -2));
    }
}

void TButtonGroup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = ItemAt(event->position().toPoint());
    m_downIndex = IsItemEnabled(index) && isEnabled() ? index : -1;
    m_hotIndex = index;
    update();
}

void TButtonGroup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int down = m_downIndex;
    m_downIndex = -1;
    update();
    const int index = ItemAt(event->position().toPoint());
    if (down < 0 || index != down || !IsItemEnabled(index) || !isEnabled())
        return;
    Click(index);
}

void TButtonGroup::Click(int index)
{
    if (m_mode == gmExclusive)
        SetItemPressed(index, true);
    else if (m_mode == gmToggle)
        SetItemPressed(index, !m_items[index].Pressed);
    NotifyAccessibleValue(this);
    Q_EMIT ItemClicked(index);
}

int TButtonGroup::EnabledFrom(int start, int step) const
{
    for (int i = start; i >= 0 && i < ItemCount(); i += step) {
        if (m_items[i].Enabled)
            return i;
    }
    return -1;
}

void TButtonGroup::SetFocusIndex(int index)
{
    if (index < 0 || index == m_focusIndex)
        return;
    m_focusIndex = index;
    update();
    NotifyAccessibleValue(this);
}

void TButtonGroup::keyPressEvent(QKeyEvent* event)
{
    // A disabled item may still carry the frame; the keys move it to an enabled one first.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetFocusIndex(EnabledFrom(m_focusIndex - 1, -1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetFocusIndex(EnabledFrom(m_focusIndex + 1, 1));
        break;
    case Qt::Key_Home:
        SetFocusIndex(EnabledFrom(0, 1));
        break;
    case Qt::Key_End:
        SetFocusIndex(EnabledFrom(ItemCount() - 1, -1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (IsItemEnabled(m_focusIndex) && isEnabled())
            Click(m_focusIndex);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TButtonGroup::focusInEvent(QFocusEvent* event)
{
    // The frame starts on the pressed item of an exclusive group, else where it was.
    const int pressed = m_mode == gmExclusive ? PressedIndex() : -1;
    if (pressed >= 0)
        m_focusIndex = pressed;
    if (!IsItemEnabled(m_focusIndex)) {
        const int enabled = EnabledFrom(0, 1);
        if (enabled >= 0)
            m_focusIndex = enabled;
    }
    update();
    QWidget::focusInEvent(event);
}

void TButtonGroup::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

QString TButtonGroup::AccessibleValue() const
{
    if (m_focusIndex < 0 || m_focusIndex >= ItemCount())
        return {};
    const TItem& item = m_items[m_focusIndex];
    QString value = item.Caption;
    if (m_mode != gmMomentary)
        value += item.Pressed ? QStringLiteral(", pressed") : QStringLiteral(", not pressed");
    if (!item.Enabled)
        value += QStringLiteral(", unavailable");
    return value;
}

QString TButtonGroup::AccessibleFallbackName() const
{
    QStringList captions;
    for (const TItem& item : m_items)
        captions << item.Caption;
    return captions.join(QStringLiteral(", "));
}

QAccessible::Role TButtonGroup::AccessibleRole() const
{
    if (ItemCount() == 1)
        return m_mode == gmToggle ? QAccessible::CheckBox : QAccessible::Button;
    return m_mode == gmExclusive ? QAccessible::PageTabList : QAccessible::ToolBar;
}

QAccessible::State TButtonGroup::AccessibleState() const
{
    QAccessible::State state;
    if (ItemCount() == 1 && m_mode == gmToggle) {
        state.checkable = true;
        state.checked = m_items[0].Pressed;
    }
    return state;
}

void TButtonGroup::mouseMoveEvent(QMouseEvent* event)
{
    const int index = ItemAt(event->position().toPoint());
    if (index != m_hotIndex) {
        m_hotIndex = index;
        update();
    }
}

void TButtonGroup::leaveEvent(QEvent*)
{
    if (m_hotIndex >= 0) {
        m_hotIndex = -1;
        update();
    }
}

void TButtonGroup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

bool TButtonGroup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Compact items have no visible caption, so the tip names them.
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(help->pos());
        if (index >= 0 && (m_compact || m_items[index].Caption.isEmpty()) && !m_items[index].Caption.isEmpty())
            QToolTip::showText(help->globalPos(), m_items[index].Caption, this, ItemRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace pg
