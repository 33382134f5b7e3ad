/*
 * Checks the shared keyed countdown: when it ticks and finishes, and how restarting, cancelling
 * and deleting an owner end a run. Tests start runs under a key, move a manual clock and compare
 * the recorded ticks and finished keys. Starts and cancels are handled in call order, and
 * existence checks answer off the main thread, so some results need a wait or a zero advance
 * first. The countdown is a process-wide instance and is reset after each test.
 */
#include "Dispatch.h"
#include "NVJHCountdown.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>
#include <atomic>
#include <memory>

namespace {
// Collects what a run reports. Its blocks hold a pointer to the recorder, so it must outlive the
// run or the run must be cancelled first.
struct Recorder {
    QList<double> ticks;
    QStringList finished;
    NVJHCountdown::TimeDownBlock progress() { return [this](double r) { ticks << r; }; }
    NVJHCountdown::FinishBlock finish() { return [this](const QString &key) { finished << key; }; }
};
} // namespace

class CountdownTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    NVJHCountdown *countdown() { return NVJHCountdown::shareInstance(); }
    void advance(qint64 ms) { m_time->advance(ms); }
    bool running(const QString &key) { return countdown()->timerDictionary().contains(key); }

private slots:
    // The clock is installed before a test starts its first countdown, so runs are timed by
    // advance and not by real seconds.
    void init() { m_time = std::make_unique<TestSupport::ManualClockScope>(); }
    void cleanup()
    {
        // Timers are cancelled while their clock is still installed.
        NVJHCountdown::resetForTesting();
        m_time.reset();
    }

    void ticksOncePerSecondThenFinishes_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QList<double>>("ticks");
        QTest::addColumn<qint64>("finishAfterMs");
        QTest::newRow("whole") << 3.0 << QList<double>{3, 2, 1} << qint64(3000);
        // A fraction still takes whole one-second steps: 0.5 is reported at 2 s, and the end comes
        // with the next step at 3 s, not at 2.5 s.
        QTest::newRow("fraction") << 2.5 << QList<double>{2.5, 1.5, 0.5} << qint64(3000);
        // Zero and negative times skip the ticks but still call the finish block at once, so
        // callers can rely on it.
        QTest::newRow("zero") << 0.0 << QList<double>{} << qint64(0);
        QTest::newRow("negative") << -4.0 << QList<double>{} << qint64(0);
    }
    void ticksOncePerSecondThenFinishes()
    {
        QFETCH(double, seconds);
        QFETCH(QList<double>, ticks);
        QFETCH(qint64, finishAfterMs);
        Recorder r;
        countdown()->time(seconds, r.progress(), r.finish(), "a");
        // Delivers what is already due without moving the clock.
        advance(0);
        QCOMPARE(r.ticks, ticks.mid(0, 1)); // the first tick comes at once
        // Stops one second short of the end. For 3 s it checks two ticks at 1 s and three at 2 s,
        // then the last second is split into 999 ms and 1 ms to pin down the finish.
        for (qint64 at = 1000; at < finishAfterMs; at += 1000) {
            advance(1000);
            QCOMPARE(r.ticks, ticks.mid(0, int(at / 1000) + 1));
        }
        if (finishAfterMs > 0) {
            QVERIFY(r.finished.isEmpty());
            QVERIFY(running("a"));
            advance(999);
            QVERIFY(r.finished.isEmpty());
            advance(1);
        }
        QCOMPARE(r.ticks, ticks);
        QCOMPARE(r.finished, QStringList{"a"});
        QVERIFY(!running("a"));
        // A finished run must stay silent: no further ticks and no second finish.
        advance(5000);
        QCOMPARE(r.ticks, ticks);
        QCOMPARE(r.finished, QStringList{"a"});
    }

    void restartReplacesTheRunAndItsBlocks()
    {
        Recorder first, second;
        countdown()->time(5, first.progress(), first.finish(), "a");
        advance(2000);
        countdown()->time(10, second.progress(), second.finish(), "a");
        advance(0);
        // The restart at 2 s keeps the ticks already delivered and adds none to the first recorder
        // afterwards.
        QCOMPARE(first.ticks, (QList<double>{5, 4, 3}));
        QCOMPARE(second.ticks, QList<double>{10});
        advance(3000); // the first run would have finished here
        QVERIFY(first.finished.isEmpty());
        QCOMPARE(countdown()->timerDictionary().keys(), QStringList{"a"});
        // The second run started at 2 s and lasts 10 s: 3000, 6999 and 1 ms after its start make
        // up exactly that.
        advance(6999);
        QVERIFY(second.finished.isEmpty());
        advance(1); // 12 s after the first start
        QCOMPARE(second.finished, QStringList{"a"});
        QVERIFY(first.finished.isEmpty());
        QCOMPARE(first.ticks.size(), 3);
    }

    void cancelStopsWithoutFinishAndLeavesOtherKeys()
    {
        Recorder a, b;
        countdown()->time(5, a.progress(), a.finish(), "a");
        countdown()->time(3, b.progress(), b.finish(), "b");
        advance(1000);
        // Answered on the countdown queue, where the block may cancel what it found.
        std::atomic<int> existed{-1}, neverStarted{-1};
        std::atomic<bool> onMain{true};
        countdown()->checkExistTimer("a", [&](bool exists) {
            onMain = Dispatch::isMainThread();
            countdown()->cancelTimer("a");
            // Set after the cancel, so once the test sees the value, the block has already made
            // its cancel call and recorded its thread.
            existed = exists;
        });
        countdown()->checkExistTimer("never-started", [&](bool exists) { neverStarted = exists; });
        QTRY_COMPARE(existed.load(), 1);
        QTRY_COMPARE(neverStarted.load(), 0);
        QVERIFY(!onMain);
        // Cancelling a key twice, or one that never ran, has no effect on the other runs.
        countdown()->cancelTimer("a");
        countdown()->cancelTimer("never-started");
        advance(10000);
        // Ticks at 0 and 1 s came before the cancel; the later 10 s add nothing.
        QCOMPARE(a.ticks, (QList<double>{5, 4}));
        QVERIFY(a.finished.isEmpty());
        QVERIFY(!running("a"));
        QCOMPARE(b.ticks, (QList<double>{3, 2, 1}));
        QCOMPARE(b.finished, QStringList{"b"});
    }

    void cancelFromItsOwnTickStopsAtOnce()
    {
        Recorder r;
        countdown()->time(5, [&](double left) {
            r.ticks << left;
            // The cancel comes from inside the tick. Although the clock jumps 10 s in one go,
            // neither the tick for 2 nor the finish may follow.
            if (left == 3)
                countdown()->cancelTimer("a");
        }, r.finish(), "a");
        advance(10000);
        QCOMPARE(r.ticks, (QList<double>{5, 4, 3}));
        QVERIFY(r.finished.isEmpty());
    }

    void finishMayStartItsKeyAgain()
    {
        QList<double> ticks;
        int finishes = 0;
        // The block captures itself by reference to start the next run, so it has to stay alive
        // until the last finish.
        std::function<void(const QString &)> again = [&](const QString &key) {
            // The new run takes the key that has just finished, and clearing up the old run must
            // not remove it. Three runs of 2 s fit into the single 10 s advance.
            if (++finishes < 3)
                countdown()->time(2, [&](double left) { ticks << left; }, again, key);
        };
        countdown()->time(2, [&](double left) { ticks << left; }, again, "online_time_report");
        advance(10000);
        QCOMPARE(finishes, 3);
        QCOMPARE(ticks, (QList<double>{2, 1, 2, 1, 2, 1}));
        QVERIFY(!running("online_time_report"));
    }

    void windowCancelsByPrefixAndKeepsTheEngineKeys()
    {
        const QStringList keys{"luck_time", "bug_time", "shop_time", "online_time_report", "2-timeLimit",
                               "7-12xg", "11-34", "1-5", "LimitTimePopClose"};
        for (const QString &key : keys)
            countdown()->time(60, {}, {}, key);
        advance(0);

        // The hyphen is part of the prefix: "1-" ends "1-5" but leaves "11-34", which a bare "1"
        // would also match.
        countdown()->removeTimeKeyWith("1-");
        QVERIFY(!running("1-5"));
        QVERIFY(running("11-34"));
        countdown()->removeTimeKeyWith("7-");
        QVERIFY(!running("7-12xg"));
        QVERIFY(running("2-timeLimit"));

        // An empty prefix clears every window key, even LimitTimePopClose, which has no hyphen,
        // and spares the four keys used by the engine.
        countdown()->removeTimeKeyWith("");
        QCOMPARE(countdown()->timerDictionary().keys(),
                 (QStringList{"bug_time", "luck_time", "online_time_report", "shop_time"}));
    }

    void blocksAreReleasedWhenTheRunEndsAndSkippedWhenTheOwnerIsGone()
    {
        // What the blocks capture is released on finish, on cancel and on restart.
        auto held = std::make_shared<int>(0);
        // Watches the captured value without keeping it alive; it expires once the last block
        // holding a copy is destroyed.
        const std::weak_ptr<int> watch = held;
        countdown()->time(1, [held](double) {}, [held](const QString &) {}, "finishes");
        countdown()->time(9, [held](double) {}, [held](const QString &) {}, "cancelled");
        countdown()->time(9, [held](double) {}, [held](const QString &) {}, "restarted");
        // Drops the test's own reference, leaving the blocks as the only holders.
        held.reset();
        advance(0);
        countdown()->time(9, {}, {}, "restarted");
        countdown()->cancelTimer("cancelled");
        // Lets the one-second run finish. The other two have been cancelled or replaced by then,
        // so no copy should remain.
        advance(1000);
        QVERIFY(watch.expired());

        auto *owner = new QObject;
        Recorder r;
        countdown()->time(3, r.progress(), r.finish(), "owned", owner);
        advance(1000);
        // Deleted after the ticks for 3 and 2. The rest of the run calls neither block, and its
        // key still disappears.
        delete owner;
        advance(5000);
        QCOMPARE(r.ticks, (QList<double>{3, 2}));
        QVERIFY(r.finished.isEmpty());
        QVERIFY(!running("owned"));
    }

    void callsFromAnotherThreadKeepTheirOrder()
    {
        Recorder r;
        bool sent = false;
        Dispatch::globalAsync([&] {
            // Order decides the result: the cancel must hit the 9 s run and not the 2 s one. A
            // swap would leave ticks from 9 or no run at all.
            countdown()->time(9, r.progress(), r.finish(), "a");
            countdown()->cancelTimer("a");
            countdown()->time(2, r.progress(), r.finish(), "a");
            // Posted after the three calls, so the test advances the clock only when all of them
            // have been made.
            Dispatch::mainAsync([&] { sent = true; });
        });
        QVERIFY(TestSupport::waitFor([&] { return sent; }));
        advance(0);
        advance(2000);
        QCOMPARE(r.ticks, (QList<double>{2, 1}));
        QCOMPARE(r.finished, QStringList{"a"});
    }

    void timeTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("hms");
        QTest::addColumn<QString>("mmss");
        // 3725 s is 1 h, 2 min and 5 s. The short form has no hours, so they run on in the
        // minutes: 62:05.
        QTest::newRow("3725") << 3725.0 << "01:02:05" << "62:05";
        QTest::newRow("36000") << 36000.0 << "10:00:00" << "600:00";
        // Fractions are cut off, not rounded: 65.9 s shows as 1 min 5 s.
        QTest::newRow("65.9") << 65.9 << "00:01:05" << "01:05";
        QTest::newRow("600") << 600.0 << "00:10:00" << "10:00";
        // Two digits are a minimum width, so hours and minutes grow to three or four digits when
        // needed.
        QTest::newRow("100 h") << 360000.0 << "100:00:00" << "6000:00";
        // Negative times show as zero instead of with a minus sign.
        QTest::newRow("negative") << -1.0 << "00:00:00" << "00:00";
    }
    void timeTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, hms);
        QFETCH(QString, mmss);
        QCOMPARE(NVJHCountdown::createTimeStingWithTime(seconds), hms);
        QCOMPARE(NVJHCountdown::createMMSS(seconds), mmss);
    }
};

H5HOST_TEST(CountdownTest)
#include "tst_countdown.moc"
