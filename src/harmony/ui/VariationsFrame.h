// The Variations view: a toolbar with the pair of properties that vary (each item with a small preview
// of its grid) and the intensity, over the variations grid shown as a mosaic of blocks.
#pragma once

#include "color/NativeColor.h"
#include "harmony/ColorVariations.h"

#include <QWidget>

class QComboBox;

namespace pg {

class TSliderComboBox;
class TVariationsPalette;

class TfraVariations : public QWidget
{
    Q_OBJECT
public:
    explicit TfraVariations(QWidget* parent = nullptr);

    TVariationsPalette* Palette() const { return m_palette; }
    QComboBox* VariationBox() const { return m_variations; }
    TSliderComboBox* IntensityBox() const { return m_intensity; }

    // The (x, y) pair of each item of the variation box, in item order.
    static std::pair<TVariationType, TVariationType> ItemTypes(int item);
    static constexpr int ItemCount = 4;

    // Redraws the four 14 x 14 previews, each the item's grid on 7 x 7 cells of 2 x 2 pixels.
    void RefreshIcons();

Q_SIGNALS:
    void OnBaseColorChange(const pg::TNativeColor& color);
    void OnHoverColorChange(const pg::TNativeColor& color);
    // mousePt in screen coordinates.
    void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt);

private:
    QComboBox* m_variations = nullptr;
    TSliderComboBox* m_intensity = nullptr;
    TVariationsPalette* m_palette = nullptr;
};

} // namespace pg
