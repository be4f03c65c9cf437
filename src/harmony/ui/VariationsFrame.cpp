#include "harmony/ui/VariationsFrame.h"

#include "color/ColorBlindSim.h"
#include "color/ColorBroadcast.h"
#include "color/ColorLib.h"
#include "harmony/ui/VariationsPalette.h"
#include "widgets/SliderComboBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pg {

std::pair<TVariationType, TVariationType> TfraVariations::ItemTypes(int item)
{
    switch (item) {
    case 1:
        return {vtHue, vtBrightness};
    case 2:
        return {vtSaturation, vtBrightness};
    case 3:
        return {vtRelated, vtRelated};
    default:
        return {vtHue, vtSaturation};
    }
}

TfraVariations::TfraVariations(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("VariationsToolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    m_variations = new QComboBox(bar);
    m_variations->setAccessibleName(QStringLiteral("Variations"));
    m_variations->setIconSize(QSize(14, 14));
    for (const char* caption : {"Hue / Saturation", "Hue / Brightness", "Saturation / Brightness", "Related"})
        m_variations->addItem(QString::fromLatin1(caption));
    auto* intensityLabel = new QLabel(QStringLiteral("Intensity:"), bar);
    m_intensity = new TSliderComboBox(0, 100, 50, QStringLiteral("Intensity"), bar);
    intensityLabel->setBuddy(m_intensity->SpinBox());
    row->addWidget(m_variations);
    row->addSpacing(6);
    row->addWidget(intensityLabel);
    row->addWidget(m_intensity);
    row->addStretch();
    layout->addWidget(bar);

    m_palette = new TVariationsPalette(this);
    m_palette->SetVariationDisplay(vdBlocks);
    m_palette->SetVariationFactor(0.5f);
    layout->addWidget(m_palette, 1);

    connect(m_palette, &TVariationsPalette::OnColorClick, this, &TfraVariations::OnBaseColorChange);
    connect(m_palette, &TVariationsPalette::OnHoverColorChange, this, &TfraVariations::OnHoverColorChange);
    connect(m_palette, &TVariationsPalette::OnColorContextPopup, this,
            [this](const TNativeColor& color, const QPoint& pt) {
                Q_EMIT OnColorContextPopup(color, m_palette->mapToGlobal(pt));
            });
    connect(m_palette, &TVariationsPalette::OnColorsChange, this, &TfraVariations::RefreshIcons);
    connect(m_variations, &QComboBox::currentIndexChanged, this, [this](int item) {
        const auto [x, y] = ItemTypes(item);
        // Each axis regenerates the grid only when it really changes.
        m_palette->SetXVariationType(x);
        m_palette->SetYVariationType(y);
    });
    connect(m_intensity, &TSliderComboBox::OnChange, this,
            [this](int percent) { m_palette->SetVariationFactor(float(percent / 100.0)); });
    connect(&TColorBroadcast::Instance(), &TColorBroadcast::ColorDisplayChanged, this, &TfraVariations::RefreshIcons,
            Qt::DirectConnection);
    RefreshIcons();
}

void TfraVariations::RefreshIcons()
{
    const TColor face = SystemColorToRGB(clBtnFace);
    for (int item = 0; item < ItemCount; ++item) {
        const auto [x, y] = ItemTypes(item);
        const TNativeColorArrayArray grid = m_palette->Generate(x, y, 7, 7);
        QImage image(14, 14, QImage::Format_RGB32);
        image.fill(QColor(64, 64, 64)); // the thin dark frame round the cells
        QPainter painter(&image);
        for (int i = 0; i < int(grid.size()); ++i)
            for (int j = 0; j < int(grid[std::size_t(i)].size()); ++j) {
                TColor shown = NativeColorToDisplayRGB(grid[std::size_t(i)][std::size_t(j)]);
                shown = shown == NoColor ? face : ColorBlindSim().Simulate(shown);
                // 7 cells of 2 pixels inside a 14-pixel icon: the outermost cells give up their outer pixel
                // to the frame.
                painter.fillRect(QRect(j * 2, i * 2, 2, 2), QColor(RedOf(shown), GreenOf(shown), BlueOf(shown)));
            }
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(0, 0, 13, 13);
        painter.end();
        m_variations->setItemIcon(item, QIcon(QPixmap::fromImage(image)));
    }
}

} // namespace pg
