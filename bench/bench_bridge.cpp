// Bridge round trip (page postMessage -> native -> CallbackFromIOS) next to a bare web
// channel echo, and launch to game page loaded (without the launch pause) next to a bare
// web view loading the same page. Run: build/bench/bench_bridge [messages] [launches]
#include "AppDelegate.h"
#include "HostViewController.h"
#include "JHLCoreEntity.h"
#include "ManualClock.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WebBench.h"
#include "WebView.h"
#include "Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>

namespace {

// Answers every props opener at once with a recharge request, so each message comes back.
class EchoCore : public JHLCoreEntity
{
public:
    void nvjh_openGmShop() override
    {
        if (delegate())
            delegate()->rechargeCallBack(QStringLiteral("openChargeView"));
    }
    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &) override { return true; }
};

class Echo : public QObject
{
    Q_OBJECT
public:
    QWebEnginePage *page = nullptr;
    bool connected = false;
    Q_INVOKABLE void ready() { connected = true; }
    Q_INVOKABLE void ping(const QString &text)
    {
        page->runJavaScript(QStringLiteral("echoBack('") + text + QStringLiteral("')"));
    }
};

double mean(const QList<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0 : sum / values.size();
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    TestSupport::waitFor([&] { return done; }, 30000);
    return result;
}

// Starts a run in the page and sleeps in the event loop until the page's title says it is
// over: nothing asks the page while it runs, so both sides are timed undisturbed.
QList<double> pageTimes(QWebEnginePage *page, const QString &run, int count)
{
    bool done = false;
    const auto connection = QObject::connect(page, &QWebEnginePage::titleChanged, [&](const QString &title) {
        done = title == QLatin1String("done");
    });
    page->runJavaScript(run.arg(count));
    TestSupport::waitFor([&] { return done; }, 120000);
    QObject::disconnect(connection);
    QList<double> times;
    for (const QVariant &v : evaluate(page, "window.bench.times").toList())
        times << v.toDouble();
    return times;
}

QString benchPage()
{
    return QUrl::fromLocalFile(TestSupport::pagesPath() + QStringLiteral("/bench.html")).toString();
}

void bridgeRoundTrip(int count)
{
    EchoCore core;
    JHLCoreEntity::setSharedInstanceForTesting(&core);
    Settings::setOverride("game", "page_url", benchPage());
    Host::ViewController screen;
    screen.view()->resize(667, 375);
    QWebEnginePage *bridgePage = screen.wkWebView()->page();
    bool loaded = false;
    QObject::connect(bridgePage, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    TestSupport::waitFor([&] { return loaded; }, 30000);

    // The bare channel: a page with the web channel script and one echo object.
    QWebEngineView bare;
    auto *channel = new QWebChannel(bare.page());
    Echo echo;
    echo.page = bare.page();
    channel->registerObject(QStringLiteral("echo"), &echo);
    bare.page()->setWebChannel(channel, QWebEngineScript::MainWorld);
    QFile js(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    js.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setSourceCode(QString::fromUtf8(js.readAll())
                         + QStringLiteral("\nnew QWebChannel(qt.webChannelTransport, function (c) {"
                                          " window.echoChannel = c; c.objects.echo.ready(); });"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    bare.page()->scripts().insert(script);
    bare.load(QUrl(benchPage()));
    TestSupport::waitFor([&] { return echo.connected; }, 30000);

    // Warm both up, then measure in turns of 100 round trips, so that a change in the
    // machine's load falls on both sides alike.
    pageTimes(bridgePage, QStringLiteral("runBridge(%1)"), 100);
    pageTimes(bare.page(), QStringLiteral("runEcho(%1)"), 100);
    QList<double> bridgeTimes, echoTimes;
    for (int done = 0; done < count; done += 100) {
        const int turn = std::min(100, count - done);
        bridgeTimes += pageTimes(bridgePage, QStringLiteral("runBridge(%1)"), turn);
        echoTimes += pageTimes(bare.page(), QStringLiteral("runEcho(%1)"), turn);
    }
    const double bridge = median(bridgeTimes), bareEcho = median(echoTimes);
    const double bridgeMean = mean(bridgeTimes), bareMean = mean(echoTimes);
    std::printf("bridge round trip: median %.3f ms (mean %.3f) over %d messages; bare web channel echo median %.3f ms "
                "(mean %.3f); ratio of medians %.2f, of means %.2f (goal <= 1.3)\n",
                bridge, bridgeMean, count, bareEcho, bareMean, bareEcho > 0 ? bridge / bareEcho : 0.0,
                bareMean > 0 ? bridgeMean / bareMean : 0.0);
    JHLCoreEntity::setSharedInstanceForTesting(nullptr);
}

double launchOnce(ManualClock &clock)
{
    EchoCore core;
    JHLCoreEntity::setSharedInstanceForTesting(&core);
    AppDelegate delegate;
    QElapsedTimer timer;
    timer.start();
    delegate.applicationDidFinishLaunchingWithOptions({});
    clock.advance(AppDelegate::LaunchPauseMs); // the pause itself is left out
    bool loaded = false;
    QObject::connect(delegate.gameViewController()->wkWebView()->page(), &QWebEnginePage::loadFinished,
                     [&](bool) { loaded = true; });
    TestSupport::waitFor([&] { return loaded; }, 30000);
    const double ms = timer.nsecsElapsed() / 1e6;
    Window::applicationWindow()->setRootViewController(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    JHLCoreEntity::setSharedInstanceForTesting(nullptr);
    return ms;
}

double bareOnce()
{
    QElapsedTimer timer;
    timer.start();
    QWebEngineView view;
    view.resize(667, 375);
    view.show();
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    view.load(Host::ViewController::gamePageURL());
    TestSupport::waitFor([&] { return loaded; }, 30000);
    return timer.nsecsElapsed() / 1e6;
}

void launchToPageLoaded(int launches)
{
    Settings::setOverride("game", "page_url", QString());
    ManualClock clock;
    Clock::install(&clock);
    launchOnce(clock);
    bareOnce();
    QList<double> launch, bare;
    for (int i = 0; i < launches; ++i) {
        launch << launchOnce(clock);
        bare << bareOnce();
    }
    Clock::install(nullptr);
    const double l = median(launch), b = median(bare);
    std::printf("launch to demo page loaded (pause excluded): median %.1f ms over %d launches; bare web view %.1f ms; ratio %.2f (goal <= 1.2)\n",
                l, launches, b, b > 0 ? l / b : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    prepareOffscreenWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The logging rules are read once, before main, so the environment is too late here; the
    // environment's own rules still win over these.
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=false"));
    TestSupport::prepareProcess();
    const int messages = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int launches = argc > 2 ? std::atoi(argv[2]) : 15;
    bridgeRoundTrip(messages);
    launchToPageLoaded(launches);
    return 0;
}

#include "bench_bridge.moc"
