// Shared body of the palette reader fuzz targets: a reader must never crash, hang or read past its
// input; what it accepts must be colors the rest of the program can hold (RGB or CMYK components
// in 0..1, group indexes that exist), and what it refuses must come as TPaletteFileError.
#pragma once

#include "color/ColorManagement.h"
#include "files/Palette.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace pg::fuzz {

inline void Setup()
{
    static bool ready = false;
    if (ready)
        return;
    static int argc = 1;
    static char name[] = "fuzz_palette";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qputenv("PIGMENTARIUM_ICC_PATH", "/nonexistent"); // sRGB and the plain CMYK formulas: fast, no files
    InitColorManagement();
    SetDefaultWorkingProfiles();
    SetErrorReporter([](const QString&) {});
    ready = true;
}

inline void CheckPalette(const TPalette& palette)
{
    for (const TPaletteColor& entry : palette.Entries) {
        const TNativeColor& color = entry.Color;
        const std::size_t expected = color.Format == cfRGB ? 3 : color.Format == cfCMYK ? 4 : 0;
        if (expected == 0 || color.Components.size() != expected)
            std::abort();
        for (double c : color.Components) {
            if (!(c >= 0 && c <= 1))
                std::abort();
        }
        if (entry.Group < -1 || entry.Group >= palette.Groups.size())
            std::abort();
    }
}

// Runs the reader; returns the palette it accepted (empty when it refused the input).
inline TPalette Run(const std::uint8_t* data, std::size_t size,
                    const std::function<TPalette(const QByteArray&, const QString&)>& parse)
{
    Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        TPalette palette = parse(bytes, QStringLiteral("fuzz"));
        CheckPalette(palette);
        return palette;
    } catch (const TPaletteFileError&) {
        return {};
    }
}

} // namespace pg::fuzz
