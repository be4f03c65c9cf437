// What screen readers see of a painted grid of colors (the mixer, the variations): a list whose items
// are the painted cells, each with its color's caption and place, and the keyboard's current cell as
// the focused item. A control opts in by implementing TColorGridAccess; InstallColorGridAccessible
// registers the factory once per process.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace pg {

class TColorGridAccess
{
public:
    virtual ~TColorGridAccess() = default;
    virtual int AccessibleCount() const = 0;
    // In the control's client coordinates; empty for a cell scrolled out of view.
    virtual QRect AccessibleRect(int index) const = 0;
    virtual QString AccessibleText(int index) const = 0;
    // The keyboard's current cell, -1 when none.
    virtual int AccessibleCurrent() const = 0;
};

void InstallColorGridAccessible();
// Tells assistive technology that the current cell of the control moved.
void NotifyColorGridFocus(QWidget* control, int index);

} // namespace pg
