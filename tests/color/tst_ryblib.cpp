/*
 * Checks the conversions between RGB and RYB hues, both given as fractions of a turn, and the
 * brightness factor that depends on the RGB hue. Table-driven slots pin exact values inside
 * sectors and at the 24 sector starts, then dense sweeps test inversion, monotonic order and
 * continuity between those points. The last slot feeds the output of NormalizeRYBValue into
 * ApplyRYBValue, so it relies on the factor the earlier slots check. The slots share no mutable
 * state and can run in any order.
 */
#include "color/RYBLib.h"

#include <QtTest>
#include <cmath>

using namespace pg;

namespace {
enum TMapping
{
    mRGBHueToRYB,
    mRYBHueToRGB,
    mRYBValueFactor,
};
// Absolute tolerance, so it also works where the expected value is 0. On a hue fraction it equals
// 3.6e-7 degrees.
constexpr double Eps = 1e-9;
} // namespace
// Makes the enum storable as a test data column. The macro specializes a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TMapping)

class TstRYBLib : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mappings_data();
    void mappings();
    void sectorEdges_data();
    void sectorEdges();
    void roundTrip();
    void valueFactorContinuous();
    void normalizeAndApply();
};

void TstRYBLib::mappings_data()
{
    QTest::addColumn<TMapping>("mapping");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("expected");

    QTest::newRow("RGB red -> RYB 0") << mRGBHueToRYB << 0.0 << 0.0;
    QTest::newRow("RGB yellow -> RYB 120") << mRGBHueToRYB << 1.0 / 6 << 1.0 / 3;
    QTest::newRow("RGB green -> RYB 180") << mRGBHueToRYB << 1.0 / 3 << 0.5;
    QTest::newRow("RGB 215 -> RYB 240") << mRGBHueToRYB << 215.0 / 360 << 2.0 / 3;
    QTest::newRow("RGB 1.0 -> 1.0") << mRGBHueToRYB << 1.0 << 1.0;
    // Out-of-range RGB hues clamp to 0 or 1, while the RYB rows below wrap around the circle
    // instead.
    QTest::newRow("RGB above 1 is not wrapped") << mRGBHueToRYB << 1.25 << 1.0;
    QTest::newRow("negative RGB -> 0") << mRGBHueToRYB << -0.25 << 0.0;
    // Sector 10 covers RGB 75 to 99, 24 degrees for 15 degrees of RYB, a ratio of 1.6. RGB 87 lies
    // 12 degrees in, giving 150 + 7.5 = 157.5.
    QTest::newRow("inside sector 10 (squeezed)") << mRGBHueToRYB << 87.0 / 360 << (150.0 + 12.0 / 1.6) / 360;

    QTest::newRow("RYB 240 -> RGB 215") << mRYBHueToRGB << 2.0 / 3 << 215.0 / 360;
    QTest::newRow("RYB 120 -> RGB 60") << mRYBHueToRGB << 1.0 / 3 << 60.0 / 360;
    QTest::newRow("RYB 180 -> RGB 120") << mRYBHueToRGB << 0.5 << 120.0 / 360;
    QTest::newRow("RYB 1.0 wraps to 0") << mRYBHueToRGB << 1.0 << 0.0;
    // 0.75 of a turn is RYB 270, the start of sector 18, which lies at RGB 250.
    QTest::newRow("RYB -0.25 wraps to 0.75") << mRYBHueToRGB << -0.25 << 250.0 / 360;
    QTest::newRow("RYB 1.5 wraps once") << mRYBHueToRGB << 1.5 << 120.0 / 360;

    QTest::newRow("factor at red") << mRYBValueFactor << 0.0 << 1.0;
    // Halfway between the factors at 66 degrees (0.95) and 75 degrees (0.9).
    QTest::newRow("factor mid sector 9") << mRYBValueFactor << 70.5 / 360 << 0.925;
    // The last sector interpolates towards sector 0's factor: halfway from 0.9 to 1.0.
    QTest::newRow("factor mid sector 23") << mRYBValueFactor << 355.0 / 360 << 0.95;
    QTest::newRow("factor at RGB blue 215") << mRYBValueFactor << 215.0 / 360 << 0.8;
    QTest::newRow("factor mid sector 11") << mRYBValueFactor << 109.5 / 360 << 0.825;
    QTest::newRow("factor at full turn") << mRYBValueFactor << 1.0 << 1.0;
}

