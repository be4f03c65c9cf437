#include "app/ui/ColorCombo.h"

#include "color/ColorBlindSim.h"
#include "color/ColorBroadcast.h"
#include "color/ColorLib.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace pg {

namespace {

class TColorItemDelegate : public QStyledItemDelegate
{
public:
    TColorItemDelegate(TColorCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + TColorCombo::ItemHeight + 5,
                     TColorCombo::ItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        const QColor text = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
        TColorCombo::DrawItem(*painter, option.rect, index.data(TColorHistory::ColorRole).value<TNativeColor>(),
                              index.data(Qt::DisplayRole).toString(), text);
        if (m_combo->DrawFocus() && (option.state & QStyle::State_HasFocus)) {
            painter->save();
            QPen pen(text, 1, Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
        }
    }

private:
    TColorCombo* m_combo;
};

} // namespace

TColorCombo::TColorCombo(TColorHistory* history, QWidget* parent)
    : QComboBox(parent), m_history(history ? history : new TColorHistory(this))
{
    setModel(m_history);
    setItemDelegate(new TColorItemDelegate(this));
    setFixedWidth(BoxWidth);
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setMaxVisibleItems(20);
    // In the Tab order; Up, Down and the mouse wheel step through the history as a pick does.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Color history"));
    // A caption too long for the box is cut with "..."; the tool tip shows it whole.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { setToolTip(index >= 0 ? m_history->Caption(index) : QString()); });

    // The list's selection mirrors the history position; a pick in the list moves the position.
    connect(m_history, &TColorHistory::PositionChanged, this, [this](int position) { setCurrentIndex(position); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_history->SetPosition(index);
        Q_EMIT EntryPicked(index);
    });

    auto& broadcast = TColorBroadcast::Instance();
    connect(&broadcast, &TColorBroadcast::ColorDisplayChanged, this, &TColorCombo::Repaint);
    connect(&broadcast, &TColorBroadcast::ProfileChanged, this, [this](TColorFormat format) {
        m_history->RefreshColors(format);
        Repaint();
    });
}

void TColorCombo::SetDrawFocus(bool on)
{
    m_drawFocus = on;
    Repaint();
}

void TColorCombo::Repaint()
{
    update();
    if (view() && view()->viewport())
        view()->viewport()->update();
}

void TColorCombo::DrawItem(QPainter& painter, const QRect& rect, const TNativeColor& color, const QString& caption,
                           const QColor& textColor)
{
    painter.save();
    const int side = rect.height();
    const QRect square(rect.left() + 1, rect.top() + 1, side - 2, side - 2);
    if (!IsEmptyNativeColor(color)) {
        const TColor shown = ColorBlindSim().Simulate(NativeColorToDisplayRGB(color));
        if (shown != NoColor)
            painter.fillRect(square, ToQColor(shown));
    }
    painter.setPen(QPen(textColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(square.adjusted(0, 0, -1, -1));

    const QFontMetrics metrics = painter.fontMetrics();
    const int textLeft = rect.left() + side + 3 + 2;
    // Half the free height, rounded to nearest.
    const int top = rect.top() + (rect.height() - metrics.height() + 1) / 2;
    const int textWidth = rect.right() + 1 - textLeft;
    painter.drawText(QRect(textLeft, top, textWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(caption, Qt::ElideRight, textWidth));
    painter.restore();
}

void TColorCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int index = currentIndex();
    if (index < 0)
        return;
    // The entry inside the closed box is drawn like a list item of the standard height.
    const QRect item(field.left(), field.top() + (field.height() - ItemHeight) / 2, field.width(), ItemHeight);
    painter.setClipRect(field);
    DrawItem(painter, item, m_history->GetColor(index), m_history->Caption(index),
             palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

} // namespace pg
