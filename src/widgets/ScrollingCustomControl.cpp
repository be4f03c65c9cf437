#include "widgets/ScrollingCustomControl.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace pg {

TScrollingCustomControl::TScrollingCustomControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the buffer covers every pixel left of the scroll bar
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setAccessibleName(QStringLiteral("Scroll"));
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { Redraw(); });
}

int TScrollingCustomControl::ScrollPosition() const
{
    return ScrollBarVisible() ? m_scrollBar->value() : 0;
}

void TScrollingCustomControl::SetScrollPosition(int position)
{
    m_scrollBar->setValue(position); // clamps to the range and repaints through valueChanged
}

bool TScrollingCustomControl::ScrollBarVisible() const
{
    return !m_scrollBar->isHidden();
}

void TScrollingCustomControl::UpdateScrolling()
{
    int bufferWidth = width();
    const int height = this->height();
    int content = ContentHeightFor(bufferWidth);
    const bool needed = content > height && height > 0;
    const int barWidth = m_scrollBar->sizeHint().width();
    if (needed) {
        bufferWidth = std::max(0, bufferWidth - barWidth);
        content = ContentHeightFor(bufferWidth);
    }
    m_contentHeight = content;
    m_bufferSize = QSize(bufferWidth, height);
    {
        const QSignalBlocker block(m_scrollBar);
        if (needed) {
            m_scrollBar->setGeometry(bufferWidth, 0, width() - bufferWidth, height);
            m_scrollBar->setRange(0, std::max(0, content - height));
            m_scrollBar->setPageStep(height);
            m_scrollBar->setSingleStep(std::max(1, height / 10));
            m_scrollBar->show();
        } else {
            m_scrollBar->setValue(0);
            m_scrollBar->hide();
        }
    }
    Redraw();
}

void TScrollingCustomControl::Redraw()
{
    const qreal dpr = devicePixelRatioF();
    const QSize device = m_bufferSize * dpr;
    if (m_bufferSize.isEmpty()) {
        m_buffer = QImage();
        update();
        return;
    }
    if (m_buffer.size() != device || m_buffer.devicePixelRatio() != dpr) {
        m_buffer = QImage(device, QImage::Format_ARGB32_Premultiplied);
        m_buffer.setDevicePixelRatio(dpr);
    }
    QPainter painter(&m_buffer);
    PaintBuffer(painter, m_bufferSize, ScrollBarVisible() ? m_scrollBar->value() : 0);
    painter.end();
    update(QRect(QPoint(0, 0), m_bufferSize));
}

void TScrollingCustomControl::paintEvent(QPaintEvent*)
{
    if (m_buffer.devicePixelRatio() != devicePixelRatioF())
        Redraw(); // moved to a screen of another pixel ratio
    QPainter painter(this);
    if (m_buffer.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(QPoint(0, 0), m_buffer);
}

void TScrollingCustomControl::resizeEvent(QResizeEvent*)
{
    UpdateScrolling();
}

void TScrollingCustomControl::wheelEvent(QWheelEvent* event)
{
    if (!ScrollBarVisible()) {
        event->ignore();
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    SetScrollPosition(ScrollPosition() - notches * 3 * m_scrollBar->singleStep());
    event->accept();
}

} // namespace pg
