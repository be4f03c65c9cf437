#include "files/Palette.h"

#include <QFileInfo>

namespace pg {

TNativeColorArray TPalette::Colors() const
{
    TNativeColorArray colors;
    colors.reserve(Entries.size());
    for (const TPaletteColor& entry : Entries)
        colors.push_back(entry.Color);
    return colors;
}

TPalette TPalette::FromColors(const TNativeColorArray& colors, const QString& title)
{
    TPalette palette;
    palette.Title = title;
    palette.Entries.reserve(colors.size());
    for (const TNativeColor& color : colors)
        palette.Add(color);
    return palette;
}

void ThrowUnreadable(const QString& fileName, const QString& reason)
{
    throw TPaletteFileError(QStringLiteral("\"%1\" is not a readable palette: %2.").arg(fileName, reason));
}

} // namespace pg
