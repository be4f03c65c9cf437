#include "harmony/WheelSpin.h"

#include <algorithm>
#include <cmath>

namespace pg {

double TWheelSpin::SpringCurve(double t)
{
    return 1.0 - 1.25 * std::exp(-6.12 * t) * std::sin(8.16 * t + std::atan(4.0 / 3.0));
}

double TWheelSpin::TurnFor(int position)
{
    const double angle = (position % 12) * 30.0;
    return position % 12 > 6 ? 360.0 - angle : angle;
}

void TWheelSpin::Start(int targetIndex, const TNativeColor& pending, double speed, double startMs)
{
    m_startMs = startMs;
    m_targetIndex = targetIndex;
    m_targetAngle = TurnFor(targetIndex);
    m_clockwise = targetIndex % 12 > 6;
    m_angle = 0;
    m_progress = 0;
    m_speed = speed;
    m_pending = pending;
    m_spinning = true;
}

bool TWheelSpin::AdvanceTo(double nowMs)
{
    constexpr double ProgressPerMs = 0.01 / 10;
    if (!m_spinning)
        return false;
    m_progress = std::max(0.0, nowMs - m_startMs) * ProgressPerMs * m_speed;
    if (m_progress <= 1) {
        m_angle = m_targetAngle * SpringCurve(m_progress);
        return false;
    }
    m_spinning = false;
    m_angle = 0;
    m_targetIndex = -1;
    return true;
}

} // namespace pg
