// Helpers for windows and panels that need the widget library.
#pragma once

class QUrl;
class QWidget;

namespace pg {

// on: stop the window from repainting; off: allow repainting again and repaint it with all its children.
void SuspendRedraw(QWidget* window, bool on);
// True while the primary mouse button is not held down.
bool IsMouseButtonUp();
// At least one printer is installed.
bool PrinterInstalled();
// Opens an address (a web page, a local help file) with the desktop's handler; when there is none,
// says so in a message box over parent. Returns whether the address was handed on.
bool OpenUrlOrSay(QWidget* parent, const QUrl& url);

} // namespace pg
