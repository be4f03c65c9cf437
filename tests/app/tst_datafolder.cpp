// The user data folder is seeded from the seed folder once per data version, and never stops start-up.
#include "app/AppHelpers.h"
#include "app/DataFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pg;

namespace {

int RecordedVersion()
{
    QSettings registry(QStringLiteral("Pigmentarium"), QStringLiteral("Studio"));
    return registry.value(QStringLiteral("2/version"), -1).toInt();
}

} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_seed;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        QStandardPaths::setTestModeEnabled(false);
        QDir(m_home.path() + QStringLiteral("/data")).removeRecursively();
        QDir(m_home.path() + QStringLiteral("/config")).removeRecursively();
        m_seed = SeedFolder();
    }

    void userFolderLivesUnderXdgDataHome()
    {
        QCOMPARE(UserDataFolder(), m_home.path() + QStringLiteral("/data/Pigmentarium/Studio/2/"));
        QVERIFY(SeedFolder().endsWith(QLatin1Char('/')));
    }

    void firstStartCopiesTheSeedAndRecordsTheVersion()
    {
        // The seed folder beside the test programs is the project's data folder.
        QVERIFY2(QFileInfo(m_seed).isDir(), qPrintable(m_seed));
        QVERIFY(PrepareUserDataFolder());
        QVERIFY(QFileInfo(UserDataFolder()).isDir());
        QCOMPARE(RecordedVersion(), DataFolderVersion);
        const QStringList seeded = QDir(m_seed).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& name : seeded)
            QVERIFY2(QFileInfo::exists(UserDataFolder() + name), qPrintable(name));
        // A second start with the version recorded copies nothing.
        QVERIFY(!PrepareUserDataFolder());
    }

    void deletedFolderIsRecreatedAndOldVersionRecopies_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("deleteFolder");
        QTest::addColumn<bool>("expectCopy");
        QTest::newRow("folder deleted while version says 210") << 210 << true << true;
        QTest::newRow("version 209 recopies over the folder") << 209 << false << true;
        QTest::newRow("version 210 and folder present") << 210 << false << false;
    }

    void deletedFolderIsRecreatedAndOldVersionRecopies()
    {
        QFETCH(int, version);
        QFETCH(bool, deleteFolder);
        QFETCH(bool, expectCopy);
        const QString source = m_home.path() + QStringLiteral("/seed");
        CopyFolderTree(m_seed, source);
        QVERIFY(WriteFile(UserDataFolder() + QStringLiteral("own.txt"), "mine"));
        QVERIFY(WriteFile(UserDataFolder() + QStringLiteral("colorformats.xml"), "user edit"));
        {
            QSettings registry(QStringLiteral("Pigmentarium"), QStringLiteral("Studio"));
            registry.setValue(QStringLiteral("2/version"), version);
        }
        if (deleteFolder)
            QVERIFY(QDir(UserDataFolder()).removeRecursively());
        QCOMPARE(PrepareUserDataFolder(), expectCopy);
        QVERIFY(QFileInfo(UserDataFolder()).isDir());
        if (!deleteFolder) {
            // Files found only in the user folder stay; files of the seed overwrite their namesakes.
            QCOMPARE(ReadFile(UserDataFolder() + QStringLiteral("own.txt")), QByteArray("mine"));
            const QByteArray expected =
                expectCopy ? ReadFile(m_seed + QStringLiteral("colorformats.xml")) : QByteArray("user edit");
            if (QFileInfo::exists(m_seed + QStringLiteral("colorformats.xml")))
                QCOMPARE(ReadFile(UserDataFolder() + QStringLiteral("colorformats.xml")), expected);
        }
        QCOMPARE(RecordedVersion(), DataFolderVersion);
    }

    void copyTreeOverwritesAndKeeps()
    {
        const QString source = m_home.path() + QStringLiteral("/src");
        const QString target = m_home.path() + QStringLiteral("/dst");
        QVERIFY(WriteFile(source + QStringLiteral("/a.txt"), "new a"));
        QVERIFY(WriteFile(source + QStringLiteral("/sub/deep/b.txt"), "new b"));
        QVERIFY(WriteFile(target + QStringLiteral("/a.txt"), "old a"));
        QVERIFY(WriteFile(target + QStringLiteral("/only.txt"), "kept"));
        QVERIFY(CopyFolderTree(source, target));
        QCOMPARE(ReadFile(target + QStringLiteral("/a.txt")), QByteArray("new a"));
        QCOMPARE(ReadFile(target + QStringLiteral("/sub/deep/b.txt")), QByteArray("new b"));
        QCOMPARE(ReadFile(target + QStringLiteral("/only.txt")), QByteArray("kept"));
        QVERIFY(!CopyFolderTree(m_home.path() + QStringLiteral("/missing"), target));
    }

    void damagedSettingsOrUnwritableFolderNeverStopStartUp()
    {
        QVERIFY(WriteFile(m_home.path() + QStringLiteral("/config/Pigmentarium/Studio.conf"),
                          QByteArray::fromHex("00ff5b320a76657273696f6e3d0102ff67617262616765")));
        QVERIFY(PrepareUserDataFolder());
        QVERIFY(QFileInfo(UserDataFolder()).isDir());

        // A data home that is a file, not a folder: nothing can be created, nothing is thrown.
        const QString blocked = m_home.path() + QStringLiteral("/blocked");
        QVERIFY(WriteFile(blocked, "not a folder"));
        qputenv("XDG_DATA_HOME", blocked.toUtf8());
        PrepareUserDataFolder();
        QVERIFY(!QFileInfo(UserDataFolder()).isDir());
    }

    void sharedHelpers()
    {
        QCOMPARE(SplitString(QStringLiteral("|"), QStringLiteral("a|b||c")),
                 QStringList({QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
        QCOMPARE(SplitString(QStringLiteral("|"), QString()), QStringList({QString()}));
        QVERIFY(IsInteger(QStringLiteral("-2147483648")));
        QVERIFY(!IsInteger(QStringLiteral("2147483648")));
        QVERIFY(!IsInteger(QStringLiteral("1.5")));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
