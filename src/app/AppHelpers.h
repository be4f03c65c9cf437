// Small helpers shared by every part of the program.
#pragma once

#include "color/PGTypes.h"

namespace pg {

// The pieces of text between occurrences of separator, in order; always at least one piece.
TStringArray SplitString(const QString& separator, const QString& text);
// True when the text converts to a 32-bit integer.
bool IsInteger(const QString& text);
inline constexpr bool IsVistaOrLater()
{
    return true;
}

} // namespace pg
