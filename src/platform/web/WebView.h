#pragma once

#include "Dispatch.h"
#include "UrlSession.h"

#include <QColor>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QWebEnginePage;
class QWebEngineView;
class UserContentController;
class WebNavigationDelegate;
class WebRequestHeaders;
class WebUIDelegate;

// A web view as the system uses one: named script message handlers (see
// UserContentController), script evaluation, navigation and panel delegates, and
// requests with headers of their own (such as Referer).
class WebView : public QWidget
{
    Q_OBJECT
public:
    // Takes a controller made beforehand (handlers registered before the first load);
    // without one the view makes its own. A controller without a parent becomes the view's.
    explicit WebView(UserContentController *controller = nullptr, QWidget *parent = nullptr);
    ~WebView() override;

    UserContentController *userContentController() const { return m_controller; }

    // Loads the request's URL; its headers go with that request (and its reloads) only.
    void loadRequest(const UrlRequest &request);
    // The same for an address a server or a page gave: only a web page loads (WebAddress);
    // any other is refused, and the navigation delegate hears of it as of a failed load.
    void loadServerRequest(const UrlRequest &request);
    void loadHTMLString(const QString &html, const QUrl &baseUrl);
    void reload();
    void stopLoading();
    // Back through the pages this view has shown; goBack does nothing when there is none.
    bool canGoBack() const;
    void goBack();
    QUrl URL() const;
    QString title() const;
    bool isLoading() const { return m_loading; }

    // Runs script in the page's own world; completion (optional) gets the result on the main thread.
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> completion = {});

    // Not owned; clear them before the delegate goes away.
    void setNavigationDelegate(WebNavigationDelegate *delegate) { m_navigationDelegate = delegate; }
    WebNavigationDelegate *navigationDelegate() const { return m_navigationDelegate; }
    void setUIDelegate(WebUIDelegate *delegate) { m_uiDelegate = delegate; }
    WebUIDelegate *uiDelegate() const { return m_uiDelegate; }

    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // The colour under the page's own content. A translucent colour is laid over the backdrop
    // the view stands on (the nearest ancestor with an opaque background, else black), so the
    // page itself is always opaque: see opaqueBackground().
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }

    // The page's pixels against the view's (1 by default), kept across loads: a page laid out
    // in a panel's design units grows with the panel.
    void setPageZoom(double zoom);
    double pageZoom() const { return m_zoom; }

    QWebEnginePage *page() const;
    // Whether url is the empty document this view is warming a renderer up with: the view's own,
    // loaded whatever the delegate lets pages open.
    bool isWarmingUpWith(const QUrl &url) const;

    // Chooses the software scene graph when the display offers no OpenGL, so web views draw
    // instead of crashing, and when its OpenGL is a software rasterizer (see
    // isSoftwareRenderer); where hardware OpenGL is there, windows are made to show web views
    // from their first show on. QT_WIDGETS_RHI set in the environment keeps OpenGL wherever
    // it is there. Before the first window is shown. Returns whether windows are composed
    // through OpenGL.
    static bool prepareGraphics();
    // Whether an OpenGL renderer name (GL_RENDERER) is a rasterizer running on the CPU.
    static bool isSoftwareRenderer(const QByteArray &renderer);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QColor opaqueBackground() const;
    void applyBackground();
    void onLoadingChanged(int status, int errorDomain, int errorCode, const QString &errorText, const QUrl &url);
    void checkHandlers();
    void watchHandlersWhileLoading();
    // Runs load, for target, in a renderer that has the scripts: after a renderer's end, an empty
    // document of target's origin brings the new renderer up first and is given the scripts. A
    // load asked for meanwhile replaces the waiting one; a stop drops both.
    void loadInLiveRenderer(const QUrl &target, std::function<void()> load);

    QWebEngineView *m_view = nullptr;
    UserContentController *m_controller = nullptr;
    WebRequestHeaders *m_headers = nullptr;
    WebNavigationDelegate *m_navigationDelegate = nullptr;
    WebUIDelegate *m_uiDelegate = nullptr;
    bool m_scrollEnabled = true;
    bool m_loading = false;
    bool m_reloadedAfterEnd = false;
    // Loads again in a row because a page came without its script message handlers.
    int m_handlerReloads = 0;
    // Asks a page still loading, once parsed, whether it has its handlers; how often it asked.
    DispatchTimer m_handlerWatch;
    int m_handlerWatchChecks = 0;
    bool m_rendererEnded = false;
    // The empty document is loading; the load it stands before. Each is named by its number.
    bool m_warmingUp = false;
    int m_warmUps = 0;
    std::function<void()> m_afterWarmUp;
    QColor m_background = Qt::white;
    double m_zoom = 1;
};
