// The base-color history: every base color the user set, in order, and the position the user has
// walked to. It is the program's undo for the base color. Entries are never removed while the program
// runs and there is no size limit; nothing is saved.
//
// The history is also a list model (one row per entry: the caption as display text, the color under
// ColorRole) so that the history box shows it directly.
#pragma once

#include "color/NativeColor.h"

#include <QAbstractListModel>
#include <vector>

namespace pg {

class TColorHistory : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ColorRole = Qt::UserRole + 1; // QVariant holding the entry's TNativeColor

    explicit TColorHistory(QObject* parent = nullptr);

    int Count() const { return int(m_entries.size()); }
    // The selected entry; -1 while the history is empty.
    int Position() const { return m_position; }

    // Appends a copy of the color at the end (whatever the position) and selects it. The caption is
    // taken now: the name, or the hexadecimal or CMYK text.
    void AddColor(const TNativeColor& color);
    // The color of an entry; EmptyNativeColor for an index out of range.
    TNativeColor GetColor(int index) const;
    QString Caption(int index) const;

    bool CanGoBack() const { return m_position > 0; }
    bool CanGoForward() const { return m_position >= 0 && m_position < Count() - 1; }
    // Selects the previous (next) entry when there is one. Either way the caller then applies the
    // selected entry, as the Back and Forward commands do.
    void Back();
    void Forward();
    // Selects an entry picked from the list; indexes out of range are ignored.
    void SetPosition(int index);

    // Recomputes the caption of every entry without a name (after the hexadecimal letter case changed).
    // The selection stays.
    void RefreshCaptions();
    // A working profile changed: rebuilds the derived values of the entries in that format (every entry
    // for cfUnknown).
    void RefreshColors(TColorFormat format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void PositionChanged(int position);

private:
    struct TEntry
    {
        TNativeColor Color;
        QString Caption;
    };

    void Select(int index);

    std::vector<TEntry> m_entries;
    int m_position = -1;
};

} // namespace pg
