#include "color/ColorBlindSim.h"
#include "color/ColorLib.h"
#include "support/SettingsGuard.h"

#include <QtTest>
#include <cmath>

using namespace pg;

namespace {

TColor Hex(const QString& text)
{
    const uint v = text.toUInt(nullptr, 16);
    return MakeColor(int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF));
}

QString ToHex(TColor c)
{
    return QString::asprintf("%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
}

// Fixed reference rows; columns are modes 0 to 8.
const char* const ReferenceRows[] = {
    "FFFFFF|FFFAFA|FFE8EF|F4F0FF|FFFCFC|FFF3F7|F9F7FF|FFFFFF|FFFFFF",
    "FF0000|968726|A98200|FE1C00|CA4313|D44100|FE0E00|555555|774444",
    "00FF00|F6DC00|FFCD72|73EDFF|7BED00|7FE639|39F67F|555555|447744",
    "0000FF|719CFF|008BDF|007F85|384EFF|0045EF|003FC2|555555|444477",
    "FFFF00|FFE871|FFD592|FFE4F2|FFF338|FFEA49|FFF179|AAAAAA|BBBB88",
    "00FFFF|E6E4EE|E6DCFF|6EEFFF|73F1F6|73EDFF|37F7FF|AAAAAA|88BBBB",
    "FF00FF|96B1FF|5E98F1|F06A71|CA58FF|AE4CF8|F735B8|AAAAAA|BB88BB",
    "FF9900|C8B317|DFAA00|FF949C|E3A60B|EFA100|FF964E|888888|9F8B6C",
    "CC3366|707387|856F5F|CA3D3F|9E5376|A85162|CB3852|777777|886973",
    "6666CC|326ED5|0076C9|4D7982|4C6AD0|336ECA|596FA7|888888|818195",
    "00CC00|C5B000|DAA831|5ABFCD|62BE00|6DBA18|2DC566|444444|365F36",
    "999999|9B9899|A6949A|9A97A3|9A9899|9F9699|99989E|999999|999999",
    "666666|686666|6F6367|67656C|676666|6A6466|666569|666666|666666",
    "000000|000000|000000|000000|000000|000000|000000|000000|000000",
};

} // namespace

class TstColorBlindSim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sharedInstanceStartsNormal();
    void referenceRows_data();
    void referenceRows();
    void tableLayout();
    void normalVisionIsIdentity();
    void monochromeOffGrid_data();
    void monochromeOffGrid();
    void blackAndWhite();
    void interpolatesBetweenRows_data();
    void interpolatesBetweenRows();
    void oneUnitOffMovesAtMostOneStep();
    void setModeAndNonRGBValues();
};

