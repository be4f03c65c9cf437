// Building, converting and comparing color records through the color management.
#include "color/ColorManagement.h"
#include "color/NativeColor.h"
#include "support/ColorTestSetup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pg;

Q_DECLARE_METATYPE(pg::TColorFormat)

namespace {

double MaxDifference(const TColorComponents& a, const TColorComponents& b)
{
    if (a.size() != b.size())
        return 1e9;
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

bool SameXYZ(const std::array<double, 3>& a, const std::array<double, 3>& b, double tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

TNativeColor Record(const TColorComponents& components, TColorFormat format, const QString& name = {})
{
    TNativeColor color;
    color.Components = components;
    color.Format = format;
    color.Name = name;
    return color;
}

} // namespace

class TestNativeColor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_empty; // no profiles: sRGB and the plain CMYK formulas
    QStringList m_reports;

    void RequireRealProfiles()
    {
        if (!QFile::exists(RealCMYKProfile))
            QSKIP("the ghostscript ICC profiles (libgs-common) are not installed");
    }

private Q_SLOTS:
    void init()
    {
        m_reports.clear();
        SetErrorReporter([this](const QString& message) { m_reports.append(message); });
        Rescan(m_empty.path());
    }

    void cleanup()
    {
        ShutdownColorManagement();
        qunsetenv("PIGMENTARIUM_ICC_PATH");
        SetErrorReporter({});
    }

    void buildsDerivedValues()
    {
        const TNativeColor color = MakeNativeColor({0.2, 0.4, 0.6}, cfRGB, QStringLiteral("Lake"));
        QCOMPARE(color.Name, QStringLiteral("Lake"));
        QCOMPARE(color.Format, cfRGB);
        QCOMPARE(color.Components, (TColorComponents{0.2, 0.4, 0.6}));
        QCOMPARE(color.DisplayComponents, color.Components);
        QVERIFY(color.XYZ[1] > 0.05 && color.XYZ[1] < 0.5);
        QVERIFY(color.XYZ[2] > color.XYZ[0]); // a blue color
        QVERIFY(m_reports.isEmpty());

        const std::array<double, 3> given{0.1, 0.2, 0.3};
        const TNativeColor withXYZ = MakeNativeColorXYZ({0, 0, 0, 0.5}, cfCMYK, QStringLiteral("Gray"), given);
        QCOMPARE(withXYZ.XYZ, given);
        QVERIFY(MaxDifference(withXYZ.DisplayComponents, {0.5, 0.5, 0.5}) < 1e-12);
    }

    void emptyColor()
    {
        QVERIFY(IsEmptyNativeColor(EmptyNativeColor));
        QCOMPARE(NativeColorToDisplayRGB(EmptyNativeColor), NoColor);
        QCOMPARE(NativeColorToRGB(EmptyNativeColor), NoColor);
        const TNativeColor empty = MakeNativeColor({}, cfRGB);
        QVERIFY(IsEmptyNativeColor(empty));
        QCOMPARE(empty.XYZ, (std::array<double, 3>{-1, -1, -1}));
        QCOMPARE(empty.DisplayComponents, (TColorComponents{0, 0, 0}));
        QCOMPARE(ComponentsToXYZ({}, cfCMYK), (std::array<double, 3>{-1, -1, -1}));
        QCOMPARE(ComponentsToDisplay({0.5, 0.5, 0.5}, cfHSV), (TColorComponents{0, 0, 0}));
        // An empty color stays empty whatever it is converted to.
        TNativeColor converted = EmptyNativeColor;
        ConvertNativeColor(converted, cfCMYK);
        QVERIFY(IsEmptyNativeColor(converted));
        QVERIFY(IsEmptyNativeColor(RGBToNativeColor(NoColor, cfRGB)));
        QVERIFY(m_reports.isEmpty());
    }

    void sameNativeColor_data()
    {
        QTest::addColumn<TNativeColor>("a");
        QTest::addColumn<TNativeColor>("b");
        QTest::addColumn<bool>("same");
        const TNativeColor gray = Record({0.5, 0.5, 0.5}, cfRGB, QStringLiteral("Gray"));
        QTest::newRow("identical") << gray << gray << true;
        TNativeColor derived = Record({0.5, 0.5, 0.5}, cfRGB);
        derived.DisplayComponents = {0.1, 0.2, 0.3};
        derived.XYZ = {0.4, 0.5, 0.6};
        QTest::newRow("names and derived values ignored") << gray << derived << true;
        QTest::newRow("at the tolerance") << gray << Record({0.5, 0.501, 0.5}, cfRGB) << true;
        QTest::newRow("beyond the tolerance") << gray << Record({0.5, 0.5011, 0.5}, cfRGB) << false;
        QTest::newRow("rgb and cmyk that look alike")
            << Record({1, 0, 0}, cfRGB) << Record({0, 1, 1, 0}, cfCMYK) << false;
        QTest::newRow("different lengths") << gray << Record({0.5, 0.5, 0.5, 0}, cfRGB) << false;
        QTest::newRow("both empty") << EmptyNativeColor << TNativeColor{} << true;
    }

    void sameNativeColor()
    {
        QFETCH(TNativeColor, a);
        QFETCH(TNativeColor, b);
        QFETCH(bool, same);
        QCOMPARE(SameNativeColor(a, b, 0.001 + 1e-12), same);
        QCOMPARE(SameNativeColor(b, a, 0.001 + 1e-12), same);
    }

    void rgbToNativeColor()
    {
        const TNativeColor rgb = RGBToNativeColor(MakeColor(255, 128, 0), cfRGB, QStringLiteral("Orange"));
        QCOMPARE(rgb.Components, (TColorComponents{1, 128 / 255.0, 0}));
        QCOMPARE(rgb.Name, QStringLiteral("Orange"));
        QCOMPARE(NativeColorToRGB(rgb), MakeColor(255, 128, 0));

        const TNativeColor cmyk = RGBToNativeColor(MakeColor(255, 128, 0), cfCMYK);
        QCOMPARE(cmyk.Format, cfCMYK);
        QVERIFY(MaxDifference(cmyk.Components, {0, 127 / 255.0, 1, 0}) < 1e-6);
        QVERIFY(SameXYZ(cmyk.XYZ, rgb.XYZ, 1e-6));
        QCOMPARE(NativeColorToRGB(cmyk), MakeColor(255, 128, 0));
        QCOMPARE(RGBToComponents(MakeColor(10, 20, 30), cfHSV), (TColorComponents{10 / 255.0, 20 / 255.0, 30 / 255.0}));
    }

    // A screen color outside the printing gamut keeps the screen's XYZ, not its CMYK round trip's.
    void screenColorKeepsItsXYZ()
    {
        RequireRealProfiles();
        Rescan(SystemIccFolder);
        const TColor blue = MakeColor(0, 0, 255);
        const TNativeColor cmyk = RGBToNativeColor(blue, cfCMYK);
        const TNativeColor screen = RGBToNativeColor(blue, cfRGB);
        QCOMPARE(cmyk.Components.size(), std::size_t(4));
        QVERIFY(SameXYZ(cmyk.XYZ, screen.XYZ, 1e-6));
        const TNativeColor printed = MakeNativeColor(cmyk.Components, cfCMYK);
        QVERIFY(!SameXYZ(printed.XYZ, screen.XYZ, 0.01));
        QCOMPARE(printed.DisplayComponents, cmyk.DisplayComponents);
        QVERIFY(m_reports.isEmpty());
    }

    void convertNativeColor()
    {
        const TNativeColor original = MakeNativeColor({0.9, 0.3, 0.1}, cfRGB, QStringLiteral("Brick"));

        TNativeColor same = original;
        ConvertNativeColor(same, cfRGB);
        QCOMPARE(same.Components, original.Components);
        QCOMPARE(same.XYZ, original.XYZ);
        ConvertNativeColor(same, cfHSV);
        QCOMPARE(same.Format, cfRGB);

        TNativeColor cmyk = original;
        ConvertNativeColor(cmyk, cfCMYK);
        QCOMPARE(cmyk.Format, cfCMYK);
        QCOMPARE(cmyk.Name, QStringLiteral("Brick"));
        QVERIFY(MaxDifference(cmyk.Components, {0, 0.6 / 0.9, 0.8 / 0.9, 0.1}) < 1e-6);
        TNativeColor back = cmyk;
        ConvertNativeColor(back, cfRGB);
        QVERIFY(MaxDifference(back.Components, original.Components) < 1e-6);

        TNativeColor kept = MakeNativeColorXYZ({0.9, 0.3, 0.1}, cfRGB, {}, {0.25, 0.5, 0.75});
        ConvertNativeColor(kept, cfCMYK, true);
        QCOMPARE(kept.XYZ, (std::array<double, 3>{0.25, 0.5, 0.75}));
        QCOMPARE(kept.Format, cfCMYK);
    }

    // Colors made under one set of profiles are brought up to date by a refresh.
    void refreshFollowsTheProfiles()
    {
        RequireRealProfiles();
        TNativeColor color = MakeNativeColor({0.2, 0.4, 0.6, 0}, cfCMYK, QStringLiteral("Ink"));
        QVERIFY(MaxDifference(color.DisplayComponents, {0.8, 0.6, 0.4}) < 1e-12);
        const std::array<double, 3> plainXYZ = color.XYZ;
        Rescan(SystemIccFolder);
        RefreshNativeColor(color);
        QCOMPARE(color.Name, QStringLiteral("Ink"));
        QCOMPARE(color.Components, (TColorComponents{0.2, 0.4, 0.6, 0}));
        QVERIFY(MaxDifference(color.DisplayComponents, {0.8, 0.6, 0.4}) > 0.02);
        QVERIFY(!SameXYZ(color.XYZ, plainXYZ, 0.01));
    }

    // Component lists live in place: they behave as a vector up to four values and refuse a fifth
    // without losing what they held.
    void componentListsHoldUpToFour()
    {
        TColorComponents list{0.1, 0.2, 0.3};
        list.resize(1);
        list.resize(3, 0.5);
        QCOMPARE(list, (TColorComponents{0.1, 0.5, 0.5}));
        QVERIFY(list != (TColorComponents{0.1, 0.5}));
        QVERIFY(TColorComponents{} == TColorComponents(0, 1.0));

        list.push_back(0.9);
        QVERIFY_THROWS_EXCEPTION(std::length_error, list.push_back(1.0));
        QVERIFY_THROWS_EXCEPTION(std::length_error, list.resize(5));
        const std::vector<double> five{1, 2, 3, 4, 5};
        QVERIFY_THROWS_EXCEPTION(std::length_error, list.assign(five.begin(), five.end()));
        QVERIFY_THROWS_EXCEPTION(std::length_error, (TColorComponents{1, 2, 3, 4, 5}));
        QCOMPARE(list, (TColorComponents{0.1, 0.5, 0.5, 0.9}));
    }

    void buildingManyAtOnceMatchesOneByOne_data()
    {
        QTest::addColumn<bool>("realProfiles");
        QTest::addColumn<int>("count");
        QTest::newRow("plain formulas, a few") << false << 7;
        // Enough for the RGB and the CMYK batch each to be built on two threads.
        QTest::newRow("plain formulas, many") << false << 40000;
        QTest::newRow("installed profiles, many") << true << 40000;
    }

    void buildingManyAtOnceMatchesOneByOne()
    {
        QFETCH(bool, realProfiles);
        QFETCH(int, count);
        if (realProfiles) {
            RequireRealProfiles();
            Rescan(SystemIccFolder);
        }
        TNativeColorArray records;
        for (int i = 0; i < count; ++i) {
            const double v = (i % 97) / 96.0;
            if (i % 5 == 4)
                records.push_back(Record({}, cfRGB, QStringLiteral("none")));
            else if (i % 3 == 0)
                records.push_back(Record({v, 1 - v, (i % 13) / 12.0, 0.1}, cfCMYK, QString::number(i)));
            else
                records.push_back(Record({v, (i % 31) / 30.0, 1 - v}, cfRGB, QString::number(i)));
        }
        std::vector<TNativeColor*> pointers;
        for (TNativeColor& record : records)
            pointers.push_back(&record);
        BuildNativeColors(pointers);
        for (const TNativeColor& built : records) {
            const TNativeColor one = MakeNativeColor(built.Components, built.Format, built.Name);
            QCOMPARE(built.Name, one.Name);
            QCOMPARE(built.Components, one.Components);
            QCOMPARE(built.XYZ, one.XYZ);
            QCOMPARE(built.DisplayComponents, one.DisplayComponents);
        }
        QVERIFY(m_reports.isEmpty());
    }

    void toRGB_data()
    {
        QTest::addColumn<TColorComponents>("components");
        QTest::addColumn<TColorFormat>("format");
        QTest::addColumn<TColor>("rgb");
        QTest::addColumn<TColor>("display");
        QTest::newRow("rgb halves round to even")
            << TColorComponents{0.5, 0.5, 0.5} << cfRGB << MakeColor(128, 128, 128) << MakeColor(128, 128, 128);
        QTest::newRow("rgb own values") << TColorComponents{1, 0.2, 0} << cfRGB << MakeColor(255, 51, 0)
                                        << MakeColor(255, 51, 0);
        QTest::newRow("cmyk black") << TColorComponents{0, 0, 0, 1} << cfCMYK << MakeColor(0, 0, 0)
                                    << MakeColor(0, 0, 0);
        QTest::newRow("cmyk paper") << TColorComponents{0, 0, 0, 0} << cfCMYK << MakeColor(255, 255, 255)
                                    << MakeColor(255, 255, 255);
        QTest::newRow("cmyk ink") << TColorComponents{0.2, 0.4, 0.6, 0} << cfCMYK << MakeColor(204, 153, 102)
                                  << MakeColor(204, 153, 102);
    }

    void toRGB()
    {
        QFETCH(TColorComponents, components);
        QFETCH(TColorFormat, format);
        QFETCH(TColor, rgb);
        QFETCH(TColor, display);
        const TNativeColor color = MakeNativeColor(components, format);
        QCOMPARE(NativeColorToRGB(color), rgb);
        QCOMPARE(NativeColorToDisplayRGB(color), display);
        QCOMPARE(ComponentsToDisplayRGB(components, format), display);
    }

    void componentsToDisplayRGB_data()
    {
        QTest::addColumn<TColorComponents>("components");
        QTest::addColumn<TColorFormat>("format");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("rgb") << TColorComponents{0, 0.5, 1} << cfRGB << MakeColor(0, 128, 255);
        QTest::newRow("cmyk with three values") << TColorComponents{0, 0.5, 1} << cfCMYK << NoColor;
        QTest::newRow("rgb with four values") << TColorComponents{0, 0.5, 1, 0} << cfRGB << NoColor;
        QTest::newRow("empty") << TColorComponents{} << cfRGB << NoColor;
        QTest::newRow("unsupported format") << TColorComponents{0, 0.5, 1} << cfHSV << NoColor;
    }

    void componentsToDisplayRGB()
    {
        QFETCH(TColorComponents, components);
        QFETCH(TColorFormat, format);
        QFETCH(TColor, expected);
        QCOMPARE(ComponentsToDisplayRGB(components, format), expected);
    }

    void rgbToDisplayRGB()
    {
        QCOMPARE(RGBToDisplayRGB(MakeColor(10, 20, 30), cfRGB), MakeColor(10, 20, 30));
        QCOMPARE(RGBToDisplayRGB(MakeColor(10, 20, 30), cfCMYK), MakeColor(10, 20, 30));
        QCOMPARE(RGBToDisplayRGB(NoColor, cfRGB), NoColor);
    }

    // A working profile that cannot be used: every color built with it is reported once, and the
    // record keeps its components and format.
    void failedTransformIsReported_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<TColorFormat>("format");
        QTest::addColumn<TColorComponents>("components");
        QTest::newRow("missing rgb file") << "/nonexistent/missing.icc" << cfRGB << TColorComponents{0.1, 0.2, 0.3};
        QTest::newRow("cmyk file as rgb profile") << RealCMYKProfile << cfRGB << TColorComponents{0.1, 0.2, 0.3};
        QTest::newRow("missing cmyk file")
            << "/nonexistent/missing.icc" << cfCMYK << TColorComponents{0.1, 0.2, 0.3, 0.4};
        QTest::newRow("damaged cmyk file") << "bad.icc" << cfCMYK << TColorComponents{0.1, 0.2, 0.3, 0.4};
    }

