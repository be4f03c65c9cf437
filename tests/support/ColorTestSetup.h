#pragma once

#include <QString>

// Debian's system profile folder and ghostscript's profiles in it, as libgs-common installs them.
inline const QString SystemIccFolder = QStringLiteral("/usr/share/color/icc");
inline const QString RealCMYKProfile = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
inline const QString RealRGBProfile = QStringLiteral("/usr/share/color/icc/ghostscript/default_rgb.icc");

// Points color management at the given profile folder (an empty one means sRGB everywhere and
// CMYK through the plain formulas), scans it and selects the default working profiles.
void UseProfileFolder(const QString& folder);
// The same after shutting down what a previous scan set up.
void Rescan(const QString& folders);
