// Menus built from a table: one row per command, separator and submenu, in menu order. The rows name
// their menus and actions (object names that tests and the window look them up by), carry the caption
// with its "&" mnemonic, the shortcut and the command to run.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QMenuBar;
class QObject;

namespace pg {

struct TMenuRow
{
    enum TFlag
    {
        mfNone = 0,
        mfMenu = 1,      // a menu: Name is its object name; in the menu bar when Parent is empty
        mfSeparator = 2, // a separator line (Name unused)
        mfCheckable = 4, // a check item
        mfExclusive = 8, // a check item of the one exclusive group of its menu
        mfChecked = 16,  // starts checked
        mfDisabled = 32, // starts disabled: its window or panel does not exist yet
    };

    TMenuRow(const char* parent, const char* name, QString caption = {}, QKeySequence shortcut = {}, int flags = mfNone,
             std::function<void()> command = {}, QVariant data = {})
        : Parent(parent), Name(name), Caption(std::move(caption)), Shortcut(std::move(shortcut)), Flags(flags),
          Command(std::move(command)), Data(std::move(data))
    {}

    const char* Parent = ""; // object name of the menu the row belongs to; empty for the menu bar
    const char* Name = "";   // object name of the action or menu
    QString Caption;         // "&" marks the mnemonic letter
    QKeySequence Shortcut;
    int Flags = mfNone;
    std::function<void()> Command; // run when the action is triggered
    QVariant Data;                 // the action's data
};

// Adds every row to the menu bar, in order (a row's menu must come before the row). Actions with a
// shortcut get shortcutFilter as event filter, so the window can keep its shortcuts to itself.
void BuildMenus(QMenuBar* bar, const std::vector<TMenuRow>& rows, QObject* shortcutFilter);

} // namespace pg