void TstRYBLib::mappings()
{
    QFETCH(TMapping, mapping);
    QFETCH(double, input);
    QFETCH(double, expected);
    // Anything but the two hue mappings falls through to the value factor, so a new enumerator
    // needs its own branch here.
    const double got = mapping == mRGBHueToRYB   ? RGBHueToRYB(input)
                       : mapping == mRYBHueToRGB ? RYBHueToRGB(input)
                                                 : RYBValueFactor(input);
    QVERIFY2(std::abs(got - expected) < Eps, qPrintable(QString::number(got, 'g', 17)));
}

// Where every RYB sector starts on the RGB circle, and the brightness factor there.
void TstRYBLib::sectorEdges_data()
{
    QTest::addColumn<int>("sector");
    QTest::addColumn<double>("rgbStartDegrees");
    QTest::addColumn<double>("factor");
    const double starts[RYBSectorCount] = {0,   12,  24,  30,  36,  42,  48,  54,  60,  66,  75,  99,
                                           120, 155, 195, 205, 215, 233, 250, 265, 280, 305, 325, 350};
    const double factors[RYBSectorCount] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.95, 0.9,  0.85,
                                            0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8,  0.85, 0.9};
    for (int i = 0; i < RYBSectorCount; ++i)
        QTest::addRow("sector %d", i) << i << starts[i] << factors[i];
}

void TstRYBLib::sectorEdges()
{
    QFETCH(int, sector);
    QFETCH(double, rgbStartDegrees);
    QFETCH(double, factor);
    // Sectors are equally wide on the RYB side, 15 degrees each: sector 10 starts at RYB 150,
    // which maps to RGB 75.
    const double ryb = sector / 24.0;
    QVERIFY(std::abs(RYBHueToRGB(ryb) * 360 - rgbStartDegrees) < Eps);
    QVERIFY(std::abs(RGBHueToRYB(rgbStartDegrees / 360) - ryb) < Eps);
    QVERIFY(std::abs(RYBValueFactor(rgbStartDegrees / 360) - factor) < Eps);
    // The table stores the factor at a sector's start, not its middle or end.
    QCOMPARE(RYBHueTable[sector].ValueFactor, factor);
}

void TstRYBLib::roundTrip()
{
    double spanSum = 0;
    for (const TRYBSector& s : RYBHueTable)
        spanSum += s.Span;
    // Spans are in units of 15 degrees, so a sum of 24 closes the RGB circle at 360.
    QVERIFY(std::abs(spanSum - 24.0) < 1e-12);

    // Both directions, including points just off the sector edges.
    for (int i = 0; i < 7200; ++i) {
        // Steps of 0.05 degrees: each 300th point is a sector edge, and its neighbours fall just
        // beside it.
        const double h = i / 7200.0;
        const double rgb = RYBHueToRGB(h);
        QVERIFY2(rgb >= 0 && rgb <= 1, qPrintable(QString::number(h, 'g', 17)));
        QVERIFY2(std::abs(RGBHueToRYB(rgb) - h) < Eps, qPrintable(QString::number(h, 'g', 17)));
        QVERIFY2(std::abs(RYBHueToRGB(RGBHueToRYB(h)) - h) < Eps, qPrintable(QString::number(h, 'g', 17)));
    }
    // Both mappings increase strictly.
    for (int i = 1; i <= 3600; ++i) {
        QVERIFY(RGBHueToRYB(i / 3600.0) > RGBHueToRYB((i - 1) / 3600.0));
        // The last step is left out because RYB 1.0 wraps to 0, which would break the increase;
        // the RGB direction keeps 1.0 as 1.0.
        if (i < 3600)
            QVERIFY(RYBHueToRGB(i / 3600.0) > RYBHueToRGB((i - 1) / 3600.0));
    }
}

