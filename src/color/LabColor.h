// Colors given in CIE L*a*b* (D50, as palette files store them), brought into the working RGB space.
#pragma once

#include "color/NativeColor.h"

namespace pg {

// L* 0..100, a* and b* as they are (usually -128..127). The Lab value goes to XYZ through Little
// CMS and from there into the RGB working space; colors outside that space are clipped. A failed
// transform is reported like any other while a color is built and gives black.
TNativeColor LabToNativeColor(double lightness, double a, double b, const QString& name = {});

} // namespace pg
