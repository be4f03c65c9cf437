#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file, creating its folder when needed; false when anything fails.
bool WriteFile(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
