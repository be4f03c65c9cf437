// Pixel tests of the swatch looks and drawing primitives, on ARGB32 premultiplied images with a fixed
// application palette so the system colors are known.
#include "color/ColorLib.h"
#include "color/SwatchPaint.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <cstdlib>

using namespace pg;

namespace {

// The fixed palette: button face, shadow (Mid) and highlight (Light) are distinct from each other and
// from black, white and every swatch color used below.
const QColor Face(200, 190, 180);
const QColor Shadow(120, 110, 100);
const QColor Light(250, 245, 240);

template <typename Paint> QImage PaintImage(int width, int height, const QColor& background, Paint paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

QString Describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3, a%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Compares an opaque expected color with the image pixel within tolerance per channel (blending rounds).
bool PixelIs(const QImage& image, QPoint at, const QColor& expected, int tolerance, QString* why)
{
    const QColor actual = image.pixelColor(at);
    const bool same = std::abs(actual.red() - expected.red()) <= tolerance &&
                      std::abs(actual.green() - expected.green()) <= tolerance &&
                      std::abs(actual.blue() - expected.blue()) <= tolerance &&
                      std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (!same)
        *why = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(Describe(actual), Describe(expected));
    return same;
}

#define CHECK_PIXEL(image, at, expected, tolerance)                                                                    \
    do {                                                                                                               \
        QString why;                                                                                                   \
        QVERIFY2(PixelIs(image, at, expected, tolerance, &why), qPrintable(why));                                      \
    } while (false)

// Corners and the middle of every side of ring k of rect (ring 0 is the outermost pixels).
QList<QPoint> RingPoints(const TRect& rect, int k)
{
    const int l = rect.Left + k, t = rect.Top + k, r = rect.Right - 1 - k, b = rect.Bottom - 1 - k;
    const int mx = (l + r) / 2, my = (t + b) / 2;
    return {{l, t}, {r, t}, {l, b}, {r, b}, {mx, t}, {mx, b}, {l, my}, {r, my}};
}

void CheckRing(const QImage& image, const TRect& rect, int k, const QColor& expected, int tolerance = 0)
{
    for (const QPoint& p : RingPoints(rect, k)) {
        QString why;
        QVERIFY2(PixelIs(image, p, expected, tolerance, &why), qPrintable(QStringLiteral("ring %1: ").arg(k) + why));
    }
}

QColor Q(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

class TestSwatchPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QPalette palette;
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Mid, Shadow);
        palette.setColor(QPalette::Light, Light);
        QGuiApplication::setPalette(palette);
        QCOMPARE(SystemColorToRGB(clBtnFace), MakeColor(200, 190, 180));
        SetGlassEffect(false);
    }
    void cleanup() { SetGlassEffect(false); }

