#include "app/ui/StatusBar.h"

#include "widgets/PaintedFont.h"

#include "app/StatusText.h"
#include "color/ColorBlindSim.h"
#include "color/ColorBroadcast.h"
#include "color/ColorLib.h"
#include "color/SwatchPaint.h"

#include <QEvent>
#include <QPainter>

namespace pg {

namespace {

// Vertical extent of the panels inside the bar; the bar's top row is its border line.
constexpr int PanelTop = 3;
constexpr int PanelBottom = TStatusBar::BarHeight - 3; // exclusive

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    setFont(PaintedFont());
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_status = TStatusMsg(QString());
    auto& broadcast = TColorBroadcast::Instance();
    connect(&broadcast, &TColorBroadcast::ColorDisplayChanged, this, qOverload<>(&QWidget::update));
    connect(&broadcast, &TColorBroadcast::ProfileChanged, this, &TStatusBar::ProfileChanged);
}

void TStatusBar::SetStatus(const TStatusMsg& status)
{
    m_status = status;
    RebuildPanels();
    repaint();
}

void TStatusBar::ProfileChanged(TColorFormat format)
{
    if (m_status.Kind != TStatusMsg::KindColor || IsEmptyNativeColor(m_status.Color))
        return;
    if (format == cfUnknown || format == m_status.Color.Format) {
        RefreshNativeColor(m_status.Color);
        update();
    }
}

void TStatusBar::RebuildPanels()
{
    m_panels.clear();
    const TStringArray texts = StatusPanelTexts(m_status);
    const bool colorStatus = m_status.Kind == TStatusMsg::KindColor;
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < texts.size(); ++i) {
        TPanel panel;
        panel.Text = texts.at(i);
        panel.Swatch = colorStatus && i == 0;
        panel.Width = metrics.horizontalAdvance(panel.Text) + TextPadding + (panel.Swatch ? SwatchSpace : 0);
        m_panels.push_back(panel);
    }
}

QString TStatusBar::PanelText(int index) const
{
    return index >= 0 && index < PanelCount() ? m_panels[index].Text : QString();
}

int TStatusBar::PanelWidth(int index) const
{
    return index >= 0 && index < PanelCount() ? m_panels[index].Width : 0;
}

bool TStatusBar::PanelHasSwatch(int index) const
{
    return index >= 0 && index < PanelCount() && m_panels[index].Swatch;
}

QRect TStatusBar::PanelRect(int index) const
{
    if (index < 0 || index >= PanelCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[i].Width;
    return QRect(left, PanelTop, m_panels[index].Width, PanelBottom - PanelTop);
}

int TStatusBar::PanelTextLeft(int index) const
{
    if (index < 0 || index >= PanelCount())
        return 0;
    return PanelRect(index).left() + TextIndent + (m_panels[index].Swatch ? SwatchSpace : 0) +
           (index == 0 ? FirstPanelExtra : 0);
}

QSize TStatusBar::sizeHint() const
{
    return QSize(200, BarHeight);
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.fillRect(QRect(0, 0, width(), 1), ToQColor(clBtnShadow));

    for (int i = 0; i < PanelCount(); ++i) {
        const TPanel& panel = m_panels[i];
        const QRect r = PanelRect(i);
        if (panel.Swatch) {
            const TColor shown = ColorBlindSim().Simulate(NativeColorToDisplayRGB(m_status.Color));
            const TRect swatch{r.left() + SwatchLeft, r.top(), r.left() + SwatchRight, r.top() + r.height()};
            DrawSwatch(p, swatch, shown, ssSunken, false, clBtnShadow);
        }
        p.setPen(pal.color(QPalette::WindowText));
        const int textLeft = PanelTextLeft(i);
        p.drawText(QRect(textLeft, 1, r.right() + 1 - textLeft, height() - 1),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, panel.Text);
        // Separator at the panel's right edge: a shadow line with a light line beside it.
        const int x = r.right();
        p.fillRect(QRect(x - 1, r.top() + 1, 1, r.height() - 2), ToQColor(clBtnShadow));
        p.fillRect(QRect(x, r.top() + 1, 1, r.height() - 2), ToQColor(clBtnHighlight));
    }
}

void TStatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        RebuildPanels();
    QWidget::changeEvent(event);
}

} // namespace pg
