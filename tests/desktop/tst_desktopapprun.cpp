#include "AppRun.h"
#include "EngineProcesses.h"
#include "PropertyList.h"
#include "XScreen.h"

#include "TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

    // A session's end sends SIGTERM and SIGHUP at once: the quit runs once, whole. An order the
    // page has heard the end of is kept in the file only until the book's next write, which
    // only the quit makes here; the other order stays.
    void aSessionsEndOfTwoSignalsQuitsOnce()
    {
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        const QString folder = app.folder(QStringLiteral("data")) + QLatin1Char('/') + Bundle::identifier();
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/pay-orders.json");
        const auto order = [](const char *number, const char *state, const char *told) {
            return QJsonObject{{"orderNumber", number}, {"cpExtend", "g-1"}, {"userName", "player"}, {"state", state},
                               {"way", "wallet"}, {"told", told}, {"madeAtMs", QDateTime::currentMSecsSinceEpoch()}};
        };
        const auto numbers = [&file] {
            QFile f(file);
            QStringList kept;
            if (f.open(QIODevice::ReadOnly)) {
                for (const QJsonValue &o : QJsonDocument::fromJson(f.readAll()).object().value("orders").toArray())
                    kept << o.toObject().value("orderNumber").toString();
            }
            return kept;
        };
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{{"orders", QJsonArray{order("heard", "paid", "paid"),
                                                                   order("owed", "not_paid", "nothing")}}})
                        .toJson());
        }
        QVERIFY(app.start());
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
        QCOMPARE(numbers(), QStringList({"heard", "owed"}));

        const pid_t pid = pid_t(app.process().processId());
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGHUP);
        QVERIFY2(app.exitsCleanly(), qPrintable(QString("exit %1: %2").arg(app.process().exitCode()).arg(QString(app.output()))));
        QCOMPARE(numbers(), QStringList({"owed"}));
        QCOMPARE(app.sockets(), QStringList());
    }

    // The player's size and place for the window come back at the next start.
    void theWindowKeepsItsSizeAndPlaceAcrossStarts()
    {
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        QVERIFY(app.start());
        unsigned long window = app.waitForWindow(x);
        QVERIFY(window != 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
        const QSize size(1000, 600);
        x.resizeWindow(window, size);
        QTRY_COMPARE_WITH_TIMEOUT(x.windowOnScreen(window).size(), size, 10000);
        const QPoint place = x.windowOnScreen(window).topLeft();
        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());

        QVERIFY(app.start());
        window = app.waitForWindow(x);
        QVERIFY(window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(x.windowOnScreen(window), QRect(place, size), 10000);
        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());
    }

    // Started without a session bus, on a display a bus could be started for: nothing of the
    // run's outlives it (no bus, keyring or accessibility bus started for it), and the OpenGL
    // driver's shader cache stays inside the bundle's cache folder.
    void nothingOutlivesARunWithoutASessionBus()
    {
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        app.unset(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // Where a bus started for it, and any cache of no one's, would be written.
        app.set(QStringLiteral("HOME"), app.folder(QStringLiteral("home")));
        QVERIFY(QDir().mkpath(app.folder(QStringLiteral("home"))));
        const QByteArray runtime = QFile::encodeName(app.folder(QStringLiteral("runtime")));
        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(x) != 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());

        const QList<qint64> left = EngineProcesses::withEnvironment("XDG_RUNTIME_DIR", runtime);
        for (const qint64 pid : left)
            ::kill(pid_t(pid), SIGTERM);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 process(es) outlived the run").arg(left.size())));
        const QString cache = app.folder(QStringLiteral("cache"));
        const QStringList outside = QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY2(outside == QStringList({Bundle::identifier()}), qPrintable(outside.join(", ")));
        QVERIFY(!QFileInfo::exists(app.folder(QStringLiteral("home")) + QStringLiteral("/.cache")));
    }
};

H5HOST_TEST(ApplicationRunDesktopTest)
#include "tst_desktopapprun.moc"
