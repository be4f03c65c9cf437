#include "harmony/HatchBrush.h"

#include "color/ColorLib.h"

#include <QImage>

namespace pg {

QBrush HatchBrush(TColor background, TColor lines)
{
    const TColor b = SystemColorToRGB(background);
    const TColor l = SystemColorToRGB(lines);
    QImage tile(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const TColor c = (x + y) % 5 == 0 ? l : b;
            tile.setPixel(x, y, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
        }
    return QBrush(tile);
}

} // namespace pg
