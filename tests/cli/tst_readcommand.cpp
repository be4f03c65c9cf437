// "pigmentarium-cli read" on documents written byte by byte from the layouts (tests/data/scheme).
#include "support/CliRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TRun = TCliRun;

QString Fixture(const QString& name)
{
    return QStringLiteral(PG_TEST_DATA_DIR "/scheme/") + name;
}

} // namespace

class TestReadCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_iccDir;
    TRun Run(const QStringList& args);

private Q_SLOTS:
    void initTestCase();
    void json();
    void text();
    void legacy();
    void unknownColorModel();
    void invalid_data();
    void invalid();
};

TRun TestReadCommand::Run(const QStringList& args)
{
    return RunCli(QStringList{QStringLiteral("read")} + args, CliEnvironment(m_iccDir.path()));
}

void TestReadCommand::initTestCase()
{
    QVERIFY(m_iccDir.isValid());
}

void TestReadCommand::json()
{
    const TRun run = Run({Fixture(QStringLiteral("folders.pg")), QStringLiteral("--json")});
    QCOMPARE(run.ExitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.Out).object();
    const QJsonObject base = root.value(QStringLiteral("base")).toObject();
    QCOMPARE(base.value(QStringLiteral("name")).toString(), QStringLiteral("Caf\u00e9"));
    QCOMPARE(base.value(QStringLiteral("format")).toString(), QStringLiteral("rgb"));
    QCOMPARE(base.value(QStringLiteral("components")).toArray(), (QJsonArray{0.25, 0.5, 0.75}));

    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 5);
    const QJsonObject warm = items.at(0).toObject();
    QCOMPARE(warm, (QJsonObject{{QStringLiteral("kind"), QStringLiteral("folder")},
                                {QStringLiteral("caption"), QStringLiteral("Warm")},
                                {QStringLiteral("expanded"), true},
                                {QStringLiteral("members"), 2}}));
    const QJsonObject brick = items.at(1).toObject();
    QCOMPARE(brick.value(QStringLiteral("kind")).toString(), QStringLiteral("color"));
    QCOMPARE(brick.value(QStringLiteral("caption")).toString(), QStringLiteral("Brick"));
    QCOMPARE(brick.value(QStringLiteral("expanded")).toBool(), true);
    QCOMPARE(brick.value(QStringLiteral("folder")).toInt(-1), 0);
    QCOMPARE(brick.value(QStringLiteral("color")).toObject().value(QStringLiteral("components")).toArray(),
             (QJsonArray{double(0.7f), 0.125, 0.125}));
    const QJsonObject cmyk = items.at(2).toObject();
    QCOMPARE(cmyk.value(QStringLiteral("caption")).toString(), QStringLiteral("0C 50M 100Y 0K"));
    QCOMPARE(cmyk.value(QStringLiteral("color")).toObject().value(QStringLiteral("format")).toString(),
             QStringLiteral("cmyk"));
    QCOMPARE(cmyk.value(QStringLiteral("folder")).toInt(-1), 0);
    const QJsonObject blue = items.at(3).toObject();
    QCOMPARE(blue.value(QStringLiteral("caption")).toString(), QStringLiteral("#0000ff"));
    QVERIFY(blue.value(QStringLiteral("folder")).isNull());
    QCOMPARE(blue.value(QStringLiteral("expanded")).toBool(), false);
    QCOMPARE(items.at(4).toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("Empty"));
    QCOMPARE(items.at(4).toObject().value(QStringLiteral("members")).toInt(), 0);
    QCOMPARE(items.at(4).toObject().value(QStringLiteral("expanded")).toBool(), false);
}

void TestReadCommand::text()
{
    const TRun run = Run({Fixture(QStringLiteral("folders.pg"))});
    QCOMPARE(run.ExitCode, 0);
    const QStringList lines = QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("base color: RGB (0.25, 0.5, 0.75)  name \"Caf\u00e9\""));
    QCOMPARE(lines.at(1), QStringLiteral("items: 5"));
    QCOMPARE(lines.at(2), QStringLiteral("0  folder \"Warm\"  expanded  members 2"));
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("1    color RGB (0.699999988, 0.125, 0.125)  name \"Brick\"")),
             qPrintable(lines.at(3)));
    QVERIFY(lines.at(3).endsWith(QStringLiteral("expanded")));
    QCOMPARE(lines.at(4), QStringLiteral("2    color CMYK (0, 0.5, 1, 0)  name \"\"  collapsed"));
    QCOMPARE(lines.at(5), QStringLiteral("3  color RGB (0, 0, 1)  name \"\"  collapsed"));
    QCOMPARE(lines.at(6), QStringLiteral("4  folder \"Empty\"  collapsed  members 0"));
}

void TestReadCommand::legacy()
{
    const TRun run = Run({Fixture(QStringLiteral("legacy.pg")), QStringLiteral("--json")});
    QCOMPARE(run.ExitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.Out).object();
    QCOMPARE(root.value(QStringLiteral("base")).toObject().value(QStringLiteral("hex")).toString(),
             QStringLiteral("996633"));
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("Sky"));
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("#ff0000"));
    QVERIFY(items.at(1).toObject().value(QStringLiteral("folder")).isNull());
}

// A color record with an unknown model reads as "no color"; it must not show up as white.
void TestReadCommand::unknownColorModel()
{
    const QString path = m_iccDir.filePath(QStringLiteral("unknown-model.pg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("50470100010058090000"
                                   "00"));
    file.close();
    const TRun run = Run({path, QStringLiteral("--json")});
    QCOMPARE(run.ExitCode, 0);
    const QJsonObject base = QJsonDocument::fromJson(run.Out).object().value(QStringLiteral("base")).toObject();
    QCOMPARE(base.value(QStringLiteral("format")).toString(), QStringLiteral("none"));
    QCOMPARE(base.value(QStringLiteral("components")).toArray(), QJsonArray());
    for (const char* key : {"hex", "rgb", "hsv", "hsl", "display"})
        QVERIFY2(base.value(QLatin1String(key)).isNull(), key);
}

void TestReadCommand::invalid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated") << Fixture(QStringLiteral("truncated.pg"))
                               << QStringLiteral("truncated.pg\" is not a valid Pigmentarium file.");
    QTest::newRow("legacy truncated") << Fixture(QStringLiteral("legacy-truncated.pg"))
                                      << QStringLiteral("is not a valid Pigmentarium file.");
    QTest::newRow("plain text") << Fixture(QStringLiteral("not-a-document.pg"))
                                << QStringLiteral("is not a valid Pigmentarium file.");
    QTest::newRow("missing") << Fixture(QStringLiteral("missing.pg")) << QStringLiteral("cannot be found.");
}

void TestReadCommand::invalid()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const TRun run = Run({file});
    QCOMPARE(run.ExitCode, 2);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
}

QTEST_GUILESS_MAIN(TestReadCommand)
#include "tst_readcommand.moc"
