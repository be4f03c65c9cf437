#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace pg {

namespace {

const QString RelativeDataPath = QStringLiteral("Pigmentarium/Studio/2/");

QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

} // namespace

QString UserDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = ProgramFolder();
    return QDir::cleanPath(base) + QLatin1Char('/') + RelativeDataPath;
}

QString ColorFormatsFileName()
{
    return UserDataFolder() + QStringLiteral("colorformats.xml");
}

QString FormulasFolder()
{
    return UserDataFolder() + QStringLiteral("formulas/");
}

QString SeedFolder()
{
    const QString program = ProgramFolder();
    const QStringList candidates{
        program + QStringLiteral("/data/") + RelativeDataPath,
        program + QStringLiteral("/../share/pigmentarium/data/") + RelativeDataPath,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate) + QLatin1Char('/');
    }
    return QDir::cleanPath(candidates.front()) + QLatin1Char('/');
}

bool CopyFolderTree(const QString& source, const QString& target)
{
    const QDir sourceDir(source);
    if (!sourceDir.exists())
        return false;
    bool ok = QDir().mkpath(target);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString destination = target + QLatin1Char('/') + sourceDir.relativeFilePath(path);
        if (info.isDir()) {
            ok = QDir().mkpath(destination) && ok;
            continue;
        }
        if (QFileInfo::exists(destination))
            QFile::remove(destination);
        ok = QFile::copy(path, destination) && ok;
        // Files copied from a read-only installation stay writable for the user.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return ok;
}

bool PrepareUserDataFolder()
{
    // ~/.config/Pigmentarium/Studio.conf, key 2/version.
    QSettings registry(QStringLiteral("Pigmentarium"), QStringLiteral("Studio"));
    bool isNumber = false;
    int version = registry.value(QStringLiteral("2/version")).toInt(&isNumber);
    if (!isNumber || registry.status() != QSettings::NoError)
        version = -1;
    const QString userFolder = UserDataFolder();
    if (version >= DataFolderVersion && QFileInfo(userFolder).isDir())
        return false;
    QDir().mkpath(userFolder);
    CopyFolderTree(SeedFolder(), userFolder);
    registry.setValue(QStringLiteral("2/version"), DataFolderVersion);
    registry.sync();
    return true;
}

} // namespace pg
