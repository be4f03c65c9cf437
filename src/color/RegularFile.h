// Bounded reading of files that come from outside the program (data folder, settings, documents).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pg {

// The whole content of the file at path, or nothing with the reason in *reason ("it is not a regular
// file", "it is larger than 1 MB", or the system's reason). Only regular files are read, so a FIFO or
// a device never blocks or feeds endless bytes; the file is opened without waiting and checked again
// once open. maxBytes bounds the memory taken; a failed allocation is reported, never thrown.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// "1 MB", "64 KB", "100 bytes": a size limit as the messages above show it.
QString ByteSizeText(qint64 bytes);

} // namespace pg
