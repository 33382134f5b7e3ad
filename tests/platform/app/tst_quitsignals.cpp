#include "QuitSignals.h"
#include "TestRegistry.h"

#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Quit signals raised in a child of the test (forked with the handlers installed, so it runs
// only what a signal handler may). Signals that come together are one quit, after which the
// child goes on (and exits 3); a later one, or a quit outlasting its time-out, ends it at once.
class QuitSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuitSignals::install(); }

    void signalsTogetherQuitOnceALaterOneOrTheTimeOutEnds_data()
    {
        QTest::addColumn<int>("togetherMs");
        QTest::addColumn<int>("timeOutMs");
        QTest::addColumn<QList<int>>("raised");
        // 0: the child went on; else the signal that ended it.
        QTest::addColumn<int>("endedBy");
        const int term = SIGTERM, hup = SIGHUP, intr = SIGINT;
        const int hour = 3600 * 1000;
        QTest::newRow("a session's end: TERM and HUP") << 1000 << hour << QList<int>{term, hup} << 0;
        QTest::newRow("Ctrl+C twice at once") << 1000 << hour << QList<int>{intr, intr} << 0;
        QTest::newRow("all three at once") << 1000 << hour << QList<int>{hup, term, intr} << 0;
        // togetherMs 0: any second signal is a later one.
        QTest::newRow("HUP, TERM later") << 0 << hour << QList<int>{hup, term} << term;
        QTest::newRow("TERM, Ctrl+C later") << 0 << hour << QList<int>{term, intr} << intr;
        QTest::newRow("TERM, the quit hangs") << 1000 << 50 << QList<int>{term} << term;
        QTest::newRow("HUP and TERM, the quit hangs") << 1000 << 50 << QList<int>{hup, term} << hup;
    }

    void signalsTogetherQuitOnceALaterOneOrTheTimeOutEnds()
    {
        QFETCH(int, togetherMs);
        QFETCH(int, timeOutMs);
        QFETCH(QList<int>, raised);
        QFETCH(int, endedBy);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QuitSignals::setTimesForTesting(togetherMs, timeOutMs);
            for (const int signal : raised)
                ::raise(signal);
            if (!QuitSignals::heard())
                ::_exit(4);
            // A quit that never ends.
            if (timeOutMs < 1000)
                for (;;)
                    ::pause();
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        if (endedBy == 0) {
            QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
            QCOMPARE(WEXITSTATUS(status), 3);
        } else {
            QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("the child went on and exited with %1").arg(WEXITSTATUS(status))));
            QCOMPARE(WTERMSIG(status), endedBy);
        }
    }
};

H5HOST_TEST(QuitSignalsTest)
#include "tst_quitsignals.moc"
