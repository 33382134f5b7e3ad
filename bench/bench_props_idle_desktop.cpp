// What the player pays for a props window left open: the application as it starts on a
// desktop (the demo game page in its web view, the real core and SDKs against the sandbox's
// services, the real clock), on the X display DISPLAY names, with the gift window and then
// the super-discount window open over the game and nothing else moving. CPU time of the whole
// process (every thread: the web engine's browser side, the OpenGL compositor's) per second of
// wall time, next to the same process with nothing open; the mean of the figures before the
// first window and after the last is the baseline. Each phase also says how many times a
// second the window was composed and which widgets painted, and which threads burned.
// With OpenGL the window holding the page is composed as a whole at every repaint of any
// widget in it; QT_XCB_GL_INTEGRATION=none draws it all in software, and so does a display
// whose OpenGL is a software rasterizer (Xvfb's llvmpipe) unless QT_WIDGETS_RHI=1 keeps OpenGL.
// Goal: an open window adds under 1 % of one core.
// Run (a private X server and keyring, as the desktop tests have them):
//   dbus-run-session -- tests/desktop/xvfb-exec 1600x900 build/bench/bench_props_idle_desktop [seconds per phase]
//   QT_XCB_GL_INTEGRATION=none dbus-run-session -- tests/desktop/xvfb-exec 1600x900 build/bench/...
#include "AppDelegate.h"
#include "Button.h"
#include "Dispatch.h"
#include "HostViewController.h"
#include "NVJHInitNoticeView.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsSDK.h"
#include "PropsBench.h"
#include "Sandbox.h"
#include "SandboxFixture.h"
#include "Screen.h"
#include "Settings.h"
#include "WebView.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <cstdio>

namespace {

constexpr double Goal = 0.01; // of one core

// Paints and compositions while a phase runs.
class PaintCount : public QObject
{
public:
    qint64 compositions = 0;
    QHash<QByteArray, qint64> paints; // class name -> paint events

    void reset()
    {
        compositions = 0;
        paints.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            ++compositions;
        else if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints[watched->metaObject()->className()];
        return false;
    }
};

// CPU seconds of each thread of the process now, by thread id, with the thread's name.
struct ThreadTimes {
    QMap<QString, QPair<QString, double>> byId;
};

ThreadTimes threadTimes()
{
    ThreadTimes times;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString &id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // After the name: state is field 3; utime and stime are fields 14 and 15.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        const double cpu = (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick;
        times.byId.insert(id, {QString::fromUtf8(line.mid(open + 1, close - open - 1)), cpu});
    }
    return times;
}

// The threads that burned most between two readings, summed by name ("llvmpipe-3" with its
// kind), as "name 1.2 %" per second of wall time.
QString burners(const ThreadTimes &from, const ThreadTimes &to, double wall)
{
    QMap<QString, double> byName;
    for (auto it = to.byId.constBegin(); it != to.byId.constEnd(); ++it) {
        QString name = it.value().first;
        while (!name.isEmpty() && name.back().isDigit())
            name.chop(1);
        byName[name] += it.value().second - from.byId.value(it.key(), {QString(), 0.0}).second;
    }
    QList<QPair<double, QString>> ranked;
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    QStringList shown;
    for (qsizetype i = 0; i < ranked.size() && i < 5 && ranked.at(i).first > 0; ++i)
        shown << QStringLiteral("%1 %2 %").arg(ranked.at(i).second).arg(ranked.at(i).first / wall * 100, 0, 'f', 2);
    return shown.join(QStringLiteral(", "));
}

struct Phase {
    double share = 0; // of one core
    QString detail;
};

// The CPU share while the event loop runs for seconds, and what was drawn meanwhile.
Phase measure(PaintCount &count, double seconds)
{
    count.reset();
    const ThreadTimes threads = threadTimes();
    const double cpu = PropsBench::cpuSeconds(), wall = PropsBench::wallSeconds();
    QEventLoop loop;
    Dispatch::after(qint64(seconds * 1000), [&loop] { loop.quit(); });
    loop.exec();
    const double spent = PropsBench::cpuSeconds() - cpu, elapsed = PropsBench::wallSeconds() - wall;
    QList<QPair<qint64, QByteArray>> painted;
    for (auto it = count.paints.constBegin(); it != count.paints.constEnd(); ++it)
        painted.append({it.value(), it.key()});
    std::sort(painted.begin(), painted.end(), std::greater<>());
    QStringList paints;
    for (qsizetype i = 0; i < painted.size() && i < 12; ++i)
        paints << QStringLiteral("%1 %2/s").arg(QString::fromUtf8(painted.at(i).second)).arg(double(painted.at(i).first) / elapsed, 0, 'f', 1);
    Phase phase;
    phase.share = spent / elapsed;
    phase.detail = QStringLiteral("  composed %1/s; painted %2\n  threads: %3")
                       .arg(double(count.compositions) / elapsed, 0, 'f', 1)
                       .arg(paints.isEmpty() ? QStringLiteral("nothing") : paints.join(QStringLiteral(", ")))
                       .arg(burners(threads, threadTimes(), elapsed));
    return phase;
}

