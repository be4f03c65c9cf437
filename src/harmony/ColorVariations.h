// Variations of a base color on a grid: the base in the centre cell, one property changing along the
// rows and another down the columns, or a fixed random offset per cell ("Related"). Also the two
// layouts of the grid (separate swatches, or a mosaic of blocks with a larger centre) and their hit
// tests. No widgets: the variations control, its frame's preview icons and the command line share this.
#pragma once

#include "color/NativeColor.h"

#include <QRandomGenerator>
#include <QRect>
#include <cstdint>

namespace pg {

enum TVariationType : std::uint8_t
{
    vtRelated,    // a fixed random offset of hue, saturation and brightness per cell
    vtHue,        // the hue steps by factor x 0.1 of a turn per cell (on the wheel of the wheel mode)
    vtSaturation, // saturation grows by factor x 0.24 per cell
    vtBrightness, // brightness falls by factor x 0.24 per cell
};
inline constexpr int VariationTypeCount = 4;

enum TVariationDisplay : std::uint8_t
{
    vdSwatches, // separate square swatches, as many as fit
    vdBlocks,   // a GridSize x GridSize mosaic filling the control, with a larger centre column and row
};

// A cell's Related offsets: hue in -0.1..0.1 of a turn, saturation and brightness in -0.3..0.3.
struct TRelatedOffset
{
    double H = 0, S = 0, B = 0;
};

// The Related offsets, indexed by row and column from the top-left cell. The grid only grows: cells
// that appear get offsets of their own, cells that were there keep theirs, so the pattern stays put
// while the grid is resized and changes only where new cells appear.
class TRelatedOffsets
{
public:
    explicit TRelatedOffsets(quint64 seed = QRandomGenerator::global()->generate64());

    // Makes sure there are offsets for rows x cols cells.
    void Extend(int rows, int cols);
    // Zero offsets outside what was extended.
    TRelatedOffset At(int row, int col) const;
    int Rows() const { return int(m_cells.size()); }

private:
    TRelatedOffset Draw();

    std::vector<std::vector<TRelatedOffset>> m_cells;
    QRandomGenerator m_random;
};

struct TVariationSettings
{
    TVariationType X = vtHue;        // what changes from column to column
    TVariationType Y = vtSaturation; // what changes from row to row
    float Factor = 0.5f;             // the intensity
    TWheelMode WheelMode = wmRYB;    // the hue circle of vtHue
};

// rows x cols colors indexed [row][column]. The centre cell (rows / 2, cols / 2) is a copy of base;
// every other cell is made in base's format with an empty name. Extends offsets to cover the grid.
// An empty base, or a grid without cells, gives an empty grid.
TNativeColorArrayArray GenerateVariations(const TNativeColor& base, const TVariationSettings& settings, int rows,
                                          int cols, TRelatedOffsets& offsets);

// Grid sizes are odd so that there is a centre cell: an even size becomes the next odd one, and a size
// below 1 becomes 1.
int OddGridSize(int size);

// Separate swatches: Size-pixel squares Spacing pixels apart, 10 pixels from the left and top.
struct TVariationSwatchLayout
{
    int Size = 36;
    int Spacing = 5;

    static constexpr int Margin = 10;
    int Pitch() const { return Size + Spacing; }
    int Columns(int width) const;
    int Rows(int height) const;
    QRect CellRect(int row, int col) const;
    // false in the margins and gaps and outside rows x cols.
    bool CellAt(int x, int y, int rows, int cols, int& row, int& col) const;
};

// The mosaic: gridSize - 1 column and row boundaries (in pixels, as 32-bit floats). Normal columns are
// 0.84 and normal rows 0.8 of an even share; the centre column and row take the rest, so the blocks
// fill width x height exactly and the centre block is the largest.
struct TVariationBlockLayout
{
    std::vector<float> X;
    std::vector<float> Y;

    static TVariationBlockLayout Compute(int width, int height, int gridSize);
    // The column (row) is the number of boundaries below the coordinate; -1 for a negative one.
    static int CellIndex(const std::vector<float>& bounds, double v);
    // The block's edges; the outer ones are 0 and the given extent.
    static double Start(const std::vector<float>& bounds, int index);
    static double End(const std::vector<float>& bounds, int index, int extent);
};

} // namespace pg
