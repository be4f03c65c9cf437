#include "harmony/ui/MatchingColorsPanel.h"

#include "harmony/ColorFormulas.h"
#include "harmony/ui/ColorWheel.h"
#include "widgets/UiHelpers.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace pg {

TfraMatchingColors::TfraMatchingColors(const TNativeColor& baseColor, bool rotateWheel, QWidget* parent)
    : QWidget(parent), m_baseColor(baseColor), m_rotateWheel(rotateWheel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header bar with its context menu.
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("MatchingColorsHeader"));
    m_header->setAutoFillBackground(true);
    m_header->setBackgroundRole(QPalette::Mid);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    m_caption = new QLabel(QStringLiteral("Matching Colors"), m_header);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    headerLayout->addWidget(m_caption);
    headerLayout->addStretch();
    layout->addWidget(m_header);

    m_headerMenu = new QMenu(this);
    QMenu* primaries = m_headerMenu->addMenu(QStringLiteral("Primary Colors"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    m_rybAction = primaries->addAction(QStringLiteral("Red, Yellow, Blue"));
    m_rgbAction = primaries->addAction(QStringLiteral("Red, Green, Blue"));
    for (QAction* action : {m_rybAction, m_rgbAction}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    m_rybAction->setChecked(true);
    connect(m_rybAction, &QAction::triggered, this, [this] { SetWheelMode(wmRYB); });
    connect(m_rgbAction, &QAction::triggered, this, [this] { SetWheelMode(wmRGB); });
    connect(m_header, &QWidget::customContextMenuRequested, this, &TfraMatchingColors::ShowHeaderMenu);

    // Tabs in view order from dvColorWheel; views that do not exist yet cannot be chosen.
    m_tabs = new QTabBar(this);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    for (const char* caption : {"Color Wheel", "Autoschemes", "Mixer", "Variations"})
        m_tabs->addTab(QString::fromLatin1(caption));
    for (int i = 1; i < m_tabs->count(); ++i)
        m_tabs->setTabEnabled(i, false);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && m_tabs->isTabEnabled(index))
            SetDisplayView(TDisplayView(dvColorWheel + index));
    });
    layout->addWidget(m_tabs);

    auto* area = new QWidget(this);
    m_viewArea = new QVBoxLayout(area);
    m_viewArea->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 1);

    SetDisplayView(dvColorWheel);
    SetBaseColor(baseColor);
}

void TfraMatchingColors::CreateColorWheel()
{
    m_colorWheel = new TColorWheel(this);
    m_viewArea->addWidget(m_colorWheel);
    connect(m_colorWheel, &TColorWheel::OnBaseColorChange, this, &TfraMatchingColors::OnBaseColorChange);
    connect(m_colorWheel, &TColorWheel::OnHoverColorChange, this, &TfraMatchingColors::OnHoverColorChange);
    connect(m_colorWheel, &TColorWheel::OnColorContextPopup, this,
            [this](const TNativeColor& color, const QPoint& mousePt) {
                Q_EMIT OnColorContextPopup(color, m_colorWheel->mapToGlobal(mousePt));
            });
    m_colorWheel->SetHarmonyMode(hmColorWheel);
    m_colorWheel->SetRotateMode(m_rotateWheel ? rtWheelColors : rtNone);
    m_colorWheel->SetCanRotate(m_canRotate);
}

void TfraMatchingColors::SetDisplayView(TDisplayView view)
{
    if (view == m_displayView || view != dvColorWheel)
        return;
    SuspendRedraw(this, true);
    m_displayView = view;
    m_tabs->setCurrentIndex(int(view) - int(dvColorWheel));
    if (!m_colorWheel)
        CreateColorWheel();
    m_colorWheel->setVisible(true);
    // Catch up without spinning: the wheel only shows what the main window already chose.
    m_colorWheel->SetWheelMode(m_wheelMode);
    const TRotateMode rotate = m_colorWheel->RotateMode();
    m_colorWheel->SetRotateMode(rtNone);
    m_colorWheel->SetBaseColor(m_baseColor);
    m_colorWheel->SetRotateMode(rotate);
    SuspendRedraw(this, false);
    Q_EMIT OnDisplayViewChange(m_displayView);
}

void TfraMatchingColors::SetBaseColor(const TNativeColor& color)
{
    m_baseColor = color;
    if (m_displayView == dvColorWheel && m_colorWheel)
        m_colorWheel->SetBaseColor(color);
}

void TfraMatchingColors::SetWheelMode(TWheelMode mode)
{
    if (mode == m_wheelMode) {
        UpdateWheelModeChecks();
        return;
    }
    m_wheelMode = mode;
    ColorFormulas().SetWheelMode(mode);
    if (m_displayView == dvColorWheel && m_colorWheel)
        m_colorWheel->SetWheelMode(mode);
    UpdateWheelModeChecks();
    Q_EMIT OnWheelModeChange(mode);
}

void TfraMatchingColors::UpdateWheelModeChecks()
{
    m_rybAction->setChecked(m_wheelMode == wmRYB);
    m_rgbAction->setChecked(m_wheelMode == wmRGB);
}

void TfraMatchingColors::SetRotateWheel(bool on)
{
    m_rotateWheel = on;
    if (m_colorWheel)
        m_colorWheel->SetRotateMode(on ? rtWheelColors : rtNone);
}

void TfraMatchingColors::SetCanRotate(bool on)
{
    m_canRotate = on;
    if (m_colorWheel)
        m_colorWheel->SetCanRotate(on);
}

bool TfraMatchingColors::ApplyRandomBaseColor(const TNativeColor& color)
{
    if (m_displayView != dvColorWheel || !m_colorWheel || !m_colorWheel->isVisible() ||
        m_colorWheel->RotateMode() == rtNone)
        return false;
    const TRotateMode previous = m_colorWheel->RotateMode();
    m_colorWheel->SetRotateMode(rtAll);
    m_colorWheel->SetBaseColor(color);
    m_colorWheel->SetRotateMode(previous);
    return true;
}

void TfraMatchingColors::ShowHeaderMenu(const QPoint& pos)
{
    m_headerMenu->popup(m_header->mapToGlobal(pos));
}

} // namespace pg
