#include "widgets/PanelHeader.h"

#include "color/ColorLib.h"
#include "color/SwatchPaint.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace pg {

namespace {

constexpr int TextLeft = 6;

QColor ToQColor(TColor color)
{
    const TColor c = SystemColorToRGB(color);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

TPanelHeader::TPanelHeader(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TPanelHeader::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

QSize TPanelHeader::sizeHint() const
{
    return {180, HeaderHeight};
}

QSize TPanelHeader::minimumSizeHint() const
{
    return {40, HeaderHeight};
}

void TPanelHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    DrawGradient(painter, TRect{0, 0, width(), height()}, 0xFFFFFF, 200, clBtnFace, 255, 90);
    painter.fillRect(QRect(0, height() - 1, width(), 1), ToQColor(clBtnShadow));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(QRect(TextLeft, 0, width() - TextLeft, height() - 1),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void TPanelHeader::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT OnContextPopup(event->globalPos());
    event->accept();
}

} // namespace pg
