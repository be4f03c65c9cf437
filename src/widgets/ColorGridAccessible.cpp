#include "widgets/ColorGridAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace pg {

namespace {

class TColorCellAccessible;

class TColorGridAccessible : public QAccessibleWidget
{
public:
    TColorGridAccessible(QWidget* widget, TColorGridAccess* access)
        : QAccessibleWidget(widget, QAccessible::List), m_access(access)
    {}
    ~TColorGridAccessible() override;

    int childCount() const override { return m_access->AccessibleCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override
    {
        const int current = m_access->AccessibleCurrent();
        return current >= 0 ? child(current) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (m_access->AccessibleRect(i).contains(local))
                return child(i);
        return nullptr;
    }

    TColorGridAccess* Access() const { return m_access; }

private:
    TColorGridAccess* m_access;
    mutable std::vector<QAccessible::Id> m_cells; // registered cell interfaces, by index
};

class TColorCellAccessible : public QAccessibleInterface
{
public:
    TColorCellAccessible(const TColorGridAccessible* grid, int index) : m_grid(grid), m_index(index) {}

    bool isValid() const override { return m_grid->isValid() && m_index < m_grid->childCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid->window(); }
    QAccessibleInterface* parent() const override { return const_cast<TColorGridAccessible*>(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_grid->Access()->AccessibleText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect local = isValid() ? m_grid->Access()->AccessibleRect(m_index) : QRect();
        if (local.isEmpty())
            return {};
        const QWidget* w = static_cast<const QWidget*>(m_grid->object());
        return QRect(w->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        s.focused = isValid() && m_grid->Access()->AccessibleCurrent() == m_index;
        s.invisible = rect().isEmpty();
        return s;
    }
    int Index() const { return m_index; }

private:
    const TColorGridAccessible* m_grid;
    int m_index;
};

TColorGridAccessible::~TColorGridAccessible()
{
    for (QAccessible::Id id : m_cells)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TColorGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (m_cells.size() <= std::size_t(index))
        m_cells.resize(std::size_t(index) + 1, 0);
    QAccessible::Id& id = m_cells[std::size_t(index)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new TColorCellAccessible(this, index));
    return QAccessible::accessibleInterface(id);
}

int TColorGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const TColorCellAccessible*>(child);
    return cell && cell->parent() == this ? cell->Index() : -1;
}

QAccessibleInterface* ColorGridFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* access = dynamic_cast<TColorGridAccess*>(object);
    if (widget && access)
        return new TColorGridAccessible(widget, access);
    return nullptr;
}

} // namespace

void InstallColorGridAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(ColorGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void NotifyColorGridFocus(QWidget* control, int index)
{
    if (!QAccessible::isActive() || index < 0)
        return;
    QAccessibleEvent event(control, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

} // namespace pg
