// The main window: the hub that owns the base color, the color mode and the document, shows one of
// three workspaces and links every panel. Panels never call each other: they raise their events, the
// window's handlers (BaseColorChosen, ColorHovered, StatusChanged, ShowColorMenu, AddSchemeToFavorites)
// receive them and pass the results on.
#pragma once

#include "app/RecentFiles.h"
#include "color/Events.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QStackedWidget;

namespace pg {

class TButtonGroup;
class TColorCombo;
class TColorPopupMenu;
class TDocumentDialogs;
class TfraFavorites;
class TfraPictosampler;
class TSplitBar;
class TStatusBar;
class TfrmAbout;
class TfraBaseColor;
class TfraMatchingColors;
class TScreenPicker;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Workspace numbers; 0 means none has been selected yet.
    static constexpr int WorkspaceNone = 0;
    static constexpr int WorkspaceMatchingColors = 1;
    static constexpr int WorkspaceGalleryBrowser = 2;
    static constexpr int WorkspacePictosampler = 3;

    // Client area below the menu bar at start, and the smallest window.
    static constexpr QSize DesignClientSize{772, 547};
    static constexpr QSize MinimumWindowSize{600, 480};
    static constexpr int TopBarHeight = 43;
    static constexpr int HistoryBoxRightMargin = 4; // history box to the window's right edge
    // Drag limits of the side panels (width) and of the swatch palette (height), in pixels.
    static constexpr int SidePanelMinWidth = 150;
    static constexpr int SidePanelMaxWidth = 300;
    static constexpr int PaletteMinHeight = 80;
    static constexpr int PaletteMaxHeight = 200;

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- State -------------------------------------------------------------------------------------
    const TNativeColor& BaseColor() const { return m_baseColor; }
    TColorFormat ColorMode() const { return m_colorMode; }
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
    // The current document's path; empty for an untitled document.
    QString FileName() const { return m_fileName; }
    QString DocumentPath() const { return m_fileName; }
    // The document has unsaved changes: the favorites report them (changing the base color alone
    // does not count).
    bool Modified() const;

    // --- Operations --------------------------------------------------------------------------------
    // The one way the base color changes: converted to the color mode, ignored when equal within 0.001
    // per component, dropped while another change is being handed to the panels; brings Matching Colors
    // to the front and, with addToHistory, appends the color to the history. The history buttons are
    // updated in every case.
    void ChangeBaseColor(const TNativeColor& color, bool addToHistory = true);
    // 1 Matching Colors, 2 GalleryBrowser, 3 Pictosampler; nothing when already active.
    void SelectWorkspace(int workspace);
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

    // --- Document -----------------------------------------------------------------------------------
    // The File commands. New and Open first ask whether to save a changed document; New keeps the base
    // color and the history.
    void FileNew();
    void FileOpen();
    // How a save asked for by a command ended: saved, the Save As dialog was cancelled, or the write
    // failed (already reported).
    enum TSaveResult
    {
        srSaved,
        srCancelled,
        srFailed,
    };
    // Save writes to FileName, or asks for a name like Save As when the document is untitled.
    TSaveResult FileSave();
    TSaveResult FileSaveAs();
    // Opens a scheme document; askToSave asks first whether to save a changed current document.
    // A missing or invalid file is reported and changes nothing but, for a current-layout file
    // whose items are damaged, the base color (it is applied before the items are read).
    // Returns true when the document was opened.
    bool OpenDocument(const QString& path, bool askToSave);
    // Writes the document to path and makes it the current one; false (reported) when it could not
    // be written, and then nothing changes.
    bool SaveDocument(const QString& path);
    // A second instance handed a document over: open it when the file exists, and come to the front.
    void DocumentHandedOver(const QString& path);
    // The recent-files list, most recent first; the settings load and save it.
    QStringList RecentFiles() const { return m_recentFiles.Files(); }
    void SetRecentFiles(const QStringList& files);
    void AddRecentFile(const QString& path);
    // Refills File > "Open Recent": one item per entry, its path shortened to RecentItemWidth pixels.
    void RebuildRecentMenu();
    static constexpr int RecentItemWidth = 200;
    QMenu* RecentMenu() const { return m_recentMenu; }
    // The file dialogs and prompts the document commands use; tests replace them.
    TDocumentDialogs& DocumentDialogs() const { return *m_documentDialogs; }
    void SetDocumentDialogs(std::unique_ptr<TDocumentDialogs> dialogs);

    // The QuickPreview window, once it exists: enables its commands; the toggle button and the menu
    // check then follow the window's visibility.
    void SetQuickPreviewWindow(QWidget* window);
    QWidget* QuickPreviewWindow() const { return m_frmQuickPreview; }

