// A row of joined buttons with an icon and a caption each, painted as one rounded strip. In exclusive
// mode exactly one item stays pressed (radio style); in toggle mode every item is pressed and released
// on its own; momentary items only look pressed while the mouse holds them down. The group is one
// stop in the Tab order: Left and Right (Home, End) move a focus frame between the enabled items,
// Space or Enter clicks the framed one.
#pragma once

#include "widgets/PaintedAccessible.h"

#include <QIcon>
#include <QWidget>
#include <vector>

namespace pg {

class TButtonGroup : public QWidget, public TAccessiblePainted
{
    Q_OBJECT
public:
    enum TGroupMode
    {
        gmExclusive, // clicking an item presses it and releases the others; the pressed one stays pressed
        gmToggle,    // clicking an item flips its own pressed state
        gmMomentary, // plain push buttons: a click only raises ItemClicked
    };

    explicit TButtonGroup(TGroupMode mode = gmExclusive, QWidget* parent = nullptr);

    // Appends an item; iconPath names an image (usually an SVG resource) drawn 16 x 16 pixels.
    int AddItem(const QString& caption, const QString& iconPath = {});
    int ItemCount() const { return int(m_items.size()); }
    QString ItemCaption(int index) const;
    QString ItemIconPath(int index) const;
    void SetItemIcon(int index, const QString& iconPath);
    bool IsItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    bool IsItemPressed(int index) const;
    // Changes the look only; no signal. In exclusive mode pressing one item releases the others.
    void SetItemPressed(int index, bool pressed);
    // The first pressed item, or -1.
    int PressedIndex() const;

    // Compact groups show only their icons; the caption moves to the tool tip.
    bool IsCompact() const { return m_compact; }
    void SetCompact(bool compact);
    // The width the group needs with captions (compact false) or icons only (compact true).
    int WidthFor(bool compact) const;
    // The item's area in widget coordinates.
    QRect ItemRect(int index) const;

    // The item the keyboard acts on, -1 when no item is enabled.
    int FocusIndex() const { return m_focusIndex; }

    QString AccessibleValue() const override;
    QAccessible::Role AccessibleRole() const override;
    QAccessible::State AccessibleState() const override;
    // The captions, "Back, Forward".
    QString AccessibleFallbackName() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int GroupHeight = 26;
    static constexpr int IconSize = 16;

Q_SIGNALS:
    // A click on an enabled item (press and release over it with the primary button), after its
    // pressed state has been updated.
    void ItemClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct TItem
    {
        QString Caption;
        QString IconPath;
        QIcon Icon;
        bool Enabled = true;
        bool Pressed = false;
    };

    int ItemWidth(int index, bool compact) const;
    int ItemAt(const QPoint& pos) const;
    void Click(int index);
    // The nearest enabled item from start in direction step (+1, -1), start itself included.
    int EnabledFrom(int start, int step) const;
    void SetFocusIndex(int index);

    std::vector<TItem> m_items;
    TGroupMode m_mode;
    bool m_compact = false;
    int m_hotIndex = -1;  // item under the mouse
    int m_downIndex = -1; // item the primary button went down on
    int m_focusIndex = 0; // item the keyboard acts on
};

} // namespace pg
