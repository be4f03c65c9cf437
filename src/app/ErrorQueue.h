// Error reports that reach the user later, from the event loop: a report made while a control paints
// (a failed color conversion, say) must not open a dialog inside that paint. Each distinct message is
// shown once for the life of the queue, one at a time, in the order of the first reports.
#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace pg {

class TErrorQueue : public QObject
{
    Q_OBJECT
public:
    // show presents one message (the desktop program opens a message box); it may run an event loop.
    using TShow = std::function<void(const QString& message)>;
    explicit TErrorQueue(TShow show, QObject* parent = nullptr);

    // Queues the message for the event loop of the queue's thread; safe from any thread and from
    // inside painting. Never shows anything itself.
    void Report(const QString& message);

    // Messages reported and not yet shown.
    QStringList Pending() const { return m_pending; }

private:
    void Enqueue(const QString& message);
    void ShowPending();

    TShow m_show;
    QSet<QString> m_seen;
    QStringList m_pending;
    bool m_showing = false;
};

} // namespace pg
