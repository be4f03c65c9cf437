// The Mixer view: two end swatches (start and end) with an arrow showing the mixing path, the path
// style button, the step count, "Add All" and the grid of mixed colors below.
//
// One end swatch is selected: it follows the application's base color, and a color dropped on it or
// handed to it becomes the base color (the main window decides). Clicking an end swatch selects it and
// makes its color the base color. A color dropped on the other end only changes the grid.
#pragma once

#include "color/Scheme.h"
#include "color/StatusMsg.h"
#include "harmony/ColorMixing.h"

#include <QIcon>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace pg {

class TColorMixer;
class TColorSwatch;
class TSliderComboBox;

class TfraMixer : public QWidget
{
    Q_OBJECT
public:
    explicit TfraMixer(QWidget* parent = nullptr);

    TColorMixer* ColorMixer() const { return m_mixer; }
    TColorSwatch* StartColor() const { return m_start; }
    TColorSwatch* EndColor() const { return m_end; }
    // The start swatch while it is selected, else the end swatch.
    TColorSwatch* SelectedSwatch() const;
    TSliderComboBox* StepBox() const { return m_steps; }
    QToolButton* StyleButton() const { return m_styleButton; }
    QMenu* StyleMenu() const { return m_styleMenu; }
    QPushButton* AddAllButton() const { return m_addAll; }
    QLabel* Arrow() const { return m_arrow; }
    // The three path previews in mode order, as RefreshPaths last drew them.
    const QImage& PathImage(TMixerMode mode) const { return m_paths[mode]; }

    // The main window's color format: end colors in another format are converted.
    TColorFormat ColorFormat() const { return m_colorFormat; }
    void SetColorFormat(TColorFormat format);
    // The base color changed while the view shows: the selected end takes it.
    void SetBaseColor(const TNativeColor& color);
    // The hue circle of the radial modes; redraws the path previews.
    void SetWheelMode(TWheelMode mode);
    void SetMixerMode(TMixerMode mode);
    // Redraws the three path previews (14 x 13 pixels) from the current ends and wheel.
    void RefreshPaths();

Q_SIGNALS:
    void OnBaseColorChange(const pg::TNativeColor& color);
    void OnHoverColorChange(const pg::TNativeColor& color);
    void OnStatusChange(const pg::TStatusMsg& status);
    // mousePt in screen coordinates.
    void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt);
    // "Add All": a scheme titled "Mixed Colors" with every color of the grid.
    void OnAddScheme(const pg::TScheme& scheme);

private:
    void EndColorChanged(TColorSwatch* swatch, const TNativeColor& color);
    void SelectSwatch(TColorSwatch* swatch);
    QImage PathPreview(TMixerMode mode) const;

    TColorFormat m_colorFormat = cfRGB;
    TColorSwatch* m_start = nullptr;
    TColorSwatch* m_end = nullptr;
    QLabel* m_arrow = nullptr;
    QToolButton* m_styleButton = nullptr;
    QMenu* m_styleMenu = nullptr;
    QAction* m_modeActions[MixerModeCount] = {};
    TSliderComboBox* m_steps = nullptr;
    QPushButton* m_addAll = nullptr;
    TColorMixer* m_mixer = nullptr;
    QImage m_paths[MixerModeCount];
};

} // namespace pg
