#include "app/ColorHistory.h"

#include "color/ColorLib.h"

namespace pg {

TColorHistory::TColorHistory(QObject* parent) : QAbstractListModel(parent) {}

void TColorHistory::AddColor(const TNativeColor& color)
{
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back({color, ColorCaption(color, true)});
    endInsertRows();
    Select(row);
}

TNativeColor TColorHistory::GetColor(int index) const
{
    if (index < 0 || index >= Count())
        return EmptyNativeColor;
    return m_entries[index].Color;
}

QString TColorHistory::Caption(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_entries[index].Caption;
}

void TColorHistory::Back()
{
    if (CanGoBack())
        Select(m_position - 1);
}

void TColorHistory::Forward()
{
    if (CanGoForward())
        Select(m_position + 1);
}

void TColorHistory::SetPosition(int index)
{
    if (index >= 0 && index < Count())
        Select(index);
}

void TColorHistory::Select(int index)
{
    if (index == m_position)
        return;
    m_position = index;
    Q_EMIT PositionChanged(index);
}

void TColorHistory::RefreshCaptions()
{
    for (int i = 0; i < Count(); ++i) {
        TEntry& entry = m_entries[i];
        if (!entry.Color.Name.isEmpty())
            continue;
        const QString caption = ColorCaption(entry.Color, true);
        if (caption != entry.Caption) {
            entry.Caption = caption;
            Q_EMIT dataChanged(index(i), index(i), {Qt::DisplayRole});
        }
    }
}

void TColorHistory::RefreshColors(TColorFormat format)
{
    if (m_entries.empty())
        return;
    for (TEntry& entry : m_entries) {
        if (format == cfUnknown || entry.Color.Format == format)
            RefreshNativeColor(entry.Color);
    }
    Q_EMIT dataChanged(index(0), index(Count() - 1), {ColorRole});
}

int TColorHistory::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TColorHistory::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return entry.Caption;
    case ColorRole:
        return QVariant::fromValue(entry.Color);
    default:
        return {};
    }
}

} // namespace pg
