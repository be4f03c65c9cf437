// A named set of colors as the scheme list views show it.
#pragma once

#include "color/NativeColor.h"

namespace pg {

struct TScheme
{
    int ID = 0; // the scheme's number in an online gallery; 0 where there is none
    QString Title;
    TNativeColorArray Colors;
    QString URL; // the scheme's web page, empty unless it came from the gallery
};
using TSchemeArray = std::vector<TScheme>;

} // namespace pg

Q_DECLARE_METATYPE(pg::TScheme)
