#include "widgets/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

namespace pg {

QIcon ToolIcon(TToolIcon kind, const QPalette& palette)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = palette.color(QPalette::WindowText);
        p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        switch (kind) {
        case tiScreenPicker: {
            // An eyedropper, tip at the bottom left.
            QPainterPath body;
            body.moveTo(2, 14);
            body.lineTo(3, 11);
            body.lineTo(9.5, 4.5);
            body.lineTo(11.5, 6.5);
            body.lineTo(5, 13);
            body.closeSubpath();
            p.fillPath(body, palette.color(QPalette::Base));
            p.drawPath(body);
            p.setBrush(ink);
            p.drawEllipse(QRectF(10, 1.5, 4.5, 4.5));
            p.drawLine(QPointF(8, 3.5), QPointF(12.5, 8));
            break;
        }
        case tiRandomize: {
            p.setBrush(palette.color(QPalette::Base));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            for (const QPointF& pip : {QPointF(5, 5), QPointF(8, 8), QPointF(11, 11), QPointF(11, 5), QPointF(5, 11)})
                p.drawEllipse(pip, 1.3, 1.3);
            break;
        }
        case tiNewFolder: {
            QPainterPath folder;
            folder.moveTo(1.5, 4.5);
            folder.lineTo(6, 4.5);
            folder.lineTo(7.5, 6);
            folder.lineTo(13.5, 6);
            folder.lineTo(13.5, 13.5);
            folder.lineTo(1.5, 13.5);
            folder.closeSubpath();
            p.fillPath(folder, QColor(240, 200, 90));
            p.drawPath(folder);
            p.setPen(QPen(QColor(40, 140, 40), 1.8));
            p.drawLine(QPointF(12, 1), QPointF(12, 6));
            p.drawLine(QPointF(9.5, 3.5), QPointF(14.5, 3.5));
            break;
        }
        case tiRename:
            p.drawRect(QRectF(1.5, 4.5, 13, 7));
            p.drawLine(QPointF(9, 2), QPointF(9, 14));
            p.drawLine(QPointF(7.5, 2), QPointF(10.5, 2));
            p.drawLine(QPointF(7.5, 14), QPointF(10.5, 14));
            break;
        case tiCopy:
            p.fillRect(QRectF(1.5, 1.5, 8, 9), palette.color(QPalette::Base));
            p.drawRect(QRectF(1.5, 1.5, 8, 9));
            p.fillRect(QRectF(6.5, 5.5, 8, 9), palette.color(QPalette::Base));
            p.drawRect(QRectF(6.5, 5.5, 8, 9));
            break;
        case tiWebsafe:
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawEllipse(QRectF(5, 1.5, 6, 13));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            break;
        case tiDelete:
            p.setPen(QPen(QColor(200, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& hint, TToolIcon icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    // In the Tab order (a click does not take the focus away from the list or box being worked on).
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(ToolIcon(icon, parent->palette()));
    button->setIconSize(QSize(16, 16));
    button->setFixedHeight(ToolButtonSize);
    button->setMinimumWidth(ToolButtonSize);
    return button;
}

} // namespace pg
