// Color text templates: filling in, the replacement order, and the "colorformats.xml" file.
#include "app/DataFolder.h"
#include "color/ColorFormats.h"
#include "color/ColorLib.h"
#include "color/ColorManagement.h"
#include "support/ColorTestSetup.h"
#include "support/SettingsGuard.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <pugixml.hpp>
#include <sys/stat.h>

using namespace pg;

namespace {

TNativeColor RGB(int r, int g, int b)
{
    return RGBToNativeColor(MakeColor(r, g, b), cfRGB);
}

TNativeColor CMYK(double c, double m, double y, double k)
{
    return MakeNativeColor({c, m, y, k}, cfCMYK);
}

bool AllListsAbsent()
{
    for (int f = 0; f < ColorFormatCount; ++f)
        if (ColorFormatList(TColorFormat(f)))
            return false;
    return true;
}

} // namespace

class TestColorFormats : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_iccDir; // no profiles installed: sRGB everywhere, CMYK through the plain formulas
    QTemporaryDir m_dataHome;

private Q_SLOTS:
    void initTestCase();
    void init();

    void expand_data();
    void expand();
    void expandHugeTemplate();
    void expandConvertsRGBToCMYK();
    void fractionText_data();
    void fractionText();

    void roundTrip();
    void load_data();
    void load();
    void missingFileGivesEmptyLists();
    void specialFilesAreNotRead();
    void otherEncodingsReadByTheirDeclaration_data();
    void otherEncodingsReadByTheirDeclaration();
    void damagedFile_data();
    void damagedFile();
    void userDataFolderFile();
    void shippedTemplates();
};

void TestColorFormats::initTestCase()
{
    QVERIFY(m_iccDir.isValid());
    QVERIFY(m_dataHome.isValid());
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    UseProfileFolder(m_iccDir.path());
}

void TestColorFormats::init()
{
    UppercaseHex = false;
    for (TColorFormatList& list : ColorFormatLists)
        list.reset();
}

void TestColorFormats::expand_data()
{
    QTest::addColumn<TNativeColor>("color");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("expected");

    const TNativeColor orange = RGB(255, 128, 0);
    const TNativeColor blue = RGB(0, 0, 255);
    const TNativeColor print = CMYK(0.2, 0.3, 0.4, 0.1);

    QTest::newRow("hex lower") << orange << false << "#{hex}"
                               << "#ff8000";
    QTest::newRow("hex upper") << orange << true << "#{hex}"
                               << "#FF8000";
    QTest::newRow("byte hex always upper") << orange << false << "{RR}{gg}{bb}"
                                           << "FF8000";
    QTest::newRow("rgb function") << orange << false << "rgb({r}, {g}, {b})"
                                  << "rgb(255, 128, 0)";
    QTest::newRow("rgb fractions") << orange << false << "{r.r} {g.g} {b.b}"
                                   << "1.0 0.502 0.0";
    QTest::newRow("hsb degrees and percent") << blue << false << "hsb({h}, {s}%, {v}%)"
                                             << "hsb(240, 100%, 100%)";
    QTest::newRow("hsb fractions") << blue << false << "{h.h} {s.s} {v.v}"
                                   << "0.6667 1.0 1.0";
    // Hue 0.99935 of a turn is 359.76 degrees: it rounds up to a full turn.
    QTest::newRow("hue can reach 360") << RGB(255, 0, 1) << false << "{h}"
                                       << "360";
    QTest::newRow("cmyk percent") << print << false << "{c}/{m}/{y}/{k}"
                                  << "20/30/40/10";
    QTest::newRow("cmyk fractions any case") << print << false << "{c.c} {M.m} {Y.Y} {k.K}"
                                             << "0.2 0.3 0.4 0.1";
    QTest::newRow("no placeholders") << orange << false << "plain {x} {} {r.g} { r } text"
                                     << "plain {x} {} {r.g} { r } text";
    QTest::newRow("every occurrence in any case") << orange << false << "{HEX}{hex}{Hex}-{R}{r}"
                                                  << "ff8000ff8000ff8000-255255";
    QTest::newRow("placeholders sharing a letter") << orange << false << "{r}{rr}{r.r}{R.R}{RR}"
                                                   << "255FF1.01.0FF";
    QTest::newRow("unclosed brace") << orange << false << "{r{g}}{b"
                                    << "{r128}{b";
    // Order matters: "{rr}" runs before "{bb}", so a red byte BB completes a blue placeholder...
    QTest::newRow("red completes blue placeholder") << RGB(0xBB, 0x00, 0x11) << false << "{{rr}}"
                                                    << "11";
    QTest::newRow("green completes blue placeholder") << RGB(0x00, 0xBB, 0x22) << false << "{{GG}}"
                                                      << "22";
    // ...while "{bb}" has already run when the blue byte BB appears, so it stays as text.
    QTest::newRow("blue is not replaced twice") << RGB(0x00, 0x00, 0xBB) << false << "{{bb}}"
                                                << "{BB}";
    QTest::newRow("other bytes stay text") << RGB(0x12, 0x00, 0x00) << false << "{{rr}}"
                                           << "{12}";
    QTest::newRow("empty color") << EmptyNativeColor << false << "#{hex}"
                                 << "#{hex}";
}

