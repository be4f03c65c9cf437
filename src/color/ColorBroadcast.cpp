#include "color/ColorBroadcast.h"

namespace pg {

TColorBroadcast& TColorBroadcast::Instance()
{
    static TColorBroadcast instance;
    return instance;
}

void BroadcastMessage(unsigned message, int wParam, int /*lParam*/)
{
    switch (message) {
    case WM_PROFILECHANGED:
        Q_EMIT TColorBroadcast::Instance().ProfileChanged(TColorFormat(wParam));
        break;
    case WM_COLORDISPLAYCHANGED:
        Q_EMIT TColorBroadcast::Instance().ColorDisplayChanged();
        break;
    default:
        break;
    }
}

} // namespace pg
