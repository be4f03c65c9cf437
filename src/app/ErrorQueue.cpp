#include "app/ErrorQueue.h"

#include <QMetaObject>

namespace pg {

TErrorQueue::TErrorQueue(TShow show, QObject* parent) : QObject(parent), m_show(std::move(show)) {}

void TErrorQueue::Report(const QString& message)
{
    QMetaObject::invokeMethod(
        this, [this, message] { Enqueue(message); }, Qt::QueuedConnection);
}

void TErrorQueue::Enqueue(const QString& message)
{
    if (m_seen.contains(message))
        return;
    m_seen.insert(message);
    m_pending.append(message);
    ShowPending();
}

void TErrorQueue::ShowPending()
{
    // A message box runs its own event loop, in which further reports arrive: they wait here and are
    // shown by the loop below once the open box has closed.
    if (m_showing)
        return;
    m_showing = true;
    while (!m_pending.isEmpty()) {
        const QString message = m_pending.takeFirst();
        if (m_show)
            m_show(message);
    }
    m_showing = false;
}

} // namespace pg