void TestColorFormats::expand()
{
    QFETCH(TNativeColor, color);
    QFETCH(bool, upper);
    QFETCH(QString, templateText);
    QFETCH(QString, expected);
    const THexCaseGuard hexCase(upper);
    QCOMPARE(ExpandColorFormat(color, templateText), expected);
}

void TestColorFormats::expandHugeTemplate()
{
    // Hundreds of thousands of placeholders in one template: every one is filled in.
    constexpr int repeats = 100000;
    const QString unit = QStringLiteral("{hex}-{R}-{g.g}-{{rr}};");
    const QString templateText = unit.repeated(repeats);
    const QString expanded = ExpandColorFormat(RGB(0xBB, 128, 0x07), templateText);
    QCOMPARE(expanded.size(), qsizetype(QStringLiteral("bb8007-187-0.502-07;").size()) * repeats);
    QCOMPARE(expanded, QStringLiteral("bb8007-187-0.502-07;").repeated(repeats));
}

void TestColorFormats::expandConvertsRGBToCMYK()
{
    // An RGB color is converted through the CMYK working space (here the plain formulas).
    QCOMPARE(ExpandColorFormat(RGB(255, 0, 0), QStringLiteral("{c}/{m}/{y}/{k}")), QStringLiteral("0/100/100/0"));
    QCOMPARE(ExpandColorFormat(RGB(0, 0, 0), QStringLiteral("{k.k}")), QStringLiteral("1.0"));
}

void TestColorFormats::fractionText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("one") << 1.0 << "1.0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("128/255") << 128.0 / 255.0 << "0.502";
    QTest::newRow("third") << 1.0 / 3.0 << "0.3333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3.0 << "0.6667";
    QTest::newRow("exact tie to even, down") << 0.03125 << "0.0312";
    QTest::newRow("exact tie to even, up") << 0.84375 << "0.8438";
    QTest::newRow("below four decimals") << 0.00004 << "0.0";
    QTest::newRow("negative noise") << -1e-17 << "0.0";
    QTest::newRow("above one") << 12.25 << "12.25";
}

void TestColorFormats::fractionText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FractionText(value), expected);
}

