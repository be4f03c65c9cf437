// Color-vision deficiency filter for painted colors. Websafe colors are looked up in a precomputed table;
// other colors are interpolated between the two nearest websafe rows (dichromacies and anomalies) or
// computed directly (monochromacies). Stored colors are never changed: only what gets painted is filtered.
#pragma once

#include "color/PGTypes.h"

#include <QKeyCombination>
#include <array>
#include <cstdint>

namespace pg {

// Menu entry of one simulation mode; the index in ColorBlindModeItems is the mode.
struct TColorBlindModeItem
{
    const char* Caption;
    QKeyCombination Shortcut;
};

inline constexpr std::array<TColorBlindModeItem, 9> ColorBlindModeItems = {{
    {"Normal Vision", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_0},
    {"Protanopia (Red-blind)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_1},
    {"Deuteranopia (Green-blind)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_2},
    {"Tritanopia (Blue-blind)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_3},
    {"Protanomaly (Red-reduced)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_4},
    {"Deuteranomaly (Green-reduced)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_5},
    {"Tritanomaly (Blue-reduced)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_6},
    {"Typical Monochromatic (Fully colorblind)", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_7},
    {"Atypical Monochromatic", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_8},
}};

class TColorBlindSim
{
public:
    // Modes: 0 normal vision, 1 protanopia, 2 deuteranopia, 3 tritanopia, 4 protanomaly,
    // 5 deuteranomaly, 6 tritanomaly, 7 typical and 8 atypical monochromacy.
    static constexpr int ModeCount = 9;
    // One row per websafe color (channels multiples of 51), ordered from white to black.
    static constexpr int RowCount = 216;
    using TRow = std::array<TColor, ModeCount>;

    // Builds the table from its generated text lines ("RRGGBB|..." with nine entries); starts in mode 0.
    TColorBlindSim();

    int Mode() const { return m_mode; }
    // Values outside 0..8 are ignored. Repainting is the caller's business (the color-display broadcast).
    void SetMode(int mode);

    // The color as seen in the current mode. Values with a non-zero top byte (NoColor, system color
    // indexes) are not RGB and are returned unchanged.
    TColor Simulate(TColor color) const;

    // Row of the websafe color (51r, 51g, 51b): 215 - (36r + 6g + b). The color must be websafe.
    static int RowIndex(TColor websafe);
    // Entry `mode` of row `row` (entry 0 is the row's websafe color itself).
    TColor Entry(int row, int mode) const { return m_table[row][mode]; }

private:
    // Where one 8-bit channel lies on the websafe grid; precomputed because Simulate runs per painted pixel.
    struct TChannelPlace
    {
        std::uint8_t Grid;   // index 0..5 of the nearest websafe value (SnapToWebColor)
        std::uint8_t Offset; // distance to it, 0..25
        std::int8_t Side;    // -1 below it, +1 above it, 0 on it
    };
    // Largest |entry difference| between two neighbouring rows, per channel.
    static constexpr int MaxDiff = 255;

    std::array<TRow, RowCount> m_table{};
    std::array<TChannelPlace, 256> m_places{};
    // m_moves[offset][diff + MaxDiff] = RoundEven(offset / 51 * diff): how far an off-grid color's simulation
    // moves from its websafe entry towards the neighbour's (|result| <= 125).
    std::array<std::array<std::int8_t, 2 * MaxDiff + 1>, 26> m_moves{};
    std::uint8_t m_mode = 0;
};

// The process-wide simulator every painting routine filters through. Created on first use in mode 0.
TColorBlindSim& ColorBlindSim();

} // namespace pg
