#include "harmony/WheelSpin.h"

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

void TWheelSpin::Start(int targetIndex, const TNativeColor& pending, double speed)
{
    m_targetIndex = targetIndex;
    m_targetAngle = TurnFor(targetIndex);
    m_clockwise = targetIndex % 12 > 6;
    m_angle = 0;
    m_progress = 0;
    m_speed = speed;
    m_pending = pending;
    m_spinning = true;
}

bool TWheelSpin::Tick()
{
    if (!m_spinning)
        return false;
    m_angle = m_targetAngle * SpringCurve(m_progress);
    m_progress += 0.01 * m_speed;
    if (m_progress <= 1)
        return false;
    m_spinning = false;
    m_angle = 0;
    m_targetIndex = -1;
    return true;
}

} // namespace pg
