#include "HostTestSupport.h"

#include "AppDelegate.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"
#include "Window.h"

#include <QTcpServer>
#include <QTest>

namespace {

// Counts the provisional failures of the game page, then lets the screen handle them.
struct FailureSpy : WebNavigationDelegate {
    Host::ViewController *screen = nullptr;
    int failures = 0;
    void webViewDidFinishNavigation(WebView *view) override { screen->webViewDidFinishNavigation(view); }
    void webViewDidFailProvisionalNavigationWithError(WebView *view, const WebError &error) override
    {
        ++failures;
        screen->webViewDidFailProvisionalNavigationWithError(view, error);
    }
};

} // namespace

class LaunchTest : public QObject
{
    Q_OBJECT
private slots:
    void coreStartsAfterThePauseAndBeforeTheGameScreen()
    {
        TestSupport::ManualClockScope time;
        RecordingCore core;
        Settings::setOverride("game", "page_url", QUrl::fromLocalFile(TestSupport::pagesPath() + "/bridge.html").toString());
        AppDelegate delegate;
        const QVariantMap options{{"UIApplicationLaunchOptionsURLKey", QString("h5host://x")}};
        QVERIFY(delegate.applicationDidFinishLaunchingWithOptions(options));
        time.advance(AppDelegate::LaunchPauseMs - 1);
        QVERIFY(core.calls.isEmpty());
        QVERIFY(!delegate.gameViewController());

        time.advance(1);
        QCOMPARE(core.calls, (QStringList{"launch", "setStartLoginListener"}));
        QCOMPARE(core.launchOptions, options);
        QVERIFY(delegate.gameViewController());
        QCOMPARE(core.delegate(), static_cast<JHLCoreEntityDelegate *>(delegate.gameViewController()));
        QVERIFY(delegate.gameViewController()->prefersStatusBarHidden());
        QVERIFY(delegate.gameViewController()->activityIndicator()->isAnimating());

        // Events and URLs go to the core; resigning active does not.
        core.calls.clear();
        delegate.applicationWillResignActive();
        delegate.applicationDidEnterBackground();
        delegate.applicationWillEnterForeground();
        delegate.applicationDidBecomeActive();
        QVERIFY(delegate.applicationOpenURLOptions(RawURL("h5host://back"), {}));
        delegate.applicationWillTerminate();
        QCOMPARE(core.calls, (QStringList{"background", "foreground", "active", "open:h5host://back", "terminate"}));
        Window::applicationWindow()->setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void failedLoadsRetryWithABackOff()
    {
        const qint64 expected[] = {0, 250, 500, 1000, 2000, 4000, 5000, 5000};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(Host::ViewController::retryDelayMs(i + 1), expected[i]);

        TestSupport::ManualClockScope time;
        RecordingCore core;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        Settings::setOverride("game", "page_url", QString("http://127.0.0.1:%1/game").arg(port));

        Host::ViewController screen;
        FailureSpy spy;
        spy.screen = &screen;
        screen.view();
        screen.wkWebView()->setNavigationDelegate(&spy);
        QVERIFY(TestSupport::waitFor([&] { return spy.failures == 1; }, 20000));
        time.advance(0); // the first retry goes at once
        QVERIFY(TestSupport::waitFor([&] { return spy.failures == 2; }, 20000));

        // Offline, nothing is loaded again until the back-off has passed.
        TestSupport::waitFor([] { return false; }, 500);
        QCOMPARE(spy.failures, 2);
        QVERIFY(screen.activityIndicator()->isAnimating());
        time.advance(249);
        TestSupport::waitFor([] { return false; }, 300);
        QCOMPARE(spy.failures, 2);
        time.advance(1);
        QVERIFY(TestSupport::waitFor([&] { return spy.failures == 3; }, 20000));
        time.advance(499);
        TestSupport::waitFor([] { return false; }, 300);
        QCOMPARE(spy.failures, 3);
        time.advance(1);
        QVERIFY(TestSupport::waitFor([&] { return spy.failures == 4; }, 20000));
        screen.wkWebView()->setNavigationDelegate(&screen);
    }
};

H5HOST_TEST(LaunchTest)

#include "tst_launch.moc"
