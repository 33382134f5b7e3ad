#include "QuitSignals.h"
#include "TestRegistry.h"

#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The quit signals, each as the first and then another as the second, in a child of the test
// (forked with the handlers installed, so it runs only what a signal handler may): the first is
// taken as a quit, after which the child would go on; the second ends it at once, by that signal.
class QuitSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuitSignals::install(); }

    void aSecondQuitSignalEndsTheProcess_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("SIGTERM twice") << int(SIGTERM) << int(SIGTERM);
        QTest::newRow("Ctrl+C twice") << int(SIGINT) << int(SIGINT);
        QTest::newRow("SIGHUP, then SIGTERM") << int(SIGHUP) << int(SIGTERM);
        QTest::newRow("SIGTERM, then Ctrl+C") << int(SIGTERM) << int(SIGINT);
    }

    void aSecondQuitSignalEndsTheProcess()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::raise(first);
            ::raise(second);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("the child went on and exited with %1").arg(WEXITSTATUS(status))));
        QCOMPARE(WTERMSIG(status), second);
    }
};

H5HOST_TEST(QuitSignalsTest)
#include "tst_quitsignals.moc"
