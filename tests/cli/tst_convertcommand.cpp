// "pigmentarium-cli read" on palette files and "pigmentarium-cli convert" between formats, run as
// the user runs them.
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
    return QStringLiteral(PG_TEST_DATA_DIR "/palettes/") + name;
}

} // namespace

class TestConvertCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_iccDir;
    QTemporaryDir m_dir;
    TRun Run(const QStringList& args);
    QJsonObject ReadJson(const QString& path);

private Q_SLOTS:
    void initTestCase();
    void readPaletteWithGroups();
    void readText();
    void convertAndReadBack_data();
    void convertAndReadBack();
    void convertToDocumentKeepsFolders();
    void failures_data();
    void failures();
};

TRun TestConvertCommand::Run(const QStringList& args)
{
    return RunCli(args, CliEnvironment(m_iccDir.path()));
}

QJsonObject TestConvertCommand::ReadJson(const QString& path)
{
    const TRun run = Run({QStringLiteral("read"), path, QStringLiteral("--json")});
    if (run.ExitCode != 0)
        qWarning("%s", qPrintable(run.Err));
    return QJsonDocument::fromJson(run.Out).object();
}

void TestConvertCommand::initTestCase()
{
    QVERIFY(m_iccDir.isValid());
    QVERIFY(m_dir.isValid());
}

void TestConvertCommand::readPaletteWithGroups()
{
    const QJsonObject root = ReadJson(Fixture(QStringLiteral("swatches.ase")));
    QVERIFY(root.value(QStringLiteral("base")).isNull());
    QVERIFY(root.contains(QStringLiteral("base")));
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QStringList shape;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QJsonValue folder = item.value(QStringLiteral("folder"));
        shape << QStringLiteral("%1 %2%3").arg(
            item.value(QStringLiteral("kind")).toString(), item.value(QStringLiteral("caption")).toString(),
            folder.isDouble() ? QStringLiteral(" in %1").arg(folder.toInt()) : QString());
    }
    QCOMPARE(shape, (QStringList{"color Red", "color Cyan", "folder Warm", "color Orange in 2", "color Brown in 2",
                                 "color Blue"}));
    QCOMPARE(items.at(2).toObject().value(QStringLiteral("members")).toInt(), 2);
    QCOMPARE(
        items.at(1).toObject().value(QStringLiteral("color")).toObject().value(QStringLiteral("format")).toString(),
        QStringLiteral("cmyk"));
}

void TestConvertCommand::readText()
{
    const TRun run = Run({QStringLiteral("read"), Fixture(QStringLiteral("jasc.pal"))});
    QCOMPARE(run.ExitCode, 0);
    const QStringList lines = QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.mid(0, 3),
             (QStringList{"base color: none", "items: 3", "0  color RGB (1, 0, 0)  name \"\"  collapsed"}));
}

void TestConvertCommand::convertAndReadBack_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("captions");
    const QStringList swatches{"Red", "Cyan", "Orange", "Brown", "Blue"};
    QTest::newRow("ase to gpl") << "swatches.ase"
                                << "out.gpl" << swatches;
    QTest::newRow("kpl to ase") << "krita.kpl"
                                << "out.ase" << QStringList{"Top Red", "Magenta Ink", "Gray 25"};
    QTest::newRow("unnamed act colors get their captions") << "runs.act"
                                                           << "out.ase" << QStringList{"#ff0000", "#0000ff", "#ff0000"};
    QTest::newRow("aco to act") << "v1v2.aco"
                                << "out.act" << QStringList{"#ff0000", "#00ffff", "#0000ff"};
}

void TestConvertCommand::convertAndReadBack()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QStringList, captions);
    const QString target = m_dir.filePath(out);
    QFile::remove(target);
    const TRun run =
        Run({QStringLiteral("convert"), Fixture(in), target, QStringLiteral("--title"), QStringLiteral("My Set")});
    QVERIFY2(run.ExitCode == 0, qPrintable(run.Err));
    QStringList got;
    for (const QJsonValue& item : ReadJson(target).value(QStringLiteral("items")).toArray()) {
        if (item.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("color"))
            got << item.toObject().value(QStringLiteral("caption")).toString();
    }
    QCOMPARE(got, captions);
    if (out.endsWith(QLatin1String(".gpl"))) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("GIMP Palette\nName: My Set\n"));
    }
}

void TestConvertCommand::convertToDocumentKeepsFolders()
{
    const QString document = m_dir.filePath(QStringLiteral("set.pg"));
    QCOMPARE(Run({QStringLiteral("convert"), Fixture(QStringLiteral("krita.kpl")), document}).ExitCode, 0);
    const QJsonObject root = ReadJson(document);
    // The first color becomes the document's base color.
    QCOMPARE(root.value(QStringLiteral("base")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Top Red"));
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("Inks"));
    QCOMPARE(items.at(3).toObject().value(QStringLiteral("folder")).toInt(-1), 1);

    // And back out to a palette: the folder becomes nothing more than order, the names stay.
    const QString gpl = m_dir.filePath(QStringLiteral("set.gpl"));
    QCOMPARE(Run({QStringLiteral("convert"), document, gpl}).ExitCode, 0);
    QFile file(gpl);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("GIMP Palette\nName: set\nColumns: 16\n#\n255   0   0\tTop Red\n"
                                        "255   0 255\tMagenta Ink\n 64  64  64\tGray 25\n"));
}

void TestConvertCommand::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("read damaged") << QStringList{"read", Fixture("truncated.ase")}
                                  << "\"truncated.ase\" is not a readable palette: it ends inside block 2 of 2." << 2;
    QTest::newRow("convert damaged") << QStringList{"convert", Fixture("version3.aco"), "never1.ase"}
                                     << "unrecognized palette format" << 2;
    QTest::newRow("convert missing") << QStringList{"convert", Fixture("none.ase"), "never2.ase"} << "cannot be found."
                                     << 2;
    QTest::newRow("unknown output") << QStringList{"convert", Fixture("jasc.pal"), "out.doc"}
                                    << "names no format that can be written" << 2;
    QTest::newRow("unwritable output") << QStringList{"convert", Fixture("jasc.pal"), "/no/such/folder/out.ase"}
                                       << "Cannot create file" << 1;
}

void TestConvertCommand::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(int, exitCode);
    if (args.size() == 3 && !args.at(2).startsWith(QLatin1Char('/')))
        args[2] = m_dir.filePath(args.at(2));
    const TRun run = Run(args);
    QCOMPARE(run.ExitCode, exitCode);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    if (args.size() == 3)
        QVERIFY(!QFile::exists(args.at(2)));
}

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
