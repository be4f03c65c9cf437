#include "online/ui/UpdateCheckDialog.h"

#include "online/CheckUpdate.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

namespace pg {

void CheckForUpdates(QWidget* parent, const TOnlineSettings& settings, const std::function<void(const QUrl&)>& openUrl)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int latest = TCheckUpdate().GetLatestVersion(settings.UpdateURL);
    QApplication::restoreOverrideCursor();

    const QString caption = QStringLiteral("Check for Updates");
    switch (UpdateVerdict(latest)) {
    case TUpdateVerdict::Failed: {
        QMessageBox box(QMessageBox::Critical, caption,
                        QStringLiteral("Unable to connect to the update server at this time."), QMessageBox::Ok,
                        parent);
        box.setObjectName(QStringLiteral("UpdateFailedMessage"));
        box.exec();
        return;
    }
    case TUpdateVerdict::Latest: {
        QMessageBox box(QMessageBox::Information, caption,
                        QStringLiteral("You are using the latest version of Pigmentarium Studio."), QMessageBox::Ok,
                        parent);
        box.setObjectName(QStringLiteral("UpdateLatestMessage"));
        box.exec();
        return;
    }
    case TUpdateVerdict::Newer: {
        QMessageBox box(QMessageBox::Information, caption,
                        QStringLiteral("A new version of Pigmentarium Studio is available!\n\nWould you like to visit "
                                       "the website now to learn more\nor download the latest release?"),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(QStringLiteral("UpdateNewerMessage"));
        if (box.exec() == QMessageBox::Yes)
            openUrl(QUrl(settings.ProductPage));
        return;
    }
    }
}

} // namespace pg
