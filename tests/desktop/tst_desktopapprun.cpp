#include "AppRun.h"
#include "XScreen.h"

#include "TestRegistry.h"

#include <QGuiApplication>
#include <QTest>

#include <csignal>

// The application itself, started as a player starts it (its own process, against the
// sandbox) and closed as a window manager closes it: it keeps the one X window it opened with
// while the game page comes, and it ends without a web page outliving the web engine's profile
// and without leaving its instance socket behind. The desktop session's end quits it the same
// way.
class ApplicationRunDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowStaysOneXWindowAndTheExitIsClean()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");

        // Defaults, caches and the instance socket of its own.
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        QVERIFY(app.start());

        // Its window as soon as the X server maps it (the black launch screen), and once the
        // game page has loaded in it.
        const unsigned long first = app.waitForWindow(x);
        QVERIFY(first != 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
        QCOMPARE(x.windowOfProcess(app.process().processId()), first);
        QCOMPARE(app.sockets().size(), 1);

        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());
        const QByteArray output = app.output();
        QVERIFY2(!output.contains("Release of profile requested"), output.constData());
        QCOMPARE(app.sockets(), QStringList());
    }

    // The session manager's SIGTERM, a closed terminal's SIGHUP and Ctrl+C's SIGINT, one start
    // after another in one home: each run quits as a window close does, with status 0 and the
    // quit's work done (its socket removed, which only the quit does), and the next start runs.
    void theSessionsEndQuitsAsAWindowCloseDoes()
    {
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            QVERIFY(app.start());
            QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
            QCOMPARE(app.sockets().size(), 1);

            ::kill(pid_t(app.process().processId()), signal);
            QVERIFY2(app.exitsCleanly(), qPrintable(QString("signal %1: %2").arg(signal).arg(QString(app.output()))));
            const QByteArray output = app.output();
            QVERIFY2(output.contains("quitting on SIG"), output.constData());
            QVERIFY2(!output.contains("Release of profile requested"), output.constData());
            QCOMPARE(app.sockets(), QStringList());
        }
    }
};

H5HOST_TEST(ApplicationRunDesktopTest)
#include "tst_desktopapprun.moc"
