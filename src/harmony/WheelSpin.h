// The color wheel's spin: a damped spring that turns the wheel until the chosen color is at the top. It
// runs on elapsed time, whatever the frame rate: progress t grows by 0.01 x speed every 10 ms, so a
// spin at speed 1 lasts one second.
#pragma once

#include "color/NativeColor.h"

namespace pg {

class TWheelSpin
{
public:
    // Step response of a spring with damping 0.6 and natural frequency 10.2: 0 at t = 0, overshooting a
    // little before it settles at 1.
    static double SpringCurve(double t);
    // The turn (degrees) that brings wheel position position to the top: position x 30, or 360 minus that
    // for positions 7..11, which turn the other way.
    static double TurnFor(int position);

    bool IsSpinning() const { return m_spinning; }

    // The wheel index the spin goes to (left by a click before the spin starts); -1 for none.
    int TargetIndex() const { return m_targetIndex; }
    void SetTargetIndex(int index) { m_targetIndex = index; }
    void ClearTarget() { m_targetIndex = -1; }

    // Starts turning towards targetIndex (0..35) at time startMs (milliseconds on any clock that
    // AdvanceTo is then given); pending is the color taken over at the end. speed scales the progress
    // per millisecond (larger wheels finish sooner).
    void Start(int targetIndex, const TNativeColor& pending, double speed, double startMs = 0);
    // Moves the spin to time nowMs (a time before the start counts as the start). Returns true when the
    // spin has just ended: the wheel is then back at angle 0, the target is cleared and PendingColor is
    // the color to take over.
    bool AdvanceTo(double nowMs);

    // The turn still to make in total (A, degrees, always positive) and the current turn (a, degrees).
    double TargetAngle() const { return m_targetAngle; }
    double Angle() const { return m_angle; }
    double Progress() const { return m_progress; }
    // a / A: 0 at the start, about 1 at the end (a little more while overshooting); 0 when not spinning.
    double Fraction() const { return m_targetAngle > 0 ? m_angle / m_targetAngle : 0.0; }
    // Positions 1..6 come to the top counter-clockwise, 7..11 clockwise.
    bool IsClockwise() const { return m_clockwise; }
    const TNativeColor& PendingColor() const { return m_pending; }
    TNativeColor& PendingColor() { return m_pending; }

private:
    bool m_spinning = false;
    bool m_clockwise = false;
    int m_targetIndex = -1;
    double m_targetAngle = 0; // A
    double m_angle = 0;       // a
    double m_progress = 0;    // t
    double m_speed = 1;
    double m_startMs = 0;
    TNativeColor m_pending;
};

} // namespace pg
