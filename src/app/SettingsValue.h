// The data version recorded in the settings file ~/.config/Pigmentarium/Studio.conf (section [2],
// key "version"), read and written as plain text.
//
// The file is read by hand rather than through QSettings: QSettings turns values such as
// "@Variant(...)" into objects whose sizes come from the file, so a hand-edited or damaged file could
// make it allocate without bound. Here the file is read up to MaxSettingsFileBytes and the value
// counts only when it is a plain decimal number.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pg {

// A settings file larger than this (64 KB) is not ours: its version counts as unknown.
inline constexpr qint64 MaxSettingsFileBytes = 64 * 1024;

// The version in the settings text, or nothing when it is missing or is not a plain decimal number
// of at most 9 digits (surrounding blanks allowed). When the key appears more than once the last
// one counts, as it does for QSettings.
std::optional<int> ParseDataVersion(const QByteArray& settingsText);
// The settings text with the version set: every version line of section [2] is replaced, or the
// section (or the line) is added; every other line stays as it was. version must not be negative.
QByteArray WithDataVersion(const QByteArray& settingsText, int version);

// ~/.config/Pigmentarium/Studio.conf (XDG_CONFIG_HOME respected).
QString SettingsFileName();
// The version recorded in the file; nothing when the file is missing, unreadable, too large, not a
// regular file or holds no plain number.
std::optional<int> ReadDataVersion(const QString& fileName);
// Records the version, keeping the rest of the file; false (with the file and reason in *error) when
// the file cannot be written. A file that cannot be read is replaced only when it does not exist.
bool WriteDataVersion(const QString& fileName, int version, QString* error = nullptr);

} // namespace pg
