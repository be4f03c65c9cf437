#include "color/ui/ColorPopupMenu.h"

namespace pg {

TColorPopupMenu::TColorPopupMenu(QWidget* parent) : QMenu(parent) {}

} // namespace pg
