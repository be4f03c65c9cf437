// Where the online services live. The addresses and the gallery's API key are configuration, kept in
// "online.ini" in the user data folder (seeded from the program's data folder) and overridden by the
// environment, so that tests and private mirrors can point the program elsewhere.
#pragma once

#include <QString>

namespace pg {

struct TOnlineSettings
{
    QString GalleryURL;  // the palette service's base address; the request path is appended to it
    QString GalleryKey;  // sent as "apiKey"; never printed, logged or shown
    QString UpdateURL;   // the plain-text update file holding the newest version number
    QString ProductPage; // opened when the user wants to learn about a newer version
};

// Reads the [gallery] and [update] groups of the INI file at path (missing file or keys: the built-in
// defaults), then applies PIGMENTARIUM_GALLERY_URL, PIGMENTARIUM_GALLERY_KEY and
// PIGMENTARIUM_UPDATE_URL when they are set and not empty.
TOnlineSettings LoadOnlineSettings(const QString& path);

} // namespace pg
