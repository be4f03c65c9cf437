#include "harmony/ColorVariations.h"

#include "color/ColorLib.h"
#include "color/RYBLib.h"

#include <algorithm>

namespace pg {

TRelatedOffsets::TRelatedOffsets(quint64 seed) : m_random(seed) {}

TRelatedOffset TRelatedOffsets::Draw()
{
    TRelatedOffset offset;
    offset.H = m_random.bounded(0.2) - 0.1;
    offset.S = m_random.bounded(0.6) - 0.3;
    offset.B = m_random.bounded(0.6) - 0.3;
    return offset;
}

void TRelatedOffsets::Extend(int rows, int cols)
{
    // Existing rows grow first, then new rows are added, so that a cell's offsets do not depend on
    // the order in which the grid grew in the two directions more than they must.
    for (auto& row : m_cells)
        while (int(row.size()) < cols)
            row.push_back(Draw());
    while (int(m_cells.size()) < rows) {
        std::vector<TRelatedOffset> row;
        row.reserve(std::size_t(std::max(cols, 0)));
        for (int j = 0; j < cols; ++j)
            row.push_back(Draw());
        m_cells.push_back(std::move(row));
    }
}

TRelatedOffset TRelatedOffsets::At(int row, int col) const
{
    if (row < 0 || col < 0 || row >= int(m_cells.size()) || col >= int(m_cells[std::size_t(row)].size()))
        return {};
    return m_cells[std::size_t(row)][std::size_t(col)];
}

namespace {

// Takes a hue into 0..1 once, as the steps never move it by more than a turn.
double WrapOnce(double h)
{
    if (h >= 1)
        return h - 1;
    if (h < 0)
        return h + 1;
    return h;
}

// The intensity products are rounded to 32-bit floats, as the intensity itself is one.
double FactorProduct(float factor, double k)
{
    return double(float(double(factor) * k));
}

void ApplyRule(THSVFloat& hsv, TVariationType type, int o, const TRelatedOffset& related, const TVariationSettings& s)
{
    switch (type) {
    case vtHue: {
        const double step = FactorProduct(s.Factor, 0.1) * o;
        if (s.WheelMode == wmRGB) {
            hsv.H = WrapOnce(hsv.H + step);
        } else {
            hsv.H = RYBHueToRGB(WrapOnce(RGBHueToRYB(hsv.H) + step));
        }
        break;
    }
    case vtSaturation:
        hsv.S = std::clamp(hsv.S + FactorProduct(s.Factor, 0.24) * o, 0.0, 1.0);
        break;
    case vtBrightness:
        hsv.V = std::clamp(hsv.V - FactorProduct(s.Factor, 0.24) * o, 0.0, 1.0);
        break;
    case vtRelated:
        hsv.H = WrapOnce(hsv.H + related.H * double(s.Factor));
        hsv.S = std::clamp(hsv.S + related.S * double(s.Factor), 0.0, 1.0);
        hsv.V = std::clamp(hsv.V + related.B * double(s.Factor), 0.0, 1.0);
        break;
    }
}

} // namespace

TNativeColorArrayArray GenerateVariations(const TNativeColor& base, const TVariationSettings& settings, int rows,
                                          int cols, TRelatedOffsets& offsets)
{
    if (IsEmptyNativeColor(base) || rows <= 0 || cols <= 0)
        return {};
    offsets.Extend(rows, cols);
    const THSVFloat start = ColorToHSV(NativeColorToRGB(base));
    const int centreRow = rows / 2;
    const int centreCol = cols / 2;
    const TNativeColorArray emptyRow(static_cast<std::size_t>(cols));
    TNativeColorArrayArray grid(static_cast<std::size_t>(rows), emptyRow);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            TNativeColor& cell = grid[std::size_t(i)][std::size_t(j)];
            if (i == centreRow && j == centreCol) {
                cell = base;
                continue;
            }
            THSVFloat hsv = start;
            const TRelatedOffset related = offsets.At(i, j);
            if (settings.X == vtRelated && settings.Y == vtRelated) {
                ApplyRule(hsv, vtRelated, 0, related, settings);
            } else {
                ApplyRule(hsv, settings.X, j - centreCol, related, settings);
                ApplyRule(hsv, settings.Y, i - centreRow, related, settings);
            }
            cell = RGBToNativeColor(HSVToColor(hsv), base.Format);
        }
    }
    return grid;
}

int OddGridSize(int size)
{
    if (size < 1)
        return 1;
    return size % 2 == 0 ? size + 1 : size;
}

int TVariationSwatchLayout::Columns(int width) const
{
    return Pitch() > 0 ? std::max(0, (width - Margin) / Pitch()) : 0;
}

int TVariationSwatchLayout::Rows(int height) const
{
    return Pitch() > 0 ? std::max(0, (height - Margin) / Pitch()) : 0;
}

QRect TVariationSwatchLayout::CellRect(int row, int col) const
{
    return QRect(Margin + col * Pitch(), Margin + row * Pitch(), Size, Size);
}

bool TVariationSwatchLayout::CellAt(int x, int y, int rows, int cols, int& row, int& col) const
{
    if (x < Margin || y < Margin || Pitch() <= 0)
        return false;
    col = (x - Margin) / Pitch();
    row = (y - Margin) / Pitch();
    return col < cols && row < rows && (x - Margin) % Pitch() < Size && (y - Margin) % Pitch() < Size;
}

TVariationBlockLayout TVariationBlockLayout::Compute(int width, int height, int gridSize)
{
    TVariationBlockLayout layout;
    gridSize = OddGridSize(gridSize);
    const double c = double(width) / gridSize;
    const double g = double(height) / gridSize;
    const double normalWidth = 0.84 * c;
    const double centreWidth = c + (gridSize - 1) * (c - normalWidth);
    const double normalHeight = 0.8 * g;
    const double centreHeight = g + (gridSize - 1) * (g - normalHeight);
    const int centre = gridSize / 2;
    double x = 0, y = 0;
    for (int k = 0; k < gridSize - 1; ++k) {
        x += k == centre ? centreWidth : normalWidth;
        y += k == centre ? centreHeight : normalHeight;
        layout.X.push_back(float(x));
        layout.Y.push_back(float(y));
    }
    return layout;
}

int TVariationBlockLayout::CellIndex(const std::vector<float>& bounds, double v)
{
    if (v < 0)
        return -1;
    return int(std::count_if(bounds.begin(), bounds.end(), [v](float b) { return double(b) < v; }));
}

double TVariationBlockLayout::Start(const std::vector<float>& bounds, int index)
{
    if (index <= 0 || bounds.empty())
        return 0.0;
    return double(bounds[std::min(std::size_t(index - 1), bounds.size() - 1)]);
}

double TVariationBlockLayout::End(const std::vector<float>& bounds, int index, int extent)
{
    return index >= int(bounds.size()) ? double(extent) : double(bounds[std::size_t(index)]);
}

} // namespace pg
