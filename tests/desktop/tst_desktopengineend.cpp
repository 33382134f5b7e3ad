#include "AppRun.h"
#include "XScreen.h"

#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

struct Process {
    qint64 pid = 0;
    qint64 parent = 0;
    char state = 0;
    QList<QByteArray> arguments;
};

std::optional<Process> process(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    cmdline.open(QIODevice::ReadOnly);
    // The engine writes its title over its arguments: one line, spaces between them.
    return Process{pid, fields[1].toLongLong(), fields[0].at(0), cmdline.readAll().replace('\0', ' ').split(' ')};
}

QList<Process> childrenOf(qint64 parent)
{
    QList<Process> found;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (const auto p = process(entry.toLongLong()); p && p->parent == parent)
            found << *p;
    }
    return found;
}

QList<qint64> childPids(qint64 parent)
{
    QList<qint64> pids;
    for (const Process &p : childrenOf(parent))
        pids << p.pid;
    return pids;
}

// The children of parent that the web engine started as type.
QList<qint64> engineProcesses(qint64 parent, const QByteArray &type)
{
    QList<qint64> pids;
    for (const Process &p : childrenOf(parent)) {
        if (p.arguments.contains("--type=" + type))
            pids << p.pid;
    }
    return pids;
}

// Whether pid is a child of parent that has ended and was never waited for.
bool isZombieOf(qint64 pid, qint64 parent)
{
    const auto p = process(pid);
    return p && p->parent == parent && p->state == 'Z';
}

bool light(const QColor &c)
{
    return c.red() > 225 && c.green() > 225 && c.blue() > 225;
}

} // namespace

// The web engine's processes killed under the running application (both zygotes, then the game
// page's renderer): no page can get a renderer any more. After the back-off's few reloads the
// player is told, in one alert, that the game cannot be shown, and nothing loads again; the dead
// zygotes are collected. The alert's restart ends this process cleanly and starts the application
// anew, which takes the instance socket over and shows the game.
class EngineEndDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void aGameThatCannotBeShownOffersARestart()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        QVERIFY(app.start());
        const unsigned long window = app.waitForWindow(x);
        QVERIFY(window != 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);

        const qint64 pid = app.process().processId();
        // The renderers are forked from the zygotes, and keep their command line.
        const QList<qint64> zygotes = engineProcesses(pid, "zygote");
        QList<qint64> renderers;
        for (const qint64 zygote : zygotes)
            renderers << childPids(zygote);
        QVERIFY2(!zygotes.isEmpty() && !renderers.isEmpty(), qPrintable(QString("pid %1 children %2 zygotes %3").arg(pid).arg(childPids(pid).size()).arg(zygotes.size())));
        for (const qint64 zygote : zygotes)
            QCOMPARE(::kill(pid_t(zygote), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(isZombieOf(zygotes.first(), pid), 10000);
        for (const qint64 renderer : renderers)
            ::kill(pid_t(renderer), SIGKILL);

        // Six renderer ends, with the back-off's reloads between them (under 4 s in all).
        const QByteArray given = "not loading it again";
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains(given), app.output().constData(), 30000);
        for (const qint64 zygote : zygotes)
            QVERIFY2(!isZombieOf(zygote, pid), qPrintable(QString("zygote %1 left a zombie").arg(zygote)));

        // On screen: the alert's box in the middle of the window, its restart button on the right
        // (the cancel button on the left); the box's lower edge is found from below.
        const QRect onScreen = x.windowOnScreen(window);
        const int buttonX = onScreen.center().x() + 60;
        const auto boxBottom = [&] {
            int y = onScreen.bottom() - 1;
            while (y > onScreen.center().y() && !light(x.pixel(QPoint(buttonX, y))))
                --y;
            return y;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(boxBottom() > onScreen.center().y(), "no alert in the middle of the window", 10000);
        x.click(QPoint(buttonX, boxBottom() - 22));
        QVERIFY2(app.exitsCleanly(), app.output().constData());

        // From the alert to the quit nothing loaded again. The engine may still end a renderer it
        // was starting for the load under way; the host takes no more ends.
        const QByteArray output = app.output();
        const qsizetype from = output.indexOf(given);
        const QByteArray after = output.mid(from, output.indexOf("quitting to start again", from) - from);
        QVERIFY2(!after.contains("game page reload in"), after.constData());
        QCOMPARE(output.count("the game page's renderer ended"), 6);

        const QRegularExpressionMatch started
            = QRegularExpression("started again as process (\\d+)").match(QString::fromUtf8(app.output()));
        QVERIFY2(started.hasMatch(), app.output().constData());
        const qint64 again = started.captured(1).toLongLong();
        const auto end = qScopeGuard([again] { ::kill(pid_t(again), SIGKILL); });
        QTRY_VERIFY_WITH_TIMEOUT(x.windowOfProcess(again) != 0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().count("页面加载完成") == 2, app.output().constData(), 60000);
        QVERIFY2(!app.output().contains("already runs"), app.output().constData());
        QCOMPARE(app.sockets().size(), 1);

        // The new process quits as usual: its socket goes with it.
        QCOMPARE(::kill(pid_t(again), SIGTERM), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.sockets().isEmpty(), app.output().constData(), 30000);
    }
};

H5HOST_TEST(EngineEndDesktopTest)
#include "tst_desktopengineend.moc"
