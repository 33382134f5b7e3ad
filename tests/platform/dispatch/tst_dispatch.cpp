/*
 * Checks the order, cancelling and threads of dispatched blocks, and which settings layer wins.
 * Tests of delays use a manual clock, so blocks run when the test advances it and not by real
 * waiting. Tests that cross threads wait until the main thread has seen the result, which also
 * keeps the locals captured by reference alive long enough.
 */
#include "Dispatch.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>
#include <QTemporaryFile>

class DispatchTest : public QObject
{
    Q_OBJECT
private slots:
    void mainAsyncRunsAfterTheCurrentCallOnTheMainThread()
    {
        QStringList order;
        Dispatch::mainAsync([&] { order << "queued"; });
        order << "caller";
        QVERIFY(TestSupport::waitFor([&] { return order.size() == 2; }));
        QCOMPARE(order, (QStringList{"caller", "queued"}));

        bool onMain = false;
        // The flag is set in the inner block only, so it turns true only if the hop from a worker
        // back to the main thread worked.
        Dispatch::globalAsync([&] { Dispatch::mainAsync([&] { onMain = Dispatch::isMainThread(); }); });
        QVERIFY(TestSupport::waitFor([&] { return onMain; }));
    }

    void delayedBlocksRunInTimeOrderAndCancel()
    {
        TestSupport::ManualClockScope time;
        QStringList order;
        Dispatch::after(2000, [&] { order << "2s"; });
        const auto cancelled = Dispatch::after(1500, [&] { order << "cancelled"; });
        Dispatch::after(1000, [&] { order << "1s"; });
        Dispatch::after(1000, [&] { order << "1s-second"; });
        Dispatch::cancel(cancelled);
        // One millisecond short of the earliest delay, so nothing may run yet.
        time.advance(999);
        QVERIFY(order.isEmpty());
        time.advance(1);
        // Blocks due at the same moment run in the order they were scheduled.
        QCOMPARE(order, (QStringList{"1s", "1s-second"}));
        // The clock now stands at 6000, past the cancelled block's 1500 as well, so its absence
        // proves the cancelling.
        time.advance(5000);
        QCOMPARE(order, (QStringList{"1s", "1s-second", "2s"}));
    }

    void delayedBlockDroppedWithItsContext()
    {
        TestSupport::ManualClockScope time;
        bool ran = false;
        auto *context = new QObject;
        Dispatch::after(100, context, [&] { ran = true; });
        // The context dies before the block is due at 100, which must drop the block.
        delete context;
        time.advance(200);
        QVERIFY(!ran);
    }

    void repeatingTimerFiresUntilCancelled()
    {
        TestSupport::ManualClockScope time;
        int fires = 0;
        DispatchTimer timer;
        timer.start(1000, [&] {
            // Cancels the timer from inside its own callback.
            if (++fires == 3)
                timer.cancel();
        }, true);
        // The first fire is due at once, without waiting for an interval.
        time.advance(0);
        QCOMPARE(fires, 1);
        time.advance(10000);
        // The next fires come at 1000 and 2000. The third cancels, so the rest of the 10000 adds
        // none.
        QCOMPARE(fires, 3);
        QVERIFY(!timer.isActive());
    }

    void concurrentQueueSerialisesWrites()
    {
        ConcurrentQueue queue("test.queue");
        // A plain int: only the barrier keeps the four workers from losing increments.
        int counter = 0;
        int done = 0;
        for (int t = 0; t < 4; ++t) {
            Dispatch::globalAsync([&] {
                for (int i = 0; i < 1000; ++i)
                    queue.barrier([&] { ++counter; });
                // Counted on the main thread alone, so this counter needs no lock.
                Dispatch::mainAsync([&] { ++done; });
            });
        }
        QVERIFY(TestSupport::waitFor([&] { return done == 4; }));
        QCOMPARE(queue.sync([&] { return counter; }), 4000);
    }
};

class SettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void laterLayersWin()
    {
        QTemporaryFile user;
        QVERIFY(user.open());
        user.write("[services]\naggregation_base=http://user.example\n");
        // Closing flushes the text, so it is on disk before the settings read the file.
        user.close();

        const QString defaultValue = Settings::value("services", "aggregation_base");
        QVERIFY(!defaultValue.isEmpty());
        Settings::applyCommandLine({"h5host", "--settings", user.fileName()});
        QCOMPARE(Settings::value("services", "aggregation_base"), QString("http://user.example"));
        // The variable's name is the prefix, the section and the key in capitals, and it wins over
        // the file.
        qputenv("H5HOST_SERVICES_AGGREGATION_BASE", "http://env.example");
        QCOMPARE(Settings::value("services", "aggregation_base"), QString("http://env.example"));
        // The environment belongs to the process, so the variable would otherwise reach later
        // tests.
        qunsetenv("H5HOST_SERVICES_AGGREGATION_BASE");
        QCOMPARE(Settings::value("services", "missing_key", "fallback"), QString("fallback"));
    }
};

H5HOST_TEST(DispatchTest)
H5HOST_TEST(SettingsTest)

#include "tst_dispatch.moc"
