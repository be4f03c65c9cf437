// Error reports reach the user from the event loop, each distinct message once and one at a time.
#include "app/ErrorQueue.h"

#include <QThread>
#include <QtTest>

using namespace pg;

class TestErrorQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsWaitForTheEventLoop();
    void eachMessageOnceInOrder();
    void reportsDuringAShownMessageWaitForIt();
    void reportsFromAnotherThread();
};

void TestErrorQueue::reportsWaitForTheEventLoop()
{
    QStringList shown;
    TErrorQueue queue([&shown](const QString& message) { shown.append(message); });
    queue.Report(QStringLiteral("Error creating native color"));
    QVERIFY(shown.isEmpty()); // a paint event that reports goes on undisturbed
    QTRY_COMPARE(shown, QStringList{QStringLiteral("Error creating native color")});
}

void TestErrorQueue::eachMessageOnceInOrder()
{
    QStringList shown;
    TErrorQueue queue([&shown](const QString& message) { shown.append(message); });
    // A failing conversion inside painting repeats with every repaint.
    for (int paint = 0; paint < 50; ++paint) {
        queue.Report(QStringLiteral("first"));
        queue.Report(QStringLiteral("second"));
    }
    queue.Report(QStringLiteral("first"));
    QCoreApplication::processEvents();
    QCOMPARE(shown, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // Once shown, a message is not shown again later either.
    queue.Report(QStringLiteral("second"));
    queue.Report(QStringLiteral("third"));
    QCoreApplication::processEvents();
    QCOMPARE(shown, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

void TestErrorQueue::reportsDuringAShownMessageWaitForIt()
{
    // The message box runs an event loop; reports arriving there must not open a second box on top.
    QStringList shown;
    int open = 0;
    int mostOpen = 0;
    TErrorQueue* queuePtr = nullptr;
    TErrorQueue queue([&](const QString& message) {
        ++open;
        mostOpen = std::max(mostOpen, open);
        if (message == QStringLiteral("first")) {
            queuePtr->Report(QStringLiteral("during"));
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
            QVERIFY(!shown.contains(QStringLiteral("during")));
            QCOMPARE(queuePtr->Pending(), QStringList{QStringLiteral("during")});
        }
        shown.append(message);
        --open;
    });
    queuePtr = &queue;
    queue.Report(QStringLiteral("first"));
    QTRY_COMPARE(shown, (QStringList{QStringLiteral("first"), QStringLiteral("during")}));
    QCOMPARE(mostOpen, 1);
    QVERIFY(queue.Pending().isEmpty());
}

void TestErrorQueue::reportsFromAnotherThread()
{
    QStringList shown;
    Qt::HANDLE shownOn = nullptr;
    TErrorQueue queue([&](const QString& message) {
        shown.append(message);
        shownOn = QThread::currentThreadId();
    });
    std::unique_ptr<QThread> worker(QThread::create([&queue] { queue.Report(QStringLiteral("from a worker")); }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE(shown, QStringList{QStringLiteral("from a worker")});
    QCOMPARE(shownOn, QThread::currentThreadId());
}

QTEST_GUILESS_MAIN(TestErrorQueue)
#include "tst_errorqueue.moc"
