// The most-recently-used documents shown in File > "Open Recent": paths, most recent first.
//
// Adding a path moves it to the front and keeps at most MaxCount entries. A list loaded from the
// settings keeps every entry it holds, even more than MaxCount, until the next addition trims it.
// Entries whose files have disappeared stay: choosing one reports the missing file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;

namespace pg {

class TRecentFiles
{
public:
    static constexpr int MaxCount = 4;

    const QStringList& Files() const { return m_files; }
    int Count() const { return int(m_files.size()); }
    bool IsEmpty() const { return m_files.isEmpty(); }

    // Takes the list as it was saved; empty entries are dropped, nothing else is.
    void Load(const QStringList& files);
    // Removes an entry equal to path, puts path in front and keeps the first MaxCount entries. Paths
    // compare exactly: file names on this platform are case-sensitive, so "a.pg" and "A.pg" are two
    // documents.
    void Add(const QString& path);

    // Whether choosing the entry opens a document: choosing the current document does nothing, even
    // when it has unsaved changes.
    static bool OpensDocument(const QString& entry, const QString& currentFileName);

private:
    QStringList m_files;
};

// Width of a text in pixels.
using TTextMeasure = std::function<int(const QString& text)>;

// The path shortened to at most maxWidth pixels the way file managers shorten paths: the root (the
// part up to the first separator) and the file name stay, the folders nearest the root give way to
// "..." first, and only when even root + ".../" + file name is too wide is the file name cut at its
// end. A path that fits is returned unchanged.
QString ShortenPath(const QString& path, int maxWidth, const TTextMeasure& measure);
QString ShortenPath(const QString& path, int maxWidth, const QFontMetrics& metrics);

} // namespace pg
