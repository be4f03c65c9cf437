// The main window: the hub that shows one workspace at a time and links every panel. It holds no
// document or color logic of its own: the base color and its history are a TBaseColorState, the file
// commands a TDocument, the bar above the workspaces a TTopBar and the menus a table (MenuRows). The
// window wires them together. Panels never call each other: they raise their events, the window's
// handlers (BaseColorChosen, ColorHovered, StatusChanged, ShowColorMenu, AddSchemeToFavorites) receive
// them and pass the results on.
//
// Adding a workspace: give it a number below, a row in Workspaces (its button, Tools item and slot)
// and hand its panel to SetWorkspacePanel once it is built.
#pragma once

#include "color/Events.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QStackedWidget;

namespace pg {

class TBaseColorState;
class TColorPopupMenu;
class TDocument;
class TfraFavorites;
class TfraPictosampler;
class TSplitBar;
class TStatusBar;
class TTopBar;
class TfrmAbout;
class TfraBaseColor;
class TfraMatchingColors;
class TfraSchemeBrowser;
class TScreenPicker;
struct TMenuRow;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Workspace numbers; 0 means none has been selected yet.
    static constexpr int WorkspaceNone = 0;
    static constexpr int WorkspaceMatchingColors = 1;
    static constexpr int WorkspaceGalleryBrowser = 2;
    static constexpr int WorkspacePictosampler = 3;
    static constexpr int WorkspaceCount = 3;

    // Client area below the menu bar at start, and the smallest window.
    static constexpr QSize DesignClientSize{772, 547};
    static constexpr QSize MinimumWindowSize{600, 480};
    // Drag limits of the side panels (width) and of the swatch palette (height), in pixels.
    static constexpr int SidePanelMinWidth = 150;
    static constexpr int SidePanelMaxWidth = 300;
    static constexpr int PaletteMinHeight = 80;
    static constexpr int PaletteMaxHeight = 200;
    // Width of an "Open Recent" item's caption, in pixels.
    static constexpr int RecentItemWidth = 200;

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- State -------------------------------------------------------------------------------------
    const TNativeColor& BaseColor() const;
    TColorFormat ColorMode() const;
    TBaseColorState& BaseColorState() const { return *m_baseColor; }
    TDocument& Document() const { return *m_document; }
    int Workspace() const { return m_workspace; }
    const TStatusMsg& CurrentStatus() const { return m_currentStatus; }
    // The resting status of workspace 0..3.
    const TStatusMsg& WorkspaceStatus(int workspace) const;
    TWebsafeMode WebsafeMode() const { return m_websafeMode; }
    bool RotateWheel() const { return m_rotateWheel; }
    // Step sizes of the base-color panel's adjustment buttons, 1..25 percent.
    int SaturationIncrement() const { return m_saturationIncrement; }
    void SetSaturationIncrement(int percent);
    int LightnessIncrement() const { return m_lightnessIncrement; }
    void SetLightnessIncrement(int percent);
    // The swatch palette's mode (1 websafe, 2 spectrum, 3 websafe spectrum, 4 custom) and, for the
    // custom mode, its swatch file.
    int PaletteMode() const { return m_paletteMode; }
    void SetPaletteMode(int mode) { m_paletteMode = mode; }
    QString PaletteFile() const { return m_paletteFile; }
    void SetPaletteFile(const QString& fileName) { m_paletteFile = fileName; }

    // --- Operations --------------------------------------------------------------------------------
    // The one way the base color changes (TBaseColorState::SetBaseColor): a real change brings Matching
    // Colors to the front and reaches the panels; the history buttons are updated in every case.
    void ChangeBaseColor(const TNativeColor& color, bool addToHistory = true);
    // 1 Matching Colors, 2 GalleryBrowser, 3 Pictosampler; nothing when already active.
    void SelectWorkspace(int workspace);
    // Puts a workspace's panel into its place and makes its button and Tools item available.
    void SetWorkspacePanel(int workspace, QWidget* panel);
    // cfRGB or cfCMYK: converts the base color (a new history entry) and updates the commands.
    void SetColorMode(TColorFormat format);
    void SetWebsafeMode(TWebsafeMode mode);
    void SetUppercaseHex(bool on);
    void SetRotateWheel(bool on);
    // A random base color with whole byte values (RGB) or whole percentages (CMYK).
    void Randomize();
    // "Make Websafe" / "Make Websmart": snaps the base color to the web grid of WebsafeMode.
    void MakeWebColor();
    // Sets the shared simulator's mode (0..8), checks its menu item and repaints every color.
    void SetColorBlindMode(int mode);
    // Always On Top: the program's windows stay above other programs' windows. Not saved.
    void SetAlwaysOnTop(bool on);
    bool AlwaysOnTop() const { return m_alwaysOnTop; }
    // History navigation (Back/Undo, Forward/Redo): steps when possible, then applies the selected
    // entry without adding to the history.
    void HistoryBack();
    void HistoryForward();
    // Opens the help's first page in the browser.
    void ShowHelp();
    void ShowAbout();
    // File > Print...: without an installed printer, the "No Printers Installed" message.
    void Print();
    // Tools > "Screen Color Picker" (F3) and the base-color panel's button: the picked color becomes
    // the base color.
    void StartScreenPicker();
    // Opens a document given on the command line (nothing to ask about yet).
    bool OpenDocument(const QString& path);
    // A second instance handed a document over: open it when the file exists, and come to the front.
    void DocumentHandedOver(const QString& path);

