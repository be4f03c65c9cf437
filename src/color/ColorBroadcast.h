// The two process-wide broadcasts that keep every color-holding control consistent. Connections are
// direct, so delivery is synchronous, as if the message had been sent to every window in turn.
#pragma once

#include "color/PGTypes.h"

#include <QObject>

namespace pg {

inline constexpr unsigned WM_PROFILECHANGED = 0x1511;
inline constexpr unsigned WM_COLORDISPLAYCHANGED = 0x1512;

class TColorBroadcast : public QObject
{
    Q_OBJECT
public:
    static TColorBroadcast& Instance();

Q_SIGNALS:
    // A working profile, the rendering intent or black point compensation changed. format is the
    // format whose profile changed, or cfUnknown (0) when every format is affected: refresh every kept
    // color whose Format matches (all of them for cfUnknown) and repaint.
    void ProfileChanged(pg::TColorFormat format);
    // The color-blindness mode or the glass effect changed: repaint.
    void ColorDisplayChanged();
};

// Emits the signal that stands for the message: WM_PROFILECHANGED with wParam the format,
// WM_COLORDISPLAYCHANGED without parameters. Other message numbers are ignored.
void BroadcastMessage(unsigned message, int wParam = 0, int lParam = 0);

} // namespace pg