void TestColorFormats::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorformats.xml"));
    const TStringArray rgb{QStringLiteral("#{hex}"),
                           QStringLiteral("a & b <c> \"q\" 'r'"),
                           QStringLiteral("  spaced  "),
                           QStringLiteral("   "),
                           QString(),
                           QStringLiteral("line1\nline2\r\nline3\rend"),
                           QStringLiteral("ünïcødé € {r}\ttab"),
                           QStringLiteral("control \x01 char")};
    const TStringArray cmyk{QStringLiteral("{c}/{m}/{y}/{k}"), QStringLiteral("cmyk({c.c})")};
    ColorFormatLists[cfRGB] = rgb;
    ColorFormatLists[cfCMYK] = cmyk;
    QVERIFY(SaveColorFormats(path));
    QVERIFY2(AllListsAbsent(), "saving frees the lists");

    const QByteArray bytes = ReadFile(path);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(bytes.contains("\n  <format space=\"1\">#{hex}</format>\n"));
    // RGB templates first, then CMYK, each with its space number.
    QVERIFY(bytes.lastIndexOf("space=\"1\"") < bytes.indexOf("space=\"2\""));
    QCOMPARE(bytes.count("space=\"1\""), rgb.size());
    QCOMPARE(bytes.count("space=\"2\""), cmyk.size());

    LoadColorFormats(path);
    QVERIFY(ColorFormatList(cfRGB));
    QVERIFY(ColorFormatList(cfCMYK));
    QCOMPARE(*ColorFormatList(cfRGB), rgb);
    QCOMPARE(*ColorFormatList(cfCMYK), cmyk);
    for (int f = 0; f < ColorFormatCount; ++f)
        if (f != cfRGB && f != cfCMYK)
            QVERIFY(!ColorFormatList(TColorFormat(f)));
}

void TestColorFormats::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rgb");
    QTest::addColumn<QStringList>("cmyk");

    QTest::newRow("space values")
        << QByteArray("<formats><format space=\"2\">a</format><format>b</format><format space=\"1\">c</format>"
                      "<format space=\"0\">d</format><format space=\"3\">e</format><format space=\"x\">f</format>"
                      "<format space=\"2\">g</format></formats>")
        << QStringList{"b", "c", "d", "e", "f"} << QStringList{"a", "g"};
    QTest::newRow("other nodes ignored")
        << QByteArray("<?xml version=\"1.0\"?><formats><!-- note --><other>x</other><group><format>nested</format>"
                      "</group><Format>caps</Format><format>kept</format></formats>")
        << QStringList{"kept"} << QStringList{};
    QTest::newRow("escapes and cdata")
        << QByteArray("<formats><format>&lt;{hex}&amp;&#x41;</format><format><![CDATA[<b>{r}</b>]]></format></formats>")
        << QStringList{"<{hex}&A", "<b>{r}</b>"} << QStringList{};
    QTest::newRow("any document element")
        << QByteArray("<templates><format>x</format></templates>") << QStringList{"x"} << QStringList{};
    QTest::newRow("empty formats") << QByteArray("<formats/>") << QStringList{} << QStringList{};
}

void TestColorFormats::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rgb);
    QFETCH(QStringList, cmyk);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorformats.xml"));
    QVERIFY(WriteFile(path, content));
    LoadColorFormats(path);
    QVERIFY(ColorFormatList(cfRGB));
    QVERIFY(ColorFormatList(cfCMYK));
    QCOMPARE(*ColorFormatList(cfRGB), rgb);
    QCOMPARE(*ColorFormatList(cfCMYK), cmyk);
}

void TestColorFormats::missingFileGivesEmptyLists()
{
    QTemporaryDir dir;
    ColorFormatLists[cfRGB] = TStringArray{QStringLiteral("stale")};
    LoadColorFormats(dir.filePath(QStringLiteral("colorformats.xml")));
    QVERIFY(ColorFormatList(cfRGB) && ColorFormatList(cfRGB)->isEmpty());
    QVERIFY(ColorFormatList(cfCMYK) && ColorFormatList(cfCMYK)->isEmpty());
}

void TestColorFormats::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place"); // what the message says about where the damage is
    QTest::newRow("empty file") << QByteArray() << "No document element found at line 1, column 1";
    QTest::newRow("not xml") << QByteArray("#{hex}\nrgb({r}, {g}, {b})\n") << "No document element found";
    QTest::newRow("unclosed root") << QByteArray("<formats>\n  <format>#{hex}</format>\n")
                                   << "Start-end tags mismatch at line 2";
    QTest::newRow("mismatched tags") << QByteArray("<formats><format>#{hex}</formats>")
                                     << "Start-end tags mismatch at line 1, column 26";
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><formats><format space=\"1") << "line 1";
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x01>", 6) << "not valid";
    QTest::newRow("Latin-1 bytes without a declaration")
        << QByteArray("<formats><format>caf\xe9 #{hex}</format></formats>") << "not valid UTF-8";
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-nonsense-9\"?><formats/>")
                                      << "encoding \"x-nonsense-9\" is not supported";
}