void TstRYBLib::valueFactorContinuous()
{
    // Linear inside each sector: no jumps anywhere, including across the wrap from 359.99 to 0 degrees.
    double previous = RYBValueFactor(0.0);
    for (int i = 1; i <= 36000; ++i) {
        const double f = RYBValueFactor(i / 36000.0);
        // The steepest slope, 0.1 over the 10 degrees of sector 23, changes the factor by 1e-4 per
        // step, so only a real jump exceeds the limit.
        QVERIFY2(std::abs(f - previous) < 1e-3, qPrintable(QString::number(i)));
        QVERIFY(f >= 0.8 - Eps && f <= 1.0 + Eps);
        previous = f;
    }
}

void TstRYBLib::normalizeAndApply()
{
    const double blue = 240.0 / 360; // RYB about 261, where every neighbouring sector has factor 0.8
    QVERIFY(std::abs(RYBValueFactor(blue) - 0.8) < Eps);

    // Full saturation: the factor divides out completely, so full brightness normalizes above 1.
    const THSVFloat n = NormalizeRYBValue({blue, 1.0, 1.0});
    QCOMPARE(n.H, blue);
    QCOMPARE(n.S, 1.0);
    QVERIFY(std::abs(n.V - 1.25) < Eps);

    // Zero saturation: the factor has no effect either way.
    QVERIFY(std::abs(NormalizeRYBValue({blue, 0.0, 0.6}).V - 0.6) < Eps);
    // The saturation of 0 comes from the first argument. Using the target's 0.7 would scale by
    // 0.86 and give 0.516.
    QVERIFY(std::abs(ApplyRYBValue({0.3, 0.0, 0.6}, {blue, 0.7, 0.2}).V - 0.6) < Eps);

    // Half saturation: divisor 0.8 + 0.2 * 0.5.
    QVERIFY(std::abs(NormalizeRYBValue({blue, 0.5, 0.9}).V - 1.0) < Eps);

    // Applying takes the target's hue and saturation, the factor of the target hue and the saturation of
    // the normalized color; it never exceeds full brightness.
    const THSVFloat onYellow = ApplyRYBValue(n, {1.0 / 6, 0.4, 0.1});
    QCOMPARE(onYellow.H, 1.0 / 6);
    QCOMPARE(onYellow.S, 0.4);
    // Yellow has factor 1.0, so the normalized 1.25 would stay 1.25 without the cap.
    QCOMPARE(onYellow.V, 1.0);
    const THSVFloat back = ApplyRYBValue(NormalizeRYBValue({blue, 1.0, 0.5}), {blue, 1.0, 0.0});
    QVERIFY(std::abs(back.V - 0.5) < Eps);
    const THSVFloat onRed = ApplyRYBValue(NormalizeRYBValue({blue, 1.0, 0.5}), {0.0, 1.0, 0.0});
    // Normalizing gives 0.5 / 0.8 = 0.625, and red's factor of 1.0 leaves that unchanged.
    QVERIFY(std::abs(onRed.V - 0.625) < Eps);

    for (int i = 0; i < 360; ++i) {
        for (const double s : {0.0, 0.3, 1.0}) {
            const THSVFloat norm = NormalizeRYBValue({i / 360.0, s, 1.0});
            QVERIFY(norm.V >= 1.0 - Eps);
            QVERIFY(ApplyRYBValue(norm, {(359 - i) / 360.0, s, 1.0}).V <= 1.0);
            // Returning to the same hue and saturation multiplies by the divisor used before,
            // restoring 1.0 even though the target's own V is 0.
            QVERIFY(std::abs(ApplyRYBValue(norm, {i / 360.0, s, 0.0}).V - 1.0) < Eps);
        }
    }
}

// No application object is created, as these tests need neither an event loop nor a GUI.
QTEST_APPLESS_MAIN(TstRYBLib)
#include "tst_ryblib.moc"
