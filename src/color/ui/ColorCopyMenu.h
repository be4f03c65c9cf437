// "Copy" submenus that offer a color through every text template of its format.
#pragma once

#include "color/NativeColor.h"

#include <functional>

class QAction;
class QMenu;

namespace pg {

// Shown, disabled, when the color's format has no templates.
inline constexpr const char* DefineColorFormatsText = "Define color formats...";

// Receives the chosen entry; CopyEntryText gives the text it stands for.
using TCopyMenuHandler = std::function<void(QAction* entry)>;

// A menu caption that shows the text as it will be pasted: "&" would otherwise mark a keyboard
// mnemonic, and tabs and line breaks, which a menu cannot show, read as spaces.
QString PlainMenuText(const QString& text);

// Replaces the menu's entries by one entry per template of the color's format list, in list order,
// each captioned with the filled-in template and calling handler when chosen. An absent or empty
// list gives the single disabled entry "Define color formats...".
void FillCopyMenu(QMenu* menu, const TNativeColor& color, const TCopyMenuHandler& handler);
// The same with CopyEntryToClipboard as handler.
void FillCopyMenu(QMenu* menu, const TNativeColor& color);

// The filled-in template an entry of a Copy submenu stands for (its caption without the escaping).
QString CopyEntryText(const QAction* entry);
// Puts the entry's text on the clipboard as plain text.
void CopyEntryToClipboard(QAction* entry);

// Copies the color filled into the first template of its format's list; does nothing and returns
// false when that list is absent or empty.
bool CopyColorToClipboard(const TNativeColor& color);

} // namespace pg
