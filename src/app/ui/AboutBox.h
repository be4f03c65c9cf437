// The About box: a borderless picture with the program's name, its version and a link to the product's
// web site. A click on the picture, Escape, or the window losing the focus closes it. It is not modal.
#pragma once

#include <QWidget>

class QLabel;

namespace pg {

class TfrmAbout : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BoxWidth = 450;
    static constexpr int BoxHeight = 300;

    explicit TfrmAbout(QWidget* parent = nullptr);

    // Shows the box centred on the window (on the screen without one) and gives it the focus.
    void ShowCentred(QWidget* window);
    QLabel* LinkLabel() const { return m_link; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_link;
};

} // namespace pg