QPointer<NVPropsGiftWindow> openWindow(const std::function<void()> &open, const char *what)
{
    open();
    QPointer<NVPropsGiftWindow> window;
    PropsBench::waitOrDie(
        [&] {
            const QList<NVPropsGiftWindow *> windows = NVPropsGiftWindow::openWindows();
            window = windows.isEmpty() ? nullptr : windows.last();
            return window && window->isVisible() && window->content() && window->content()->currentCell();
        },
        what, 20000);
    return window;
}

void closeWindow(QPointer<NVPropsGiftWindow> window)
{
    QPointer<Cover> cover = window->coverView();
    window->closeClick();
    PropsBench::waitOrDie([&] { return !window && !cover; }, "closing the window");
}

// Lets what is under way (replies, pictures, animations, the page drawing) come to rest.
void rest(double seconds)
{
    QEventLoop loop;
    Dispatch::after(qint64(seconds * 1000), [&loop] { loop.quit(); });
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qFatal("bench_props_idle_desktop runs on an X display (tests/desktop/xvfb-exec)");
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("H5HOST_RESOURCES"))
        qputenv("H5HOST_RESOURCES", H5HOST_SOURCE_DIR "/resources");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSupport::prepareProcess();
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=false"));
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 20.0;

    Sandbox sandbox(sandboxDataWithoutLuckyGift());
    QString error;
    if (!sandbox.start({}, &error))
        qFatal("sandbox: %s", qPrintable(error));
    Settings::setOverride("services", "aggregation_base", sandbox.aggregationBase());
    Settings::setOverride("services", "props_base", sandbox.propsBase());
    Settings::setOverride("services", "channel_base", sandbox.channelBase());

    // As main() starts it.
    const bool openGL = WebView::prepareGraphics();
    Screen::main().fitAvailableArea();
    auto *delegate = new AppDelegate;
    delegate->applicationDidFinishLaunchingWithOptions({});
    QWidget *top = Screen::main().widget();
    top->move(0, 0);
    PropsBench::waitOrDie([&] { return delegate->gameViewController() && delegate->gameViewController()->wkWebView(); },
                          "the game page", 20000);
    PropsBench::waitOrDie([&] { return !delegate->gameViewController()->wkWebView()->isLoading(); }, "the game page's load",
                          30000);
    // The start-up notice over the game, closed as its button does.
    PropsBench::waitOrDie([&] { return top->findChild<NVJHInitNoticeView *>() != nullptr; }, "the start-up notice", 20000);
    top->findChild<NVJHInitNoticeView *>()->closeBtn()->click();
    PropsBench::waitOrDie([&] { return top->findChild<NVJHInitNoticeView *>() == nullptr; }, "closing the notice");

    // A signed-in player's role reported, as the page's role report hands it on.
    const NVJSuperRoleModel role = SandboxClient().reportedRole();
    if (role.superrole_id.isEmpty())
        qFatal("the sandbox did not take the role");
    NVPropsSDK::sharedInstance()->props_roleUpdateWithRoleModel(role);

    PaintCount count;
    app.installEventFilter(&count);
    std::printf("%s, window %dx%d, %.0f s a phase\n", openGL ? "OpenGL" : "no OpenGL", top->width(), top->height(),
                seconds);
    rest(3);
    const Phase before = measure(count, seconds);
    std::printf("nothing open: %.3f %% of one core\n%s\n", before.share * 100, qPrintable(before.detail));

    struct Opened {
        const char *name;
        std::function<void()> open;
        Phase phase;
    };
    QList<Opened> windows{{"gift window", [] { NVPropsSDK::sharedInstance()->props_openPropsShop(); }, {}},
                          {"super-discount window", [] { NVPropsSDK::sharedInstance()->props_openSuperDiscount(); }, {}}};
    for (Opened &opened : windows) {
        QPointer<NVPropsGiftWindow> window = openWindow(opened.open, opened.name);
        rest(3);
        opened.phase = measure(count, seconds);
        std::printf("%s open: %.3f %% of one core\n%s\n", opened.name, opened.phase.share * 100,
                    qPrintable(opened.phase.detail));
        closeWindow(window);
        rest(3);
    }
    const Phase after = measure(count, seconds);
    std::printf("nothing open after: %.3f %% of one core\n%s\n", after.share * 100, qPrintable(after.detail));

    const double baseline = (before.share + after.share) / 2;
    bool met = true;
    for (const Opened &opened : windows) {
        const double added = opened.phase.share - baseline;
        std::printf("%s adds %.3f %% (goal < %.1f %%)\n", opened.name, added * 100, Goal * 100);
        met = met && added < Goal;
    }
    std::fflush(stdout);
    delete delegate;
    Screen::main().closeWindows();
    return met ? 0 : 1;
}
