// The matching-colors workspace panel: a header ("Matching Colors", whose context menu chooses the primary
// colors of every wheel), a tab strip and the view area. It routes the base color, the color format and the
// wheel mode to the view that is shown; views are created the first time they are shown, and hidden views
// catch up when they are shown again. Only the Color Wheel view exists so far; the other tabs are disabled
// until their views are built.
#pragma once

#include "color/StatusMsg.h"
#include "harmony/WheelColors.h"
#include "harmony/ui/FormulaBrowserPanel.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QVBoxLayout;

namespace pg {

class TColorWheel;

enum TDisplayView : std::uint8_t
{
    dvNone,
    dvColorWheel,
    dvSchemes,
    dvMixer,
    dvVariations,
};

class TfraMatchingColors : public QWidget
{
    Q_OBJECT
public:
    // baseColor is the main window's base color; rotateWheel the preference "Spin color wheel when
    // clicked". Shows the Color Wheel view.
    explicit TfraMatchingColors(const TNativeColor& baseColor, bool rotateWheel, QWidget* parent = nullptr);

    // Handed to the visible view only; the others take the latest one when they are next shown.
    void SetBaseColor(const TNativeColor& color);
    const TNativeColor& BaseColor() const { return m_baseColor; }
    // For the views that keep colors in a format of their own (the wheel takes its format from the base).
    void SetColorFormat(TColorFormat format);
    TColorFormat ColorFormat() const { return m_colorFormat; }
    // Sets the formula store's and the visible view's wheel and checks the menu items; nothing when unchanged.
    void SetWheelMode(TWheelMode mode);
    TWheelMode WheelMode() const { return m_wheelMode; }
    // Nothing when v is already shown, or is a view that does not exist yet.
    void SetDisplayView(TDisplayView view);
    // The Schemes view with the scheme builder or the formula list.
    void ShowSchemes(TFormulaFace face);
    TDisplayView DisplayView() const { return m_displayView; }

    // The preference "Spin color wheel when clicked": rtWheelColors when on, rtNone when off.
    void SetRotateWheel(bool on);
    // Off while the main window steps through the history.
    void SetCanRotate(bool on);
    // Randomize: when the wheel is shown and may spin, it takes the color with a half turn and reports it
    // through OnBaseColorChange; returns false (and does nothing) otherwise, and the caller then changes the
    // base color itself.
    bool ApplyRandomBaseColor(const TNativeColor& color);

    // The wheel once its view has been shown; null before.
    TColorWheel* ColorWheel() const { return m_colorWheel; }
    // The Schemes view once it has been shown; null before.
    TfraFormulaBrowser* FormulaBrowser() const { return m_formulaBrowser; }
    QTabBar* Tabs() const { return m_tabs; }
    QWidget* Header() const { return m_header; }
    // The header's context menu and its "Primary Colors" items.
    QMenu* HeaderMenu() const { return m_headerMenu; }
    QAction* RYBAction() const { return m_rybAction; }
    QAction* RGBAction() const { return m_rgbAction; }

Q_SIGNALS:
    void OnBaseColorChange(const pg::TNativeColor& color);
    void OnHoverColorChange(const pg::TNativeColor& color);
    void OnStatusChange(const pg::TStatusMsg& status);
    // mousePt in screen coordinates.
    void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt);
    // The wheel mode changed: the main window checks the matching item of its Adjust menu.
    void OnWheelModeChange(pg::TWheelMode mode);
    // The shown view changed (also by a tab click): the main window updates its Tools menu.
    void OnDisplayViewChange(pg::TDisplayView view);
    // A scheme builder point is being dragged: the base color panel shows the color without taking it.
    void OnBaseColorPreview(const pg::TNativeColor& color);
    // A formula row's "Add": the scheme goes to the favorites.
    void OnAddSchemeClick(const pg::TScheme& scheme);

private:
    void CreateColorWheel();
    void CreateFormulaBrowser();
    void ShowHeaderMenu(const QPoint& pos);
    void UpdateWheelModeChecks();

    TNativeColor m_baseColor;
    TColorFormat m_colorFormat = cfRGB;
    TWheelMode m_wheelMode = wmRYB;
    TDisplayView m_displayView = dvNone;
    bool m_rotateWheel = true;
    bool m_canRotate = true;

    QWidget* m_header = nullptr;
    QLabel* m_caption = nullptr;
    QMenu* m_headerMenu = nullptr;
    QAction* m_rybAction = nullptr;
    QAction* m_rgbAction = nullptr;
    QTabBar* m_tabs = nullptr;
    QVBoxLayout* m_viewArea = nullptr;
    TColorWheel* m_colorWheel = nullptr;
    TfraFormulaBrowser* m_formulaBrowser = nullptr;
};

} // namespace pg

Q_DECLARE_METATYPE(pg::TDisplayView)