    void failedTransformIsReported()
    {
        QFETCH(QString, profile);
        QFETCH(TColorFormat, format);
        QFETCH(TColorComponents, components);
        RequireRealProfiles();
        QTemporaryDir folder;
        QFile bad(folder.filePath(QStringLiteral("bad.icc")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(36, 'x') + "acsp" + QByteArray(300, '\x01'));
        bad.close();
        Rescan(SystemIccFolder + QLatin1Char(':') + folder.path()); // CMYK goes through profiles
        SetColorProfile(profile, format);

        const TNativeColor color = MakeNativeColor(components, format, QStringLiteral("Lost"));
        QCOMPARE(m_reports, QStringList{QStringLiteral("Error creating native color")});
        QCOMPARE(color.Components, components);
        QCOMPARE(color.Format, format);
        QVERIFY(!ToXYZ(format)->HasLibraryTransform());

        m_reports.clear();
        TNativeColor converted = MakeNativeColor({0.5, 0.5, 0.5, 0.5}, format == cfRGB ? cfCMYK : cfRGB);
        QVERIFY(m_reports.isEmpty());
        const TNativeColor before = converted;
        ConvertNativeColor(converted, format);
        QCOMPARE(m_reports, QStringList{QStringLiteral("Error creating native color")});
        QVERIFY(SameNativeColor(converted, before, 0));
    }
};

QTEST_GUILESS_MAIN(TestNativeColor)
#include "tst_nativecolor.moc"
