// The background of the painted color views: a face color crossed by thin diagonal lines every 5 pixels.
#pragma once

#include "color/PGTypes.h"

#include <QBrush>

namespace pg {

// A tiling brush: pixel (x, y) shows lines where (x + y) is a multiple of 5, background elsewhere.
// Both colors may be system colors; they are resolved now.
QBrush HatchBrush(TColor background, TColor lines);

} // namespace pg
