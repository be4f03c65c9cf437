// A number box with a drop-down slider: type the value, step it with the arrow keys, or open the slider
// with the button beside it (or Alt+Down) and drag.
#pragma once

#include <QWidget>

class QFrame;
class QSlider;
class QSpinBox;
class QToolButton;

namespace pg {

class TSliderComboBox : public QWidget
{
    Q_OBJECT
public:
    // accessibleName names the box for screen readers (the caption of its label, without the colon).
    TSliderComboBox(int minimum, int maximum, int value, const QString& accessibleName, QWidget* parent = nullptr);

    int Value() const;
    // Clamped to the range; raises OnChange when the value changes.
    void SetValue(int value);
    int Minimum() const;
    int Maximum() const;
    QSpinBox* SpinBox() const { return m_spin; }
    QSlider* Slider() const { return m_slider; }
    // Opens the slider below the box.
    void ShowSlider();

Q_SIGNALS:
    void OnChange(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSpinBox* m_spin = nullptr;
    QToolButton* m_button = nullptr;
    QFrame* m_popup = nullptr;
    QSlider* m_slider = nullptr;
};

} // namespace pg
