// The main window's status bar: a row of panels built from one status message and drawn by the bar
// itself. Each panel is as wide as its text plus 14 pixels; the first panel of a color status also
// holds a 32-pixel swatch of the color (33 more pixels).
#pragma once

#include "color/StatusMsg.h"

#include <QWidget>
#include <vector>

namespace pg {

class TStatusBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 24;
    static constexpr int TextPadding = 14;    // added to every panel's text width
    static constexpr int SwatchSpace = 33;    // added to the first panel of a color status
    static constexpr int SwatchLeft = 1;      // the swatch spans these pixels of its panel
    static constexpr int SwatchRight = 33;    // (exclusive)
    static constexpr int TextIndent = 4;      // text start inside a panel, after the swatch if any
    static constexpr int FirstPanelExtra = 2; // the first panel's text starts this much further in

    explicit TStatusBar(QWidget* parent = nullptr);

    // Rebuilds the panels for the status and repaints the bar at once.
    void SetStatus(const TStatusMsg& status);
    const TStatusMsg& Status() const { return m_status; }

    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int index) const;
    int PanelWidth(int index) const;
    // The panel's area in bar coordinates (panels sit side by side from the left edge).
    QRect PanelRect(int index) const;
    bool PanelHasSwatch(int index) const;
    // Where the panel's text begins, in bar coordinates.
    int PanelTextLeft(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TPanel
    {
        QString Text;
        int Width = 0;
        bool Swatch = false;
    };

    void RebuildPanels();
    void ProfileChanged(TColorFormat format);

    TStatusMsg m_status;
    std::vector<TPanel> m_panels;
};

} // namespace pg
