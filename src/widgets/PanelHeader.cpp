#include "widgets/PanelHeader.h"

#include "widgets/PaintedFont.h"

#include "color/ColorLib.h"
#include "color/SwatchPaint.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace pg {

namespace {

constexpr int TextLeft = 6;

} // namespace

TPanelHeader::TPanelHeader(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    setFont(PaintedFont());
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

void TPanelHeader::SetDescription(const QString& description)
{
    if (description == m_description)
        return;
    m_description = description;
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
    const TRect area{0, 0, width(), height()};
    painter.fillRect(rect(), ToQColor(clBtnFace));
    DrawGradient(painter, area, 0xFFFFFF, 200, clBtnFace, 255, 90);
    painter.fillRect(QRect(0, height() - 1, width(), 1), ToQColor(clBtnShadow));

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ToQColor(clWindowText));
    const QRect textRect(TextLeft, 0, width() - TextLeft, height() - 1);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
    const int captionWidth = painter.fontMetrics().horizontalAdvance(m_caption);
    painter.setFont(font());
    painter.setPen(ToQColor(ShadeColor(0x000000, 100, clBtnFace)));
    painter.drawText(textRect.adjusted(captionWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_description);
}

void TPanelHeader::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT OnContextPopup(event->globalPos());
    event->accept();
}

} // namespace pg
