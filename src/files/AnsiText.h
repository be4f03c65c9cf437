// Text in the 8-bit code page of scheme documents and 8-bit exports: Windows-1252, so that files
// written on the original platform read back with the same letters.
#pragma once

#include <QByteArray>
#include <QString>

namespace pg {

// Characters that Windows-1252 cannot hold become "?".
QByteArray StringToAnsi(const QString& text);
// The five byte values Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// control characters of the same number, as the original platform reads them.
QString AnsiToString(const QByteArray& bytes);

} // namespace pg
