#include "color/PGTypes.h"

#include <algorithm>
#include <array>

namespace pg {

namespace {

struct TFormatInfo
{
    int channels;
    const char* signature; // four characters, or empty for a format without an ICC color space
};

// Indexed by TColorFormat; the order is the order of the enum.
constexpr std::array<TFormatInfo, ColorFormatCount> FormatTable{{
    {0, ""},
    {1, "GRAY"},
    {3, "RGB "},
    {3, "CMY "},
    {4, "CMYK"},
    {3, "Lab "},
    {3, "YCbr"},
    {3, "XYZ "},
    {4, "LuvK"},
    {3, "Luv "},
    {3, "HSV "},
    {3, "HLS "},
    {3, "Yxy "},
}};
static_assert(std::ranges::all_of(FormatTable,
                                  [](const TFormatInfo& f) {
                                      return std::size_t(f.channels) <= TColorComponents::MaxComponents;
                                  }),
              "every format's components fit in TColorComponents");

bool InRange(TColorFormat format)
{
    return int(format) < ColorFormatCount;
}

} // namespace

int FormatChannels(TColorFormat format)
{
    return InRange(format) ? FormatTable[format].channels : 0;
}

QByteArray FormatSignature(TColorFormat format)
{
    return InRange(format) ? QByteArray(FormatTable[format].signature) : QByteArray();
}

TColorFormat FormatFromSignature(std::uint32_t iccSignature)
{
    // ICC signatures are four characters read as a big-endian number ("RGB " is 0x52474220).
    const char text[4] = {char(iccSignature >> 24), char(iccSignature >> 16), char(iccSignature >> 8),
                          char(iccSignature)};
    const QByteArray wanted(text, 4);
    for (int i = 0; i < ColorFormatCount; ++i) {
        if (FormatTable[i].signature[0] != '\0' && wanted == FormatTable[i].signature)
            return TColorFormat(i);
    }
    return cfUnknown;
}

QString WebsafeModeText(TWebsafeMode mode)
{
    return mode == wsWebsmart ? QStringLiteral("Websmart") : QStringLiteral("Websafe");
}

} // namespace pg
