// What painted controls (the wheel, the favorites list, button strips) tell assistive technology.
// Qt knows nothing about what such a control shows, so the control implements
// TAccessiblePainted: the color or item under the keyboard focus or the mouse, as text. A factory
// installed on first use hands Qt an interface that reads it; the control calls
// NotifyAccessibleValue when it changes so screen readers announce it.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace pg {

class TAccessiblePainted
{
public:
    virtual ~TAccessiblePainted() = default;
    // The hovered or focused item ("#FF8000, triad member"); empty when there is none.
    virtual QString AccessibleValue() const = 0;
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::List; }
    // The name used while the widget has no accessibleName of its own.
    virtual QString AccessibleFallbackName() const { return {}; }
    // Pressed, checked, ...: added to the widget's own state.
    virtual QAccessible::State AccessibleState() const { return {}; }
};

// Installs the factory (once; every constructor of a painted control calls it).
void InstallPaintedAccessibleFactory();
// Tells listening assistive technology that widget's value (and name) changed.
void NotifyAccessibleValue(QWidget* widget);

} // namespace pg