void TstColorBlindSim::sharedInstanceStartsNormal()
{
    QCOMPARE(ColorBlindSim().Mode(), 0);
    QCOMPARE(&ColorBlindSim(), &ColorBlindSim());
    QCOMPARE(int(ColorBlindModeItems.size()), TColorBlindSim::ModeCount);
    for (int mode = 0; mode < TColorBlindSim::ModeCount; ++mode) {
        QCOMPARE(ColorBlindModeItems[mode].Shortcut.key(), Qt::Key(Qt::Key_0 + mode));
        QCOMPARE(ColorBlindModeItems[mode].Shortcut.keyboardModifiers(), Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(ColorBlindModeItems[1].Caption, "Protanopia (Red-blind)");
}

void TstColorBlindSim::referenceRows_data()
{
    QTest::addColumn<QString>("row");
    for (const char* row : ReferenceRows)
        QTest::newRow(row) << QString::fromLatin1(row);
}

void TstColorBlindSim::referenceRows()
{
    QFETCH(QString, row);
    const QStringList entries = row.split(u'|');
    QCOMPARE(entries.size(), TColorBlindSim::ModeCount);
    TColorBlindGuard guard;
    const TColor color = Hex(entries[0]);
    const int index = TColorBlindSim::RowIndex(color);
    for (int mode = 0; mode < TColorBlindSim::ModeCount; ++mode) {
        ColorBlindSim().SetMode(mode);
        QCOMPARE(ToHex(ColorBlindSim().Simulate(color)), entries[mode]);
        QCOMPARE(ToHex(ColorBlindSim().Entry(index, mode)), entries[mode]);
    }
}

// Every row: its own websafe color first, in white-to-black order; the monochrome columns follow
// their rules (rounded gray, then truncating division by 5); black is black throughout.
void TstColorBlindSim::tableLayout()
{
    const TColorBlindSim& sim = ColorBlindSim();
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                const TColor color = MakeColor(51 * r, 51 * g, 51 * b);
                const int index = TColorBlindSim::RowIndex(color);
                QCOMPARE(index, 215 - (36 * r + 6 * g + b));
                QCOMPARE(sim.Entry(index, 0), color);
                const int sum = 51 * (r + g + b);
                const int gray = (sum + 1) / 3; // sum is whole: thirds never tie
                QCOMPARE(sim.Entry(index, 7), MakeColor(gray, gray, gray));
                QCOMPARE(sim.Entry(index, 8),
                         MakeColor((51 * r + 4 * gray) / 5, (51 * g + 4 * gray) / 5, (51 * b + 4 * gray) / 5));
            }
        }
    }
    QCOMPARE(sim.Entry(0, 0), MakeColor(255, 255, 255));
    for (int mode = 0; mode < TColorBlindSim::ModeCount; ++mode)
        QCOMPARE(sim.Entry(215, mode), TColor(0));
}

void TstColorBlindSim::normalVisionIsIdentity()
{
    TColorBlindGuard guard;
    ColorBlindSim().SetMode(0);
    for (int v = 0; v < 256; v += 5) {
        const TColor c = MakeColor(v, 255 - v, (v * 7) & 0xFF);
        QCOMPARE(ColorBlindSim().Simulate(c), c);
    }
    QCOMPARE(ColorBlindSim().Simulate(MakeColor(255, 0, 0)), MakeColor(255, 0, 0));
}

void TstColorBlindSim::monochromeOffGrid_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("expected");
    QTest::newRow("typical") << 7 << MakeColor(10, 20, 31) << MakeColor(20, 20, 20);
    // (10 + 80) / 5 = 18, (31 + 80) / 5 = 22.2: rounded per channel.
    QTest::newRow("atypical") << 8 << MakeColor(10, 20, 31) << MakeColor(18, 20, 22);
    // gray = round(302 / 3) = 101; (200 + 404) / 5 = 120.8 rounds up where the table would truncate.
    QTest::newRow("atypical rounds up") << 8 << MakeColor(200, 100, 2) << MakeColor(121, 101, 81);
    QTest::newRow("typical rounds up") << 7 << MakeColor(1, 1, 0) << MakeColor(1, 1, 1);
}

void TstColorBlindSim::monochromeOffGrid()
{
    QFETCH(int, mode);
    QFETCH(TColor, color);
    QFETCH(TColor, expected);
    TColorBlindGuard guard;
    ColorBlindSim().SetMode(mode);
    QCOMPARE(ToHex(ColorBlindSim().Simulate(color)), ToHex(expected));
}

void TstColorBlindSim::blackAndWhite()
{
    TColorBlindGuard guard;
    const TColor white = MakeColor(255, 255, 255);
    for (int mode = 0; mode < TColorBlindSim::ModeCount; ++mode) {
        ColorBlindSim().SetMode(mode);
        QCOMPARE(ColorBlindSim().Simulate(0), TColor(0));
        if (mode == 0 || mode >= 7)
            QCOMPARE(ColorBlindSim().Simulate(white), white);
        else
            QVERIFY(ColorBlindSim().Simulate(white) != white);
    }
    ColorBlindSim().SetMode(2);
    QCOMPARE(ToHex(ColorBlindSim().Simulate(white)), QStringLiteral("FFE8EF"));
}

