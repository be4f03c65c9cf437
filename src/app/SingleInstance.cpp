#include "app/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace pg {

namespace {

constexpr qsizetype HeaderBytes = 4;

} // namespace

QByteArray EncodeHandOverMessage(const QString& path)
{
    const QByteArray data = path.toUtf8();
    if (data.isEmpty() || quint32(data.size()) > MaxHandOverPathBytes)
        return {};
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << quint32(data.size());
    message.append(data);
    return message;
}

THandOverMessage ParseHandOverMessage(const QByteArray& received)
{
    THandOverMessage message;
    if (received.size() < HeaderBytes)
        return message;
    const auto byte = [&received](int i) { return quint32(quint8(received[i])); };
    const quint32 size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // Longer paths than the limit are not real file paths.
    if (size == 0 || size > MaxHandOverPathBytes) {
        message.State = THandOverMessage::Invalid;
        return message;
    }
    if (received.size() - HeaderBytes < qsizetype(size))
        return message;
    message.State = THandOverMessage::Complete;
    message.Path = QString::fromUtf8(received.mid(HeaderBytes, qsizetype(size)));
    message.Length = HeaderBytes + qsizetype(size);
    return message;
}

QString TSingleInstance::PrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    struct stat info
    {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno != ENOENT || ::mkdir(native.constData(), 0700) != 0)
            return {};
        if (::lstat(native.constData(), &info) != 0)
            return {};
    }
    // lstat: a link is refused rather than followed, wherever it points.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return QDir::cleanPath(path);
}

TSingleInstance::TSingleInstance(const QString& runtimeFolder, QObject* parent) : QObject(parent)
{
    const QString runtime =
        runtimeFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeFolder;
    m_folder = PrivateFolder(runtime);
    if (m_folder.isEmpty())
        m_folder = PrivateFolder(QDir::tempPath() + QStringLiteral("/pigmentarium-%1").arg(::getuid()));
    if (m_folder.isEmpty())
        return;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // A running instance's lock never ages out; a crashed one's is recognised by its dead process id.
    m_lock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance()
{
    Release();
}

QString TSingleInstance::LockPath() const
{
    return m_folder + QStringLiteral("/PigmentariumStudio.lock");
}

QString TSingleInstance::ServerName() const
{
    return m_folder + QStringLiteral("/PigmentariumStudio.socket");
}

bool TSingleInstance::TryLock()
{
    if (!Available())
        return false;
    if (!m_holdsLock)
        m_holdsLock = m_lock->tryLock(0);
    return m_holdsLock;
}

bool TSingleInstance::Listen()
{
    if (!m_holdsLock)
        return false;
    if (m_server)
        return true;
    // We hold the lock, so a socket file left behind belongs to a dead instance.
    QLocalServer::removeServer(ServerName());
    m_server = new QLocalServer(this);
    // Only the same user may hand documents over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(ServerName())) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::ReadConnection);
    return true;
}

void TSingleInstance::TakeOverWhenFree(int intervalMs)
{
    if (!Available() || m_holdsLock || m_takeOverTimer)
        return;
    m_takeOverTimer = new QTimer(this);
    connect(m_takeOverTimer, &QTimer::timeout, this, [this] {
        if (!TryLock())
            return;
        m_takeOverTimer->stop();
        Listen();
    });
    m_takeOverTimer->start(intervalMs);
}

void TSingleInstance::ReadConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_openConnections >= MaxOpenConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_openConnections;
        connect(socket, &QObject::destroyed, this, [this] { --m_openConnections; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that connects and then sends nothing (or half a message) is not waited for.
        QTimer::singleShot(m_readTimeoutMs, socket, [socket] {
            if (socket->property("done").toBool())
                return;
            socket->setProperty("done", true);
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("done").toBool())
                return;
            const THandOverMessage message =
                ParseHandOverMessage(socket->peek(HeaderBytes + qsizetype(MaxHandOverPathBytes)));
            if (message.State == THandOverMessage::Invalid) {
                socket->setProperty("done", true);
                socket->abort();
                return;
            }
            if (message.State == THandOverMessage::Incomplete)
                return;
            socket->read(message.Length);
            const QString path = message.Path;
            socket->setProperty("done", true);
            socket->write("ok", 2);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT DocumentReceived(path);
        });
    }
}

bool TSingleInstance::SendDocument(const QString& path, int timeoutMs) const
{
    if (!Available())
        return false;
    const QByteArray message = EncodeHandOverMessage(path);
    if (message.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Wait for the acknowledgement so that the path has arrived before this process exits.
    while (socket.bytesAvailable() < 2) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(2) == "ok";
}

void TSingleInstance::Release()
{
    if (m_takeOverTimer)
        m_takeOverTimer->stop();
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_holdsLock && m_lock) {
        m_lock->unlock();
        m_holdsLock = false;
    }
}

} // namespace pg
