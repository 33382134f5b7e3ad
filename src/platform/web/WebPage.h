#pragma once

#include "PageLog.h"
#include "RateLimiter.h"

#include <QWebEnginePage>

class WebView;

// The engine page behind a WebView: hands the script panels and navigation requests to
// the view's delegates.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(QWebEngineProfile *profile, WebView *view);

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    // A new window (a link with a target, window.open) is refused: a view shows one page.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    // The engine asks synchronously; the delegate answers through a completion, possibly
    // later (after the user chose). Until then the page waits in a nested event loop.
    template <typename Result, typename Ask>
    Result waitForPanel(Result fallback, Ask ask);

    WebView *m_view;
    // What the page can have logged: its console lines and its refused windows.
    PageLog m_consoleLines;
    RateLimiter m_windowLines;
};