// A file that cannot be read stays as it is on disk: it is reported once, the shipped templates are
// used meanwhile, and saving at exit does not write it back.
void TestColorFormats::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorformats.xml"));
    const QString shipped = dir.filePath(QStringLiteral("shipped.xml"));
    QVERIFY(WriteFile(path, content));
    QVERIFY(WriteFile(shipped, "<formats><format>#{hex}</format><format space=\"2\">{c}</format></formats>"));
    QStringList reports;
    SetErrorReporter([&reports](const QString& message) { reports << message; });

    LoadColorFormats(path, shipped);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(path) && reports[0].contains(place), qPrintable(reports[0]));
    QCOMPARE(*ColorFormatList(cfRGB), TStringArray{QStringLiteral("#{hex}")});
    QCOMPARE(*ColorFormatList(cfCMYK), TStringArray{QStringLiteral("{c}")});
    QVERIFY(ColorFormatsFileIsProtected(path));
    QVERIFY(!SaveColorFormats(path));
    QCOMPARE(ReadFile(path), content);

    // Loading again (the same damage) says nothing new; without a shipped copy the lists stay absent.
    LoadColorFormats(path);
    QCOMPARE(reports.size(), 1);
    QVERIFY(AllListsAbsent());
    QVERIFY(!SaveColorFormats(path));
    QCOMPARE(ReadFile(path), content);
    SetErrorReporter({});

    // Once the user has repaired it, it is read and saved as usual.
    QVERIFY(WriteFile(path, "<formats><format>{r}</format></formats>"));
    LoadColorFormats(path);
    QVERIFY(!ColorFormatsFileIsProtected(path));
    QCOMPARE(*ColorFormatList(cfRGB), TStringArray{QStringLiteral("{r}")});
    QVERIFY(SaveColorFormats(path));
}

void TestColorFormats::specialFilesAreNotRead()
{
    QTemporaryDir dir;
    QStringList reports;
    SetErrorReporter([&reports](const QString& message) { reports << message; });
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.xml"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& path : {fifo, zero}) {
        LoadColorFormats(path);
        QVERIFY(AllListsAbsent());
        QVERIFY(!SaveColorFormats(path));
        QVERIFY(!QFileInfo(path).isFile());
    }
    QCOMPARE(reports.size(), 2);
    QVERIFY2(reports[0].contains(QStringLiteral("it is not a regular file")), qPrintable(reports[0]));
    SetErrorReporter({});
}

void TestColorFormats::otherEncodingsReadByTheirDeclaration_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                              "<formats><format>caf\xe9 #{hex}</format></formats>")
                                << QStringLiteral("caf\u00e9 #{hex}");
    QTest::newRow("windows-1252") << QByteArray("<?xml version='1.0' encoding='windows-1252'?>"
                                                "<formats><format>\x80 {r}</format></formats>")
                                  << QStringLiteral("\u20ac {r}");
    QByteArray utf16("\xff\xfe", 2);
    for (const QChar ch : QStringLiteral("<formats><format>\u00e9{g}</format></formats>")) {
        utf16.append(char(ch.unicode() & 0xff));
        utf16.append(char(ch.unicode() >> 8));
    }
    QTest::newRow("UTF-16 with a byte-order mark") << utf16 << QStringLiteral("\u00e9{g}");
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xef\xbb\xbf<formats><format>\xc3\xa9{b}</format></formats>") << QStringLiteral("\u00e9{b}");
}

void TestColorFormats::otherEncodingsReadByTheirDeclaration()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colorformats.xml"));
    QVERIFY(WriteFile(path, content));
    QStringList reports;
    SetErrorReporter([&reports](const QString& message) { reports << message; });
    LoadColorFormats(path);
    SetErrorReporter({});
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
    QCOMPARE(*ColorFormatList(cfRGB), TStringArray{expected});
    // Written back in UTF-8, the text unchanged.
    QVERIFY(SaveColorFormats(path));
    LoadColorFormats(path);
    QCOMPARE(*ColorFormatList(cfRGB), TStringArray{expected});
}