    void raisedBevel_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("d1");
        QTest::addColumn<QColor>("d2");
        // V 0.78 -> D1 at V 0.70, D2 at V 0.58, hue and saturation kept.
        QTest::newRow("orange") << QColor(200, 120, 40) << QColor(180, 108, 36) << QColor(149, 89, 30);
        // V 0.10 -> D1 at V 0.02; D2 clamps at 0.
        QTest::newRow("brightness 0.1") << QColor(0, 0, 26) << QColor(0, 0, 6) << QColor(0, 0, 0);
    }
    void raisedBevel()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, d1);
        QFETCH(QColor, d2);
        const TRect rect{2, 3, 26, 21};
        const QColor border(10, 20, 30);
        const QColor background(0, 128, 0);
        const QImage image = PaintImage(30, 25, background, [&](QPainter& p) {
            DrawSwatch(p, rect, MakeColor(color.red(), color.green(), color.blue()), ssRaised, false,
                       MakeColor(10, 20, 30), 255, 255);
        });
        CheckRing(image, rect.Inflated(1), 0, background);
        CheckRing(image, rect, 0, border);
        CheckRing(image, rect, 1, Qt::white);
        CheckRing(image, rect, 2, d2);
        CheckRing(image, rect, 3, d1);
        CheckRing(image, rect, 4, color);
        CHECK_PIXEL(image, QPoint(14, 12), color, 0);
    }

    void raisedFrameAlphas_data()
    {
        QTest::addColumn<int>("outerAlpha");
        QTest::addColumn<int>("innerAlpha");
        QTest::addColumn<QColor>("outerRing");
        QTest::addColumn<QColor>("innerRing");
        // Black border and white ring over a blue background.
        QTest::newRow("opaque") << 255 << 255 << QColor(0, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("translucent 80/200") << 80 << 200 << QColor(0, 0, 175) << QColor(200, 200, 255);
        QTest::newRow("invisible") << 0 << 0 << QColor(0, 0, 255) << QColor(0, 0, 255);
    }
    void raisedFrameAlphas()
    {
        QFETCH(int, outerAlpha);
        QFETCH(int, innerAlpha);
        QFETCH(QColor, outerRing);
        QFETCH(QColor, innerRing);
        const TRect rect{0, 0, 20, 16};
        const QImage image = PaintImage(20, 16, QColor(0, 0, 255), [&](QPainter& p) {
            DrawSwatch(p, rect, MakeColor(200, 120, 40), ssRaised, false, MakeColor(0, 0, 0), outerAlpha, innerAlpha);
        });
        CheckRing(image, rect, 0, outerRing, 1);
        CheckRing(image, rect, 1, innerRing, 1);
        CheckRing(image, rect, 2, QColor(149, 89, 30)); // the bevel stays opaque
    }

    void raisedGlassBand()
    {
        // 40 rows high: the band covers round(0.4 x 34) = 14 rows, from row 3 to row 16.
        const TRect rect{0, 0, 30, 40};
        const TColor c = MakeColor(200, 120, 40);
        const QColor color = Q(c), d1(180, 108, 36), d2(149, 89, 30);
        auto paint = [&] {
            return PaintImage(30, 40, Qt::black, [&](QPainter& p) { DrawSwatch(p, rect, c, ssRaised); });
        };

        const QImage plain = paint();
        CHECK_PIXEL(plain, QPoint(15, 3), d1, 0);
        CHECK_PIXEL(plain, QPoint(3, 10), d1, 0);
        CHECK_PIXEL(plain, QPoint(15, 10), color, 0);
        CHECK_PIXEL(plain, QPoint(15, 16), color, 0);

        SetGlassEffect(true);
        const QImage glass = paint();
        // Inside the band the color is lifted towards white, most in the middle rows...
        const QColor middle = glass.pixelColor(15, 10);
        QVERIFY2(middle.green() >= color.green() + 20 && middle.blue() >= color.blue() + 20,
                 qPrintable(Describe(middle)));
        const QColor bottom = glass.pixelColor(15, 16);
        QVERIFY2(bottom.green() > color.green() && bottom.red() >= color.red(), qPrintable(Describe(bottom)));
        // ...and it covers the inner bevel between its left and right edges, ...
        QVERIFY(glass.pixelColor(3, 10) != d1);
        QVERIFY(glass.pixelColor(26, 10) != d1);
        // ...but not the outer bevel, and nothing below its last row.
        CHECK_PIXEL(glass, QPoint(2, 10), d2, 0);
        CHECK_PIXEL(glass, QPoint(27, 10), d2, 0);
        CHECK_PIXEL(glass, QPoint(15, 17), color, 0);
        CHECK_PIXEL(glass, QPoint(3, 17), d1, 0);
        CHECK_PIXEL(glass, QPoint(15, 36), d1, 0);
    }

    void sunken_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("ring2");
        QTest::addColumn<QColor>("ring3");
        QTest::newRow("unselected") << false << QColor(255, 0, 0) << QColor(255, 0, 0);
        // White, then black shaded halfway (weight 128) towards red: H 0, S 0.498, V 0.498.
        QTest::newRow("selected") << true << QColor(255, 255, 255) << QColor(127, 64, 64);
    }
    void sunken()
    {
        QFETCH(bool, selected);
        QFETCH(QColor, ring2);
        QFETCH(QColor, ring3);
        const TRect rect{1, 1, 21, 17};
        const QImage image = PaintImage(22, 18, Qt::green, [&](QPainter& p) {
            DrawSwatch(p, rect, MakeColor(255, 0, 0), ssSunken, selected, MakeColor(0, 0, 255), 10, 10);
        });
        // Shadow along the top row and left column, highlight along the bottom row and right column.
        CHECK_PIXEL(image, QPoint(11, 1), Shadow, 0);
        CHECK_PIXEL(image, QPoint(1, 9), Shadow, 0);
        CHECK_PIXEL(image, QPoint(1, 1), Shadow, 0);
        CHECK_PIXEL(image, QPoint(11, 16), Light, 0);
        CHECK_PIXEL(image, QPoint(20, 9), Light, 0);
        CHECK_PIXEL(image, QPoint(20, 16), Light, 0);
        CheckRing(image, rect, 1, Qt::black);
        CheckRing(image, rect, 2, ring2);
        CheckRing(image, rect, 3, ring3);
        CheckRing(image, rect, 4, Qt::red);
        CHECK_PIXEL(image, QPoint(0, 0), Qt::green, 0);
        CHECK_PIXEL(image, QPoint(21, 17), Qt::green, 0);
    }

    void flat()
    {
        const TRect rect{1, 2, 13, 11};
        const QImage image = PaintImage(15, 13, Qt::green, [&](QPainter& p) {
            DrawSwatch(p, rect, MakeColor(30, 160, 90), ssFlat, true, MakeColor(255, 0, 0), 10, 10);
        });
        CheckRing(image, rect.Inflated(1), 0, Qt::green);
        CheckRing(image, rect, 0, Qt::black);
        CheckRing(image, rect, 1, Qt::white);
        CheckRing(image, rect, 2, QColor(30, 160, 90));
        CHECK_PIXEL(image, QPoint(7, 6), QColor(30, 160, 90), 0);
    }

    void dropdown_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        // Rect (0, 0, 30, 20): R = 30, B = 20. The color fills x 3..26, y 3..16 except the arrow box.
        const QColor c(60, 140, 210);
        QTest::newRow("outer top") << QPoint(10, 0) << Light;
        QTest::newRow("outer left") << QPoint(0, 10) << Light;
        QTest::newRow("outer bottom") << QPoint(10, 19) << Shadow;
        QTest::newRow("outer right") << QPoint(29, 10) << Shadow;
        QTest::newRow("outer top-right corner") << QPoint(29, 0) << Shadow;
        QTest::newRow("face ring top") << QPoint(10, 1) << Face;
        QTest::newRow("face ring right") << QPoint(28, 10) << Face;
        QTest::newRow("well top") << QPoint(10, 2) << Shadow;
        QTest::newRow("well left") << QPoint(2, 10) << Shadow;
        QTest::newRow("well right") << QPoint(27, 5) << Light;
        QTest::newRow("well bottom") << QPoint(10, 17) << Light;
        QTest::newRow("color top-left") << QPoint(3, 3) << c;
        QTest::newRow("color top-right") << QPoint(26, 3) << c;
        QTest::newRow("color bottom-left") << QPoint(3, 16) << c;
        QTest::newRow("color beside box") << QPoint(20, 16) << c;
        QTest::newRow("box left edge top") << QPoint(21, 13) << Light;
        QTest::newRow("box left edge bottom") << QPoint(21, 17) << Light;
        QTest::newRow("box top edge right") << QPoint(27, 13) << Light;
        QTest::newRow("box face corner") << QPoint(22, 14) << Face;
        QTest::newRow("box face bottom-right") << QPoint(28, 18) << Face;
        QTest::newRow("arrow row 1 start") << QPoint(23, 15) << QColor(Qt::black);
        QTest::newRow("arrow row 1 end") << QPoint(27, 15) << QColor(Qt::black);
        QTest::newRow("arrow row 1 after") << QPoint(28, 15) << Face;
        QTest::newRow("arrow row 2 before") << QPoint(23, 16) << Face;
        QTest::newRow("arrow row 2 end") << QPoint(26, 16) << QColor(Qt::black);
        QTest::newRow("arrow tip") << QPoint(25, 17) << QColor(Qt::black);
        QTest::newRow("arrow tip right") << QPoint(26, 17) << Face;
    }
    void dropdown()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        const QImage image = PaintImage(30, 20, Qt::magenta, [](QPainter& p) {
            DrawSwatch(p, TRect{0, 0, 30, 20}, MakeColor(60, 140, 210), ssDropdown);
        });
        CHECK_PIXEL(image, at, expected, 0);
    }

    void systemColorsResolved()
    {
        // A system color passed as the swatch color paints the palette's current value.
        const QImage image = PaintImage(10, 10, Qt::black, [](QPainter& p) {
            DrawSwatch(p, TRect{0, 0, 10, 10}, clBtnShadow, ssFlat);
            DrawSwatch(p, TRect{0, 0, 10, 10}, MakeColor(1, 2, 3), TSwatchStyle(7)); // unknown style: nothing
        });
        CHECK_PIXEL(image, QPoint(5, 5), Shadow, 0);
    }

    void gradientEnds_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("firstRed");
        QTest::addColumn<int>("lastRed");
        // Red to blue over 10 pixels, sampled at pixel centres. Left to right the gradient spans the
        // 10 columns (first at 0.5/10, last at 9.5/10); top to bottom it also spans the row above the
        // rectangle (first at 1.5/11, last at 10.5/11).
        QTest::newRow("0 degrees") << 0.0 << 242 << 13;
        QTest::newRow("90 degrees") << 90.0 << 220 << 12;
        QTest::newRow("180 degrees") << 180.0 << 13 << 242;
    }
    void gradientEnds()
    {
        QFETCH(double, angle);
        QFETCH(int, firstRed);
        QFETCH(int, lastRed);
        const TRect rect{2, 2, 12, 12};
        const QImage image = PaintImage(14, 14, Qt::green, [&](QPainter& p) {
            DrawGradient(p, rect, MakeColor(255, 0, 0), 255, MakeColor(0, 0, 255), 255, angle);
        });
        const bool vertical = angle == 90.0;
        const QPoint first = vertical ? QPoint(7, 2) : QPoint(2, 7);
        const QPoint last = vertical ? QPoint(7, 11) : QPoint(11, 7);
        CHECK_PIXEL(image, first, QColor(firstRed, 0, 255 - firstRed), 3);
        CHECK_PIXEL(image, last, QColor(lastRed, 0, 255 - lastRed), 3);
        // Only the rectangle is filled, not the extra row of the gradient's box.
        for (const QPoint p : {QPoint(7, 1), QPoint(7, 12), QPoint(1, 7), QPoint(12, 7)})
            CHECK_PIXEL(image, p, Qt::green, 0);
    }

    void gradientAlphaFade()
    {
        // On a transparent image the alpha fades from alpha 1 to alpha 2.
        QImage image(4, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        DrawGradient(p, TRect{0, 0, 4, 20}, MakeColor(0, 0, 255), 200, MakeColor(255, 255, 255), 0, 90);
        p.end();
        QVERIFY(std::abs(qAlpha(image.pixel(1, 0)) - 186) <= 3); // 200 x (1 - 1.5/21)
        QVERIFY(qAlpha(image.pixel(1, 19)) <= 8);
        for (int y = 1; y < 20; ++y)
            QVERIFY(qAlpha(image.pixel(1, y)) <= qAlpha(image.pixel(1, y - 1)));
    }

    void shadowAlphas_data()
    {
        QTest::addColumn<int>("strength");
        QTest::addColumn<QList<int>>("alphas");
        QTest::newRow("full") << 255 << QList<int>{102, 76, 44, 26, 14};
        QTest::newRow("half") << 128 << QList<int>{51, 38, 22, 13, 7};
        QTest::newRow("none") << 0 << QList<int>{0, 0, 0, 0, 0};
    }
    void shadowAlphas()
    {
        QFETCH(int, strength);
        QFETCH(QList<int>, alphas);
        const TRect rect{10, 10, 30, 26};
        const QImage image = PaintImage(40, 36, Qt::transparent, [&](QPainter& p) { DrawShadow(p, rect, strength); });
        for (int k = 0; k < 5; ++k) {
            // Middle of each side of ring k, growing outwards from the rectangle's own outermost pixels.
            for (const QPoint at : {QPoint(20, 10 - k), QPoint(20, 25 + k), QPoint(10 - k, 18), QPoint(29 + k, 18)}) {
                const QRgb px = image.pixelColor(at).rgba(); // unpremultiplied
                QVERIFY2(qAlpha(px) == alphas[k], qPrintable(QStringLiteral("ring %1 at (%2, %3): alpha %4")
                                                                 .arg(k)
                                                                 .arg(at.x())
                                                                 .arg(at.y())
                                                                 .arg(qAlpha(px))));
                if (alphas[k] >= 40)
                    QVERIFY2(std::abs(qRed(px) - 128) <= 2 && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px),
                             qPrintable(Describe(QColor::fromRgba(px))));
            }
        }
        QCOMPARE(qAlpha(image.pixel(20, 4)), 0);  // beyond the fifth ring
        QCOMPARE(qAlpha(image.pixel(20, 18)), 0); // the inside is left alone
    }

    void roundRectOutline_data()
    {
        QTest::addColumn<double>("radius");
        QTest::newRow("square") << 0.0;
        QTest::newRow("rounded") << 3.0;
    }
    void roundRectOutline()
    {
        QFETCH(double, radius);
        const TRect rect{2, 2, 22, 16};
        const QImage image = PaintImage(24, 18, Qt::white, [&](QPainter& p) {
            DrawRoundRect(p, rect, MakeColor(0, 0, 255), radius, 255);
            FillRoundRect(p, TRect{8, 4, 16, 14}, MakeColor(255, 0, 0), radius, 255);
        });
        // Straight edges land exactly on the outermost pixels, with nothing on either side.
        for (const QPoint p : {QPoint(12, 2), QPoint(12, 15), QPoint(2, 9), QPoint(21, 9)})
            CHECK_PIXEL(image, p, Qt::blue, 0);
        for (const QPoint p : {QPoint(12, 1), QPoint(12, 3), QPoint(12, 14), QPoint(12, 16), QPoint(1, 9), QPoint(3, 9),
                               QPoint(20, 9), QPoint(22, 9)})
            CHECK_PIXEL(image, p, Qt::white, 0);
        // The fill covers every pixel of its rectangle along the straight edges.
        for (const QPoint p : {QPoint(12, 4), QPoint(12, 13), QPoint(8, 9), QPoint(15, 9)})
            CHECK_PIXEL(image, p, Qt::red, 0);
        CHECK_PIXEL(image, QPoint(12, 3), Qt::white, 0);
        CHECK_PIXEL(image, QPoint(16, 9), Qt::white, 0);
        // Corners: exact for radius 0, cut off (mostly background) when rounded.
        if (radius == 0) {
            CHECK_PIXEL(image, QPoint(2, 2), Qt::blue, 0);
            CHECK_PIXEL(image, QPoint(8, 4), Qt::red, 0);
        } else {
            QVERIFY(image.pixelColor(2, 2).red() > 128);
            QVERIFY(image.pixelColor(8, 4).green() > 128);
        }
    }

    void smoothShapes()
    {
        const QImage image = PaintImage(40, 20, Qt::white, [](QPainter& p) {
            FillEllipse(p, MakeColor(0, 0, 0), 255, 0, 0, 10, 10);
            DrawEllipse(p, MakeColor(0, 0, 0), 255, 10, 0, 10, 10);
            FillPolygon(p, {{22, 2}, {30, 2}, {30, 10}, {22, 10}}, MakeColor(0, 0, 0), 128);
        });
        CHECK_PIXEL(image, QPoint(5, 5), Qt::black, 0);
        CHECK_PIXEL(image, QPoint(0, 0), Qt::white, 0);
        const int edge = image.pixelColor(1, 1).red(); // partly covered: anti-aliased
        QVERIFY2(edge > 0 && edge < 255, qPrintable(QString::number(edge)));
        CHECK_PIXEL(image, QPoint(15, 5), Qt::white, 0); // an outline leaves the inside alone
        QVERIFY(image.pixelColor(10, 5).red() < 128);    // the ring lies inside the box
        CHECK_PIXEL(image, QPoint(22, 2), QColor(127, 127, 127), 1);
        CHECK_PIXEL(image, QPoint(29, 9), QColor(127, 127, 127), 1);
        CHECK_PIXEL(image, QPoint(30, 5), Qt::white, 0);
    }

    void reflection()
    {
        // Swatch (4, 4, 24, 24), 20 high: band x 6..21, from row 25 (one below the swatch's bottom edge
        // at row 24) for round(0.5 x 20) = 10 rows.
        const QImage image = PaintImage(30, 40, Qt::white, [](QPainter& p) {
            DrawReflection(p, TRect{4, 4, 24, 24}, MakeColor(0, 0, 255), 0, 0.5, MakeColor(255, 255, 255));
        });
        const QColor top = image.pixelColor(10, 25);
        QVERIFY2(top.blue() == 255 && top.red() < 225 && top.red() > 200, qPrintable(Describe(top)));
        QVERIFY(image.pixelColor(10, 34).red() > image.pixelColor(10, 26).red());
        QVERIFY(image.pixelColor(6, 25).red() < 255);
        QVERIFY(image.pixelColor(21, 25).red() < 255);
        for (const QPoint p : {QPoint(10, 24), QPoint(10, 35), QPoint(5, 25), QPoint(22, 25)})
            CHECK_PIXEL(image, p, Qt::white, 0);
    }

    void smoothText()
    {
        TRect box;
        const QImage image = PaintImage(120, 40, Qt::white, [&](QPainter& p) {
            box = DrawSmoothText(p, QStringLiteral("Hg swatch"), QStringLiteral("DejaVu Sans"), 20, MakeColor(0, 0, 0),
                                 QPointF(5.4, 6.6));
        });
        QCOMPARE(box.Left, 5);
        QCOMPARE(box.Top, 7);
        QVERIFY(box.Width() > 60 && box.Width() < 114);
        QVERIFY(box.Height() >= 20 && box.Height() <= 26);
        int ink = 0, grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int v = image.pixelColor(x, y).red();
                if (v == 255)
                    continue;
                ++ink;
                if (v > 40 && v < 215)
                    ++grey;
                QVERIFY2(x >= box.Left - 1 && x < box.Right + 1 && y >= box.Top && y < box.Bottom,
                         qPrintable(QStringLiteral("ink at (%1, %2) outside the returned box").arg(x).arg(y)));
            }
        }
        QVERIFY(ink > 100);
        QVERIFY(grey > 10); // anti-aliased edges
    }

    void messagePanel()
    {
        const TRect rect{10, 10, 130, 50};
        const QImage image = PaintImage(140, 60, Qt::white, [&](QPainter& p) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(12);
            p.setFont(font);
            DrawMessagePanel(p, rect, {QStringLiteral("No color schemes found")}, 16, 8, 8);
        });
        // Soft shadow one and two pixels outside, a white outline, and the face lightened by white at 128.
        CHECK_PIXEL(image, QPoint(70, 9), QColor(237, 237, 237), 1);
        CHECK_PIXEL(image, QPoint(70, 8), QColor(249, 249, 249), 1);
        CHECK_PIXEL(image, QPoint(70, 10), Qt::white, 0);
        CHECK_PIXEL(image, QPoint(10, 30), Qt::white, 0);
        CHECK_PIXEL(image, QPoint(70, 48), QColor(228, 223, 218), 1);
        CHECK_PIXEL(image, QPoint(70, 7), Qt::white, 0);
        // The line sits in the first box (rows 18..33) in a dark gray, not elsewhere.
        int darkInBox = 0, darkBelow = 0;
        for (int y = 11; y < 49; ++y) {
            for (int x = 11; x < 129; ++x) {
                if (image.pixelColor(x, y).red() < 140)
                    ++(y >= 18 && y < 34 ? darkInBox : darkBelow);
            }
        }
        QVERIFY(darkInBox > 30);
        QCOMPARE(darkBelow, 0);
    }
};

QTEST_MAIN(TestSwatchPaint)
#include "tst_swatchpaint.moc"
