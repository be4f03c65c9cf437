// One view of the matching-colors panel, as the panel sees it. The panel creates a view the first time
// its tab is shown, through the factory registered for that tab; it then hands the view the base color
// and the wheel mode only while the view is visible, and calls Show each time the view is shown again so
// that it catches up with what changed while it was hidden.
//
// To host another view: write a small adapter of this interface around the view's widget and register
// its factory with TfraMatchingColors::RegisterView.
#pragma once

#include "color/NativeColor.h"

#include <functional>
#include <memory>

class QWidget;

namespace pg {

class TfraMatchingColors;

// What a view catches up with when it is shown.
struct TMatchingViewState
{
    TNativeColor BaseColor;
    TWheelMode WheelMode = wmRYB;
    TColorFormat ColorFormat = cfRGB;
};

class TMatchingView
{
public:
    virtual ~TMatchingView() = default;

    // The view's widget, a child of the panel that the panel lays out and shows or hides. The panel
    // (through Qt's parent) owns it; the adapter must not delete it.
    virtual QWidget* Widget() const = 0;
    // Each time the view is shown, right after its creation too: bring it up to date without side
    // effects the user did not ask for (the wheel does not spin).
    virtual void Show(const TMatchingViewState& state) = 0;
    // While the view is visible: the main window's base color changed.
    virtual void SetBaseColor(const TNativeColor& color) = 0;
    // While the view is visible: the primary colors changed.
    virtual void SetWheelMode(TWheelMode mode) = 0;
    // While the view is visible: the main window's color format changed (views that keep colors in a
    // format of their own).
    virtual void SetColorFormat(TColorFormat) {}
    // The panel is about to show another view.
    virtual void Leave() {}
    // Views with two faces (the scheme builder and the formula list): 0 and 1; others have one.
    virtual void SetFace(int) {}
    virtual int Face() const { return 0; }
};

// Creates a view's adapter and its widget (with the panel as parent) and connects the widget's events
// to the panel's signals.
using TMatchingViewFactory = std::function<std::unique_ptr<TMatchingView>(TfraMatchingColors& panel)>;

} // namespace pg