void TestColorFormats::userDataFolderFile()
{
    QCOMPARE(ColorFormatsFileName(), UserDataFolder() + QStringLiteral("colorformats.xml"));
    QVERIFY(ColorFormatsFileName().startsWith(m_dataHome.path()));
    QFile::remove(ColorFormatsFileName());

    // The folder need not exist yet: saving creates it.
    ColorFormatLists[cfCMYK] = TStringArray{QStringLiteral("{k}%")};
    QVERIFY(SaveColorFormats(ColorFormatsFileName()));
    QVERIFY(QFile::exists(ColorFormatsFileName()));
    LoadColorFormats(ColorFormatsFileName());
    QCOMPARE(*ColorFormatList(cfCMYK), TStringArray{QStringLiteral("{k}%")});
    QVERIFY(ColorFormatList(cfRGB)->isEmpty());
}

void TestColorFormats::shippedTemplates()
{
    // Every template shipped in the seed folder, in order, with what it gives for an orange RGB
    // color and a CMYK color.
    const QList<std::pair<QString, QString>> rgb{
        {"#{hex}", "#ff8000"},
        {"rgb({r}, {g}, {b})", "rgb(255, 128, 0)"},
        {"{r}, {g}, {b}", "255, 128, 0"},
        {"{r.r}, {g.g}, {b.b}", "1.0, 0.502, 0.0"},
        {"0x{rr}{gg}{bb}", "0xFF8000"},
        {"hsb({h}, {s}%, {v}%)", "hsb(30, 100%, 100%)"},
        {"QColor({r}, {g}, {b})", "QColor(255, 128, 0)"},
        {"Color(red: {r.r}, green: {g.g}, blue: {b.b})", "Color(red: 1.0, green: 0.502, blue: 0.0)"},
        {"UIColor(red: {r.r}, green: {g.g}, blue: {b.b}, alpha: 1.0)",
         "UIColor(red: 1.0, green: 0.502, blue: 0.0, alpha: 1.0)"},
        {"#FF{rr}{gg}{bb}", "#FFFF8000"},
        {"Color(0xFF{rr}{gg}{bb})", "Color(0xFFFF8000)"},
    };
    const QList<std::pair<QString, QString>> cmyk{
        {"{c}% {m}% {y}% {k}%", "20% 30% 40% 10%"},
        {"cmyk({c}%, {m}%, {y}%, {k}%)", "cmyk(20%, 30%, 40%, 10%)"},
        {"C{c} M{m} Y{y} K{k}", "C20 M30 Y40 K10"},
        {"{c.c}, {m.m}, {y.y}, {k.k}", "0.2, 0.3, 0.4, 0.1"},
    };

    LoadColorFormats(QStringLiteral(PG_SOURCE_DIR "/data/Pigmentarium/Studio/2/colorformats.xml"));
    const TStringArray* rgbList = ColorFormatList(cfRGB);
    const TStringArray* cmykList = ColorFormatList(cfCMYK);
    QVERIFY(rgbList && cmykList);
    QCOMPARE(rgbList->size(), rgb.size());
    QCOMPARE(cmykList->size(), cmyk.size());
    const TNativeColor orange = RGB(255, 128, 0);
    const TNativeColor print = CMYK(0.2, 0.3, 0.4, 0.1);
    for (qsizetype i = 0; i < rgb.size(); ++i) {
        QCOMPARE(rgbList->at(i), rgb[i].first);
        QCOMPARE(ExpandColorFormat(orange, rgbList->at(i)), rgb[i].second);
    }
    for (qsizetype i = 0; i < cmyk.size(); ++i) {
        QCOMPARE(cmykList->at(i), cmyk[i].first);
        QCOMPARE(ExpandColorFormat(print, cmykList->at(i)), cmyk[i].second);
    }
}

QTEST_GUILESS_MAIN(TestColorFormats)
#include "tst_colorformats.moc"
