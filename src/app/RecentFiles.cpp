#include "app/RecentFiles.h"

#include <QFontMetrics>

namespace pg {

namespace {

const QString Ellipsis = QStringLiteral("...");
constexpr QChar Separator = QLatin1Char('/');

} // namespace

void TRecentFiles::Load(const QStringList& files)
{
    m_files.clear();
    for (const QString& file : files) {
        if (!file.trimmed().isEmpty())
            m_files << file;
    }
}

void TRecentFiles::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > MaxCount)
        m_files.removeLast();
}

bool TRecentFiles::OpensDocument(const QString& entry, const QString& currentFileName)
{
    return entry != currentFileName;
}

QString ShortenPath(const QString& path, int maxWidth, const TTextMeasure& measure)
{
    if (measure(path) <= maxWidth)
        return path;

    const qsizetype lastSeparator = path.lastIndexOf(Separator);
    const QString fileName = path.mid(lastSeparator + 1);
    // The root: "/" of an absolute path (or "C:/"), else the first folder of a relative one.
    const qsizetype firstSeparator = path.indexOf(Separator);
    const QString root =
        firstSeparator >= 0 && firstSeparator < lastSeparator ? path.left(firstSeparator + 1) : QString();
    const QStringList folders = lastSeparator > root.size()
                                    ? path.mid(root.size(), lastSeparator - root.size()).split(Separator)
                                    : QStringList();

    // Keep as many of the folders next to the file as fit, dropping those nearest the root first.
    if (!folders.isEmpty()) {
        for (qsizetype keep = folders.size() - 1; keep >= 0; --keep) {
            QStringList tail = folders.mid(folders.size() - keep);
            tail << fileName;
            const QString candidate = root + Ellipsis + Separator + tail.join(Separator);
            if (measure(candidate) <= maxWidth)
                return candidate;
        }
    }

    // Even the file name alone is too wide: cut it at its end.
    const QString head = folders.isEmpty() ? path.left(lastSeparator + 1) : root + Ellipsis + Separator;
    qsizetype length = fileName.size();
    while (length > 0 && measure(head + fileName.left(length) + Ellipsis) > maxWidth)
        --length;
    return head + fileName.left(length) + Ellipsis;
}

QString ShortenPath(const QString& path, int maxWidth, const QFontMetrics& metrics)
{
    return ShortenPath(path, maxWidth, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace pg
