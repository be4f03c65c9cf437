// The base-color history without widgets: entries, position, walking back and forward, captions.
#include "app/ColorHistory.h"
#include "color/ColorLib.h"
#include "color/ColorManagement.h"
#include "support/ColorTestSetup.h"
#include "support/SettingsGuard.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pg;

namespace {

TNativeColor RGB(int r, int g, int b, const QString& name = {})
{
    return RGBToNativeColor(MakeColor(r, g, b), cfRGB, name);
}

QStringList Captions(const TColorHistory& history)
{
    QStringList captions;
    for (int i = 0; i < history.Count(); ++i)
        captions << history.Caption(i);
    return captions;
}

} // namespace

class TestColorHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_iccDir; // no profiles installed: sRGB, CMYK through the plain formulas

private Q_SLOTS:
    void initTestCase() { UseProfileFolder(m_iccDir.path()); }
    void cleanupTestCase() { ShutdownColorManagement(); }

    void emptyHistoryCannotMove()
    {
        TColorHistory history;
        QSignalSpy moved(&history, &TColorHistory::PositionChanged);
        QCOMPARE(history.Position(), -1);
        QVERIFY(!history.CanGoBack());
        QVERIFY(!history.CanGoForward());
        history.Back();
        history.Forward();
        history.SetPosition(0);
        QCOMPARE(history.Position(), -1);
        QCOMPARE(moved.count(), 0);
        QVERIFY(IsEmptyNativeColor(history.GetColor(history.Position())));
    }

    void oneEntryDisablesBothWays()
    {
        TColorHistory history;
        history.AddColor(RGB(255, 0, 0));
        QCOMPARE(history.Count(), 1);
        QCOMPARE(history.Position(), 0);
        QVERIFY(!history.CanGoBack());
        QVERIFY(!history.CanGoForward());
    }

    void walkingStopsAtTheEnds()
    {
        TColorHistory history;
        for (int i = 0; i < 3; ++i)
            history.AddColor(RGB(10 * i, 0, 0));
        QSignalSpy moved(&history, &TColorHistory::PositionChanged);
        history.Forward(); // already last
        QCOMPARE(history.Position(), 2);
        history.Back();
        history.Back();
        QCOMPARE(history.Position(), 0);
        QVERIFY(!history.CanGoBack());
        QVERIFY(history.CanGoForward());
        history.Back(); // already first
        QCOMPARE(history.Position(), 0);
        QCOMPARE(moved.count(), 2);
        history.Forward();
        QCOMPARE(history.Position(), 1);
        QVERIFY(SameNativeColor(history.GetColor(1), RGB(10, 0, 0)));
    }

    void newColorAfterWalkingBackIsAppended()
    {
        TColorHistory history;
        const QList<TNativeColor> colors{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
        for (const TNativeColor& c : colors)
            history.AddColor(c);
        history.Back();
        history.Back();
        QCOMPARE(history.Position(), 1);

        history.AddColor(RGB(9, 9, 9));
        QCOMPARE(history.Count(), 5);
        QCOMPARE(history.Position(), 4);
        QVERIFY(!history.CanGoForward());
        for (int i = 0; i < colors.size(); ++i)
            QVERIFY2(SameNativeColor(history.GetColor(i), colors[i]), qPrintable(QString::number(i)));
        QVERIFY(SameNativeColor(history.GetColor(4), RGB(9, 9, 9)));
        history.Back();
        QCOMPARE(history.Position(), 3); // the entry that was last before
    }

    void pickingSelectsAnEntry()
    {
        TColorHistory history;
        for (int i = 0; i < 4; ++i)
            history.AddColor(RGB(i, i, i));
        QSignalSpy moved(&history, &TColorHistory::PositionChanged);
        history.SetPosition(1);
        QCOMPARE(history.Position(), 1);
        history.SetPosition(7);
        history.SetPosition(-1);
        QCOMPARE(history.Position(), 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().toInt(), 1);
    }

    void captionsFollowTheHexCase()
    {
        TColorHistory history;
        history.AddColor(RGB(255, 128, 0));
        history.AddColor(RGB(171, 205, 239, QStringLiteral("Sky")));
        TNativeColor cmyk = MakeNativeColor({0.2, 0.3, 0.4, 0.1}, cfCMYK);
        history.AddColor(cmyk);
        history.SetPosition(1);
        QCOMPARE(Captions(history), (QStringList{"#ff8000", "Sky", "20C 30M 40Y 10K"}));

        // Captions are taken when an entry is added and only change on request.
        const THexCaseGuard upperCase(true);
        QCOMPARE(history.Caption(0), QStringLiteral("#ff8000"));
        QSignalSpy changed(&history, &QAbstractItemModel::dataChanged);
        history.RefreshCaptions();
        QCOMPARE(Captions(history), (QStringList{"#FF8000", "Sky", "20C 30M 40Y 10K"}));
        QCOMPARE(changed.count(), 1); // only the unnamed RGB entry changed
        QCOMPARE(history.Position(), 1);
    }

    void modelRowsShowCaptionsAndColors()
    {
        TColorHistory history;
        QSignalSpy inserted(&history, &QAbstractItemModel::rowsInserted);
        history.AddColor(RGB(0, 0, 255, QStringLiteral("Blue")));
        history.AddColor(RGB(0, 255, 0));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(history.rowCount(), 2);
        QCOMPARE(history.data(history.index(0), Qt::DisplayRole).toString(), QStringLiteral("Blue"));
        const TNativeColor second = history.data(history.index(1), TColorHistory::ColorRole).value<TNativeColor>();
        QVERIFY(SameNativeColor(second, RGB(0, 255, 0)));
        QVERIFY(!history.data(history.index(2), Qt::DisplayRole).isValid());
    }

    void profileChangeRebuildsMatchingEntries()
    {
        // Entries whose derived values are stale show whether a refresh reached them.
        TNativeColor staleRGB;
        staleRGB.Components = {1, 0, 0};
        staleRGB.Format = cfRGB;
        staleRGB.DisplayComponents = {0, 0, 0};
        TNativeColor staleCMYK;
        staleCMYK.Components = {0, 0, 0, 1};
        staleCMYK.Format = cfCMYK;
        staleCMYK.DisplayComponents = {1, 1, 1};

        TColorHistory history;
        history.AddColor(staleRGB);
        history.AddColor(staleCMYK);
        history.RefreshColors(cfCMYK);
        QCOMPARE(history.GetColor(0).DisplayComponents, (TColorComponents{0, 0, 0}));
        QCOMPARE(history.GetColor(1).DisplayComponents, (TColorComponents{0, 0, 0}));

        history.AddColor(staleCMYK);
        history.RefreshColors(cfUnknown);
        QCOMPARE(history.GetColor(0).DisplayComponents, (TColorComponents{1, 0, 0}));
        QCOMPARE(history.GetColor(2).DisplayComponents, (TColorComponents{0, 0, 0}));
    }
};

QTEST_GUILESS_MAIN(TestColorHistory)
#include "tst_colorhistory.moc"
