#include "app/ui/AboutBox.h"

#include "widgets/PaintedFont.h"

#include "app/ProductInfo.h"
#include "color/ColorLib.h"
#include "color/RYBLib.h"
#include "widgets/UiHelpers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QUrl>
#include <cmath>
#include <numbers>

namespace pg {

TfrmAbout::TfrmAbout(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("About Pigmentarium Studio"));
    setFixedSize(BoxWidth, BoxHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("lblLink"));
    const QString url = ProductWebsiteURL();
    m_link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#cfe6ff;\">%1</a>").arg(url.toHtmlEscaped()));
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_link->setOpenExternalLinks(false);
    m_link->setCursor(Qt::PointingHandCursor);
    connect(m_link, &QLabel::linkActivated, this, [this](const QString& link) {
        // The box closes as it loses the focus to a message, so the message belongs to the window.
        OpenUrlOrSay(parentWidget() ? parentWidget() : this, QUrl(link));
    });
    m_link->adjustSize();
    m_link->move(200, BoxHeight - 40);
}

void TfrmAbout::ShowCentred(QWidget* window)
{
    QRect area;
    if (window)
        area = window->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    move(area.center() - QPoint(BoxWidth / 2, BoxHeight / 2));
    show();
    raise();
    activateWindow();
}

void TfrmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Background: a deep blue-violet fading to teal.
    QLinearGradient background(0, 0, BoxWidth, BoxHeight);
    background.setColorAt(0, QColor(34, 30, 74));
    background.setColorAt(1, QColor(18, 86, 104));
    p.fillRect(rect(), background);

    // The painter's wheel: twelve red-yellow-blue hues around a light core, red at twelve o'clock.
    const QPointF centre(112, 150);
    const double outer = 82, inner = 40;
    constexpr int sectors = 12;
    for (int i = 0; i < sectors; ++i) {
        const double hue = double(i) / sectors;
        const TColor c = HSVToColor({RYBHueToRGB(hue), 0.85, 1.0});
        QPainterPath wedge;
        // Qt angles run counter-clockwise from three o'clock; hues run clockwise from twelve, and each
        // sector is centred on its hue.
        const double a0 = 90.0 - (hue - 0.5 / sectors) * 360.0 - 1.2;
        const double span = -360.0 / sectors + 2.4;
        wedge.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), a0);
        wedge.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), a0, span);
        wedge.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), a0 + span, -span);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    }
    // A light core, lit from the top left.
    QRadialGradient core(centre, inner - 6, centre - QPointF(10, 10));
    core.setColorAt(0, QColor(255, 255, 255));
    core.setColorAt(1, QColor(214, 222, 236));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(centre, inner - 6, inner - 6);

    QFont title = PaintedFont(28);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(200, 92, BoxWidth - 210, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pigmentarium"));
    title.setPixelSize(22);
    title.setBold(false);
    p.setFont(title);
    p.drawText(QRect(200, 128, BoxWidth - 210, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Studio"));

    QFont small = PaintedFont(12);
    p.setFont(small);
    p.setPen(QColor(210, 225, 240));
    p.drawText(QRect(200, 166, BoxWidth - 210, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(ProductVersionText));

    p.setPen(QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the picture closes the box; the link label handles its own clicks.
    if (event->button() == Qt::LeftButton && !m_link->geometry().contains(event->position().toPoint()))
        close();
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAbout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
    QWidget::changeEvent(event);
}

} // namespace pg
