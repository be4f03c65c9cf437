// Reading the palette service's XML reply into schemes.
#pragma once

#include "color/Scheme.h"

#include <QByteArray>
#include <optional>

namespace pg {

struct TGalleryReply
{
    enum TKind
    {
        grPalettes,   // at least one palette
        grNoPalettes, // a well-formed reply without palettes
        grError,      // the service answered with an "error" root; ErrorText holds its text
        grParseError, // not XML, or a value that cannot be read
    };
    TKind Kind = grParseError;
    QString ErrorText;
    std::optional<int> Total; // meta/totalResults, when present
    TSchemeArray Schemes;
};

// Parses a reply body (UTF-8 XML). A palette's address is kept only when it is an http or https URL.
// Colors whose hex text is not a color are black.
TGalleryReply ParseGalleryReply(const QByteArray& body);

// The number with the locale's thousands separators ("1,234" in English), whatever the locale's
// number options say.
QString FormatCount(int value);

// "Showing schemes a - b of t" for the page that starts at start.
QString GalleryShowingStatus(int start, int count, int total);

} // namespace pg
