// The recent-files list and the path shortening of its menu items, without widgets.
#include "app/RecentFiles.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace pg;

namespace {

// One pixel per character, so expected results can be written down exactly.
int CharCount(const QString& text)
{
    return int(text.size());
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void additions_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("/d/a.pg"), b = QStringLiteral("/d/b.pg"), c = QStringLiteral("/d/c.pg"),
                      d = QStringLiteral("/d/d.pg"), e = QStringLiteral("/d/e.pg"), f = QStringLiteral("/d/f.pg");
        QTest::newRow("first file") << QStringList{} << QStringList{a} << QStringList{a};
        QTest::newRow("most recent first") << QStringList{} << QStringList{a, b, c} << QStringList{c, b, a};
        QTest::newRow("same file twice keeps one entry, in front")
            << QStringList{} << QStringList{a, b, c, a} << QStringList{a, c, b};
        QTest::newRow("same file again changes nothing") << QStringList{} << QStringList{a, a} << QStringList{a};
        QTest::newRow("fifth file drops the oldest")
            << QStringList{} << QStringList{a, b, c, d, e} << QStringList{e, d, c, b};
        QTest::newRow("re-adding the oldest of four keeps all four")
            << QStringList{d, c, b, a} << QStringList{a} << QStringList{a, d, c, b};
        QTest::newRow("more than four loaded are trimmed by the next addition")
            << QStringList{a, b, c, d, e, f} << QStringList{c} << QStringList{c, a, b, d};
        // File names are case-sensitive here: these are two documents.
        QTest::newRow("letter case tells files apart")
            << QStringList{} << QStringList{a, QStringLiteral("/d/A.pg")} << QStringList{QStringLiteral("/d/A.pg"), a};
        QTest::newRow("empty path is not added") << QStringList{b} << QStringList{QString()} << QStringList{b};
    }

    void additions()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        TRecentFiles recent;
        recent.Load(loaded);
        for (const QString& path : added)
            recent.Add(path);
        QCOMPARE(recent.Files(), expected);
    }

    void loadKeepsEveryEntryUntilTheNextAddition()
    {
        const QStringList six = {QStringLiteral("/1.pg"), QStringLiteral("/2.pg"), QStringLiteral("/3.pg"),
                                 QStringLiteral("/4.pg"), QStringLiteral("/5.pg"), QStringLiteral("/6.pg")};
        TRecentFiles recent;
        recent.Load(six + QStringList{QString(), QStringLiteral("  ")});
        QCOMPARE(recent.Files(), six); // blank entries of a damaged list are dropped, nothing else
        recent.Load({});
        QVERIFY(recent.IsEmpty());
    }

    void choosingTheCurrentDocumentOpensNothing_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the current document") << "/d/a.pg"
                                              << "/d/a.pg" << false;
        QTest::newRow("another document") << "/d/b.pg"
                                          << "/d/a.pg" << true;
        QTest::newRow("untitled document") << "/d/a.pg"
                                           << "" << true;
        QTest::newRow("differs only in case") << "/d/A.pg"
                                              << "/d/a.pg" << true;
    }

    void choosingTheCurrentDocumentOpensNothing()
    {
        QFETCH(QString, entry);
        QFETCH(QString, current);
        QFETCH(bool, opens);
        QCOMPARE(TRecentFiles::OpensDocument(entry, current), opens);
    }

    void shortenPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        const QString path = QStringLiteral("/home/user/schemes/autumn/leaves.pg"); // 35 characters
        QTest::newRow("fits") << path << 35 << path;
        QTest::newRow("folders nearest the root go first") << path << 30 << "/.../schemes/autumn/leaves.pg";
        QTest::newRow("one folder kept") << path << 21 << "/.../autumn/leaves.pg";
        QTest::newRow("only the file name") << path << 16 << "/.../leaves.pg";
        QTest::newRow("file name cut at its end") << path << 12 << "/.../leav...";
        QTest::newRow("nothing of the file name fits") << path << 5 << "/.../...";
        QTest::newRow("drive kept") << "C:/Users/me/Documents/spring.pg" << 26 << "C:/.../Documents/spring.pg";
        QTest::newRow("file in the root") << "/averyveryverylongname.pg" << 12 << "/averyver...";
        QTest::newRow("bare file name") << "averyveryverylongname.pg" << 10 << "averyve...";
    }

    void shortenPath()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(QString, expected);
        const QString shortened = ShortenPath(path, width, CharCount);
        QCOMPARE(shortened, expected);
    }

    void shortenPathWithAFont()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        const QString path =
            QStringLiteral("/home/someone/Documents/Design/Clients/Northwind/2024/Spring campaign/palette.pg");
        QVERIFY(metrics.horizontalAdvance(path) > 200);
        const QString shortened = ShortenPath(path, 200, metrics);
        QVERIFY2(metrics.horizontalAdvance(shortened) <= 200, qPrintable(shortened));
        QVERIFY2(shortened.startsWith(QStringLiteral("/.../")), qPrintable(shortened));
        QVERIFY2(shortened.endsWith(QStringLiteral("/Spring campaign/palette.pg")), qPrintable(shortened));
        // As many folders as fit: one more would be too wide.
        const QString oneMore = QStringLiteral("/.../2024/Spring campaign/palette.pg");
        QVERIFY(shortened.size() >= oneMore.size() || metrics.horizontalAdvance(oneMore) > 200);

        const QString shortPath = QStringLiteral("/tmp/a.pg");
        QCOMPARE(ShortenPath(shortPath, 200, metrics), shortPath);
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
