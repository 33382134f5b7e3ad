#pragma once

#include "HostViewController.h"
#include "JHLCoreEntity.h"

#include <QJsonObject>
#include <QStringList>
#include <QVariant>
#include <memory>

class AppDelegate;
class NVPropsSDK;
class WebView;
namespace TestSupport {
class ManualClockScope;
}

// A core that records what the shell asks of it.
class RecordingCore : public JHLCoreEntity
{
public:
    RecordingCore() { JHLCoreEntity::setSharedInstanceForTesting(this); }
    ~RecordingCore() override { JHLCoreEntity::setSharedInstanceForTesting(nullptr); }

    QStringList calls;
    QStringList roles;
    QStringList orders;
    QVariantMap launchOptions;

    void nvjh_setStartLoginListener(JHLCoreEntityDelegate *listener) override
    {
        calls << (listener ? "setStartLoginListener" : "clearListener");
        JHLCoreEntity::nvjh_setStartLoginListener(listener);
    }
    void nvjh_lightLoginStart() override { calls << "login"; }
    void nvjh_logout() override { calls << "logout"; }
    void nvjh_superRoleUpdate(const QString &json) override
    {
        calls << "role";
        roles << json;
    }
    void nvjh_superOrder(const QString &json) override
    {
        calls << "order";
        orders << json;
    }
    void nvjh_openGmShop() override { calls << "openGmShop"; }
    void nvjh_openResourceStore() override { calls << "openResourceStore"; }
    void nvjh_openSuperDiscount() override { calls << "openSuperDiscount"; }
    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &options) override
    {
        calls << "launch";
        launchOptions = options;
        return true;
    }
    void applicationWillResignActive() override { calls << "resign"; }
    void applicationDidEnterBackground() override { calls << "background"; }
    void applicationWillEnterForeground() override { calls << "foreground"; }
    void applicationDidBecomeActive() override { calls << "active"; }
    void applicationWillTerminate() override { calls << "terminate"; }
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &) override
    {
        calls << "open:" + url.text();
        return true;
    }
};

namespace HostTest {

// Runs script in the view's page and waits for its result.
QVariant evaluate(WebView *view, const QString &script);
// Makes the game screen on the page tests/support/pages/<page> (empty: the configured
// default) and waits until the page has set up its callback.
std::unique_ptr<Host::ViewController> gameScreen(const QString &page = QStringLiteral("bridge.html"));
// What the page's CallbackFromIOS received so far.
QStringList received(Host::ViewController *screen);
// Posts body (a script expression) through eventComplete, then a "login" marker; waits
// until the marker reached the core, so every earlier message has been handled.
void postAndSettle(Host::ViewController *screen, RecordingCore &core, const QString &bodyExpression);

// Waits for the start-up notice's request and closes the notice it shows; false when it
// does not settle.
bool closeStartUpNotice();

// The demo game page on the real shell, core, adapter and channel facade, with a props SDK that
// stays quiet unless the real one is asked for. Made after the services are set up; launched on
// the given clock.
class DemoGame
{
public:
    enum class Props { Quiet, Real };
    explicit DemoGame(TestSupport::ManualClockScope &time, Props props = Props::Quiet);
    ~DemoGame();

    AppDelegate *app() const { return m_app; }
    // False when the page never set up its callback or its start-up notice did not close
    // (a sign-in waits for it).
    bool ready() const { return m_ready; }
    WebView *webView() const;
    QVariant eval(const QString &script) const { return evaluate(webView(), script); }
    void click(const QString &button) const;
    // The page's callback log, newest first.
    QString pageLog() const;
    // Waits until the log holds text at least times.
    bool pageHeard(const QString &text, int times = 1) const;
    // Fills the page's role fields and reports the role.
    void reportRole(const QString &roleId, const QString &roleName) const;

private:
    NVPropsSDK *m_props;
    AppDelegate *m_app;
    bool m_ready = false;
};

} // namespace HostTest
