#include "HostTestSupport.h"

#include "Settings.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QTest>

namespace HostTest {

QVariant evaluate(WebView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!TestSupport::waitFor([&] { return done; }, 15000))
        qWarning() << "script did not answer:" << script.left(80);
    return result;
}

std::unique_ptr<Host::ViewController> gameScreen(const QString &page)
{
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

void postAndSettle(Host::ViewController *screen, RecordingCore &core, const QString &bodyExpression)
{
    const int logins = core.calls.count("login");
    evaluate(screen->wkWebView(), "post(" + bodyExpression + "); post('{\"action\":\"login\"}')");
    if (!TestSupport::waitFor([&] { return core.calls.count("login") > logins; }, 15000))
        qWarning() << "marker message did not arrive after" << bodyExpression.left(80);
    TestSupport::drainEvents();
}

} // namespace HostTest
