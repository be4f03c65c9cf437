#include "online/CheckUpdate.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace pg {

namespace {

// The update file holds a few digits; anything longer is not an update file.
constexpr qint64 MaxBodyBytes = 64;

} // namespace

int ParseVersionBody(const QByteArray& body)
{
    if (body.isEmpty() || body.size() > 9)
        return -1;
    for (char c : body) {
        if (c < '0' || c > '9')
            return -1;
    }
    return body.toInt();
}

int TCheckUpdate::GetLatestVersion(const QString& address, int timeoutMs)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return -1;
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > MaxBodyBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool finished = reply->isFinished() && !tooLarge;
    if (!finished) {
        reply->disconnect();
        reply->abort();
    } else {
        body += reply->readAll();
    }
    const bool ok = finished && reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok ? ParseVersionBody(body) : -1;
}

TUpdateVerdict UpdateVerdict(int latest)
{
    if (latest < 0)
        return TUpdateVerdict::Failed;
    return latest > RunningVersionNumber ? TUpdateVerdict::Newer : TUpdateVerdict::Latest;
}

} // namespace pg
