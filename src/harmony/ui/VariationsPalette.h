// The variations grid: the base color in the centre cell, one property changing from column to column
// and another from row to row (or a fixed random offset per cell), shown as separate swatches or as a
// mosaic of blocks with a larger centre. Hovering previews a color, a click makes it the base color (the
// main window decides), a right-click opens the color menu and a drag takes the color elsewhere.
//
// Keyboard: the arrow keys move the current cell (shown and previewed like the hovered one, starting
// at the centre), Enter or Space clicks it, the Menu key opens its color menu.
#pragma once

#include "color/ui/ColorDragObject.h"
#include "harmony/ColorVariations.h"
#include "widgets/ColorGridAccessible.h"

#include <QImage>
#include <QWidget>

namespace pg {

class TVariationsPalette : public QWidget, public TColorGridAccess
{
    Q_OBJECT
public:
    explicit TVariationsPalette(QWidget* parent = nullptr);

    // The centre cell; red (cfRGB) at first. Empty colors and colors within 0.001 per component of the
    // current one are ignored.
    const TNativeColor& BaseColor() const { return m_baseColor; }
    void SetBaseColor(const TNativeColor& color);
    TVariationType XVariationType() const { return m_settings.X; }
    void SetXVariationType(TVariationType type);
    TVariationType YVariationType() const { return m_settings.Y; }
    void SetYVariationType(TVariationType type);
    float VariationFactor() const { return m_settings.Factor; }
    void SetVariationFactor(float factor);
    // Regenerates only when an axis is vtHue.
    TWheelMode WheelMode() const { return m_settings.WheelMode; }
    void SetWheelMode(TWheelMode mode);
    // vdSwatches only.
    int SwatchSize() const { return m_swatches.Size; }
    void SetSwatchSize(int size);
    int SwatchSpacing() const { return m_swatches.Spacing; }
    void SetSwatchSpacing(int spacing);
    TVariationDisplay VariationDisplay() const { return m_display; }
    void SetVariationDisplay(TVariationDisplay display);
    // Cells per side in vdBlocks; always odd (an even size becomes the next odd one).
    int GridSize() const { return m_gridSize; }
    void SetGridSize(int size);
    // Lines between the blocks; white at first.
    TColor DividerColor() const { return m_dividerColor; }
    void SetDividerColor(TColor color);

    // A grid of rows x cols colors [row][column] for any pair of types, with the current base color,
    // intensity, wheel and Related offsets (extended to cover the grid).
    TNativeColorArrayArray Generate(TVariationType x, TVariationType y, int rows, int cols);
    const TNativeColorArrayArray& Colors() const { return m_colors; }
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return m_cols; }
    const TRelatedOffsets& Offsets() const { return m_offsets; }

    // The cell under a point in client coordinates; false when there is none.
    bool CellAt(const QPoint& point, int& row, int& col) const;
    // The middle of a cell in client coordinates.
    QPoint CellPoint(int row, int col) const;
    QPoint HoveredCell() const { return {m_hoverCol, m_hoverRow}; }
    // The frame last painted (device pixels).
    const QImage& Frame() const { return m_buffer; }
    const TColorDragObject& DragObject() const { return m_dragObject; }

    // Screen readers see the cells as list items, row by row.
    int AccessibleCount() const override { return m_rows * m_cols; }
    QRect AccessibleRect(int index) const override;
    QString AccessibleText(int index) const override;
    int AccessibleCurrent() const override { return m_hoverRow >= 0 ? m_hoverRow * m_cols + m_hoverCol : -1; }

    QSize sizeHint() const override { return {400, 400}; }
    QSize minimumSizeHint() const override { return {60, 60}; }

Q_SIGNALS:
    void OnColorClick(const pg::TNativeColor& color);
    // EmptyNativeColor when no cell is under the mouse any more.
    void OnHoverColorChange(const pg::TNativeColor& color);
    // The grid was recomputed.
    void OnColorsChange();
    // mousePt in the palette's client coordinates.
    void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Regenerate();
    void Relayout();
    // contentChanged false: only the hovered cell moved, and the mosaic of blocks is reused.
    void Redraw(bool contentChanged = true);
    void PaintSwatches(QPainter& painter);
    void PaintBlocks(QPainter& painter, bool contentChanged);
    QRectF BlockRect(int row, int col) const;
    TNativeColor ColorAt(int row, int col) const;
    void SetHoveredCell(int row, int col);
    void ProfileChanged(TColorFormat format);

    TNativeColor m_baseColor;
    TVariationSettings m_settings;
    TVariationSwatchLayout m_swatches;
    TVariationDisplay m_display = vdSwatches;
    int m_gridSize = 9;
    TColor m_dividerColor = 0xFFFFFF;
    int m_rows = 9;
    int m_cols = 9;
    TNativeColorArrayArray m_colors;
    TRelatedOffsets m_offsets;
    TVariationBlockLayout m_blocks;

    QImage m_buffer;
    QImage m_mosaic; // the blocks and dividers without the hovered block (vdBlocks)
    int m_hoverRow = -1;
    int m_hoverCol = -1;
    TNativeColor m_pressedColor;
    QPoint m_pressPoint;
    bool m_clickArmed = false;
    TColorDragObject m_dragObject;
};

} // namespace pg