    // --- Parts, for the panels that plug in and for tests --------------------------------------------
    TColorCombo* HistoryBox() const { return m_historyCombo; }
    TButtonGroup* HistoryButtons() const { return m_historyButtons; } // item 0 "Back", item 1 "Forward"
    TButtonGroup* WorkspaceButtons() const { return m_workspaceButtons; }
    TButtonGroup* QuickPreviewButton() const { return m_quickPreviewButton; }
    TButtonGroup* OnTopButton() const { return m_onTopButton; }
    TStatusBar* StatusBarWidget() const { return m_statusBar; }
    TColorPopupMenu* ColorMenu() const { return m_colorMenu; }
    QWidget* TopBar() const { return m_topBar; }
    QWidget* Container() const { return m_container; }
    QWidget* BaseColorSlot() const { return m_baseColorSlot; }
    QWidget* FavoritesSlot() const { return m_favoritesSlot; }
    QWidget* MatchingColorsSlot() const { return m_matchingColorsSlot; }
    QWidget* SwatchPaletteSlot() const { return m_swatchPaletteSlot; }
    QWidget* GallerySlot() const { return m_gallerySlot; }
    QWidget* PhotoSlot() const { return m_photoSlot; }
    TSplitBar* BaseColorSplitBar() const { return m_baseColorSplit; }
    TSplitBar* FavoritesSplitBar() const { return m_favoritesSplit; }
    TSplitBar* PaletteSplitBar() const { return m_paletteSplit; }
    TfraBaseColor* BaseColorPanel() const { return m_baseColorPanel; }
    TfraMatchingColors* MatchingColorsPanel() const { return m_matchingColors; }
    TScreenPicker* ScreenPicker() const { return m_screenPicker; }
    // Tools > "Screen Color Picker" (F3) and the base-color panel's button: the picked color becomes
    // the base color.
    void StartScreenPicker();
    TfraFavorites* Favorites() const { return m_favorites; }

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
    void CreateLayout();
    void CreatePanels();
    void CreateTopBar();
    void CreateMenus();
    void LayoutTopBar();
    void PaintTopBar();
    void ApplyDefaultPreferences();
    void ApplyDefaultSettings();
    void UpdateHistoryButtons();
    void ApplyHistoryEntry();
    void UpdateToolsChecks();
    void ProfileChanged(TColorFormat format);
    void QuickPreviewButtonClicked();
    void QuickPreviewCommand();
    void QuickPreviewVisibilityChanged();
    void CreateFavoritesPanel();
    void CreatePictosamplerPanel();
    // The "Save Changes?" prompt before a command that would drop unsaved changes: true when the
    // command goes on (No, Yes and saved, or Yes and the Save As dialog cancelled), false when it
    // stops (Cancel, or the save failed). Asks nothing for an unmodified document.
    bool QuerySave(const QString& question);
    // The current document becomes path (empty: untitled), unmodified, with its caption.
    void SetCurrentDocument(const QString& path);
    // True while this window (or one of its open menus) has the keyboard focus.
    bool IsForegroundWindow() const;
    QAction* AddAction(QMenu* menu, const char* objectName, const QString& caption, const QKeySequence& shortcut = {},
                       bool enabled = true);

    // State.
    TNativeColor m_baseColor; // empty until the settings give the first base color
    TColorFormat m_colorMode = cfRGB;
    int m_workspace = WorkspaceNone;
    TStatusMsg m_currentStatus;
    std::array<TStatusMsg, 4> m_workspaceStatus;
    TWebsafeMode m_websafeMode = wsWebsafe;
    int m_saturationIncrement = 5;
    int m_lightnessIncrement = 5;
    bool m_rotateWheel = true;
    int m_paletteMode = 1; // pmWebsafe
    QString m_paletteFile;
    bool m_baseColorUpdating = false;
    bool m_alwaysOnTop = false;
    QString m_fileName;
    TRecentFiles m_recentFiles;
    std::unique_ptr<TDocumentDialogs> m_documentDialogs;

    // Top bar.
    QWidget* m_topBar = nullptr;
    TButtonGroup* m_workspaceButtons = nullptr;   // "Matching Colors", "GalleryBrowser", "Pictosampler"
    TButtonGroup* m_quickPreviewButton = nullptr; // "QuickPreview"
    TButtonGroup* m_onTopButton = nullptr;        // "Always On Top"
    TButtonGroup* m_historyButtons = nullptr;     // "Back", "Forward"
    TColorCombo* m_historyCombo = nullptr;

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
    QWidget* m_gallerySlot = nullptr;       // online gallery, workspace 2
    QWidget* m_photoSlot = nullptr;         // photo sampler, workspace 3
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
    QMenu* m_editMenu = nullptr;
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
    QAction* m_actRandomize = nullptr;
    QAction* m_actMakeWebColor = nullptr;
    std::array<QAction*, 3> m_actWorkspace{};
    std::array<QAction*, 5> m_actViews{}; // Color Wheel, SchemeBuilder, SchemeBrowser, Color Mixer, Variations
    QAction* m_actQuickPreview = nullptr;
    QAction* m_actContrastAnalyzer = nullptr;
};

} // namespace pg
