#include "app/ui/MainWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace pg {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(QStringLiteral("Pigmentarium Studio"));
    setMinimumSize(600, 480);
    resize(772, 547);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TfrmMain::OpenDocument(const QString& path, bool askToSave)
{
    Q_UNUSED(askToSave);
    if (!QFileInfo(path).isFile())
        return false;
    m_documentPath = QFileInfo(path).absoluteFilePath();
    return true;
}

void TfrmMain::DocumentHandedOver(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    OpenDocument(path, true);
    showNormal();
    raise();
    activateWindow();
}

} // namespace pg
