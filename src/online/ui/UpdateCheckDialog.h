// Help > "Check for Updates...": asks the update server and tells the user what it answered.
#pragma once

#include "online/OnlineSettings.h"

#include <functional>

class QUrl;
class QWidget;

namespace pg {

// Waits (busy cursor, at most five seconds) for the update server, then shows one of the three
// messages. openUrl opens the product page when the user wants to see a newer version.
void CheckForUpdates(QWidget* parent, const TOnlineSettings& settings, const std::function<void(const QUrl&)>& openUrl);

} // namespace pg
