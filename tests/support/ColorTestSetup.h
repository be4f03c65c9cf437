#pragma once

#include <QString>

// Points color management at the given profile folder (an empty one means sRGB everywhere and
// CMYK through the plain formulas), scans it and selects the default working profiles.
void UseProfileFolder(const QString& folder);
