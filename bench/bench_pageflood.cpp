// The process's memory while a page floods its console and its script message bridge, beside
// the same page left alone for as long. Each run loads the page afresh, lets it tick (20 000
// calls a tick when it floods), then waits for the process to settle.
// Run: build/bench/bench_pageflood [seconds [settle seconds [run...]]]   (60, 20 and all runs by default)
#include "FakeService.h"
#include "ScriptMessageHandler.h"
#include "TestSupport.h"
#include "UserContentController.h"
#include "WebBench.h"
#include "WebNavigationDelegate.h"
#include "WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Finds the field's line in the kernel's status text for this process alone, child processes not
// counted, and returns its number in kB; "VmRSS" matches a line such as "VmRSS:   204800 kB" and
// gives 204800. With no match the captured text is empty and the result is 0.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    const QRegularExpression line(QStringLiteral(R"(%1:\s+(\d+) kB)").arg(QLatin1String(field)));
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// Writing 5 to clear_refs makes Linux set the peak resident size (VmHWM) back to the current one.
// Without it a run would report the highest peak of any run before it in this process.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Runs the event loop for ms.
void spin(qint64 ms)
{
    QElapsedTimer clock;
    clock.start();
    // The limit lies a second past ms so that the clock, not the timeout, ends the wait.
    TestSupport::waitFor([&] { return clock.elapsed() >= ms; }, int(ms) + 1000);
}

// The end time is checked only after a whole tick, so a run overshoots by however long its last
// perTick calls take. The 16 ms timeout between ticks gives the page's own event loop a turn.
const char *kPage = R"HTML(<html><head><title>page</title></head><body><script>
// Calls what once per call, perCall times a tick, for ms; the title says when it is over.
function run(ms, perTick, what) {
    const end = Date.now() + ms;
    let n = 0;
    function tick() {
        for (let i = 0; i < perTick; ++i)
            what(n++);
        if (Date.now() < end)
            setTimeout(tick, 16);
        else
            document.title = 'done';
    }
    tick();
}
</script></body></html>)HTML";

struct Counter : ScriptMessageHandler {
    qint64 messages = 0;
    void userContentController(UserContentController *, const ScriptMessage &) override { ++messages; }
};

struct Loaded : WebNavigationDelegate {
    int finished = 0;
    void webViewDidFinishNavigation(WebView *) override { ++finished; }
};

// The runs named on the command line, all when none is.
QStringList g_only;

// Takes one run from a fresh view to its printed line: load, rest, read the starting size, flood,
// settle, read again. The order matters, since each figure is the state of the whole process at
// that moment.
void measure(const char *name, const QString &what, int perTick, qint64 seconds, qint64 settleSeconds, FakeService &service)
{
    if (!g_only.isEmpty() && !g_only.contains(QLatin1String(name)))
        return;
    Counter counter;
    auto *controller = new UserContentController;
    controller->addScriptMessageHandler(&counter, QStringLiteral("h5host"));
    WebView view(controller);
    Loaded loaded;
    view.setNavigationDelegate(&loaded);
    view.resize(667, 375);
    view.show();
    view.loadRequest(UrlRequest{QUrl(service.url(QStringLiteral("/page")))});
    TestSupport::waitFor([&] { return loaded.finished > 0; }, 30000);
    // Memory still moving from the load would otherwise be counted as the flood's.
    spin(3000);
    const qint64 before = statusKb("VmRSS");
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    // The three texts go into one arg call, which fills the places in a single pass, so a percent
    // sign inside what is left alone. For 60 seconds the script begins run(60000, 20000, ...). The
    // closing 0 makes the script's result a plain number.
    view.evaluateJavaScript(QStringLiteral("run(%1, %2, %3); 0").arg(QString::number(seconds * 1000), QString::number(perTick), what));
    // Ten minutes are allowed beyond the run, as a flooded page can reach its end time late.
    TestSupport::waitFor([&] { return view.title() == QLatin1String("done"); }, int(seconds * 1000) + 600000);
    const qint64 ran = clock.elapsed();
    spin(settleSeconds * 1000);
    // Read after the settling, so the peak also covers work still queued when the page finished.
    const qint64 peak = statusKb("VmHWM");
    const qint64 after = statusKb("VmRSS");
    // Shifting by 10 turns kB into MB: a rise of 51200 kB prints as 50.
    std::printf("%-8s %3llds: resident %6lld MB before, peak %6lld MB (+%lld), %6lld MB after %llds (+%lld); "
                "page ran %.1f s, %lld messages handled\n",
                name, (long long)seconds, before >> 10, peak >> 10, (peak - before) >> 10, after >> 10,
                (long long)settleSeconds, (after - before) >> 10, ran / 1000.0, (long long)counter.messages);
    std::fflush(stdout);
    // The counter lives on this stack frame, so the handler is taken out before it goes.
    view.userContentController()->removeScriptMessageHandlerForName(QStringLiteral("h5host"));
}

} // namespace

int main(int argc, char **argv)
{
    prepareOffscreenWebEngine();
    // Qt needs this attribute set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSupport::prepareProcess();
    const qint64 seconds = argc > 1 ? std::atoll(argv[1]) : 60;
    const qint64 settle = argc > 2 ? std::atoll(argv[2]) : 20;
    for (int i = 3; i < argc; ++i)
        g_only << QString::fromLocal8Bit(argv[i]);
    FakeService service;
    service.route(QStringLiteral("/page"), 200, kPage, "text/html");

    std::printf("goal: a flood raises the peak by less than 50 MB over the page left alone, and the process comes back after\n");
    // The idle run makes the same 20 000 calls a tick to an empty function, so the cost of the
    // loop itself is in the figure the floods are held against.
    measure("idle", QStringLiteral("function (n) {}"), 20000, seconds, settle, service);
    measure("console", QStringLiteral("function (n) { console.log('flood line ' + n); }"), 20000, seconds, settle, service);
    measure("bridge",
            QStringLiteral("function (n) { window.webkit.messageHandlers.h5host.postMessage({fun: 'flood', n: n}); }"),
            20000, seconds, settle, service);
    // Roads round the page's bounds: the console of a frame the page makes, the channel's transport.
    measure("frame",
            QStringLiteral("(function () { const f = document.body.appendChild(document.createElement('iframe'));"
                           " return function (n) { f.contentWindow.console.log('flood line ' + n); }; })()"),
            20000, seconds, settle, service);
    measure("channel", QStringLiteral("function (n) { qt.webChannelTransport.send('{\"type\":4}'); }"), 20000, seconds, settle,
            service);
    // The goal is printed for the reader to judge; the figures do not affect the exit status.
    return 0;
}
