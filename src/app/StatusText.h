// The texts of the status bar's panels for a status message.
#pragma once

#include "color/StatusMsg.h"

namespace pg {

// A color status gives "RGB: r.g.b" (bytes) and "Hex: #rrggbb" for an RGB color, or "CMYK: c.m.y.k"
// (percentages) for a CMYK color, then the color's name when it has one. A text status gives one panel
// per text. An empty color status gives no panels.
TStringArray StatusPanelTexts(const TStatusMsg& status);

} // namespace pg
