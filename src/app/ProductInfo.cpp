#include "app/ProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pg {

QString ProductWebsiteURL()
{
    return QStringLiteral("https://www.pigmentarium.example/");
}

QString ProductGalleryURL()
{
    return QStringLiteral("https://www.pigmentarium.example/gallery/");
}

QString ProductForumsURL()
{
    return QStringLiteral("https://www.pigmentarium.example/forums/");
}

QString HelpFilePath()
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString name = QString::fromLatin1(HelpFileName);
    const QStringList candidates{
        program + QStringLiteral("/data/help/") + name,
        program + QStringLiteral("/../share/pigmentarium/data/help/") + name,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.front());
}

} // namespace pg
