// What a panel hands the main window to show in the status bar: a color, or one text per panel.
#pragma once

#include "color/NativeColor.h"

namespace pg {

struct TStatusMsg
{
    enum : std::uint8_t
    {
        KindColor = 0,
        KindText = 1,
    };

    TStatusMsg() = default;
    explicit TStatusMsg(const TNativeColor& color) : Kind(KindColor), Color(color) {}
    explicit TStatusMsg(const QString& text) : Kind(KindText), Texts{text} {}

    std::uint8_t Kind = KindColor;
    bool Persistent = false; // the text becomes the resting status of the current workspace
    TNativeColor Color;      // for a color status
    TStringArray Texts;      // one string per status-bar panel, for a text status
};

} // namespace pg

Q_DECLARE_METATYPE(pg::TStatusMsg)
