// Helpers for windows that need the widget library.
#pragma once

class QWidget;

namespace pg {

// on: stop the window from repainting; off: allow repainting again and repaint it with all its children.
void SuspendRedraw(QWidget* window, bool on);
// At least one printer is installed.
bool PrinterInstalled();

} // namespace pg
