// The font of painted controls: the desktop's family at the pixel size the control's layout was
// drawn for. Standard controls (menus, dialogs, boxes) simply inherit the desktop font; painted
// ones set this explicitly, so their rows and captions keep their measured sizes at any desktop
// font size.
#pragma once

#include <QFont>
#include <QGuiApplication>

namespace pg {

inline QFont PaintedFont(int pixelSize = 11)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace pg
