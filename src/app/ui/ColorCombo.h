// The history box: a drop-down list of the base colors set so far, each drawn as a swatch and its
// caption. Its selected index is the history position (TColorHistory holds the entries and the rules).
#pragma once

#include "app/ColorHistory.h"

#include <QComboBox>

namespace pg {

class TColorCombo : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int ItemHeight = 16;
    // Wide enough for a CMYK caption ("100C 100M 100Y 100K") in a common desktop font.
    static constexpr int BoxWidth = 160;

    // Shows history, which must outlive the box; without one the box keeps its own.
    explicit TColorCombo(TColorHistory* history = nullptr, QWidget* parent = nullptr);

    TColorHistory* History() const { return m_history; }
    void AddColor(const TNativeColor& color) { m_history->AddColor(color); }
    TNativeColor GetColor(int index) const { return m_history->GetColor(index); }
    void RefreshCaptions() { m_history->RefreshCaptions(); }

    // Whether the selected item is drawn with a focus rectangle.
    bool DrawFocus() const { return m_drawFocus; }
    void SetDrawFocus(bool on);

    // Paints one entry: a square swatch the height of the item, inset by one pixel and outlined in the
    // text color, and the caption 3 + 2 pixels to its right, centred vertically.
    static void DrawItem(QPainter& painter, const QRect& rect, const TNativeColor& color, const QString& caption,
                         const QColor& textColor);

Q_SIGNALS:
    // The user picked an entry from the list; the history position is already on it.
    void EntryPicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Repaint();

    TColorHistory* m_history;
    bool m_drawFocus = true;
};

} // namespace pg
