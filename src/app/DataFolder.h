// The per-user data folder and the seed folder installed beside the program.
#pragma once

#include <QString>

namespace pg {

// The data version this program seeds; a lower recorded version makes the next start copy the seed again.
inline constexpr int DataFolderVersion = 210;

// <XDG data home>/Pigmentarium/Studio/2/, or the same relative path beside the program when the system
// reports no data folder. Always ends with "/".
QString UserDataFolder();
// "colorformats.xml" in the user data folder: the color text formats the program loads and saves.
QString ColorFormatsFileName();
// The folder of the user's scheme formulas, ending with "/".
QString FormulasFolder();
// The first existing of <program dir>/data/Pigmentarium/Studio/2/ (build tree, portable copy) and
// <program dir>/../share/pigmentarium/data/Pigmentarium/Studio/2/ (installed); the first when neither
// exists. Always ends with "/".
QString SeedFolder();
// Copies the seed folder into the user data folder when the recorded version is below
// DataFolderVersion or the user folder is missing, then records the version. Failures are silent: a
// missing seed, an unwritable folder or a damaged settings store never stop start-up.
// Returns true when a copy was attempted.
bool PrepareUserDataFolder();
// Recursive copy that overwrites files of the same name and keeps files found only in the target.
bool CopyFolderTree(const QString& source, const QString& target);

} // namespace pg
