#include "color/RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace pg {

namespace {

void SetReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString ByteSizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    const QByteArray nativePath = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetReason(reason, SystemReason(errno));
        return std::nullopt;
    }
    struct stat info
    {};
    if (::fstat(fd, &info) != 0) {
        SetReason(reason, SystemReason(errno));
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        SetReason(reason, QStringLiteral("it is not a regular file"));
        ::close(fd);
        return std::nullopt;
    }
    if (info.st_size > maxBytes) {
        SetReason(reason, QStringLiteral("it is larger than %1").arg(ByteSizeText(maxBytes)));
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        SetReason(reason, file.errorString());
        ::close(fd);
        return std::nullopt;
    }
    try {
        // Read in pieces until the end: the file may have grown since fstat, and no buffer is ever
        // sized from the limit alone.
        QByteArray bytes;
        bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxBytes)) + 1);
        char piece[64 * 1024];
        for (;;) {
            const qint64 read = file.read(piece, qint64(sizeof piece));
            if (read < 0) {
                SetReason(reason, file.errorString());
                return std::nullopt;
            }
            if (read == 0)
                break;
            if (bytes.size() + read > maxBytes) {
                SetReason(reason, QStringLiteral("it is larger than %1").arg(ByteSizeText(maxBytes)));
                return std::nullopt;
            }
            bytes.append(piece, qsizetype(read));
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        SetReason(reason, QStringLiteral("there is not enough memory to read it"));
        return std::nullopt;
    }
}

} // namespace pg
