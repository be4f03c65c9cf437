// pigmentarium-cli color, profiles, simulate and template, run as a user runs them.
#include "support/CliRun.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

using TRun = TCliRun;

} // namespace

class TestColorCommands : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_emptyIcc;

    // iccPath empty: the system's profiles (Debian's libgs-common CMYK profile among them).
    TRun Run(const QStringList& args, const QString& iccPath = {}) { return RunCli(args, CliEnvironment(iccPath)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_emptyIcc.isValid()); }

    void colorJson()
    {
        const TRun run = Run({QStringLiteral("color"), QStringLiteral("#ff8000"), QStringLiteral("--json")});
        QCOMPARE(run.ExitCode, 0);
        const QJsonObject color = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(color.value(QStringLiteral("hex")).toString(), QStringLiteral("ff8000"));
        QCOMPARE(color.value(QStringLiteral("rgb")).toArray(), QJsonArray({255, 128, 0}));
        QCOMPARE(color.value(QStringLiteral("format")).toString(), QStringLiteral("rgb"));
        QCOMPARE(color.value(QStringLiteral("caption")).toString(), QStringLiteral("#ff8000"));
        QCOMPARE(color.value(QStringLiteral("display")).toString(), QStringLiteral("ff8000"));
        QCOMPARE(color.value(QStringLiteral("xyz")).toArray().size(), 3);
        for (const char* key : {"components", "name", "hsv", "hsl"})
            QVERIFY2(color.contains(QLatin1String(key)), key);
    }

    void cmykWithAndWithoutProfile()
    {
        // Without a CMYK profile the plain formulas apply: orange (1, 0.5, 0) is 0C 50M 100Y 0K.
        TRun run = Run({QStringLiteral("color"), QStringLiteral("rgb(255,128,0)"), QStringLiteral("--cmyk"),
                        QStringLiteral("--json")},
                       m_emptyIcc.path());
        QCOMPARE(run.ExitCode, 0);
        QJsonObject color = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(color.value(QStringLiteral("format")).toString(), QStringLiteral("cmyk"));
        QCOMPARE(color.value(QStringLiteral("caption")).toString(), QStringLiteral("0C 50M 100Y 0K"));

        // cmyk() input is made in CMYK; with no profile, 20/40/60/0 shows as (204, 153, 102).
        run = Run({QStringLiteral("color"), QStringLiteral("cmyk(20,40,60,0)"), QStringLiteral("--json")},
                  m_emptyIcc.path());
        color = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(color.value(QStringLiteral("rgb")).toArray(), QJsonArray({204, 153, 102}));

        // With the installed profile the conversion goes through it and differs from the formulas.
        run = Run({QStringLiteral("color"), QStringLiteral("rgb(255,128,0)"), QStringLiteral("--cmyk"),
                   QStringLiteral("--json")});
        color = QJsonDocument::fromJson(run.Out).object();
        QVERIFY(color.value(QStringLiteral("caption")).toString() != QStringLiteral("0C 50M 100Y 0K"));
    }

    void invalidInputExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{QStringLiteral("paint")};
        QTest::newRow("bad hex") << QStringList{QStringLiteral("color"), QStringLiteral("#abcd")};
        QTest::newRow("no color") << QStringList{QStringLiteral("color")};
        QTest::newRow("rgb out of range") << QStringList{QStringLiteral("color"), QStringLiteral("rgb(256,0,0)")};
        QTest::newRow("nan component") << QStringList{QStringLiteral("color"), QStringLiteral("cmyk(nan,0,0,0)")};
        QTest::newRow("cmyk too few") << QStringList{QStringLiteral("color"), QStringLiteral("cmyk(1,2,3)")};
        QTest::newRow("unknown flag") << QStringList{QStringLiteral("color"), QStringLiteral("#fff"),
                                                     QStringLiteral("--bogus")};
        QTest::newRow("mode 9") << QStringList{QStringLiteral("simulate"), QStringLiteral("--mode"),
                                               QStringLiteral("9"), QStringLiteral("#fff")};
        QTest::newRow("mode missing") << QStringList{QStringLiteral("simulate"), QStringLiteral("#fff")};
        QTest::newRow("template without color") << QStringList{QStringLiteral("template"), QStringLiteral("{hex}")};
        QTest::newRow("missing formula file")
            << QStringList{QStringLiteral("scheme"), QStringLiteral("#fff"), QStringLiteral("--file"),
                           QStringLiteral("/nonexistent/none.cfa")};
        QTest::newRow("formula file is a folder") << QStringList{QStringLiteral("scheme"), QStringLiteral("#fff"),
                                                                 QStringLiteral("--file"), QStringLiteral(PG_BIN_DIR)};
    }

    void invalidInputExitsWithTwo()
    {
        QFETCH(QStringList, args);
        const TRun run = Run(args);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(!run.Err.trimmed().isEmpty());
        QVERIFY(run.Out.isEmpty());
    }

    void simulate()
    {
        const TRun run = Run({QStringLiteral("simulate"), QStringLiteral("--mode"), QStringLiteral("1"),
                              QStringLiteral("#ff0000"), QStringLiteral("#000"), QStringLiteral("rgb(10,20,31)")});
        QCOMPARE(run.ExitCode, 0);
        const QList<QByteArray> lines = run.Out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QByteArray("968726"));
        QCOMPARE(lines[1], QByteArray("000000"));
        const TRun mono = Run({QStringLiteral("simulate"), QStringLiteral("--mode"), QStringLiteral("8"),
                               QStringLiteral("rgb(10,20,31)")});
        QCOMPARE(mono.Out.trimmed(), QByteArray("121416"));
    }

    void templates()
    {
        const TRun run = Run({QStringLiteral("template"), QStringLiteral("rgb({R}, {G}, {B}) #{hex}"),
                              QStringLiteral("#ff8000"), QStringLiteral("--upper-hex")});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out.trimmed(), QByteArray("rgb(255, 128, 0) #FF8000"));
        const TRun cmyk =
            Run({QStringLiteral("template"), QStringLiteral("{c}/{m}/{y}/{k}"), QStringLiteral("cmyk(20,30,40,10)")},
                m_emptyIcc.path());
        QCOMPARE(cmyk.Out.trimmed(), QByteArray("20/30/40/10"));
    }

    // Text from files and names reaches the terminal with its control characters made visible.
    void controlCharactersAreEscaped()
    {
        const TRun run = Run(
            {QStringLiteral("template"), QStringLiteral("\x1b[2J#{hex}\t\r\u202e\x7f\\"), QStringLiteral("#ff8000")});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out, QByteArray("\\x1b[2J#ff8000\\t\\r\\u{202e}\\x7f\\\n"));

        QTemporaryDir dir;
        const QString named = dir.filePath(QStringLiteral("evil\x1b]0;title\x07.cfa"));
        QVERIFY(WriteFile(named, "<scheme><color/>"));
        const TRun damaged =
            Run({QStringLiteral("scheme"), QStringLiteral("--file"), named, QStringLiteral("#ff8000")});
        QCOMPARE(damaged.ExitCode, 2);
        QVERIFY2(damaged.Err.contains("evil\\x1b]0;title\\x07.cfa: ") && !damaged.Err.contains('\x1b'),
                 qPrintable(damaged.Err));
    }

    // A formula that is a FIFO or an endless device is refused at once, never waited on or read.
    void specialFormulaFilesAreRefused()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.cfa"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
            const TRun run = Run({QStringLiteral("scheme"), QStringLiteral("--file"), path, QStringLiteral("#ff8000")});
            QCOMPARE(run.ExitCode, 2);
            QVERIFY2(run.Err.contains("it is not a regular file"), qPrintable(run.Err));
        }
    }
};

QTEST_GUILESS_MAIN(TestColorCommands)
#include "tst_colorcommands.moc"
