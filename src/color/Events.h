// Signatures of the color events that controls raise. Controls declare them as Qt signals with the
// same parameters minus the sender (QObject::sender() and the connection identify it), for example
//     void OnBaseColorChange(const pg::TNativeColor& color);   // TColorActionEvent
//     void OnStatusChange(const pg::TStatusMsg& status);       // TStatusChangeEvent
//     void OnColorContextPopup(const pg::TNativeColor& color, const QPoint& mousePt); // screen point
// The aliases below serve code that takes a plain callback instead of a connection.
#pragma once

#include "color/Scheme.h"
#include "color/StatusMsg.h"

#include <QPoint>
#include <functional>

class QObject;

namespace pg {

using TColorActionEvent = std::function<void(QObject* sender, const TNativeColor& color)>;
using TColorChangeEvent = std::function<void(QObject* sender, const TNativeColor& color)>;
using TSchemeActionEvent = std::function<void(QObject* sender, const TScheme& scheme)>;
using TStatusChangeEvent = std::function<void(QObject* sender, const TStatusMsg& status)>;
using TColorContextPopupEvent = std::function<void(QObject* sender, const TNativeColor& color, const QPoint& mousePt)>;

} // namespace pg
