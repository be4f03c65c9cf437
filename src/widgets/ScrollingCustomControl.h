// A painted control with a vertical scroll bar: the subclass says how tall its content is for a given
// width and paints the visible part into an off-screen buffer; this class keeps the buffer, the scroll
// bar and the scroll position, and only copies the buffer to the screen when asked to paint.
//
// The scroll bar exists only while the content is taller than the control; the buffer is then narrower
// by the scroll bar's width. A line step is a tenth of the page, a page step the page.
#pragma once

#include <QImage>
#include <QWidget>

class QScrollBar;

namespace pg {

class TScrollingCustomControl : public QWidget
{
    Q_OBJECT
public:
    explicit TScrollingCustomControl(QWidget* parent = nullptr);

    int ScrollPosition() const;
    // Clamped to 0..content height - buffer height; repaints when it changes.
    void SetScrollPosition(int position);
    int ContentHeight() const { return m_contentHeight; }
    // The size of the painted area in logical pixels (the client less the scroll bar while it shows).
    QSize BufferSize() const { return m_bufferSize; }
    bool ScrollBarVisible() const;
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    // The last painted buffer, in device pixels.
    const QImage& Buffer() const { return m_buffer; }

protected:
    // The height of the whole content when painted bufferWidth pixels wide; 0 when nothing fits.
    virtual int ContentHeightFor(int bufferWidth) const = 0;
    // Paints the visible part: content row y appears at y - scrollPosition in the buffer.
    virtual void PaintBuffer(QPainter& painter, const QSize& size, int scrollPosition) = 0;

    // Recomputes the content height, shows or hides the scroll bar, then repaints. Call after anything
    // that changes the content height.
    void UpdateScrolling();
    // Repaints the buffer and schedules the copy to the screen.
    void Redraw();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QScrollBar* m_scrollBar = nullptr;
    QImage m_buffer;
    QSize m_bufferSize;
    int m_contentHeight = 0;
};

} // namespace pg
