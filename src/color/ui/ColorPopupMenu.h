// The context menu of a color: a popup menu that remembers the color it was opened for.
#pragma once

#include "color/NativeColor.h"

#include <QMenu>

namespace pg {

// Callers set Color before showing the menu and read it back in their item handlers. Captions are
// shown exactly as set: the menu never invents keyboard mnemonics, and the Copy entries escape "&"
// (PlainMenuText) so a copied text such as "R&D" shows as it will be pasted.
class TColorPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TColorPopupMenu(QWidget* parent = nullptr);

    const TNativeColor& Color() const { return m_color; }
    void SetColor(const TNativeColor& color) { m_color = color; }

private:
    TNativeColor m_color;
};

} // namespace pg