    // The QuickPreview window, once it exists: enables its commands; the toggle button and the menu
    // check then follow the window's visibility.
    void SetQuickPreviewWindow(QWidget* window);

public Q_SLOTS:
    // Handlers the panels' events connect to.
    void BaseColorChosen(const pg::TNativeColor& color);
    // An empty color shows the workspace's resting status; any other a color status for it.
    void ColorHovered(const pg::TNativeColor& color);
    // The favorites take the scheme's colors as a new folder named after its title, at the end.
    void AddSchemeToFavorites(const pg::TScheme& scheme);
    void StatusChanged(const pg::TStatusMsg& status);
    // Pops the color context menu up for the color at mousePt (screen coordinates).
    void ShowColorMenu(const pg::TNativeColor& color, const QPoint& mousePt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks to save a changed document; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    // One workspace: its button and Tools item, and the place its panel goes.
    struct TWorkspaceEntry
    {
        const char* Action; // object name of the Tools item
        QString Caption;
        QString IconPath;
        QWidget* Slot = nullptr;
    };

    void CreateLayout();
    void CreatePanels();
    void CreateTopBar();
    std::vector<TMenuRow> MenuRows();
    void CreateMenus();
    void ApplyDefaultPreferences();
    void ApplyDefaultSettings();
    void BaseColorChanged(const TNativeColor& color);
    void UpdateHistoryButtons();
    void ApplyHistoryEntry();
    void UpdateToolsChecks();
    void UpdateTitle();
    void RebuildRecentMenu();
    void QuickPreviewCommand();
    void QuickPreviewVisibilityChanged();
    void CreateFavoritesPanel();
    void CreatePictosamplerPanel();
    // The GalleryBrowser workspace, built the first time it is shown.
    void CreateGalleryPanel();
    // Opens an address in the desktop's browser; says so in a message box when nothing can open it.
    void OpenUrl(const QUrl& url);
    // True while this window (or one of its open menus) has the keyboard focus.
    bool IsForegroundWindow() const;
    QAction* Action(const char* objectName) const;

    // State.
    TBaseColorState* m_baseColor;
    TDocument* m_document;
    int m_workspace = WorkspaceNone;
    TStatusMsg m_currentStatus;
    std::array<TStatusMsg, WorkspaceCount + 1> m_workspaceStatus;
    TWebsafeMode m_websafeMode = wsWebsafe;
    int m_saturationIncrement = 5;
    int m_lightnessIncrement = 5;
    bool m_rotateWheel = true;
    int m_paletteMode = 1; // pmWebsafe
    QString m_paletteFile;
    bool m_alwaysOnTop = false;
    bool m_pickForBuilder = false; // the running screen pick adds a scheme builder point

    TTopBar* m_topBar = nullptr;
    TfraSchemeBrowser* m_gallery = nullptr;
    std::array<TWorkspaceEntry, WorkspaceCount> m_workspaceEntries;

    // The container between the top bar and the status bar. Each slot is an empty box with a zero-margin
    // layout that the named panel is added to when it is built; the window already shows, hides and
    // sizes the slots as the workspaces require.
    QWidget* m_container = nullptr;
    QWidget* m_baseColorSlot = nullptr; // base-color panel, left side of Matching Colors
    TfraBaseColor* m_baseColorPanel = nullptr;
    TfraMatchingColors* m_matchingColors = nullptr;
    TScreenPicker* m_screenPicker = nullptr;
    TSplitBar* m_baseColorSplit = nullptr;
    QStackedWidget* m_workspaces = nullptr;  // the middle: one page per workspace
    QWidget* m_matchingColorsPage = nullptr; // page of workspace 1: matching colors over the palette
    QWidget* m_matchingColorsSlot = nullptr; // matching-colors panel (wheel, builder, mixer, variations)
    TSplitBar* m_paletteSplit = nullptr;
    QWidget* m_swatchPaletteSlot = nullptr; // swatch-palette strip along the bottom of workspace 1
    TSplitBar* m_favoritesSplit = nullptr;
    QWidget* m_favoritesSlot = nullptr; // favorites panel, right side of every workspace
    TStatusBar* m_statusBar = nullptr;
    TfraFavorites* m_favorites = nullptr;
    TfraPictosampler* m_pictosampler = nullptr; // workspace 3, made when first shown

    // Windows and menus.
    TColorPopupMenu* m_colorMenu = nullptr;
    QMenu* m_colorMenuCopy = nullptr;
    QPointer<QWidget> m_frmQuickPreview;
    QPointer<TfrmAbout> m_frmAbout;

    QMenu* m_recentMenu = nullptr;
    QMenu* m_editCopyMenu = nullptr;
    QAction* m_actUndo = nullptr;
    QAction* m_actRedo = nullptr;
    QAction* m_actRGB = nullptr;
    QAction* m_actCMYK = nullptr;
    QAction* m_actRYB = nullptr;
    QAction* m_actRGBWheel = nullptr;
    std::array<QAction*, 9> m_actColorBlind{};
    QAction* m_actSnapWebsafe = nullptr;
    QAction* m_actSnapWebsmart = nullptr;
    QAction* m_actMakeWebColor = nullptr;
    std::array<QAction*, WorkspaceCount> m_actWorkspace{};
    std::array<QAction*, 5> m_actViews{}; // Color Wheel, SchemeBuilder, SchemeBrowser, Color Mixer, Variations
    QAction* m_actQuickPreview = nullptr;
};

} // namespace pg
