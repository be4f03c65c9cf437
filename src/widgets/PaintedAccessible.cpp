#include "widgets/PaintedAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace pg {

namespace {

class TPaintedInterface : public QAccessibleWidget
{
public:
    TPaintedInterface(QWidget* widget, const TAccessiblePainted* painted)
        : QAccessibleWidget(widget, painted->AccessibleRole()), m_painted(painted)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return m_painted->AccessibleValue();
        QString result = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && result.isEmpty())
            result = m_painted->AccessibleFallbackName();
        return result;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAccessible::State own = m_painted->AccessibleState();
        s.checkable = s.checkable || own.checkable;
        s.checked = s.checked || own.checked;
        s.pressed = s.pressed || own.pressed;
        return s;
    }

private:
    const TAccessiblePainted* m_painted;
};

QAccessibleInterface* PaintedFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (const auto* painted = dynamic_cast<const TAccessiblePainted*>(widget))
        return new TPaintedInterface(widget, painted);
    return nullptr;
}

} // namespace

void InstallPaintedAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(PaintedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void NotifyAccessibleValue(QWidget* widget)
{
    if (!QAccessible::isActive())
        return;
    const auto* painted = dynamic_cast<const TAccessiblePainted*>(widget);
    QAccessibleValueChangeEvent event(widget, painted != nullptr ? painted->AccessibleValue() : QString());
    QAccessible::updateAccessibility(&event);
}

} // namespace pg
