#include "AppRun.h"
#include "EngineProcesses.h"
#include "XScreen.h"

#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <unistd.h>

using namespace EngineProcesses;

namespace {

// The alert's card: white or the notices' cream, over the dark window behind it.
bool light(const QColor &c)
{
    return c.red() > 225 && c.green() > 225 && c.blue() > 200;
}

// The h5host process under the run's process tree, or 0.
qint64 h5hostUnder(qint64 root)
{
    QList<qint64> level{root};
    while (!level.isEmpty()) {
        QList<qint64> next;
        for (const qint64 pid : level) {
            for (const Process &child : childrenOf(pid)) {
                if (!child.arguments.isEmpty() && child.arguments.first().endsWith("/h5host"))
                    return child.pid;
                next << child.pid;
            }
        }
        level = next;
    }
    return 0;
}

} // namespace

// scripts/run as a player starts it, with a private bus and keyring and the sandbox of its own,
// and the web engine's processes killed under the game: after the back-off's few reloads the
// player is told, in one alert, that the game cannot be shown, and nothing loads again; the
// dead zygotes are collected. The alert's 重新启动 starts the application again in place: the
// same process under the run, a new window, the game, the run's services answering it, the
// instance socket taken again. With the executable gone by then, the player is told so in
// the window, which stays. Closing the window ends the run, and nothing it started is left.
class EngineEndDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void aGameThatCannotBeShownRestartsInPlaceUnderTheRun_data()
    {
        QTest::addColumn<bool>("executableGone");
        // The renderers killed as they come, the zygotes left alive.
        QTest::addColumn<bool>("renderersOnly");
        QTest::newRow("started again") << false << false;
        QTest::newRow("the executable gone") << true << false;
        QTest::newRow("renderers killed, started again") << false << true;
    }

    void aGameThatCannotBeShownRestartsInPlaceUnderTheRun()
    {
        QFETCH(bool, executableGone);
        QFETCH(bool, renderersOnly);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));

        // The run's build folder, of its own: the demo keyring goes there. Its executable is a
        // name of the built one's own (a hard link beside it, a copy elsewhere), which can go
        // while the application runs.
        QTemporaryDir build(QFileInfo(H5HOST_EXECUTABLE).absolutePath() + "/h5host-run-XXXXXX");
        QVERIFY(build.isValid());
        QVERIFY(::link(H5HOST_EXECUTABLE, QFile::encodeName(build.filePath("h5host")).constData()) == 0
                || QFile::copy(H5HOST_EXECUTABLE, build.filePath("h5host")));
        QVERIFY(QFile::link(H5HOST_SANDBOX_EXECUTABLE, build.filePath("h5host-sandbox")));
        const QByteArray mark = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        app.set("H5HOST_RUN_BUILT", "1");
        app.set("H5HOST_BUILD_DIR", build.path());
        app.set("H5HOST_TEST_RUN", mark);
        for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "H5HOST_RUN_PRIVATE_BUS", "H5HOST_SERVICES_AGGREGATION_BASE",
                                 "H5HOST_SERVICES_PROPS_BASE", "H5HOST_SERVICES_CHANNEL_BASE"})
            app.unset(name);
        const auto end = qScopeGuard([&] {
            for (const qint64 pid : withEnvironment("H5HOST_TEST_RUN", mark))
                ::kill(pid_t(pid), SIGKILL);
        });
        QVERIFY(app.start("bash", {QStringLiteral(H5HOST_SOURCE_DIR "/scripts/run")}));

        qint64 pid = 0;
        QTRY_VERIFY2_WITH_TIMEOUT((pid = h5hostUnder(app.process().processId())) != 0, app.output().constData(), 60000);
        const qint64 parent = process(pid)->parent;
        unsigned long window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = x.windowOfProcess(pid)) != 0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(app.output().count("aggregation /init -> 200"), 1, 30000);

        // On screen: the alert's box in the middle of the window, its restart button on the right
        // (the cancel button on the left); the box's lower edge is found from below.
        const QRect onScreen = x.windowOnScreen(window);
        const auto boxBottom = [&](int column) {
            int y = onScreen.bottom() - 1;
            while (y > onScreen.center().y() && !light(x.pixel(QPoint(column, y))))
                --y;
            return y;
        };
        // Whether the middle of the window has held still for half a second (alerts fade in and
        // out, and a loaded machine shows the frames between far apart).
        QImage before;
        QElapsedTimer sinceChange;
        sinceChange.start();
        // What a wait that timed out saw change last, and how often: where in the middle, and
        // how long after the change before it.
        QString lastChange;
        int changes = 0;
        const auto still = [&] {
            const QImage now = x.grab(QRect(onScreen.center() - QPoint(200, 150), QSize(400, 300)));
            const QImage was = std::exchange(before, now);
            if (was != now) {
                QRect changed;
                for (int y = 0; y < now.height() && y < was.height(); ++y)
                    for (int x0 = 0; x0 < now.width() && x0 < was.width(); ++x0)
                        if (now.pixel(x0, y) != was.pixel(x0, y))
                            changed |= QRect(x0, y, 1, 1);
                lastChange = QStringLiteral("%1 changes, the last at (%2,%3) %4x%5, %6 ms after the one before")
                                 .arg(++changes).arg(changed.x()).arg(changed.y()).arg(changed.width())
                                 .arg(changed.height()).arg(sinceChange.elapsed());
                sinceChange.restart();
            }
            return sinceChange.elapsed() >= 500;
        };
        // The start-up notice (the run's services answered) closed by its button, below the
        // middle of the window in its brown.
        const auto brown = [](const QColor &c) { return c.red() > 110 && c.red() > c.green() + 40 && c.blue() < 90; };
        int noticeButton = 0;
        const auto findNoticeButton = [&] {
            for (int y = onScreen.center().y(); y < onScreen.bottom(); ++y) {
                if (brown(x.pixel(QPoint(onScreen.center().x(), y))))
                    return (noticeButton = y + 15) != 0;
            }
            return false;
        };
        // A point inside the alert's pill in a column: up from the box's lower edge to the pill's
        // rim, then a little further in.
        const auto pillAt = [&](int column) {
            int y = boxBottom(column);
            while (y > onScreen.center().y() && !brown(x.pixel(QPoint(column, y))))
                --y;
            return QPoint(column, y - 10);
        };
        // Once seen, seen: a still screen read again may catch a frame half drawn.
        const auto seen = [](bool &once, bool now) { return once = once || now; };
        bool shown = false;
        QTRY_VERIFY_WITH_TIMEOUT(seen(shown, still() && findNoticeButton()), 30000);
        x.click(QPoint(onScreen.center().x(), noticeButton));
        QTRY_VERIFY_WITH_TIMEOUT(!brown(x.pixel(QPoint(onScreen.center().x(), noticeButton))), 10000);

        const QList<qint64> zygotes = engineProcesses(pid, "zygote");
        // Six renderer ends, with the back-off's reloads between them (under 4 s in all).
        const QByteArray given = "not loading it again";
        if (renderersOnly) {
            QTRY_VERIFY2_WITH_TIMEOUT(killRenderers(pid) >= 0 && app.output().contains(given), app.output().constData(), 30000);
        } else {
            QVERIFY(killEngine(pid));
            QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains(given), app.output().constData(), 30000);
        }
        for (const qint64 zygote : zygotes)
            QVERIFY2(!isZombieOf(zygote, pid), qPrintable(QString("zygote %1 left a zombie").arg(zygote)));

        const int right = onScreen.center().x() + 60;
        shown = false;
        QTRY_VERIFY2_WITH_TIMEOUT(seen(shown, boxBottom(right) > onScreen.center().y() && still()),
                                  "no alert in the middle of the window", 30000);

        if (executableGone)
            QVERIFY(QFile::remove(build.filePath("h5host")));
        x.click(pillAt(right));

        if (executableGone) {
            // Told in an alert of its own while the window and the process stay.
            QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("cannot start again, the executable is gone"),
                                      app.output().constData(), 30000);
            shown = false;
            QTRY_VERIFY2_WITH_TIMEOUT(seen(shown, boxBottom(onScreen.center().x()) > onScreen.center().y() && still()),
                                      "no alert in the middle of the window", 30000);
            QCOMPARE(x.windowOfProcess(pid), window);
            QVERIFY2(!app.output().contains("quitting to start again"), app.output().constData());
            x.click(pillAt(onScreen.center().x()));
            // Sanitized and under load, the alert's going and the page drawn again have taken
            // a whole minute.
            changes = 0;
            shown = false;
            QTRY_VERIFY2_WITH_TIMEOUT(seen(shown, still()), qPrintable(lastChange), 120000);
            QCOMPARE(x.windowOfProcess(pid), window);
            x.closeWindow(window);
            QVERIFY(app.exitsCleanly());
            QTRY_VERIFY_WITH_TIMEOUT(withEnvironment("H5HOST_TEST_RUN", mark).isEmpty(), 10000);
            return;
        }

        // The same process started again under the run: a new window, the game, the services.
        const QByteArray again = "starting again in place, process " + QByteArray::number(pid);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains(again), app.output().constData(), 30000);
        // (The new X window may well have the old one's number: the old connection is gone.)
        QTRY_VERIFY_WITH_TIMEOUT((window = x.windowOfProcess(pid)) != 0, 30000);
        QCOMPARE(process(pid)->parent, parent);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().count("页面加载完成") == 2, app.output().constData(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(app.output().count("aggregation /init -> 200"), 2, 30000);
        QVERIFY2(!app.output().contains("already runs"), app.output().constData());
        QVERIFY2(!app.output().contains("not stored in the keychain"), app.output().constData());
        QCOMPARE(app.sockets().size(), 1);
        // Nothing of the run before is left unwaited for under the new image.
        QCOMPARE(zombiesOf(pid), QList<qint64>());
        // From the alert to the quit nothing loaded again.
        const QByteArray output = app.output();
        const qsizetype from = output.indexOf(given);
        const QByteArray after = output.mid(from, output.indexOf("quitting to start again", from) - from);
        QVERIFY2(!after.contains("game page reload in"), after.constData());

        // The window closed, the run ends with it and takes everything it started along.
        x.closeWindow(window);
        const bool clean = app.exitsCleanly();
        if (!clean)
            qWarning().noquote() << app.output().right(3000) << "status" << app.process().exitStatus() << app.process().exitCode();
        QVERIFY(clean);
        QTRY_VERIFY_WITH_TIMEOUT(withEnvironment("H5HOST_TEST_RUN", mark).isEmpty(), 10000);
        QVERIFY(app.sockets().isEmpty());
    }
};

H5HOST_TEST(EngineEndDesktopTest)
#include "tst_desktopengineend.moc"
