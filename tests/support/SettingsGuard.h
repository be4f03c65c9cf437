// Guards that put process-wide settings back when a test leaves, however it leaves (a failed QCOMPARE
// returns early): the hexadecimal letter case, the color-blindness simulation and the color
// management's working profiles, rendering intent and black point compensation.
#pragma once

#include "color/ColorBlindSim.h"
#include "color/ColorLib.h"
#include "color/ColorManagement.h"

#include <QString>

// UppercaseHex as it was; sets it to upper when given.
class THexCaseGuard
{
public:
    THexCaseGuard() = default;
    explicit THexCaseGuard(bool upper) { pg::UppercaseHex = upper; }
    ~THexCaseGuard() { pg::UppercaseHex = m_saved; }
    THexCaseGuard(const THexCaseGuard&) = delete;
    THexCaseGuard& operator=(const THexCaseGuard&) = delete;

private:
    bool m_saved = pg::UppercaseHex;
};

// The shared simulator's mode as it was; switches to mode when given.
class TColorBlindGuard
{
public:
    TColorBlindGuard() = default;
    explicit TColorBlindGuard(int mode) { pg::ColorBlindSim().SetMode(mode); }
    ~TColorBlindGuard() { pg::ColorBlindSim().SetMode(m_saved); }
    TColorBlindGuard(const TColorBlindGuard&) = delete;
    TColorBlindGuard& operator=(const TColorBlindGuard&) = delete;

private:
    int m_saved = pg::ColorBlindSim().Mode();
};

// The working profiles, intent and black point compensation as they were. Restoring does not
// broadcast: colors made meanwhile keep the values they were given.
class TColorManagementGuard
{
public:
    TColorManagementGuard();
    ~TColorManagementGuard();
    TColorManagementGuard(const TColorManagementGuard&) = delete;
    TColorManagementGuard& operator=(const TColorManagementGuard&) = delete;

private:
    QString m_rgb;
    QString m_cmyk;
    int m_intent;
    bool m_blackPoint;
};

// All of the above at once.
struct TProcessSettingsGuard
{
    THexCaseGuard HexCase;
    TColorBlindGuard ColorBlind;
    TColorManagementGuard ColorManagement;
};
