// What every fuzz target shares: one application object and color management on the default
// working profiles, set up before the first input.
#pragma once

#include "color/ColorManagement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

namespace pg::fuzz {

inline void Setup()
{
    static bool ready = false;
    if (ready)
        return;
    // No installed profiles unless asked for: sRGB and the plain CMYK formulas are quick and the same
    // on every machine. PIGMENTARIUM_ICC_PATH points a run at real profiles.
    if (!qEnvironmentVariableIsSet("PIGMENTARIUM_ICC_PATH"))
        qputenv("PIGMENTARIUM_ICC_PATH", QByteArray());
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    InitColorManagement();
    SetDefaultWorkingProfiles();
    ready = true;
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken promise of the code under test: stops the run so that libFuzzer keeps the input.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace pg::fuzz

// Set-up happens before the first input, outside the time limit of each input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pg::fuzz::Setup();
    return 0;
}
