// One instance opens documents: the first process holds a per-user lock and listens on a local socket;
// a later process started with a document hands the path over and exits.
//
// The lock and the socket live in a folder only this user can reach: the runtime folder, or else
// /tmp/pigmentarium-<uid>, created with mode 0700. A folder that is a link, belongs to someone else or
// is open to others is never used; with no such folder single instance is given up for this start
// (TryLock and SendDocument fail, and the document opens in a window of its own).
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
    // runtimeFolder: where the lock and the socket live; empty means the user's runtime folder. It is
    // used only when it is private to the user (see above); otherwise the fallback folder is tried.
    explicit TSingleInstance(const QString& runtimeFolder = {}, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the lock without waiting. A lock left by a process that no longer runs counts as free.
    // Returns true when this process now holds it.
    bool TryLock();
    bool HoldsLock() const { return m_holdsLock; }
    // False when no private folder could be had: this start runs on its own.
    bool Available() const { return !m_folder.isEmpty(); }
    // A connection that has not delivered a whole message within this time is closed, and at most
    // MaxOpenConnections are served at once (later ones are closed at once).
    void SetReadTimeout(int ms) { m_readTimeoutMs = ms; }
    static constexpr int MaxOpenConnections = 16;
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
    // The folder if it is a directory (not a link) owned by this user with no access for others,
    // creating it with mode 0700 when it does not exist; empty otherwise.
    static QString PrivateFolder(const QString& path);

Q_SIGNALS:
    void DocumentReceived(const QString& path);

private:
    void ReadConnection();

    QString m_folder; // empty: single instance given up
    int m_readTimeoutMs = 3000;
    int m_openConnections = 0;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QTimer* m_takeOverTimer = nullptr;
    bool m_holdsLock = false;
};

} // namespace pg
