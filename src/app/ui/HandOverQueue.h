// Documents handed over by later starts of the program, opened one at a time.
//
// A hand-over can arrive while a modal dialog is open (a file dialog, "Save Changes?" of an earlier
// hand-over): opening it then would stack a second dialog over the first. Paths wait here, in the
// order they came, until no modal dialog is open and the previous one has been handled.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QTimer;

namespace pg {

class THandOverQueue : public QObject
{
    Q_OBJECT
public:
    using THandler = std::function<void(const QString& path)>;
    // pollMs: how often a waiting queue looks again whether the modal dialog has closed.
    explicit THandOverQueue(THandler handler, QObject* parent = nullptr, int pollMs = 100);

    // Queues the path; it is handled from the event loop, never from inside this call.
    void Add(const QString& path);
    const QStringList& Pending() const { return m_paths; }

private:
    void HandleNext();

    THandler m_handler;
    QStringList m_paths;
    QTimer* m_poll = nullptr;
    bool m_busy = false;
};

} // namespace pg
