// Small line-art toolbar icons shared by the side panels, and their flat tool buttons.
#pragma once

#include <QIcon>
#include <QString>

class QPalette;
class QToolButton;
class QWidget;

namespace pg {

enum TToolIcon
{
    tiScreenPicker,
    tiRandomize,
    tiNewFolder,
    tiRename,
    tiCopy,
    tiWebsafe,
    tiDelete,
};

// Side length of a panel's tool button, in pixels.
inline constexpr int ToolButtonSize = 24;

// Drawn in the palette's text color at two scales so the icons stay sharp on HiDPI screens.
QIcon ToolIcon(TToolIcon kind, const QPalette& palette);
// An auto-raised button of ToolButtonSize height with the icon, a tool tip and the same text as its
// accessible name; it takes the focus from Tab only.
QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& hint, TToolIcon icon);

} // namespace pg
