// pigmentarium-cli mix and variations, run as a user runs them.
#include "support/CliRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

using TRun = TCliRun;

TRun Run(const QStringList& args)
{
    return RunCli(args);
}

QJsonArray Rgb(const QJsonValue& color)
{
    return color.toObject().value(QStringLiteral("rgb")).toArray();
}

} // namespace

class TestMixCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mix()
    {
        TRun run = Run(
            {QStringLiteral("mix"), QStringLiteral("#ff0000"), QStringLiteral("#ffffff"), QStringLiteral("--json")});
        QCOMPARE(run.ExitCode, 0);
        QJsonArray colors = QJsonDocument::fromJson(run.Out).array();
        QCOMPARE(colors.size(), 3);
        QCOMPARE(Rgb(colors[1]), QJsonArray({255, 128, 128}));
        QCOMPARE(colors[0].toObject().value(QStringLiteral("hex")).toString(), QStringLiteral("ff0000"));

        run = Run({QStringLiteral("mix"), QStringLiteral("ff0000"), QStringLiteral("0000ff"), QStringLiteral("--steps"),
                   QStringLiteral("2"), QStringLiteral("--mode"), QStringLiteral("ccw"), QStringLiteral("--wheel=rgb"),
                   QStringLiteral("--json")});
        QCOMPARE(run.ExitCode, 0);
        colors = QJsonDocument::fromJson(run.Out).array();
        QCOMPARE(colors.size(), 4);
        QCOMPARE(Rgb(colors[1]), QJsonArray({255, 0, 170})); // 320 degrees
        QCOMPARE(Rgb(colors[2]), QJsonArray({170, 0, 255})); // 280 degrees

        run = Run({QStringLiteral("mix"), QStringLiteral("#000"), QStringLiteral("#fff"), QStringLiteral("--steps"),
                   QStringLiteral("254")});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out.count('\n'), 1 + 256);
    }

    void variations()
    {
        TRun run = Run({QStringLiteral("variations"), QStringLiteral("#3366cc"), QStringLiteral("--size"),
                        QStringLiteral("8"), QStringLiteral("--x"), QStringLiteral("brightness"), QStringLiteral("--y"),
                        QStringLiteral("related"), QStringLiteral("--json")});
        QCOMPARE(run.ExitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(run.Out).array();
        QCOMPARE(rows.size(), 9);
        for (const QJsonValue& row : rows)
            QCOMPARE(row.toArray().size(), 9);
        QCOMPARE(Rgb(rows[4].toArray()[4]), QJsonArray({0x33, 0x66, 0xcc}));

        run = Run({QStringLiteral("variations"), QStringLiteral("#3366cc")});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out.count('\n'), 1 + 9);
        QVERIFY(run.Out.split('\n').at(5).contains("#3366cc"));
    }

    void invalidInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no steps") << QStringList{"mix", "#f00", "#fff", "--steps", "0"};
        QTest::newRow("too many steps") << QStringList{"mix", "#f00", "#fff", "--steps", "255"};
        QTest::newRow("steps not a number") << QStringList{"mix", "#f00", "#fff", "--steps", "many"};
        QTest::newRow("unknown mode") << QStringList{"mix", "#f00", "#fff", "--mode", "spiral"};
        QTest::newRow("unknown wheel") << QStringList{"mix", "#f00", "#fff", "--wheel", "cmy"};
        QTest::newRow("one color") << QStringList{"mix", "#f00"};
        QTest::newRow("bad color") << QStringList{"mix", "#f00", "#ggg"};
        QTest::newRow("unknown variation") << QStringList{"variations", "#f00", "--x", "warmth"};
        QTest::newRow("factor not a number") << QStringList{"variations", "#f00", "--factor", "half"};
        QTest::newRow("size 0") << QStringList{"variations", "#f00", "--size", "0"};
        QTest::newRow("no color") << QStringList{"variations"};
    }

    void invalidInput()
    {
        QFETCH(QStringList, args);
        const TRun run = Run(args);
        QCOMPARE(run.ExitCode, 2);
        QVERIFY(run.Out.isEmpty());
        QVERIFY(!run.Err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMixCommands)
#include "tst_mixcommands.moc"
