#include "app/ui/HandOverQueue.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pg {

namespace {

bool ModalDialogOpen()
{
    return QApplication::activeModalWidget() != nullptr || QGuiApplication::modalWindow() != nullptr;
}

} // namespace

THandOverQueue::THandOverQueue(THandler handler, QObject* parent, int pollMs)
    : QObject(parent), m_handler(std::move(handler)), m_poll(new QTimer(this))
{
    m_poll->setSingleShot(true);
    m_poll->setInterval(pollMs);
    connect(m_poll, &QTimer::timeout, this, &THandOverQueue::HandleNext);
}

void THandOverQueue::Add(const QString& path)
{
    m_paths.append(path);
    QMetaObject::invokeMethod(this, &THandOverQueue::HandleNext, Qt::QueuedConnection);
}

void THandOverQueue::HandleNext()
{
    // A handler running its own dialog (asking to save) runs a nested event loop: later paths wait
    // for it to return.
    if (m_busy || m_paths.isEmpty())
        return;
    if (ModalDialogOpen()) {
        m_poll->start();
        return;
    }
    m_busy = true;
    const QString path = m_paths.takeFirst();
    if (m_handler)
        m_handler(path);
    m_busy = false;
    if (!m_paths.isEmpty())
        QMetaObject::invokeMethod(this, &THandOverQueue::HandleNext, Qt::QueuedConnection);
}

} // namespace pg
