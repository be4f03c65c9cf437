// One instance opens documents: the first process holds a per-user lock and listens on a local socket;
// a later process started with a document hands the path over and exits.
#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;
class QTimer;

namespace pg {

// The hand-over message: a 32-bit big-endian byte count, then the path in UTF-8 (1 byte up to
// MaxHandOverPathBytes).
inline constexpr quint32 MaxHandOverPathBytes = 64 * 1024;

struct THandOverMessage
{
    enum TState
    {
        Incomplete, // a valid beginning: wait for more bytes
        Complete,   // Path holds the document; Length bytes of the input were used
        Invalid,    // nothing that can become a message: close the connection
    };
    TState State = Incomplete;
    QString Path;
    qsizetype Length = 0;
};

// The message for a path; empty when the path is empty or too long to send.
QByteArray EncodeHandOverMessage(const QString& path);
// Reads a message from the beginning of the bytes received so far.
THandOverMessage ParseHandOverMessage(const QByteArray& received);

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // runtimeFolder: where the lock and the socket live; empty means the user's runtime folder.
    explicit TSingleInstance(const QString& runtimeFolder = {}, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the lock without waiting. A lock left by a process that no longer runs counts as free.
    // Returns true when this process now holds it.
    bool TryLock();
    bool HoldsLock() const { return m_holdsLock; }
    // Starts the hand-over server; only the instance that holds the lock may remove a stale socket.
    bool Listen();
    // For an instance that runs beside the lock holder: tries the lock every intervalMs and, once the
    // holder has gone, takes it and listens, so later documents still reach a running window.
    void TakeOverWhenFree(int intervalMs = 1000);
    // Delivers a document path to the running instance; false when nobody answered in time.
    bool SendDocument(const QString& path, int timeoutMs = 3000) const;
    void Release();

    QString LockPath() const;
    QString ServerName() const;

Q_SIGNALS:
    void DocumentReceived(const QString& path);

private:
    void ReadConnection();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QTimer* m_takeOverTimer = nullptr;
    bool m_holdsLock = false;
};

} // namespace pg
