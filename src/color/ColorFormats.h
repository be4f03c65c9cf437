// Text templates through which colors are copied to other programs ("#{hex}", "rgb({r}, {g}, {b})",
// ...), kept in "colorformats.xml" in the user data folder.
#pragma once

#include "color/NativeColor.h"

#include <array>
#include <optional>

namespace pg {

// One ordered template list per color format, indexed by TColorFormat. Only the cfRGB and cfCMYK
// lists are ever filled; an absent list (std::nullopt) is treated like an empty one.
using TColorFormatList = std::optional<TStringArray>;
using TColorFormatLists = std::array<TColorFormatList, ColorFormatCount>;
extern TColorFormatLists ColorFormatLists;

// The list of a format, or null when it is absent (or the format is out of range).
const TStringArray* ColorFormatList(TColorFormat format);

// Creates the RGB and CMYK lists empty, then appends the templates of the file in document order:
// `space` 2 goes to CMYK, anything else (or no attribute) to RGB. A missing file leaves both lists
// empty. A file that cannot be read or parsed (damaged XML, text not valid in the encoding its
// declaration names, a special file, more than 4 MB) is reported once through ReportError with the
// file and the place of the damage, left untouched on disk and protected from SaveColorFormats;
// the templates of shippedFileName (the seed's copy) are used meanwhile, or none when that cannot be
// read either. The file is read in UTF-8, UTF-16, UTF-32 or the 8-bit encoding its declaration names.
void LoadColorFormats(const QString& fileName, const QString& shippedFileName = {});
// True for the file the last load found damaged: saving never replaces it.
bool ColorFormatsFileIsProtected(const QString& fileName);

// Writes every present list, in format order, as indented UTF-8 XML (replacing the old file), then
// frees the lists. With no list present the file holds an empty `formats` element. Returns false,
// writing nothing, for a protected file, and when the file could not be written (reported through
// ReportError with the file and the system's reason).
bool SaveColorFormats(const QString& fileName);

// The template with every placeholder filled in from the color. Placeholders match in any letter
// case and every occurrence is replaced; they are applied one after another in a fixed order
// ("{hex}", "{rr}", "{r.r}", "{r}", "{gg}", ... "{k.k}", "{k}"), so a later placeholder also matches
// text that an earlier replacement completed ("{{rr}}" with red BB becomes "{BB}", then the blue
// byte). Runs in time linear in the template's length. An empty color leaves the template unchanged.
QString ExpandColorFormat(const TNativeColor& color, const QString& templateText);

// The value as text with at least one and at most four decimals and "." as separator (0.502, 1.0).
QString FractionText(double value);

} // namespace pg
