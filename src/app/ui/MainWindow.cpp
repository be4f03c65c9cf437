#include "app/ui/MainWindow.h"

#include "harmony/ColorFormulas.h"
#include "harmony/ui/BaseColorPanel.h"
#include "harmony/ui/MatchingColorsPanel.h"
#include "tools/ui/ScreenPicker.h"

#include "app/ProductInfo.h"
#include "app/ui/AboutBox.h"
#include "app/ui/ColorCombo.h"
#include "app/ui/DocumentDialogs.h"
#include "app/ui/StatusBar.h"
#include "app/ui/UiHelpers.h"
#include "color/ColorBlindSim.h"
#include "color/ColorBroadcast.h"
#include "color/ColorFormats.h"
#include "color/ColorLib.h"
#include "color/ColorManagement.h"
#include "color/ui/ColorCopyMenu.h"
#include "color/ui/ColorPopupMenu.h"
#include "files/SchemeFile.h"
#include "tools/ui/ColorList.h"
#include "tools/ui/FavoritesPanel.h"
#include "widgets/ButtonGroup.h"
#include "widgets/SplitBar.h"

#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QStackedWidget>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <vector>

// The icons live in the UI library's resources; a static library needs them registered explicitly.
static void InitPigmentariumResources()
{
    Q_INIT_RESOURCE(pigmentarium);
}

namespace pg {

namespace {

// Undo and Redo walk the color history even while a text box of the window has the focus; a box keeps
// its own undo only while there is no history step to take.
class THistoryKeysFirst : public QObject
{
public:
    THistoryKeysFirst(QWidget* window, std::initializer_list<QAction*> actions)
        : QObject(window), m_window(window), m_actions(actions)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : m_actions) {
            if (action->isEnabled() && action->shortcut() == pressed) {
                event->ignore(); // the box does not claim the key, so the shortcut fires
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    std::vector<QAction*> m_actions;
};

// Ctrl+A selects all text while a text box has the focus; elsewhere it is the window's shortcut.
class TSelectAllInTextBoxes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll) &&
            (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)))
            event->accept(); // the box takes the key instead of the shortcut
        return false;
    }
};

// While the favorites list has the focus, Edit > Undo and Redo work on its edits.
QUndoStack* FocusedFavoritesUndo(TfraFavorites* favorites)
{
    if (!favorites || !favorites->FavoriteColors()->hasFocus())
        return nullptr;
    return &favorites->FavoriteColors()->Undo().Stack();
}

// The top bar's image list, by index: 0 RYB wheel, 1 CMYK, 2 scheme browser, 3 photo, 4 QuickPreview,
// 5 on-top.
enum TTopBarIcon
{
    iiRYBWheel,
    iiCMYK,
    iiSchemeBrowser,
    iiPhoto,
    iiQuickPreview,
    iiOnTop,
};
const char* const TopBarIcons[] = {
    ":/icons/ryb-wheel.svg", ":/icons/cmyk.svg",         ":/icons/scheme-browser.svg",
    ":/icons/photo.svg",     ":/icons/quickpreview.svg", ":/icons/on-top.svg",
};
QString IconPath(TTopBarIcon icon)
{
    return QString::fromLatin1(TopBarIcons[icon]);
}

// Start widths of the side panels and height of the swatch palette, inside their drag limits.
constexpr int BaseColorPanelWidth = 190;
constexpr int FavoritesPanelWidth = 170;
constexpr int SwatchPaletteHeight = 96;

// Horizontal spacing in the top bar, in pixels.
constexpr int TopBarLeftMargin = 6;
constexpr int GroupGap = 8;        // between the workspace buttons and the toggles
constexpr int ToggleGap = 4;       // between the two toggles
constexpr int HistoryGap = 4;      // between the Back/Forward pair and the history list
constexpr int HistoryBoxSpace = 8; // least room left of the history box

QWidget* MakeSlot(const char* name, QWidget* parent)
{
    auto* slot = new QWidget(parent);
    slot->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return slot;
}

