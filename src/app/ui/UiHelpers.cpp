#include "app/ui/UiHelpers.h"

#include <QPrinterInfo>
#include <QWidget>

namespace pg {

void SuspendRedraw(QWidget* window, bool on)
{
    if (!window)
        return;
    if (on) {
        window->setUpdatesEnabled(false);
        return;
    }
    window->setUpdatesEnabled(true);
    window->update();
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->update();
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace pg
