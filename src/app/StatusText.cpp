#include "app/StatusText.h"

#include "color/ColorLib.h"

namespace pg {

TStringArray StatusPanelTexts(const TStatusMsg& status)
{
    if (status.Kind == TStatusMsg::KindText)
        return status.Texts;

    const TNativeColor& color = status.Color;
    TStringArray panels;
    if (color.Format == cfRGB && color.Components.size() == 3) {
        QStringList bytes;
        for (double c : color.Components)
            bytes << QString::number(FractionToByte(c));
        panels << QStringLiteral("RGB: ") + bytes.join(QLatin1Char('.'));
        panels << QStringLiteral("Hex: #") + NativeColorToHex(color);
    } else if (color.Format == cfCMYK && color.Components.size() == 4) {
        QStringList percents;
        for (double c : color.Components)
            percents << QString::number(FractionToPercent(c));
        panels << QStringLiteral("CMYK: ") + percents.join(QLatin1Char('.'));
    } else {
        return panels;
    }
    if (!color.Name.isEmpty())
        panels << color.Name;
    return panels;
}

} // namespace pg
