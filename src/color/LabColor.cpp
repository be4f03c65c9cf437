#include "color/LabColor.h"

#include "color/ColorManagement.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace pg {

TNativeColor LabToNativeColor(double lightness, double a, double b, const QString& name)
{
    cmsCIELab lab{std::clamp(lightness, 0.0, 100.0), a, b};
    if (!std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b))
        lab = cmsCIELab{0, 0, 0};
    cmsCIEXYZ xyz{};
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
    const double in[3] = {xyz.X, xyz.Y, xyz.Z};
    double out[4] = {0, 0, 0, 0};
    try {
        TColorConverter* converter = FromXYZ(cfRGB);
        if (converter == nullptr)
            throw TColorError("Unable to create transformation");
        converter->Transform(in, out, 1);
    } catch (const TColorError&) {
        ReportError(QStringLiteral("Error creating native color"));
        return MakeNativeColor({0, 0, 0}, cfRGB, name);
    }
    TColorComponents rgb(3);
    for (int i = 0; i < 3; ++i)
        rgb[std::size_t(i)] = std::isfinite(out[i]) ? std::clamp(out[i], 0.0, 1.0) : 0.0;
    return MakeNativeColor(rgb, cfRGB, name);
}

} // namespace pg
