// The bar above the workspaces: the workspace buttons, the QuickPreview and Always On Top toggles on the
// left, the Back/Forward pair and the history box on the right. It only shows state and reports clicks;
// the main window decides what they do.
//
// Captions are shown where they fit: in a narrow window the toggles give theirs up first, then the
// workspace buttons (their captions move into the tool tips). The history box keeps its distance from
// the right edge whatever the width.
#pragma once

#include <QWidget>

namespace pg {

class TButtonGroup;
class TColorCombo;
class TColorHistory;

class TTopBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 43;
    static constexpr int HistoryBoxRightMargin = 4; // history box to the bar's right edge

    // The icons of the bar's buttons, by index of the image list.
    enum TIcon
    {
        iiRYBWheel,
        iiCMYK,
        iiSchemeBrowser,
        iiPhoto,
        iiQuickPreview,
        iiOnTop,
    };
    static QString IconPath(TIcon icon);

    // The history box shows history, which must outlive the bar.
    explicit TTopBar(TColorHistory* history, QWidget* parent = nullptr);

    // Appends a workspace button (in workspace order); returns its index.
    int AddWorkspace(const QString& caption, const QString& iconPath);
    void SetWorkspaceEnabled(int index, bool enabled);
    void SetWorkspaceIcon(int index, const QString& iconPath);
    // Presses the button of the shown workspace.
    void SetCurrentWorkspace(int index);

    // The QuickPreview toggle is disabled until its window exists.
    void SetQuickPreviewAvailable(bool available);
    void SetQuickPreviewShown(bool shown);
    void SetOnTop(bool on);
    void SetHistorySteps(bool canGoBack, bool canGoForward);

Q_SIGNALS:
    void WorkspaceClicked(int index);
    void QuickPreviewClicked(bool shown);
    void OnTopClicked(bool on);
    void BackClicked();
    void ForwardClicked();
    // An entry was picked from the history box; the history position is already on it.
    void HistoryEntryPicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();

    TButtonGroup* m_workspaceButtons;   // "Matching Colors", "GalleryBrowser", "Pictosampler"
    TButtonGroup* m_quickPreviewButton; // "QuickPreview"
    TButtonGroup* m_onTopButton;        // "Always On Top"
    TButtonGroup* m_historyButtons;     // "Back", "Forward"
    TColorCombo* m_historyBox;
};

} // namespace pg
