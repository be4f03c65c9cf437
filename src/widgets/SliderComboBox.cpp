#include "widgets/SliderComboBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace pg {

TSliderComboBox::TSliderComboBox(int minimum, int maximum, int value, const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_spin = new QSpinBox(this);
    m_spin->setRange(minimum, maximum);
    m_spin->setValue(value);
    m_spin->setAccessibleName(accessibleName);
    m_spin->setMinimumWidth(m_spin->sizeHint().width()); // the largest value stays readable in a narrow panel
    m_spin->installEventFilter(this);
    layout->addWidget(m_spin);
    m_button = new QToolButton(this);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAccessibleName(accessibleName + QStringLiteral(" slider"));
    m_button->setFocusPolicy(Qt::NoFocus); // Alt+Down in the box does the same
    layout->addWidget(m_button);
    setFocusProxy(m_spin);

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* popupLayout = new QHBoxLayout(m_popup);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    m_slider = new QSlider(Qt::Horizontal, m_popup);
    m_slider->setRange(minimum, maximum);
    m_slider->setValue(value);
    m_slider->setAccessibleName(accessibleName);
    m_slider->setMinimumWidth(160);
    m_slider->installEventFilter(this);
    popupLayout->addWidget(m_slider);

    connect(m_button, &QToolButton::clicked, this, &TSliderComboBox::ShowSlider);
    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int v) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(v);
        Q_EMIT OnChange(v);
    });
}

int TSliderComboBox::Value() const
{
    return m_spin->value();
}

void TSliderComboBox::SetValue(int value)
{
    m_spin->setValue(value);
}

int TSliderComboBox::Minimum() const
{
    return m_spin->minimum();
}

int TSliderComboBox::Maximum() const
{
    return m_spin->maximum();
}

void TSliderComboBox::ShowSlider()
{
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_slider->setFocus();
}

bool TSliderComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_spin && key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            ShowSlider();
            return true;
        }
        if (watched == m_slider &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)) {
            m_popup->hide();
            m_spin->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pg
