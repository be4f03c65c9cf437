// Mixing two colors, the variations grid and the layouts of both views, without widgets.
#include "color/ColorLib.h"
#include "color/RYBLib.h"
#include "harmony/ColorMixing.h"
#include "harmony/ColorVariations.h"
#include "support/ColorTestSetup.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pg;

namespace {

// The name defaults to empty, so a test that passes one can tell the original color from computed
// ones, whose names are checked to be empty.
TNativeColor Rgb(int r, int g, int b, const QString& name = {})
{
    return RGBToNativeColor(MakeColor(r, g, b), cfRGB, name);
}

// H is a fraction of a full turn, hence the factor 360. The color passes through 8-bit RGB first,
// so the result carries rounding error and callers compare it with a tolerance.
double HueDegrees(const TNativeColor& color)
{
    return ColorToHSV(NativeColorToRGB(color)).H * 360;
}

THSVFloat Hsv(const TNativeColor& color)
{
    return ColorToHSV(NativeColorToRGB(color));
}

} // namespace

// Qt Test runs each private slot as a test, initTestCase first. A slot ending in _data fills the
// table for the slot it is named after, which then runs once per row.
class TestColorMixing : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local, because the directory is deleted with its object and the
    // profile folder has to outlast initTestCase.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        UseProfileFolder(m_dir.path()); // sRGB everywhere, CMYK through the plain formulas
    }

    // Mode and wheel travel as int and are cast back in mixHues. The hues list does two jobs: it
    // holds the expected values, and its length is the number of steps requested from Mix.
    void mixHues_data()
    {
        QTest::addColumn<TNativeColor>("start");
        QTest::addColumn<TNativeColor>("end");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QList<double>>("hues");
        // Red is at 0 and blue at 240. Two steps cut the way into three equal parts of 80, giving
        // 80 and 160.
        QTest::newRow("red to blue, RGB, clockwise")
            << Rgb(255, 0, 0) << Rgb(0, 0, 255) << int(mmRadialCW) << int(wmRGB) << QList<double>{80, 160};
        // The other way round covers 120 degrees, so each part is 40: 360 - 40 = 320, then 280.
        QTest::newRow("red to blue, RGB, counter-clockwise")
            << Rgb(255, 0, 0) << Rgb(0, 0, 255) << int(mmRadialCCW) << int(wmRGB) << QList<double>{320, 280};
        QTest::newRow("blue to red, RGB, clockwise wraps past 360")
            << Rgb(0, 0, 255) << Rgb(255, 0, 0) << int(mmRadialCW) << int(wmRGB) << QList<double>{280, 320};
        QTest::newRow("red to yellow, RYB, clockwise: wheel hue 60")
            << Rgb(255, 0, 0) << Rgb(255, 255, 0) << int(mmRadialCW) << int(wmRYB)
            << QList<double>{RYBHueToRGB(1.0 / 6) * 360};
        // Both ends have hue 0 and differ in brightness. A zero difference must stay zero and not
        // become a full turn, which would give 90, 180 and 270.
        QTest::newRow("equal hues do not turn")
            << Rgb(255, 0, 0) << Rgb(128, 0, 0) << int(mmRadialCW) << int(wmRYB) << QList<double>{0, 0, 0};
        // One step halfway between 0 and 240 gives 120. Taking over blue's hue for the gray would
        // give 240 instead.
        QTest::newRow("a gray end counts as hue 0")
            << Rgb(128, 128, 128) << Rgb(0, 0, 255) << int(mmRadialCW) << int(wmRGB) << QList<double>{120};
    }

    void mixHues()
    {
        QFETCH(TNativeColor, start);
        QFETCH(TNativeColor, end);
        QFETCH(int, mode);
        QFETCH(int, wheel);
        QFETCH(QList<double>, hues);
        const TNativeColorArray colors = Mix(start, end, TMixerMode(mode), int(hues.size()), TWheelMode(wheel));
        QCOMPARE(colors.size(), std::size_t(hues.size()) + 2);
        for (int i = 0; i < hues.size(); ++i) {
            // Index 0 is the start color, so step i sits at i + 1. The check below also accepts
            // differences above 359, since a hue of 359.6 is a close match for an expected 0.
            const TNativeColor& c = colors[std::size_t(i) + 1];
            // Within what 8-bit channels can hold of a hue.
            QVERIFY2(std::abs(HueDegrees(c) - hues[i]) < 1.0 || std::abs(HueDegrees(c) - hues[i]) > 359.0,
                     qPrintable(QStringLiteral("step %1: %2 not %3").arg(i + 1).arg(HueDegrees(c)).arg(hues[i])));
        }
    }

    void mixLinearAndEnds()
    {
        const TNativeColor red = Rgb(255, 0, 0, QStringLiteral("Red"));
        const TNativeColor white = Rgb(255, 255, 255, QStringLiteral("White"));
        TNativeColorArray colors = Mix(red, white, mmLinear, 1, wmRYB);
        QCOMPARE(colors.size(), std::size_t(3));
        // 127.5 rounds to 128.
        QCOMPARE(NativeColorToRGB(colors[1]), MakeColor(255, 128, 128));
        QVERIFY(colors[1].Name.isEmpty());
        // The ends are the colors themselves, names and all.
        QCOMPARE(colors[0].Name, QStringLiteral("Red"));
        QCOMPARE(colors[2].Name, QStringLiteral("White"));
        // With both ends there are 256 colors and 255 intervals from black to white, so each step
        // must raise the channel by exactly one.
        colors = Mix(Rgb(0, 0, 0), white, mmLinear, MixerMaxSteps, wmRYB);
        QCOMPARE(colors.size(), std::size_t(256));
        for (std::size_t i = 0; i < colors.size(); ++i)
            QCOMPARE(RedOf(NativeColorToRGB(colors[i])), int(i));
        // The steps take the start's format.
        const TNativeColor cmyk = MakeNativeColor({0, 1, 1, 0}, cfCMYK);
        colors = Mix(cmyk, white, mmRadialCW, 3, wmRYB);
        for (std::size_t i = 1; i < 4; ++i)
            QCOMPARE(colors[i].Format, cfCMYK);
        // The end color is passed through unconverted, so one result can mix formats.
        QCOMPARE(colors[4].Format, cfRGB);
        // Saturation and brightness move linearly in the radial modes.
        colors = Mix(Rgb(255, 0, 0), Rgb(0, 0, 0), mmRadialCCW, 1, wmRGB);
        // Red has S and V of 1, black has 0 for both. Halfway both are 0.5: 127.5 and 63.75 round
        // to 128 and 64.
        QCOMPARE(NativeColorToRGB(colors[1]), MakeColor(128, 64, 64));
        QCOMPARE(Mix(red, white, mmLinear, 0, wmRYB).size(), std::size_t(2));
    }

    void mixerLayout()
    {
        const TMixerLayout layout; // 36 + 5
        // (width + 5 - 20) div 41
        QCOMPARE(layout.Columns(400), 9);
        // 56 is one swatch of 36 plus a margin of 10 on either side; one pixel less leaves no
        // column.
        QCOMPARE(layout.Columns(56), 1);
        QCOMPARE(layout.Columns(55), 0);
        // 28 full rows hold 252 colors, so 256 need a 29th. The last row has no gap after it,
        // hence the - 5.
        QCOMPARE(layout.ContentHeight(256, 9), 29 * 41 - 5 + 20);
        QCOMPARE(layout.ContentHeight(9, 9), 36 + 20);
        QCOMPARE(layout.IndexAt(10, 10, 9, 256), 0);
        QCOMPARE(layout.IndexAt(9, 10, 9, 256), -1);  // margin
        QCOMPARE(layout.IndexAt(46, 10, 9, 256), -1); // gap after the first swatch
        // (51 - 10) div 41 is 1 in both directions: row 1, column 1, so 1 * 9 + 1 = 10.
        QCOMPARE(layout.IndexAt(51, 51, 9, 256), 10);
        // Without a column limit this point would count as index 9, the first swatch of the next
        // row.
        QCOMPARE(layout.IndexAt(10 + 9 * 41, 10, 9, 256), -1); // past the last column
        QCOMPARE(layout.IndexAt(10 + 3 * 41, 10 + 28 * 41, 9, 256), 255);
        QCOMPARE(layout.IndexAt(10 + 4 * 41, 10 + 28 * 41, 9, 256), -1); // past the last color
    }

    void variationsCentreIsTheBase()
    {
        const TNativeColor base = Rgb(40, 120, 200, QStringLiteral("Steel"));
        TRelatedOffsets offsets(7);
        for (int x = 0; x < VariationTypeCount; ++x)
            for (int y = 0; y < VariationTypeCount; ++y) {
                // The first type drives the columns and the second the rows. The unequal size, 9
                // rows by 11 columns, exposes swapped dimensions; the centre is then [4][5].
                const TNativeColorArrayArray grid =
                    GenerateVariations(base, {TVariationType(x), TVariationType(y), 0.5f, wmRYB}, 9, 11, offsets);
                QCOMPARE(grid.size(), std::size_t(9));
                QCOMPARE(grid[0].size(), std::size_t(11));
                QCOMPARE(grid[4][5].Name, QStringLiteral("Steel"));
                QVERIFY(SameNativeColor(grid[4][5], base, 0));
                QVERIFY(grid[0][0].Name.isEmpty());
            }
        const TNativeColor cmyk = MakeNativeColor({0.2, 0.6, 0, 0.1}, cfCMYK);
        const TNativeColorArrayArray grid = GenerateVariations(cmyk, {}, 3, 3, offsets);
        QCOMPARE(grid[0][0].Format, cfCMYK);
        QVERIFY(GenerateVariations(EmptyNativeColor, {}, 3, 3, offsets).empty());
    }

    void variationsAxes()
    {
        TRelatedOffsets offsets(1);
        const TNativeColor base = Rgb(200, 100, 50); // H 20, S 0.75, V 0.78
        // Brightness falls downwards and to the right; saturation grows downwards.
        TNativeColorArrayArray grid =
            GenerateVariations(base, {vtBrightness, vtBrightness, 0.5f, wmRGB}, 9, 9, offsets);
        QVERIFY(Hsv(grid[0][4]).V > Hsv(grid[4][4]).V && Hsv(grid[4][4]).V > Hsv(grid[8][4]).V);
        QVERIFY(Hsv(grid[4][0]).V > Hsv(grid[4][8]).V);
        grid = GenerateVariations(base, {vtHue, vtSaturation, 0.5f, wmRGB}, 9, 9, offsets);
        QVERIFY(Hsv(grid[0][4]).S < Hsv(grid[4][4]).S && Hsv(grid[4][4]).S < Hsv(grid[8][4]).S);
        // 18 degrees a column with the default intensity on the RGB wheel, wrapped into 0..360.
        QVERIFY(std::abs(HueDegrees(grid[4][5]) - 38) < 1);
        // Column 0 is four columns left of the centre: 4 * 18 = 72 degrees back from 20, which
        // wraps to 308.
        QVERIFY(std::abs(HueDegrees(grid[4][0]) - (20 - 72 + 360)) < 1);
        // On the RYB wheel the step is taken on the painter's wheel.
        grid = GenerateVariations(Rgb(255, 0, 0), {vtHue, vtSaturation, 0.5f, wmRYB}, 9, 9, offsets);
        // 18 degrees is 0.05 of a turn, and red sits at 0 on both wheels.
        QVERIFY(std::abs(HueDegrees(grid[4][5]) - RYBHueToRGB(0.05) * 360) < 1);
        // Saturation 1 stays 1 below the centre: the sums are clamped.
        grid = GenerateVariations(Rgb(255, 0, 0), {vtHue, vtSaturation, 1.0f, wmRGB}, 9, 9, offsets);
        for (int i = 5; i < 9; ++i)
            for (int j = 0; j < 9; ++j)
                QCOMPARE(Hsv(grid[std::size_t(i)][std::size_t(j)]).S, 1.0);
    }

    void relatedOffsetsStayPut()
    {
        TRelatedOffsets offsets(42);
        const TNativeColor base = Rgb(90, 160, 70);
        const TVariationSettings related{vtRelated, vtRelated, 0.5f, wmRYB};
        offsets.Extend(5, 5);
        // Kept as a copy, so the comparisons after the grid has grown are made against the old
        // values.
        const TRelatedOffset corner = offsets.At(4, 4);
        QVERIFY(corner.H >= -0.1 && corner.H <= 0.1 && corner.S >= -0.3 && corner.S <= 0.3);
        // The grid grows in both directions, then shrinks: the cells that were there keep their offsets.
        const TNativeColorArrayArray small = GenerateVariations(base, related, 5, 5, offsets);
        // The result is dropped; the call is made to grow the offsets to 9 by 13. Storage that
        // shifted cells when the width changes would fail the two checks that follow.
        GenerateVariations(base, related, 9, 13, offsets);
        QCOMPARE(offsets.At(4, 4).H, corner.H);
        QCOMPARE(offsets.At(4, 4).B, corner.B);
        QVERIFY(offsets.At(8, 12).H != 0 || offsets.At(8, 12).S != 0);
        const TNativeColorArrayArray again = GenerateVariations(base, related, 5, 5, offsets);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                QCOMPARE(NativeColorToRGB(again[std::size_t(i)][std::size_t(j)]),
                         NativeColorToRGB(small[std::size_t(i)][std::size_t(j)]));
        // Different cells get different offsets.
        QVERIFY(offsets.At(0, 0).H != offsets.At(0, 1).H);
    }

    void gridSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("odd");
        QTest::newRow("8") << 8 << 9;
        QTest::newRow("10") << 10 << 11;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("0") << 0 << 1;
    }

    // An odd size gives the grid a single middle cell for the base color. Even sizes go up by one,
    // and 0 becomes 1.
    void gridSizes()
    {
        QFETCH(int, size);
        QFETCH(int, odd);
        QCOMPARE(OddGridSize(size), odd);
    }

    void variationLayouts()
    {
        // Nine columns have eight inner boundaries; X[i] is the right edge of column i. Each
        // normal column gives up 16 of its 100 to the centre, and 8 * 84 + 228 is 900 again.
        const TVariationBlockLayout blocks = TVariationBlockLayout::Compute(900, 450, 9);
        QCOMPARE(blocks.X.size(), std::size_t(8));
        // c = 100: normal columns 84, the centre 100 + 8 x 16 = 228; g = 50: rows 40, centre 130.
        QCOMPARE(blocks.X[0], 84.0f);
        QCOMPARE(blocks.X[4], 4 * 84.0f + 228);
        QCOMPARE(blocks.Y[4], 4 * 40.0f + 130);
        // The blocks fill the control: the last block is a normal one ending at the edge.
        QCOMPARE(900 - blocks.X.back(), 84.0f);
        QCOMPARE(TVariationBlockLayout::CellIndex(blocks.X, 0), 0);
        // A boundary belongs to the cell on its left: 84 is still column 0, 84.5 is column 1.
        QCOMPARE(TVariationBlockLayout::CellIndex(blocks.X, 84), 0);
        QCOMPARE(TVariationBlockLayout::CellIndex(blocks.X, 84.5), 1);
        QCOMPARE(TVariationBlockLayout::CellIndex(blocks.X, 899), 8);
        QCOMPARE(TVariationBlockLayout::CellIndex(blocks.X, -1), -1);

        const TVariationSwatchLayout swatches;
        // Unlike the mixer layout, this one reserves no right margin and counts the last gap: 379
        // holds nine columns here, while the mixer formula gives eight.
        QCOMPARE(swatches.Columns(10 + 9 * 41), 9);
        QCOMPARE(swatches.Rows(10 + 9 * 41 - 1), 8);
        int row = -1, col = -1;
        QVERIFY(swatches.CellAt(10, 10, 9, 9, row, col));
        QCOMPARE(QPoint(col, row), QPoint(0, 0));
        // x is 86, the last pixel of the second swatch: 76 div 41 is 1 with remainder 35, just
        // under the swatch size of 36.
        QVERIFY(swatches.CellAt(10 + 41 + 35, 10 + 2 * 41, 9, 9, row, col));
        QCOMPARE(QPoint(col, row), QPoint(1, 2));
        QVERIFY(!swatches.CellAt(10 + 36, 10, 9, 9, row, col)); // gap
        QVERIFY(!swatches.CellAt(9, 10, 9, 9, row, col));       // margin
        QVERIFY(!swatches.CellAt(10 + 9 * 41, 10, 9, 9, row, col));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc include
// below is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestColorMixing)
#include "tst_colormixing.moc"
