// Text in the 8-bit code page of scheme documents and 8-bit exports: Windows-1252, so that files
// written on the original platform read back with the same letters.
//
// Nothing is lost for characters outside the code page: they are written as decimal numeric
// character references ("青" as "&#38738;"), and an "&" that is followed by "#" is written as
// "&#38;" so that text which merely looks like a reference reads back as it was. Reading decodes
// the references in one pass (a decoded "&" never starts another reference). Files of older
// programs hold no references, so they read as before unless a name happens to contain a complete
// "&#digits;" sequence.
#pragma once

#include <QByteArray>
#include <QString>

namespace pg {

// At most maxBytes bytes (-1: no limit); the cut falls between characters, never inside a
// reference.
QByteArray StringToAnsi(const QString& text, qsizetype maxBytes = -1);
// The five byte values Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters of the same number, as the original platform reads them. "&#N;" with N a
// decimal Unicode scalar value (1 .. 0x10FFFF, no surrogates, at most 7 digits) becomes that
// character; anything else that starts with "&#" is kept as it stands.
QString AnsiToString(const QByteArray& bytes);

} // namespace pg
