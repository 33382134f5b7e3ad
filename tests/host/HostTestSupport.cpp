#include "HostTestSupport.h"

#include "AppDelegate.h"
#include "Button.h"
#include "JHLCoreEntity.h"
#include "NVJHInitNoticeView.h"
#include "NVPropsSDK.h"
#include "SNVJHTool.h"
#include "Screen.h"
#include "Window.h"

#include "Settings.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QTest>

namespace HostTest {

QVariant evaluate(WebView *view, const QString &script)
{
    return TestSupport::evaluate(view, script);
}

std::unique_ptr<Host::ViewController> gameScreen(const QString &page)
{
    // An empty name leaves the page setting as it is. The override goes in before the controller
    // exists, so it holds from the start.
    if (!page.isEmpty())
        Settings::setOverride("game", "page_url", QUrl::fromLocalFile(TestSupport::pagesPath() + "/" + page).toString());
    auto screen = std::make_unique<Host::ViewController>();
    screen->view()->resize(667, 375);
    WebView *view = screen->wkWebView();
    TestSupport::waitFor([&] { return evaluate(view, "typeof window.CallbackFromIOS").toString() == "function"; },
                         20000);
    return screen;
}

QStringList received(Host::ViewController *screen)
{
    return evaluate(screen->wkWebView(), "window.received").toStringList();
}

// Posts the message, then a login as a marker: once the login count rises, the message ahead of it
// has had its turn. With 2 logins counted before, it waits for a third. The body is a script
// expression, so a string needs its own quotes.
void postAndSettle(Host::ViewController *screen, RecordingCore &core, const QString &bodyExpression)
{
    const int logins = core.calls.count("login");
    evaluate(screen->wkWebView(), "post(" + bodyExpression + "); post('{\"action\":\"login\"}')");
    if (!TestSupport::waitFor([&] { return core.calls.count("login") > logins; }, 15000))
        qWarning() << "marker message did not arrive after" << bodyExpression.left(80);
    TestSupport::drainEvents();
}

namespace {
// The props SDK without its crash reports, which would catch the test process's faults.
struct PropsWithoutCrashReports : NVPropsSDK {
    ~PropsWithoutCrashReports() override = default;
    void props_initDatasWithDevicesInfo(const QString &, const QString &) override {}
};

struct QuietProps : PropsWithoutCrashReports {
    void props_roleUpdateWithRoleModel(const NVJSuperRoleModel &) override {}
};

NVJHInitNoticeView *startUpNotice()
{
    for (Window *window : Window::windows()) {
        if (auto *notice = window->findChild<NVJHInitNoticeView *>(); notice && notice->isVisible())
            return notice;
    }
    return nullptr;
}
} // namespace

// True once no notice is due, whether one was closed or none was needed. The first wait ends on
// either outcome, so a missing notice does not use up the time limit.
bool closeStartUpNotice()
{
    SNVJHTool &tool = JHLCoreEntity::sharedInstance()->tool();
    if (!TestSupport::waitFor([&] { return !tool.startUpNoticeDue() || startUpNotice(); }, 20000))
        return false;
    if (NVJHInitNoticeView *notice = startUpNotice())
        notice->closeBtn()->click();
    return TestSupport::waitFor([&] { return !tool.startUpNoticeDue(); });
}

DemoGame::DemoGame(TestSupport::ManualClockScope &time, Props props)
    : m_props(props == Props::Real ? new PropsWithoutCrashReports : new QuietProps)
{
    // Set before the app is made, so that launching already finds this SDK.
    NVPropsSDK::setSharedInstanceForTesting(m_props);
    Settings::setOverride("game", "page_url", QString());
    Screen::main().setSize(QSize(1334, 750));
    m_app = new AppDelegate;
    m_app->applicationDidFinishLaunchingWithOptions({});
    time.advance(AppDelegate::LaunchPauseMs);
    // The order matters: eval goes through the game view controller, so that must be known to
    // exist first.
    m_ready = m_app->gameViewController()
              && TestSupport::waitFor([this] { return eval("typeof CallbackFromIOS").toString() == "function"; }, 20000)
              && closeStartUpNotice();
}

DemoGame::~DemoGame()
{
    // The app goes first, while its SDK still exists; then the shared pointer is cleared before
    // the object behind it is freed.
    delete m_app;
    NVPropsSDK::setSharedInstanceForTesting(nullptr);
    // Both classes created for m_props derive from this one, so the cast holds, and the virtual
    // destructor covers QuietProps.
    delete static_cast<PropsWithoutCrashReports *>(m_props);
}

WebView *DemoGame::webView() const
{
    return m_app->gameViewController()->wkWebView();
}

void DemoGame::click(const QString &button) const
{
    eval(QStringLiteral("document.getElementById('%1').click()").arg(button));
}

QString DemoGame::pageLog() const
{
    return eval("document.getElementById('log').innerText").toString();
}

// The values are pasted between single quotes in the script, so they must not contain one.
void DemoGame::reportRole(const QString &roleId, const QString &roleName) const
{
    eval(QStringLiteral("document.getElementById('role_id').value = '%1';"
                        "document.getElementById('role_name').value = '%2'")
             .arg(roleId, roleName));
    click(QStringLiteral("uploadGameRoleInfo"));
}

// Counts over the whole log, earlier entries included: to await a second occurrence, pass 2.
bool DemoGame::pageHeard(const QString &text, int times) const
{
    return TestSupport::waitFor([&] { return pageLog().count(text) >= times; }, 10000);
}

} // namespace HostTest
