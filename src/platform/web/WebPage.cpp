#include "WebPage.h"

#include "Log.h"
#include "WebAddress.h"
#include "WebNavigationDelegate.h"
#include "WebUIDelegate.h"
#include "WebView.h"

#include <QEventLoop>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QPointer>
#include <memory>

namespace {
// The windows a page asks for: a burst, then a count of what was dropped every few seconds.
constexpr int kWindowLineBurst = PageLog::Burst;
constexpr qint64 kWindowLineWindowMs = PageLog::WindowMs;
} // namespace

WebPage::WebPage(QWebEngineProfile *profile, WebView *view)
    : QWebEnginePage(profile, view)
    , m_view(view)
    , m_consoleLines([](qint64 dropped) { qCInfo(lcWeb) << "page:" << dropped << "console lines dropped"; })
    , m_windowLines(kWindowLineBurst, kWindowLineWindowMs,
                    [](qint64 dropped) { qCInfo(lcWeb) << "page:" << dropped << "refused windows not logged"; })
{
    // The engine hands an address of a scheme it does not know to the desktop (a file share,
    // a mail program, a shell) unless told not to. Off for the profile, so a page made
    // elsewhere never does; on for this page only so that every such address, clicked or
    // scripted, comes to acceptNavigationRequest, which refuses it or gives it to the delegate.
    profile->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

template <typename Result, typename Ask>
Result WebPage::waitForPanel(Result fallback, Ask ask)
{
    struct Wait {
        bool done = false;
        Result result;
        QPointer<QEventLoop> loop;
    };
    auto wait = std::make_shared<Wait>();
    wait->result = fallback;
    ask([wait](Result answer) {
        if (wait->done)
            return;
        wait->done = true;
        wait->result = std::move(answer);
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->done) {
        QEventLoop loop;
        wait->loop = &loop;
        // A view closed while its panel is up answers with the fallback.
        QPointer<WebPage> self(this);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        if (!self)
            return fallback;
    }
    return wait->result;
}

void WebPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    WebUIDelegate *delegate = m_view->uiDelegate();
    if (!delegate)
        return;
    waitForPanel<bool>(true, [&](std::function<void(bool)> done) {
        delegate->webViewRunJavaScriptAlertPanelWithMessage(m_view, msg, [done] { done(true); });
    });
}

bool WebPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    WebUIDelegate *delegate = m_view->uiDelegate();
    if (!delegate)
        return false;
    return waitForPanel<bool>(false, [&](std::function<void(bool)> done) {
        delegate->webViewRunJavaScriptConfirmPanelWithMessage(m_view, msg, done);
    });
}

bool WebPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue, QString *result)
{
    WebUIDelegate *delegate = m_view->uiDelegate();
    if (!delegate)
        return false;
    const std::optional<QString> answer = waitForPanel<std::optional<QString>>(
        std::nullopt, [&](std::function<void(std::optional<QString>)> done) {
            delegate->webViewRunJavaScriptTextInputPanelWithPrompt(m_view, msg, defaultValue, done);
        });
    if (!answer)
        return false;
    *result = *answer;
    return true;
}

// The one navigation policy of every view. A view's warm-up document is its own and loads
// unasked. The delegate hears of every navigation first and
// may take one over (a payment app's address handed to that app). Then what the application
// asked for itself (its own page, a reload, the view's history) loads when the engine shows it;
// what a page or a server chose loads only as a web page. Nothing goes to the desktop: a
// refusal here is the end of that address, logged by its scheme.
bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_view->isWarmingUpWith(url))
        return true;
    WebNavigationDelegate *delegate = m_view->navigationDelegate();
    if (delegate
        && !delegate->webViewDecidePolicyForNavigationAction(
            m_view, NavigationAction{url, isMainFrame, type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted}))
        return false;
    if (type == NavigationTypeTyped || type == NavigationTypeReload || type == NavigationTypeBackForward) {
        if (WebAddress::isShownByTheEngine(url))
            return true;
        qCInfo(lcWeb).noquote() << "address refused: the engine does not show scheme" << url.scheme();
        return false;
    }
    return WebAddress::admits(url, isMainFrame);
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                       const QString &sourceID)
{
    const bool error = level == ErrorMessageLevel;
    // Counted only when it would be written: a debug line is off unless the rules turn it on.
    if (!(error ? lcWeb().isWarningEnabled() : lcWeb().isDebugEnabled()))
        return;
    const std::optional<QString> line = m_consoleLines.admit(message);
    if (!line)
        return;
    // A page's own console call comes through the bound the page was given (UserContentController),
    // which is then the place it names: the page's address stands for it.
    const QUrl source(sourceID);
    if (error && source.scheme() == QLatin1String("userscript"))
        qCWarning(lcWeb).noquote() << "page:" << *line << "at" << WebAddress::forLog(url());
    else if (error)
        qCWarning(lcWeb).noquote() << "page:" << *line << "at" << WebAddress::forLog(source) << lineNumber;
    else
        qCDebug(lcWeb).noquote() << "page:" << *line;
}

QWebEnginePage *WebPage::createWindow(WebWindowType type)
{
    if (m_windowLines.admit())
        qCInfo(lcWeb) << "new window refused: a view shows one page;" << type;
    return nullptr;
}
