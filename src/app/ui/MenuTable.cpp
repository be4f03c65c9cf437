#include "app/ui/MenuTable.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace pg {

void BuildMenus(QMenuBar* bar, const std::vector<TMenuRow>& rows, QObject* shortcutFilter)
{
    QHash<QString, QMenu*> menus;
    QHash<QMenu*, QActionGroup*> groups;
    for (const TMenuRow& row : rows) {
        const QString parentName = QString::fromLatin1(row.Parent);
        QMenu* parent = menus.value(parentName);
        Q_ASSERT(parentName.isEmpty() || parent);
        if (row.Flags & TMenuRow::mfMenu) {
            QMenu* menu = parent ? parent->addMenu(row.Caption) : bar->addMenu(row.Caption);
            menu->setObjectName(QString::fromLatin1(row.Name));
            menus.insert(menu->objectName(), menu);
            continue;
        }
        if (!parent)
            continue;
        if (row.Flags & TMenuRow::mfSeparator) {
            parent->addSeparator()->setData(row.Data);
            continue;
        }
        QAction* action = parent->addAction(row.Caption);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setData(row.Data);
        if (!row.Shortcut.isEmpty()) {
            action->setShortcut(row.Shortcut);
            if (shortcutFilter)
                action->installEventFilter(shortcutFilter);
        }
        if (row.Flags & (TMenuRow::mfCheckable | TMenuRow::mfExclusive)) {
            action->setCheckable(true);
            action->setChecked(row.Flags & TMenuRow::mfChecked);
        }
        if (row.Flags & TMenuRow::mfExclusive) {
            QActionGroup*& group = groups[parent];
            if (!group)
                group = new QActionGroup(parent);
            group->addAction(action);
        }
        action->setEnabled(!(row.Flags & TMenuRow::mfDisabled));
        if (row.Command)
            QObject::connect(action, &QAction::triggered, action, row.Command);
    }
}

} // namespace pg