// Windows that a window manager stacks: everything but menus, tool tips and the like.
bool IsStackedWindow(const QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// Sets or clears the stays-on-top hint without recreating the native window, so a visible window is
// neither hidden, moved nor activated: the widget's flags are updated silently and the window system
// is told through the existing native window.
void ApplyStaysOnTop(QWidget* window, bool on)
{
    if (!IsStackedWindow(window) || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), m_documentDialogs(std::make_unique<TDocumentDialogs>())
{
    InitPigmentariumResources();
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(QStringLiteral("Pigmentarium Studio"));

    // Creation, in order. The container paints through Qt's backing store, so it is double-buffered
    // as every widget is; the screen picker joins here once it exists.
    CreateLayout();
    CreatePanels();
    m_colorMenu = new TColorPopupMenu(this);
    m_colorMenu->setObjectName(QStringLiteral("ColorMenu"));
    m_colorMenuCopy = m_colorMenu->addMenu(QStringLiteral("Copy"));
    m_colorMenu->addSeparator();
    QAction* setBase = m_colorMenu->addAction(QStringLiteral("Set as Base Color"));
    connect(setBase, &QAction::triggered, this, [this] { ChangeBaseColor(m_colorMenu->Color(), true); });

    for (TStatusMsg& status : m_workspaceStatus)
        status = TStatusMsg(QString());
    m_currentStatus = TStatusMsg(QString());

    CreateTopBar();
    CreateMenus();
    qApp->installEventFilter(new THistoryKeysFirst(this, {m_actUndo, m_actRedo}));
    qApp->installEventFilter(new TSelectAllInTextBoxes(this));
    // The recent files are read here with the settings files once they exist; until then the list
    // starts empty.
    RebuildRecentMenu();

    // The settings files supply these once they are read; until then their defaults apply (the
    // preferences first, since they set the working profiles the base color is built with).
    ApplyDefaultPreferences();
    ApplyDefaultSettings();
    // Formula and library stores are created here once they exist.
    LoadColorFormats();
    FillCopyMenu(m_editCopyMenu, m_baseColor);
    // The hidden QuickPreview window is created here once it exists (SetQuickPreviewWindow).
    SelectWorkspace(WorkspaceMatchingColors);

    connect(&TColorBroadcast::Instance(), &TColorBroadcast::ProfileChanged, this, &TfrmMain::ProfileChanged);

    // The design size is the client area below the menu bar.
    // The design size is the client area below the menu bar; on a screen too small for it the window
    // takes what there is (never less than its minimum) and keeps its top-left corner on the screen.
    setMinimumSize(MinimumWindowSize);
    QSize size(DesignClientSize.width(), DesignClientSize.height() + menuBar()->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        size = size.boundedTo(available.size()).expandedTo(MinimumWindowSize);
        resize(size);
        const QPoint centred = available.center() - rect().center();
        move(std::max(centred.x(), available.left()), std::max(centred.y(), available.top()));
    } else {
        resize(size);
    }
}

TfrmMain::~TfrmMain()
{
    // Deleting the panels moves the focus; nothing here may react to that any more.
    disconnect(qApp, nullptr, this, nullptr);
    if (m_favorites)
        disconnect(&m_favorites->FavoriteColors()->Undo().Stack(), nullptr, this, nullptr);
}

// ---- Layout ---------------------------------------------------------------------------------------

void TfrmMain::CreateLayout()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    m_topBar = new QWidget(client);
    m_topBar->setObjectName(QStringLiteral("TopBar"));
    m_topBar->setFixedHeight(TopBarHeight);
    m_topBar->installEventFilter(this);
    clientLayout->addWidget(m_topBar);

    m_container = new QWidget(client);
    m_container->setObjectName(QStringLiteral("Container"));
    auto* row = new QHBoxLayout(m_container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    clientLayout->addWidget(m_container, 1);

    m_baseColorSlot = MakeSlot("BaseColorSlot", m_container);
    m_baseColorSlot->setFixedWidth(BaseColorPanelWidth);
    m_baseColorSplit = new TSplitBar(Qt::Vertical, m_container);
    m_baseColorSplit->setObjectName(QStringLiteral("BaseColorSplitBar"));
    m_baseColorSplit->SetControl(m_baseColorSlot, TSplitBar::csBefore);
    m_baseColorSplit->SetLimits(SidePanelMinWidth, SidePanelMaxWidth);
    m_baseColorSplit->SetColor(clBtnShadow);

    m_workspaces = new QStackedWidget(m_container);
    m_workspaces->setObjectName(QStringLiteral("Workspaces"));

    m_matchingColorsPage = new QWidget(m_workspaces);
    m_matchingColorsPage->setObjectName(QStringLiteral("MatchingColorsPage"));
    auto* column = new QVBoxLayout(m_matchingColorsPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_matchingColorsSlot = MakeSlot("MatchingColorsSlot", m_matchingColorsPage);
    m_paletteSplit = new TSplitBar(Qt::Horizontal, m_matchingColorsPage);
    m_paletteSplit->setObjectName(QStringLiteral("PaletteSplitBar"));
    m_swatchPaletteSlot = MakeSlot("SwatchPaletteSlot", m_matchingColorsPage);
    m_swatchPaletteSlot->setFixedHeight(SwatchPaletteHeight);
    m_paletteSplit->SetControl(m_swatchPaletteSlot, TSplitBar::csAfter);
    m_paletteSplit->SetLimits(PaletteMinHeight, PaletteMaxHeight);
    m_paletteSplit->SetColor(MakeColor(255, 255, 255));
    column->addWidget(m_matchingColorsSlot, 1);
    column->addWidget(m_paletteSplit);
    column->addWidget(m_swatchPaletteSlot);

    m_gallerySlot = MakeSlot("GallerySlot", m_workspaces);
    m_photoSlot = MakeSlot("PhotoSlot", m_workspaces);
    m_workspaces->addWidget(m_matchingColorsPage);
    m_workspaces->addWidget(m_gallerySlot);
    m_workspaces->addWidget(m_photoSlot);

    m_favoritesSplit = new TSplitBar(Qt::Vertical, m_container);
    m_favoritesSplit->setObjectName(QStringLiteral("FavoritesSplitBar"));
    m_favoritesSlot = MakeSlot("FavoritesSlot", m_container);
    m_favoritesSlot->setFixedWidth(FavoritesPanelWidth);
    m_favoritesSplit->SetControl(m_favoritesSlot, TSplitBar::csAfter);
    m_favoritesSplit->SetLimits(SidePanelMinWidth, SidePanelMaxWidth);
    m_favoritesSplit->SetColor(clBtnShadow);

    row->addWidget(m_baseColorSlot);
    row->addWidget(m_baseColorSplit);
    row->addWidget(m_workspaces, 1);
    row->addWidget(m_favoritesSplit);
    row->addWidget(m_favoritesSlot);

    // Nothing is shown in the container until the first workspace is selected.
    m_baseColorSlot->hide();
    m_baseColorSplit->hide();
    m_favoritesSplit->hide();
    m_favoritesSlot->hide();

    m_statusBar = new TStatusBar(client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    clientLayout->addWidget(m_statusBar);

    setCentralWidget(client);
}

void TfrmMain::CreateTopBar()
{
    m_workspaceButtons = new TButtonGroup(TButtonGroup::gmExclusive, m_topBar);
    m_workspaceButtons->setObjectName(QStringLiteral("WorkspaceButtons"));
    m_workspaceButtons->AddItem(QStringLiteral("Matching Colors"), IconPath(iiRYBWheel));
    m_workspaceButtons->AddItem(QStringLiteral("GalleryBrowser"), IconPath(iiSchemeBrowser));
    m_workspaceButtons->AddItem(QStringLiteral("Pictosampler"), IconPath(iiPhoto));
    connect(m_workspaceButtons, &TButtonGroup::ItemClicked, this, [this](int index) { SelectWorkspace(index + 1); });

    m_quickPreviewButton = new TButtonGroup(TButtonGroup::gmToggle, m_topBar);
    m_quickPreviewButton->setObjectName(QStringLiteral("QuickPreviewButton"));
    m_quickPreviewButton->AddItem(QStringLiteral("QuickPreview"), IconPath(iiQuickPreview));
    m_quickPreviewButton->SetItemEnabled(0, false); // until the QuickPreview window exists
    connect(m_quickPreviewButton, &TButtonGroup::ItemClicked, this, &TfrmMain::QuickPreviewButtonClicked);

    m_onTopButton = new TButtonGroup(TButtonGroup::gmToggle, m_topBar);
    m_onTopButton->setObjectName(QStringLiteral("OnTopButton"));
    m_onTopButton->AddItem(QStringLiteral("Always On Top"), IconPath(iiOnTop));
    connect(m_onTopButton, &TButtonGroup::ItemClicked, this,
            [this] { SetAlwaysOnTop(m_onTopButton->IsItemPressed(0)); });

    m_historyButtons = new TButtonGroup(TButtonGroup::gmMomentary, m_topBar);
    m_historyButtons->setObjectName(QStringLiteral("HistoryButtons"));
    m_historyButtons->AddItem(QStringLiteral("Back"), QStringLiteral(":/icons/back.svg"));
    m_historyButtons->AddItem(QStringLiteral("Forward"), QStringLiteral(":/icons/forward.svg"));
    m_historyButtons->SetCompact(true);
    m_historyButtons->SetItemEnabled(0, false);
    m_historyButtons->SetItemEnabled(1, false);
    connect(m_historyButtons, &TButtonGroup::ItemClicked, this, [this](int index) {
        if (index == 0)
            HistoryBack();
        else
            HistoryForward();
    });

    m_historyCombo = new TColorCombo(m_topBar);
    m_historyCombo->setObjectName(QStringLiteral("HistoryBox"));
    m_historyCombo->SetDrawFocus(false);
    connect(m_historyCombo, &TColorCombo::EntryPicked, this, &TfrmMain::ApplyHistoryEntry);
}

void TfrmMain::LayoutTopBar()
{
    const int width = m_topBar->width();
    const int groupTop = (TopBarHeight - TButtonGroup::GroupHeight) / 2;

    // The history box keeps its distance from the right edge whatever the width.
    const int comboHeight = m_historyCombo->sizeHint().height();
    int right = width - HistoryBoxRightMargin;
    m_historyCombo->setGeometry(right - TColorCombo::BoxWidth, (TopBarHeight - comboHeight) / 2, TColorCombo::BoxWidth,
                                comboHeight);
    right -= TColorCombo::BoxWidth + HistoryGap;
    const QSize history = m_historyButtons->sizeHint();
    m_historyButtons->setGeometry(right - history.width(), groupTop, history.width(), history.height());
    right -= history.width() + HistoryBoxSpace;

    // Captions are shown where they fit; in a narrow window the toggles give theirs up first, then the
    // workspace buttons (their captions move into the tool tips).
    const int room = right - TopBarLeftMargin;
    auto needed = [this](bool compactWorkspaces, bool compactToggles) {
        return m_workspaceButtons->WidthFor(compactWorkspaces) + GroupGap +
               m_quickPreviewButton->WidthFor(compactToggles) + ToggleGap + m_onTopButton->WidthFor(compactToggles);
    };
    bool compactToggles = needed(false, false) > room;
    bool compactWorkspaces = compactToggles && needed(false, true) > room;
    m_workspaceButtons->SetCompact(compactWorkspaces);
    m_quickPreviewButton->SetCompact(compactToggles);
    m_onTopButton->SetCompact(compactToggles);

    int x = TopBarLeftMargin;
    for (TButtonGroup* group : {m_workspaceButtons, m_quickPreviewButton, m_onTopButton}) {
        const QSize size = group->sizeHint();
        group->setGeometry(x, groupTop, size.width(), size.height());
        x += size.width() + (group == m_workspaceButtons ? GroupGap : ToggleGap);
    }
}

void TfrmMain::PaintTopBar()
{
    QPainter p(m_topBar);
    const QColor window = palette().color(QPalette::Window);
    QLinearGradient face(0, 0, 0, TopBarHeight);
    face.setColorAt(0, window.lighter(106));
    face.setColorAt(1, window.darker(103));
    p.fillRect(m_topBar->rect(), face);
    const TColor shadow = SystemColorToRGB(clBtnShadow);
    p.fillRect(QRect(0, TopBarHeight - 1, m_topBar->width(), 1),
               QColor(RedOf(shadow), GreenOf(shadow), BlueOf(shadow)));
}

// ---- Menus ----------------------------------------------------------------------------------------

QAction* TfrmMain::AddAction(QMenu* menu, const char* objectName, const QString& caption, const QKeySequence& shortcut,
                             bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty()) {
        // A window shortcut, and the filter keeps it to the main window even while a tool window of the
        // program (which Qt would let through) is the active one.
        action->setShortcut(shortcut);
        action->installEventFilter(this);
    }
    action->setEnabled(enabled);
    return action;
}

void TfrmMain::CreateMenus()
{
    // Commands whose windows or panels are built later start disabled; they are enabled where those
    // are created.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(AddAction(file, "actNew", QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            this, &TfrmMain::FileNew);
    connect(AddAction(file, "actOpen", QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TfrmMain::FileOpen);
    m_recentMenu = file->addMenu(QStringLiteral("Open Recent"));
    m_recentMenu->setObjectName(QStringLiteral("mnuOpenRecent"));
    file->addSeparator();
    connect(AddAction(file, "actSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered,
            this, &TfrmMain::FileSave);
    connect(AddAction(file, "actSaveAs", QStringLiteral("Save As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &TfrmMain::FileSaveAs);
    file->addSeparator();
    AddAction(file, "actImportWizard", QStringLiteral("Import Wizard..."), {}, false);
    AddAction(file, "actExportWizard", QStringLiteral("Export Wizard..."), {}, false);
    file->addSeparator();
    connect(AddAction(file, "actPrint", QStringLiteral("Print...")), &QAction::triggered, this, &TfrmMain::Print);
    file->addSeparator();
    connect(AddAction(file, "actExit", QStringLiteral("Exit")), &QAction::triggered, this, &QWidget::close);

    m_editMenu = menuBar()->addMenu(QStringLiteral("Edit"));
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    m_actUndo = AddAction(m_editMenu, "actUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    connect(m_actUndo, &QAction::triggered, this, [this] {
        if (QUndoStack* favorites = FocusedFavoritesUndo(m_favorites))
            favorites->undo();
        else
            HistoryBack();
    });
    m_actRedo =
        AddAction(m_editMenu, "actRedo", QStringLiteral("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false);
    connect(m_actRedo, &QAction::triggered, this, [this] {
        if (QUndoStack* favorites = FocusedFavoritesUndo(m_favorites))
            favorites->redo();
        else
            HistoryForward();
    });
    connect(qApp, &QApplication::focusChanged, this, &TfrmMain::UpdateHistoryButtons);
    m_editMenu->addSeparator();
    m_editCopyMenu = m_editMenu->addMenu(QStringLiteral("Copy"));
    m_editCopyMenu->setObjectName(QStringLiteral("mnuEditCopy"));
    connect(m_editMenu, &QMenu::aboutToShow, this, [this] { FillCopyMenu(m_editCopyMenu, m_baseColor); });
    m_editMenu->addSeparator();
    AddAction(m_editMenu, "actColorSettings", QStringLiteral("Color Settings..."), {}, false);
    AddAction(m_editMenu, "actPreferences", QStringLiteral("Preferences..."), {}, false);

    QMenu* adjust = menuBar()->addMenu(QStringLiteral("Adjust"));
    adjust->setObjectName(QStringLiteral("mnuAdjust"));

    QMenu* space = adjust->addMenu(QStringLiteral("Color Space"));
    auto* spaceGroup = new QActionGroup(this);
    m_actRGB = AddAction(space, "actRGBColor", QStringLiteral("RGB Color"));
    m_actCMYK = AddAction(space, "actCMYKColor", QStringLiteral("CMYK Color"));
    for (QAction* action : {m_actRGB, m_actCMYK}) {
        action->setCheckable(true);
        spaceGroup->addAction(action);
    }
    m_actRGB->setChecked(true);
    connect(m_actRGB, &QAction::triggered, this, [this] {
        if (m_colorMode != cfRGB)
            SetColorMode(cfRGB);
    });
    connect(m_actCMYK, &QAction::triggered, this, [this] {
        if (m_colorMode != cfCMYK)
            SetColorMode(cfCMYK);
    });

    // The matching-colors panel sets the wheel mode and reports it back, which checks these two.
    QMenu* primaries = adjust->addMenu(QStringLiteral("Primary Colors"));
    auto* primaryGroup = new QActionGroup(this);
    m_actRYB = AddAction(primaries, "actRYBWheel", QStringLiteral("Red, Yellow, Blue"));
    m_actRGBWheel = AddAction(primaries, "actRGBWheel", QStringLiteral("Red, Green, Blue"));
    for (QAction* action : {m_actRYB, m_actRGBWheel}) {
        action->setCheckable(true);
        primaryGroup->addAction(action);
    }
    connect(m_actRYB, &QAction::triggered, this, [this] { m_matchingColors->SetWheelMode(wmRYB); });
    connect(m_actRGBWheel, &QAction::triggered, this, [this] { m_matchingColors->SetWheelMode(wmRGB); });
    m_actRYB->setChecked(m_matchingColors->WheelMode() == wmRYB);
    m_actRGBWheel->setChecked(m_matchingColors->WheelMode() == wmRGB);

    // Each item carries its simulation mode; the separators between the groups carry -1.
    QMenu* blindness = adjust->addMenu(QStringLiteral("Color Blindness Simulation"));
    blindness->setObjectName(QStringLiteral("mnuColorBlindness"));
    auto* blindGroup = new QActionGroup(this);
    for (int mode = 0; mode < TColorBlindSim::ModeCount; ++mode) {
        if (mode == 1 || mode == 4 || mode == 7)
            blindness->addSeparator()->setData(-1);
        const TColorBlindModeItem& item = ColorBlindModeItems[mode];
        QAction* action = AddAction(blindness, "", QString::fromLatin1(item.Caption), QKeySequence(item.Shortcut));
        action->setObjectName(QStringLiteral("actColorBlind%1").arg(mode));
        action->setData(mode);
        action->setCheckable(true);
        blindGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { SetColorBlindMode(mode); });
        m_actColorBlind[mode] = action;
    }
    m_actColorBlind[0]->setChecked(true);

    QMenu* websafe = adjust->addMenu(QStringLiteral("Websafe Mode"));
    auto* websafeGroup = new QActionGroup(this);
    m_actSnapWebsafe = AddAction(websafe, "actSnapWebsafe", QStringLiteral("Snap to Websafe"));
    m_actSnapWebsmart = AddAction(websafe, "actSnapWebsmart", QStringLiteral("Snap to Websmart"));
    for (QAction* action : {m_actSnapWebsafe, m_actSnapWebsmart}) {
        action->setCheckable(true);
        websafeGroup->addAction(action);
    }
    m_actSnapWebsafe->setChecked(true);
    connect(m_actSnapWebsafe, &QAction::triggered, this, [this] { SetWebsafeMode(wsWebsafe); });
    connect(m_actSnapWebsmart, &QAction::triggered, this, [this] { SetWebsafeMode(wsWebsmart); });

    adjust->addSeparator();
    m_actRandomize = AddAction(adjust, "actRandomize", QStringLiteral("Randomize!"));
    connect(m_actRandomize, &QAction::triggered, this, &TfrmMain::Randomize);
    m_actMakeWebColor = AddAction(adjust, "actMakeWebColor", QStringLiteral("Make ") + WebsafeModeText(m_websafeMode));
    connect(m_actMakeWebColor, &QAction::triggered, this, &TfrmMain::MakeWebColor);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* screenPicker =
        AddAction(tools, "actScreenPicker", QStringLiteral("Screen Color Picker"), QKeySequence(Qt::Key_F3));
    connect(screenPicker, &QAction::triggered, this, &TfrmMain::StartScreenPicker);
    tools->addSeparator();
    auto* workspaceGroup = new QActionGroup(this);
    const char* const workspaceNames[] = {"actMatchingColors", "actGalleryBrowser", "actPictosampler"};
    const char* const workspaceCaptions[] = {"Matching Colors", "GalleryBrowser", "Pictosampler"};
    for (int i = 0; i < 3; ++i) {
        QAction* action = AddAction(tools, workspaceNames[i], QString::fromLatin1(workspaceCaptions[i]),
                                    QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        action->setCheckable(true);
        workspaceGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { SelectWorkspace(i + 1); });
        m_actWorkspace[i] = action;
    }
    m_actWorkspace[0]->setChecked(true);
    tools->addSeparator();
    // The views of the matching-colors panel; they come alive with that panel.
    const char* const viewNames[] = {"actColorWheel", "actSchemeBuilder", "actSchemeBrowser", "actColorMixer",
                                     "actVariations"};
    const char* const viewCaptions[] = {"Color Wheel", "SchemeBuilder", "SchemeBrowser", "Color Mixer", "Variations"};
    for (int i = 0; i < 5; ++i) {
        // Only the color wheel view exists so far.
        QAction* action = AddAction(tools, viewNames[i], QString::fromLatin1(viewCaptions[i]),
                                    QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_4 + i)), i == 0);
        action->setCheckable(true);
        m_actViews[i] = action;
        connect(action, &QAction::triggered, this, [this, i] {
            SelectWorkspace(WorkspaceMatchingColors);
            m_matchingColors->SetDisplayView(TDisplayView(int(dvColorWheel) + i));
            UpdateToolsChecks();
        });
    }
    tools->addSeparator();
    // Switches the favorites panel between its list and its contrast analyzer.
    m_actContrastAnalyzer = AddAction(tools, "actContrastAnalyzer", QStringLiteral("Contrast Analyzer"),
                                      QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(m_actContrastAnalyzer, &QAction::triggered, this, [this] {
        if (m_favorites)
            m_favorites->SetDisplayView(m_favorites->DisplayView() == TfraFavorites::dvAnalyzer
                                            ? TfraFavorites::dvFavorites
                                            : TfraFavorites::dvAnalyzer);
    });
    m_actQuickPreview =
        AddAction(tools, "actQuickPreview", QStringLiteral("QuickPreview"), QKeySequence(Qt::CTRL | Qt::Key_P), false);
    m_actQuickPreview->setCheckable(true);
    connect(m_actQuickPreview, &QAction::triggered, this, &TfrmMain::QuickPreviewCommand);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddAction(help, "actHelp", QStringLiteral("Pigmentarium Studio Help"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &TfrmMain::ShowHelp);
    help->addSeparator();
    connect(AddAction(help, "actWebsite", QStringLiteral("Pigmentarium Website")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(ProductWebsiteURL())); });
    connect(AddAction(help, "actGallery", QStringLiteral("Pigmentarium Gallery")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(ProductGalleryURL())); });
    connect(AddAction(help, "actForums", QStringLiteral("Pigmentarium Forums")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(ProductForumsURL())); });
    help->addSeparator();
    AddAction(help, "actCheckUpdates", QStringLiteral("Check for Updates..."), {}, false);
    help->addSeparator();
    connect(AddAction(help, "actAbout", QStringLiteral("About Pigmentarium Studio...")), &QAction::triggered, this,
            &TfrmMain::ShowAbout);
}

// ---- Panels ----------------------------------------------------------------------------------------

void TfrmMain::CreatePanels()
{
    m_baseColorPanel = new TfraBaseColor(m_baseColorSlot);
    m_baseColorPanel->setObjectName(QStringLiteral("fraBaseColor"));
    m_baseColorSlot->layout()->addWidget(m_baseColorPanel);
    connect(m_baseColorPanel, &TfraBaseColor::OnBaseColorChange, this, &TfrmMain::BaseColorChosen);
    connect(m_baseColorPanel, &TfraBaseColor::OnHoverColorChange, this, &TfrmMain::ColorHovered);
    connect(m_baseColorPanel, &TfraBaseColor::OnStatusChange, this, &TfrmMain::StatusChanged);
    connect(m_baseColorPanel, &TfraBaseColor::OnColorContextPopup, this, &TfrmMain::ShowColorMenu);
    connect(m_baseColorPanel, &TfraBaseColor::OnScreenPickerClick, this, &TfrmMain::StartScreenPicker);
    connect(m_baseColorPanel, &TfraBaseColor::OnRandomizeClick, this, &TfrmMain::Randomize);
    connect(m_baseColorPanel, &TfraBaseColor::OnMakeWebsafeClick, this, &TfrmMain::MakeWebColor);
    m_baseColorPanel->SetColorFormat(m_colorMode);
    m_baseColorPanel->SetWebsafeMode(m_websafeMode);
    m_baseColorPanel->SetSaturationIncrement(m_saturationIncrement);
    m_baseColorPanel->SetLightnessIncrement(m_lightnessIncrement);

    // The formula store reports unreadable formula files in a message box, once per file.
    SetFormulaErrorReporter(
        [this](const QString& text) { QMessageBox::critical(this, QStringLiteral("Scheme Formulas"), text); });
    ColorFormulas();
    m_matchingColors = new TfraMatchingColors(m_baseColor, m_rotateWheel, m_matchingColorsSlot);
    m_matchingColors->setObjectName(QStringLiteral("fraMatchingColors"));
    m_matchingColorsSlot->layout()->addWidget(m_matchingColors);
    connect(m_matchingColors, &TfraMatchingColors::OnBaseColorChange, this, &TfrmMain::BaseColorChosen);
    connect(m_matchingColors, &TfraMatchingColors::OnHoverColorChange, this, &TfrmMain::ColorHovered);
    connect(m_matchingColors, &TfraMatchingColors::OnStatusChange, this, &TfrmMain::StatusChanged);
    connect(m_matchingColors, &TfraMatchingColors::OnColorContextPopup, this, &TfrmMain::ShowColorMenu);
    connect(m_matchingColors, &TfraMatchingColors::OnWheelModeChange, this, [this](TWheelMode mode) {
        m_actRYB->setChecked(mode == wmRYB);
        m_actRGBWheel->setChecked(mode == wmRGB);
    });
    connect(m_matchingColors, &TfraMatchingColors::OnDisplayViewChange, this, [this] { UpdateToolsChecks(); });

    m_screenPicker = new TScreenPicker(this);
    m_screenPicker->SetShowWhiteLines(true);
    connect(m_screenPicker, &TScreenPicker::OnColorSelected, this, &TfrmMain::BaseColorChosen);
    connect(m_screenPicker, &TScreenPicker::OnPickFailed, this, [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Screen Color Picker"), message);
    });
}

void TfrmMain::StartScreenPicker()
{
    m_screenPicker->StartPick();
}

// ---- Start-up defaults ----------------------------------------------------------------------------

void TfrmMain::ApplyDefaultPreferences()
{
    SetWebsafeMode(wsWebsafe);
    SetUppercaseHex(true);
    SetSaturationIncrement(5);
    SetLightnessIncrement(5);
    SetGlassEffect(true);
    SetRotateWheel(true);
    // CMYK editing needs a CMYK profile to convert through.
    m_actCMYK->setEnabled(HasCMYKProfiles());
}

void TfrmMain::ApplyDefaultSettings()
{
    TNativeColor base = RGBToNativeColor(MakeColor(255, 0, 0), cfRGB);
    m_paletteMode = 1;
    m_paletteFile.clear();
    if (base.Format == cfCMYK && !HasCMYKProfiles())
        ConvertNativeColor(base, cfRGB);
    // The window starts without a base color, so this first one always becomes the first history entry.
    m_colorMode = base.Format;
    ChangeBaseColor(base, true);
    SetColorMode(base.Format);
}

// ---- State setters --------------------------------------------------------------------------------

const TStatusMsg& TfrmMain::WorkspaceStatus(int workspace) const
{
    return m_workspaceStatus[std::clamp(workspace, 0, 3)];
}

void TfrmMain::SetSaturationIncrement(int percent)
{
    m_saturationIncrement = std::clamp(percent, 1, 25);
    m_baseColorPanel->SetSaturationIncrement(m_saturationIncrement);
}

void TfrmMain::SetLightnessIncrement(int percent)
{
    m_lightnessIncrement = std::clamp(percent, 1, 25);
    m_baseColorPanel->SetLightnessIncrement(m_lightnessIncrement);
}

void TfrmMain::ChangeBaseColor(const TNativeColor& color, bool addToHistory)
{
    if (!IsEmptyNativeColor(color)) {
        TNativeColor copy = color;
        if (copy.Format != m_colorMode)
            ConvertNativeColor(copy, m_colorMode);
        if (!SameNativeColor(m_baseColor, copy, 0.001)) {
            // A panel reacting to the change tried to change it again: drop that, so panels cannot loop.
            if (m_baseColorUpdating)
                return;
            m_baseColorUpdating = true;
            m_baseColor = copy;
            if (m_workspace != WorkspaceMatchingColors)
                SelectWorkspace(WorkspaceMatchingColors);
            m_baseColorPanel->SetBaseColor(m_baseColor);
            m_matchingColors->SetBaseColor(m_baseColor);
            if (addToHistory)
                m_historyCombo->AddColor(m_baseColor);
            m_baseColorUpdating = false;
        }
    }
    UpdateHistoryButtons();
}

void TfrmMain::SelectWorkspace(int workspace)
{
    if (workspace == m_workspace || workspace < WorkspaceMatchingColors || workspace > WorkspacePictosampler)
        return;
    SuspendRedraw(m_container, true);
    m_workspace = workspace;

    // The base-color panel and the swatch palette (with their split bars) belong to Matching Colors; the
    // stack shows the middle of the chosen workspace and hides the others.
    const bool matching = workspace == WorkspaceMatchingColors;
    m_baseColorSlot->setVisible(matching);
    m_baseColorSplit->setVisible(matching);
    m_workspaces->setCurrentIndex(workspace - 1);
    m_workspaceButtons->SetItemPressed(workspace - 1, true);
    m_actWorkspace[workspace - 1]->setChecked(true);
    UpdateToolsChecks();

    // The favorites panel sits beside every workspace.
    if (!m_favorites)
        CreateFavoritesPanel();
    m_favoritesSplit->show();
    m_favoritesSlot->show();
    // The panels of the workspace are created here on first use once they exist: the base-color,
    // matching-colors and swatch-palette panels for Matching Colors (the palette loading PaletteFile
    // for the custom mode first), the gallery for GalleryBrowser and the photo panel for Pictosampler.

    SuspendRedraw(m_container, false);
    StatusChanged(m_workspaceStatus[workspace]);
}

void TfrmMain::UpdateToolsChecks()
{
    // A view is checked only while Matching Colors shows it.
    const int shown = m_workspace == WorkspaceMatchingColors && m_matchingColors
                          ? int(m_matchingColors->DisplayView()) - int(dvColorWheel)
                          : -1;
    for (int i = 0; i < int(m_actViews.size()); ++i)
        m_actViews[i]->setChecked(i == shown);
}

void TfrmMain::SetColorMode(TColorFormat format)
{
    if (!IsSupportedFormat(format))
        return;
    m_colorMode = format;
    // The panels take the format first, with m_baseColorUpdating set so that what they report back is
    // dropped.
    m_baseColorUpdating = true;
    m_baseColorPanel->SetColorFormat(format);
    m_matchingColors->SetColorFormat(format);
    m_baseColorUpdating = false;
    TNativeColor converted = m_baseColor;
    ConvertNativeColor(converted, format);
    ChangeBaseColor(converted, true);
    m_actRGB->setChecked(format == cfRGB);
    m_actCMYK->setChecked(format == cfCMYK);
    m_actMakeWebColor->setEnabled(format == cfRGB);
    m_workspaceButtons->SetItemIcon(0, IconPath(format == cfCMYK ? iiCMYK : iiRYBWheel));
}

void TfrmMain::SetWebsafeMode(TWebsafeMode mode)
{
    if (mode == m_websafeMode)
        return;
    m_websafeMode = mode;
    m_actSnapWebsafe->setChecked(mode == wsWebsafe);
    m_actSnapWebsmart->setChecked(mode == wsWebsmart);
    m_actMakeWebColor->setText(QStringLiteral("Make ") + WebsafeModeText(mode));
    m_baseColorPanel->SetWebsafeMode(mode);
    if (m_favorites)
        m_favorites->SetWebsafeMode(mode);
}

void TfrmMain::SetUppercaseHex(bool on)
{
    if (UppercaseHex == on)
        return;
    UppercaseHex = on;
    m_historyCombo->RefreshCaptions();
    m_baseColorPanel->RefreshHexText();
    if (m_favorites)
        m_favorites->FavoriteColors()->Model().RefreshCaptions();
    m_statusBar->SetStatus(m_currentStatus);
}

void TfrmMain::SetRotateWheel(bool on)
{
    if (on == m_rotateWheel)
        return;
    m_rotateWheel = on;
    if (m_matchingColors)
        m_matchingColors->SetRotateWheel(on);
}

void TfrmMain::Randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    QRandomGenerator random(quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    const int steps = m_colorMode == cfCMYK ? 100 : 255; // whole percentages or whole bytes
    TColorComponents components(FormatChannels(m_colorMode));
    for (double& component : components)
        component = double(random.bounded(steps + 1)) / steps;
    // With the color wheel shown and spinning, the wheel takes the color first with a half turn and
    // reports it back through the panel.
    const TNativeColor color = MakeNativeColor(components, m_colorMode);
    if (!m_matchingColors->ApplyRandomBaseColor(color))
        ChangeBaseColor(color, true);
}

void TfrmMain::MakeWebColor()
{
    if (m_colorMode != cfRGB || IsEmptyNativeColor(m_baseColor))
        return;
    const TColor snapped = SnapNativeToWebColor(m_baseColor, m_websafeMode);
    ChangeBaseColor(RGBToNativeColor(snapped, m_baseColor.Format, m_baseColor.Name), true);
}

void TfrmMain::SetColorBlindMode(int mode)
{
    if (mode < 0 || mode >= TColorBlindSim::ModeCount)
        return;
    ColorBlindSim().SetMode(mode);
    for (QAction* action : m_actColorBlind)
        action->setChecked(action->data().toInt() == mode);
    SuspendRedraw(m_container, true);
    BroadcastMessage(WM_COLORDISPLAYCHANGED);
    SuspendRedraw(m_container, false);
}

void TfrmMain::SetAlwaysOnTop(bool on)
{
    m_onTopButton->SetItemPressed(0, on);
    if (on == m_alwaysOnTop)
        return;
    m_alwaysOnTop = on;
    for (QWidget* window : QApplication::topLevelWidgets())
        ApplyStaysOnTop(window, on);
    // Windows shown later (dialogs, QuickPreview) get the hint as they appear.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// ---- History --------------------------------------------------------------------------------------

void TfrmMain::UpdateHistoryButtons()
{
    const TColorHistory* history = m_historyCombo->History();
    m_historyButtons->SetItemEnabled(0, history->CanGoBack());
    m_historyButtons->SetItemEnabled(1, history->CanGoForward());
    const QUndoStack* favorites = FocusedFavoritesUndo(m_favorites);
    auto caption = [](const QString& verb, const QString& step) {
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    m_actUndo->setEnabled(favorites ? favorites->canUndo() : history->CanGoBack());
    m_actRedo->setEnabled(favorites ? favorites->canRedo() : history->CanGoForward());
    m_actUndo->setText(caption(QStringLiteral("Undo"), favorites ? favorites->undoText() : QString()));
    m_actRedo->setText(caption(QStringLiteral("Redo"), favorites ? favorites->redoText() : QString()));
}

void TfrmMain::HistoryBack()
{
    m_historyCombo->History()->Back();
    ApplyHistoryEntry();
}

void TfrmMain::HistoryForward()
{
    m_historyCombo->History()->Forward();
    ApplyHistoryEntry();
}

void TfrmMain::ApplyHistoryEntry()
{
    // Walking through the history never spins the wheel.
    const TColorHistory* history = m_historyCombo->History();
    m_matchingColors->SetCanRotate(false);
    ChangeBaseColor(history->GetColor(history->Position()), false);
    m_matchingColors->SetCanRotate(true);
}

// ---- Panel handlers -------------------------------------------------------------------------------

void TfrmMain::BaseColorChosen(const TNativeColor& color)
{
    ChangeBaseColor(color, true);
}

void TfrmMain::ColorHovered(const TNativeColor& color)
{
    if (IsEmptyNativeColor(color))
        StatusChanged(m_workspaceStatus[m_workspace]);
    else
        StatusChanged(TStatusMsg(color));
}

void TfrmMain::AddSchemeToFavorites(const TScheme& scheme)
{
    if (m_favorites)
        m_favorites->AddScheme(scheme);
}

void TfrmMain::StatusChanged(const TStatusMsg& status)
{
    TStatusMsg shown = status;
    if (shown.Persistent) {
        shown.Persistent = false;
        m_workspaceStatus[m_workspace] = shown;
    }
    m_currentStatus = shown;
    m_statusBar->SetStatus(shown);
}

void TfrmMain::ShowColorMenu(const TNativeColor& color, const QPoint& mousePt)
{
    m_colorMenu->SetColor(color);
    FillCopyMenu(m_colorMenuCopy, color);
    m_colorMenu->popup(mousePt);
}

void TfrmMain::ProfileChanged(TColorFormat format)
{
    if (!IsEmptyNativeColor(m_baseColor) && (format == cfUnknown || format == m_baseColor.Format))
        RefreshNativeColor(m_baseColor);
}

// ---- QuickPreview ---------------------------------------------------------------------------------

void TfrmMain::SetQuickPreviewWindow(QWidget* window)
{
    if (m_frmQuickPreview)
        m_frmQuickPreview->removeEventFilter(this);
    m_frmQuickPreview = window;
    if (window)
        window->installEventFilter(this);
    m_quickPreviewButton->SetItemEnabled(0, window != nullptr);
    m_actQuickPreview->setEnabled(window != nullptr);
    QuickPreviewVisibilityChanged();
}

void TfrmMain::QuickPreviewButtonClicked()
{
    if (!m_frmQuickPreview)
        return;
    m_frmQuickPreview->setVisible(m_quickPreviewButton->IsItemPressed(0));
    QuickPreviewVisibilityChanged();
}

void TfrmMain::QuickPreviewCommand()
{
    if (!m_frmQuickPreview)
        return;
    if (m_frmQuickPreview->isVisible())
        m_frmQuickPreview->close();
    else
        m_frmQuickPreview->show();
    QuickPreviewVisibilityChanged();
}

void TfrmMain::QuickPreviewVisibilityChanged()
{
    const bool visible = m_frmQuickPreview && m_frmQuickPreview->isVisible();
    m_actQuickPreview->setChecked(visible);
    m_quickPreviewButton->SetItemPressed(0, visible);
}

// ---- Other commands -------------------------------------------------------------------------------

void TfrmMain::Print()
{
    if (!PrinterInstalled()) {
        QMessageBox::critical(this, QStringLiteral("No Printers Installed"),
                              QStringLiteral("Unable to print because there are no printers installed on your "
                                             "computer.\r\n\r\nPlease install a printer and then try again."));
        return;
    }
    // The print window opens here (not modal) with the favorites' items once it is built.
}

void TfrmMain::ShowHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFilePath()));
}

void TfrmMain::ShowAbout()
{
    if (!m_frmAbout)
        m_frmAbout = new TfrmAbout(this);
    m_frmAbout->ShowCentred(this);
}

// ---- Favorites panel ------------------------------------------------------------------------------

void TfrmMain::CreateFavoritesPanel()
{
    m_favorites = new TfraFavorites(m_favoritesSlot);
    m_favoritesSlot->layout()->addWidget(m_favorites);
    m_favorites->SetWebsafeMode(m_websafeMode);
    connect(m_favorites, &TfraFavorites::OnBaseColorChange, this, &TfrmMain::BaseColorChosen);
    connect(m_favorites, &TfraFavorites::OnHoverColorChange, this, &TfrmMain::ColorHovered);
    connect(&m_favorites->FavoriteColors()->Undo().Stack(), &QUndoStack::indexChanged, this,
            &TfrmMain::UpdateHistoryButtons);
}

// ---- Document -------------------------------------------------------------------------------------

namespace {

const QString ErrorOpeningFile = QStringLiteral("Error Opening File");
// Title of the application's general error report (a file that cannot be read or written).
const QString GeneralErrorTitle = QStringLiteral("Pigmentarium Studio");
const QString AskSaveBeforeNew =
    QStringLiteral("Your current color scheme has changed.  Save changes before creating a new scheme?");
const QString AskSaveBeforeOpen =
    QStringLiteral("Your current color scheme has changed.  Save changes before opening a new scheme?");
const QString AskSaveBeforeExit =
    QStringLiteral("Your current color scheme has changed.  Save changes before exiting?");

} // namespace

bool TfrmMain::Modified() const
{
    return m_favorites && m_favorites->FavoriteColors()->Dirty();
}

void TfrmMain::SetDocumentDialogs(std::unique_ptr<TDocumentDialogs> dialogs)
{
    if (dialogs)
        m_documentDialogs = std::move(dialogs);
}

bool TfrmMain::QuerySave(const QString& question)
{
    if (!Modified())
        return true;
    switch (m_documentDialogs->AskSave(this, question)) {
    case QMessageBox::Yes:
        // A cancelled Save As goes on as if the answer had been No; a failed write keeps the changes.
        return FileSave() != srFailed;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::SetCurrentDocument(const QString& path)
{
    m_fileName = path;
    setWindowTitle(path.isEmpty() ? QStringLiteral("Pigmentarium Studio")
                                  : QStringLiteral("Pigmentarium Studio [%1]").arg(QFileInfo(path).fileName()));
    m_favorites->FavoriteColors()->SetDirty(false);
}

void TfrmMain::FileNew()
{
    if (!QuerySave(AskSaveBeforeNew))
        return;
    m_favorites->FavoriteColors()->Model().Clear(true);
    SetCurrentDocument(QString());
}

void TfrmMain::FileOpen()
{
    if (!QuerySave(AskSaveBeforeOpen))
        return;
    const QString path = m_documentDialogs->AskOpenFileName(this);
    if (!path.isEmpty())
        OpenDocument(path, false);
}

TfrmMain::TSaveResult TfrmMain::FileSave()
{
    if (m_fileName.isEmpty())
        return FileSaveAs();
    return SaveDocument(m_fileName) ? srSaved : srFailed;
}

TfrmMain::TSaveResult TfrmMain::FileSaveAs()
{
    const QString path = m_documentDialogs->AskSaveFileName(this, m_fileName);
    if (path.isEmpty())
        return srCancelled;
    return SaveDocument(path) ? srSaved : srFailed;
}

bool TfrmMain::OpenDocument(const QString& path, bool askToSave)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        m_documentDialogs->ShowError(this, ErrorOpeningFile,
                                     QLatin1Char('"') + file.fileName() + QStringLiteral("\" cannot be found."));
        return false;
    }
    if (askToSave && !QuerySave(AskSaveBeforeOpen))
        return false;

    // The reader replaces the favorites only when the whole file reads; the base color of a current-
    // layout file is applied as soon as it has been read, as every base-color change is.
    bool loaded = false;
    try {
        loaded = OpenSchemeFile(path, m_favorites->FavoriteColors()->Model(),
                                [this](const TNativeColor& color) { ChangeBaseColor(color, true); });
    } catch (const TSchemeFileError& error) {
        m_documentDialogs->ShowError(this, GeneralErrorTitle, error.Message());
        return false;
    }
    if (!loaded) {
        m_documentDialogs->ShowError(this, ErrorOpeningFile, InvalidSchemeFileMessage(file.fileName()));
        return false;
    }
    const QString absolutePath = file.absoluteFilePath();
    SetCurrentDocument(absolutePath);
    AddRecentFile(absolutePath);
    return true;
}

bool TfrmMain::SaveDocument(const QString& path)
{
    try {
        SaveSchemeFile(path, m_baseColor, m_favorites->FavoriteColors()->Model());
    } catch (const TSchemeFileError& error) {
        m_documentDialogs->ShowError(this, GeneralErrorTitle, error.Message());
        return false;
    }
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    SetCurrentDocument(absolutePath);
    AddRecentFile(absolutePath);
    return true;
}

void TfrmMain::DocumentHandedOver(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    showNormal();
    raise();
    activateWindow();
    OpenDocument(path, true);
}

void TfrmMain::SetRecentFiles(const QStringList& files)
{
    m_recentFiles.Load(files);
    RebuildRecentMenu();
}

void TfrmMain::AddRecentFile(const QString& path)
{
    m_recentFiles.Add(path);
    RebuildRecentMenu();
}

void TfrmMain::RebuildRecentMenu()
{
    m_recentMenu->clear();
    if (m_recentFiles.IsEmpty()) {
        m_recentMenu->addAction(QStringLiteral("Recent Files"))->setEnabled(false);
        return;
    }
    const QFontMetrics metrics(font());
    for (const QString& path : m_recentFiles.Files()) {
        QString caption = ShortenPath(path, RecentItemWidth, metrics);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&")); // no mnemonics in file names
        QAction* item = m_recentMenu->addAction(caption);
        item->setData(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] {
            if (TRecentFiles::OpensDocument(path, m_fileName))
                OpenDocument(path, true);
        });
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!QuerySave(AskSaveBeforeExit)) {
        event->ignore();
        return;
    }
    event->accept();
    // The main window is the program: once it has closed, nothing else (a tool window left open, a
    // window the last-window check still counts) may keep the process alive.
    QCoreApplication::quit();
}

bool TfrmMain::IsForegroundWindow() const
{
    // The window with the keyboard focus, seen through any of our popup menus that is open. Qt counts a
    // tool window's owner as active too, so QApplication::activeWindow() cannot tell them apart.
    QWindow* focus = QGuiApplication::focusWindow();
    while (focus && focus->type() == Qt::Popup && focus->transientParent())
        focus = focus->transientParent();
    return focus && focus == windowHandle();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Keyboard shortcuts act only while the main window itself is the active window.
    if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched))
        return !IsForegroundWindow();
    if (watched == m_topBar) {
        if (event->type() == QEvent::Resize)
            LayoutTopBar();
        else if (event->type() == QEvent::Paint)
            PaintTopBar();
    } else if (watched == m_frmQuickPreview && !event->spontaneous() &&
               (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool visible = event->type() == QEvent::Show;
        m_actQuickPreview->setChecked(visible);
        m_quickPreviewButton->SetItemPressed(0, visible);
    }
    if (m_alwaysOnTop && event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow())
            ApplyStaysOnTop(widget, true);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pg