// Off-grid colors in the dichromat and anomalous modes, worked out by hand from the table rows of the
// nearest websafe color and its neighbour on the color's side (channels moving up and down at once).
void TstColorBlindSim::interpolatesBetweenRows_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QStringList>("expected"); // modes 1 to 6
    QTest::newRow("230,40,160") << MakeColor(230, 40, 160)
                                << QStringList{"6C8FD5", "758796", "DE4E51", "A85BBA", "AD589B", "E23A78"};
    QTest::newRow("26,128,77") << MakeColor(26, 128, 77)
                               << QStringList{"7A7046", "846C52", "3A7983", "497849", "4F754F", "2A7C68"};
    QTest::newRow("100,200,10") << MakeColor(100, 200, 10)
                                << QStringList{"C8B109", "DEA931", "80BBC3", "96BC09", "A1B81D", "72C166"};
}

void TstColorBlindSim::interpolatesBetweenRows()
{
    QFETCH(TColor, color);
    QFETCH(QStringList, expected);
    TColorBlindGuard guard;
    for (int mode = 1; mode <= 6; ++mode) {
        ColorBlindSim().SetMode(mode);
        QCOMPARE(ToHex(ColorBlindSim().Simulate(color)), expected[mode - 1]);
    }
}

// One unit off a websafe color moves the result from that color's entry towards the neighbour's entry
// by about 1/51 of their difference, never away from it.
void TstColorBlindSim::oneUnitOffMovesAtMostOneStep()
{
    TColorBlindGuard guard;
    const TColorBlindSim& sim = ColorBlindSim();
    const int steps[][3] = {{1, 1, 1}, {-1, -1, -1}, {1, -1, 1}, {-1, 1, 0}};
    for (int mode = 1; mode <= 6; ++mode) {
        ColorBlindSim().SetMode(mode);
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    const int web[3] = {51 * r, 51 * g, 51 * b};
                    for (const auto& step : steps) {
                        int c[3], n[3];
                        bool inRange = true;
                        for (int k = 0; k < 3; ++k) {
                            c[k] = web[k] + step[k];
                            n[k] = web[k] + 51 * step[k];
                            inRange = inRange && c[k] >= 0 && c[k] <= 255;
                        }
                        if (!inRange)
                            continue;
                        const TColor got = sim.Simulate(MakeColor(c[0], c[1], c[2]));
                        const TColor sw = sim.Entry(TColorBlindSim::RowIndex(MakeColor(web[0], web[1], web[2])), mode);
                        const TColor sn = sim.Entry(TColorBlindSim::RowIndex(MakeColor(n[0], n[1], n[2])), mode);
                        const int gotC[3] = {RedOf(got), GreenOf(got), BlueOf(got)};
                        const int swC[3] = {RedOf(sw), GreenOf(sw), BlueOf(sw)};
                        const int snC[3] = {RedOf(sn), GreenOf(sn), BlueOf(sn)};
                        for (int k = 0; k < 3; ++k) {
                            const int moved = gotC[k] - swC[k];
                            const int towards = snC[k] - swC[k];
                            const QByteArray where = QStringLiteral("mode %1 color %2,%3,%4 channel %5")
                                                         .arg(mode)
                                                         .arg(c[0])
                                                         .arg(c[1])
                                                         .arg(c[2])
                                                         .arg(k)
                                                         .toLatin1();
                            QVERIFY2(std::abs(moved) <= std::abs(towards) / 51.0 + 0.5, where.constData());
                            QVERIFY2(moved == 0 || (moved > 0) == (towards > 0), where.constData());
                        }
                    }
                }
            }
        }
    }
}

void TstColorBlindSim::setModeAndNonRGBValues()
{
    TColorBlindGuard guard;
    ColorBlindSim().SetMode(3);
    ColorBlindSim().SetMode(9);
    ColorBlindSim().SetMode(-1);
    QCOMPARE(ColorBlindSim().Mode(), 3);
    QCOMPARE(ColorBlindSim().Simulate(NoColor), NoColor);
    QCOMPARE(ColorBlindSim().Simulate(0xFF00000Fu), TColor(0xFF00000Fu));
}

QTEST_APPLESS_MAIN(TstColorBlindSim)
#include "tst_colorblindsim.moc"
