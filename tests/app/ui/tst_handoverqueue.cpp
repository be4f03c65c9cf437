// Documents handed over while a modal dialog is open wait, and are opened one at a time in order.
#include "app/ui/HandOverQueue.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

using namespace pg;

class TestHandOverQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitsForModalDialogsAndKeepsTheOrder()
    {
        QStringList handled;
        QStringList modalWhileHandling;
        QDialog* ownDialog = nullptr;
        THandOverQueue queue(
            [&](const QString& path) {
                handled << path;
                if (QApplication::activeModalWidget())
                    modalWhileHandling << path;
                // The first document asks a question of its own ("Save Changes?"): while that is
                // open the next hand-overs wait.
                if (path == QLatin1String("b")) {
                    QDialog ask;
                    ask.setWindowTitle(QStringLiteral("Save Changes?"));
                    ownDialog = &ask;
                    QTimer::singleShot(0, &ask, [&] { queue.Add(QStringLiteral("d")); });
                    QTimer::singleShot(300, &ask, &QDialog::accept);
                    ask.exec();
                    ownDialog = nullptr;
                    handled << QStringLiteral("b answered");
                }
            },
            nullptr, 20);

        // A file dialog (any modal dialog) is open when the first hand-overs come in.
        QDialog modal;
        QTimer::singleShot(0, &modal, [&] {
            queue.Add(QStringLiteral("b"));
            queue.Add(QStringLiteral("c"));
        });
        QTimer::singleShot(200, &modal, [&] {
            QCOMPARE(handled, QStringList());
            QCOMPARE(queue.Pending(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
            modal.accept();
        });
        modal.exec();

        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 4, 5000);
        QCOMPARE(handled, (QStringList{QStringLiteral("b"), QStringLiteral("b answered"), QStringLiteral("c"),
                                       QStringLiteral("d")}));
        QVERIFY(modalWhileHandling.isEmpty());
        QVERIFY(queue.Pending().isEmpty());
        QVERIFY(!ownDialog);
    }
};

QTEST_MAIN(TestHandOverQueue)
#include "tst_handoverqueue.moc"
