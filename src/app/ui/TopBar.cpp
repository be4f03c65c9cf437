#include "app/ui/TopBar.h"

#include "app/ui/ColorCombo.h"
#include "color/ColorLib.h"
#include "widgets/ButtonGroup.h"

#include <QLinearGradient>
#include <QPainter>

namespace pg {

namespace {

const char* const IconPaths[] = {
    ":/icons/ryb-wheel.svg", ":/icons/cmyk.svg",         ":/icons/scheme-browser.svg",
    ":/icons/photo.svg",     ":/icons/quickpreview.svg", ":/icons/on-top.svg",
};

// Horizontal spacing, in pixels.
constexpr int LeftMargin = 6;
constexpr int GroupGap = 8;        // between the workspace buttons and the toggles
constexpr int ToggleGap = 4;       // between the two toggles
constexpr int HistoryGap = 4;      // between the Back/Forward pair and the history list
constexpr int HistoryBoxSpace = 8; // least room left of the history box

} // namespace

QString TTopBar::IconPath(TIcon icon)
{
    return QString::fromLatin1(IconPaths[icon]);
}

TTopBar::TTopBar(TColorHistory* history, QWidget* parent)
    : QWidget(parent), m_workspaceButtons(new TButtonGroup(TButtonGroup::gmExclusive, this)),
      m_quickPreviewButton(new TButtonGroup(TButtonGroup::gmToggle, this)),
      m_onTopButton(new TButtonGroup(TButtonGroup::gmToggle, this)),
      m_historyButtons(new TButtonGroup(TButtonGroup::gmMomentary, this)), m_historyBox(new TColorCombo(history, this))
{
    setObjectName(QStringLiteral("TopBar"));
    setFixedHeight(BarHeight);

    m_workspaceButtons->setObjectName(QStringLiteral("WorkspaceButtons"));
    connect(m_workspaceButtons, &TButtonGroup::ItemClicked, this, &TTopBar::WorkspaceClicked);

    m_quickPreviewButton->setObjectName(QStringLiteral("QuickPreviewButton"));
    m_quickPreviewButton->AddItem(QStringLiteral("QuickPreview"), IconPath(iiQuickPreview));
    m_quickPreviewButton->SetItemEnabled(0, false);
    connect(m_quickPreviewButton, &TButtonGroup::ItemClicked, this,
            [this] { Q_EMIT QuickPreviewClicked(m_quickPreviewButton->IsItemPressed(0)); });

    m_onTopButton->setObjectName(QStringLiteral("OnTopButton"));
    m_onTopButton->AddItem(QStringLiteral("Always On Top"), IconPath(iiOnTop));
    connect(m_onTopButton, &TButtonGroup::ItemClicked, this,
            [this] { Q_EMIT OnTopClicked(m_onTopButton->IsItemPressed(0)); });

    m_historyButtons->setObjectName(QStringLiteral("HistoryButtons"));
    m_historyButtons->AddItem(QStringLiteral("Back"), QStringLiteral(":/icons/back.svg"));
    m_historyButtons->AddItem(QStringLiteral("Forward"), QStringLiteral(":/icons/forward.svg"));
    m_historyButtons->SetCompact(true);
    SetHistorySteps(false, false);
    connect(m_historyButtons, &TButtonGroup::ItemClicked, this, [this](int index) {
        if (index == 0)
            Q_EMIT BackClicked();
        else
            Q_EMIT ForwardClicked();
    });

    m_historyBox->setObjectName(QStringLiteral("HistoryBox"));
    m_historyBox->SetDrawFocus(false);
    connect(m_historyBox, &TColorCombo::EntryPicked, this, &TTopBar::HistoryEntryPicked);
}

int TTopBar::AddWorkspace(const QString& caption, const QString& iconPath)
{
    const int index = m_workspaceButtons->AddItem(caption, iconPath);
    LayOut();
    return index;
}

void TTopBar::SetWorkspaceEnabled(int index, bool enabled)
{
    m_workspaceButtons->SetItemEnabled(index, enabled);
}

void TTopBar::SetWorkspaceIcon(int index, const QString& iconPath)
{
    m_workspaceButtons->SetItemIcon(index, iconPath);
}

void TTopBar::SetCurrentWorkspace(int index)
{
    m_workspaceButtons->SetItemPressed(index, true);
}

void TTopBar::SetQuickPreviewAvailable(bool available)
{
    m_quickPreviewButton->SetItemEnabled(0, available);
}

void TTopBar::SetQuickPreviewShown(bool shown)
{
    m_quickPreviewButton->SetItemPressed(0, shown);
}

void TTopBar::SetOnTop(bool on)
{
    m_onTopButton->SetItemPressed(0, on);
}

void TTopBar::SetHistorySteps(bool canGoBack, bool canGoForward)
{
    m_historyButtons->SetItemEnabled(0, canGoBack);
    m_historyButtons->SetItemEnabled(1, canGoForward);
}

void TTopBar::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void TTopBar::LayOut()
{
    const int groupTop = (BarHeight - TButtonGroup::GroupHeight) / 2;

    const int comboHeight = m_historyBox->sizeHint().height();
    int right = width() - HistoryBoxRightMargin;
    m_historyBox->setGeometry(right - TColorCombo::BoxWidth, (BarHeight - comboHeight) / 2, TColorCombo::BoxWidth,
                              comboHeight);
    right -= TColorCombo::BoxWidth + HistoryGap;
    const QSize history = m_historyButtons->sizeHint();
    m_historyButtons->setGeometry(right - history.width(), groupTop, history.width(), history.height());
    right -= history.width() + HistoryBoxSpace;

    const int room = right - LeftMargin;
    auto needed = [this](bool compactWorkspaces, bool compactToggles) {
        return m_workspaceButtons->WidthFor(compactWorkspaces) + GroupGap +
               m_quickPreviewButton->WidthFor(compactToggles) + ToggleGap + m_onTopButton->WidthFor(compactToggles);
    };
    const bool compactToggles = needed(false, false) > room;
    const bool compactWorkspaces = compactToggles && needed(false, true) > room;
    m_workspaceButtons->SetCompact(compactWorkspaces);
    m_quickPreviewButton->SetCompact(compactToggles);
    m_onTopButton->SetCompact(compactToggles);

    int x = LeftMargin;
    for (TButtonGroup* group : {m_workspaceButtons, m_quickPreviewButton, m_onTopButton}) {
        const QSize size = group->sizeHint();
        group->setGeometry(x, groupTop, size.width(), size.height());
        x += size.width() + (group == m_workspaceButtons ? GroupGap : ToggleGap);
    }
}

void TTopBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor window = palette().color(QPalette::Window);
    QLinearGradient face(0, 0, 0, BarHeight);
    face.setColorAt(0, window.lighter(106));
    face.setColorAt(1, window.darker(103));
    p.fillRect(rect(), face);
    const TColor shadow = SystemColorToRGB(clBtnShadow);
    p.fillRect(QRect(0, BarHeight - 1, width(), 1), QColor(RedOf(shadow), GreenOf(shadow), BlueOf(shadow)));
}

} // namespace pg
