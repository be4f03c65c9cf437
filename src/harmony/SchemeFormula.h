// A scheme formula: a named recipe that turns one base color into a short scheme.
#pragma once

#include "harmony/SchemeFormulaColor.h"

namespace pg {

// A plain value: copying it copies the colors too.
struct TSchemeFormula
{
    QString Name; // shown to the user
    QString Description;
    TSchemeFormulaColorArray Colors;
    // The file's name inside the formulas folder, with extension and without folder; empty until the
    // formula is first saved.
    QString FileName;
};
using TSchemeFormulaArray = std::vector<TSchemeFormula>;

} // namespace pg
