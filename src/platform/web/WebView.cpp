#include "WebView.h"

#include "Dispatch.h"
#include "EngineZygotes.h"
#include "Log.h"
#include "UserContentController.h"
#include "WebAddress.h"
#include "WebNavigationDelegate.h"
#include "WebPage.h"
#include "WebProfile.h"
#include "WebRequestHeaders.h"
#include "ViewLayer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QWebEngineHistory>
#include <QWebEngineHistoryItem>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

const QString kNoScrollScript = QStringLiteral("webview-no-scroll");
const QString kWarmUpName = QStringLiteral("h5host-warm-up-");

// The number of the warm-up document whose load an event is of, or 0 for any other load.
int warmUpOf(const QUrl &url)
{
    static const QRegularExpression name(QRegularExpression::escape(kWarmUpName) + QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = name.match(url.toString());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The latest page before the one shown that was shown itself: the warm-up documents stay in
// the engine's history, but no one saw them.
std::optional<QWebEngineHistoryItem> shownBackItem(QWebEngineHistory *history)
{
    const QList<QWebEngineHistoryItem> items = history->backItems(history->count());
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (!warmUpOf(item->url()))
            return *item;
    }
    return std::nullopt;
}

// Engine error codes to the platform's URL-loading codes.
int urlErrorCode(int domain, int engineCode)
{
    if (domain == QWebEngineLoadingInfo::DnsErrorDomain)
        return UrlSession::CannotFindHost;
    switch (engineCode) {
    case -102: // connection refused
    case -104: // connection failed
    case -109: // address unreachable
        return UrlSession::CannotConnectToHost;
    case -105: // name not resolved
    case -137: // name resolution failed
        return UrlSession::CannotFindHost;
    case -106: // internet disconnected
        return UrlSession::NotConnectedToInternet;
    case -7: // timed out
    case -118: // connection timed out
        return UrlSession::TimedOut;
    case -100: // connection closed
    case -101: // connection reset
        return UrlSession::NetworkConnectionLost;
    case -300: // invalid URL
    case -301: // disallowed URL scheme
    case -302: // unknown URL scheme
        return UrlSession::UnsupportedUrl;
    default:
        return UrlSession::Unknown;
    }
}

// Sanitized builds: the OpenGL driver that the display loaded is kept loaded to the end.
// Unloaded when the display closes, before the leak check, what it keeps for the process's
// life would be reported from an unknown module, which no suppression can name; loaded, it
// is named, and scripts/lsan-suppressions.txt names it.
void keepOpenGLDriverLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info *module, size_t, void *) {
            const char *name = module->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa.so")
                         || std::strstr(name, "libEGL_mesa.so") || std::strstr(name, "libglapi.so")))
                ::dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

void WebNavigationDelegate::webViewWebContentProcessDidTerminate(WebView *view)
{
    webViewDidFailProvisionalNavigationWithError(
        view, WebError{UrlSession::NetworkConnectionLost, QStringLiteral("web content process ended"), view->URL()});
}

WebView::WebView(UserContentController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller ? controller : new UserContentController(this))
{
    prepareGraphics();
    m_view = new QWebEngineView(this);
    if (!m_controller->parent())
        m_controller->setParent(this);
    auto *page = new WebPage(WebProfile::shared(), this);
    WebProfile::adopt(page);
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_headers = new WebRequestHeaders(page);
    page->setUrlRequestInterceptor(m_headers);
    m_view->setPage(page);
    m_controller->attach(page);

    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        onLoadingChanged(info.status(), info.errorDomain(), info.errorCode(), info.errorString(), info.url());
    });
    // The end's status is not read: once the engine's zygotes are gone it reports a value that
    // is none of the status enum's (-1), and reading that as the enum is undefined.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this] {
                m_loading = false;
                m_handlerWatch.cancel();
                m_rendererEnded = true;
                // A warm-up under way ends with its renderer; the delegate decides what loads next.
                m_warmingUp = false;
                m_afterWarmUp = nullptr;
                qCWarning(lcWeb).noquote() << "web content process ended: page" << WebAddress::forLog(URL());
                // What killed the renderer may have taken the zygotes too: those dead are collected.
                EngineZygotes::check();
                // Told from the main queue: the engine is still inside its notice of the end.
                QPointer<WebView> self(this);
                Dispatch::mainAsync([self] {
                    if (!self)
                        return;
                    if (self->m_navigationDelegate) {
                        self->m_navigationDelegate->webViewWebContentProcessDidTerminate(self);
                    } else if (!self->m_reloadedAfterEnd) {
                        // No one to tell (a notice's page): the page is shown again, once, so the
                        // player is not left with a blank box; a renderer that ends again stays ended.
                        self->m_reloadedAfterEnd = true;
                        qCInfo(lcWeb).noquote() << "loading the page again:" << WebAddress::forLog(self->URL());
                        self->reload();
                    }
                });
            });
}

WebView::~WebView()
{
    m_navigationDelegate = nullptr;
    m_uiDelegate = nullptr;
}

QWebEnginePage *WebView::page() const
{
    return m_view->page();
}

void WebView::loadRequest(const UrlRequest &request)
{
    m_reloadedAfterEnd = false;
    m_handlerReloads = 0;
    m_headers->setHeaders(request.url, request.headers);
    const QUrl url = request.url;
    loadInLiveRenderer(url, [this, url] { page()->load(url); });
}

void WebView::loadInLiveRenderer(const QUrl &target, std::function<void()> load)
{
    // A load asked for during the warm-up takes the waiting one's place: it too needs the scripts.
    if (m_warmingUp) {
        m_afterWarmUp = std::move(load);
        return;
    }
    if (!std::exchange(m_rendererEnded, false)) {
        load();
        return;
    }
    m_warmingUp = true;
    m_afterWarmUp = std::move(load);
    // Of the target's origin, under an address of its own: its end is told from the end of a
    // load the dead renderer had under way, which may come in meanwhile.
    const QString name = kWarmUpName + QString::number(++m_warmUps);
    QUrl address = target.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    address.setFragment(name);
    // Its own icon: the engine asks the server for nothing. Its name is in both addresses the
    // engine tells its load by (its data address, then the one it is shown under).
    page()->setHtml(QStringLiteral("<!DOCTYPE html><meta name=\"%1\"><link rel=\"icon\" href=\"data:,\">").arg(name),
                    address);
}

void WebView::loadServerRequest(const UrlRequest &request)
{
    if (WebAddress::admits(request.url)) {
        loadRequest(request);
        return;
    }
    // As the engine reports a failed load: later, on the main queue.
    const QUrl url = request.url;
    QPointer<WebView> self(this);
    Dispatch::mainAsync([self, url] {
        if (self && self->m_navigationDelegate)
            self->m_navigationDelegate->webViewDidFailProvisionalNavigationWithError(
                self, WebError{UrlSession::UnsupportedUrl, UrlSession::errorText(UrlSession::UnsupportedUrl), url});
    });
}

void WebView::loadHTMLString(const QString &html, const QUrl &baseUrl)
{
    m_headers->setHeaders(QUrl(), {});
    loadInLiveRenderer(baseUrl, [this, html, baseUrl] { page()->setHtml(html, baseUrl); });
}

void WebView::reload()
{
    // The waiting load comes next.
    if (m_warmingUp)
        return;
    if (!m_rendererEnded) {
        page()->triggerAction(QWebEnginePage::Reload);
        return;
    }
    const QUrl url = URL();
    loadInLiveRenderer(url, [this, url] { page()->load(url); });
}

void WebView::stopLoading()
{
    // Stopped before the page's turn: neither comes, and the next load brings a renderer up again.
    if (std::exchange(m_warmingUp, false)) {
        m_afterWarmUp = nullptr;
        m_rendererEnded = true;
    }
    page()->triggerAction(QWebEnginePage::Stop);
}

bool WebView::isWarmingUpWith(const QUrl &url) const
{
    return m_warmingUp && warmUpOf(url) == m_warmUps;
}

bool WebView::canGoBack() const
{
    return shownBackItem(page()->history()).has_value();
}

void WebView::goBack()
{
    if (const std::optional<QWebEngineHistoryItem> item = shownBackItem(page()->history()))
        page()->history()->goToItem(*item);
}

QUrl WebView::URL() const
{
    return page()->url();
}

QString WebView::title() const
{
    return page()->title();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> completion)
{
    if (completion)
        page()->runJavaScript(script, QWebEngineScript::MainWorld, [completion](const QVariant &result) { completion(result); });
    else
        page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void WebView::setScrollEnabled(bool enabled)
{
    if (enabled == m_scrollEnabled)
        return;
    m_scrollEnabled = enabled;
    QWebEngineScriptCollection &scripts = page()->scripts();
    for (const QWebEngineScript &script : scripts.find(kNoScrollScript))
        scripts.remove(script);
    const QString apply = enabled
        ? QStringLiteral("(function(){var s=document.getElementById('webview-no-scroll');if(s)s.remove();})();")
        : QStringLiteral("(function(){if(document.getElementById('webview-no-scroll'))return;"
                         "var s=document.createElement('style');s.id='webview-no-scroll';"
                         "s.textContent='html,body{overflow:hidden!important;overscroll-behavior:none;}';"
                         "(document.head||document.documentElement).appendChild(s);})();");
    if (!enabled) {
        QWebEngineScript script;
        script.setName(kNoScrollScript);
        script.setSourceCode(apply);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        scripts.insert(script);
    }
    if (!page()->url().isEmpty())
        page()->runJavaScript(apply, QWebEngineScript::ApplicationWorld);
}

void WebView::setPageZoom(double zoom)
{
    // The engine takes factors from 0.25 to 5.
    m_zoom = qBound(0.25, zoom, 5.0);
    if (!qFuzzyCompare(page()->zoomFactor(), m_zoom))
        page()->setZoomFactor(m_zoom);
}

void WebView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    applyBackground();
}

// For a page whose background is not opaque, Qt WebEngine marks its rendering widget
// WA_AlwaysStackOnTop: the page is then composed over every widget of the window, and on a
// desktop every notice, cover and window shown over the page is painted and hidden under it
// (offscreen composition does not show this). So the engine only ever gets an opaque colour:
// the requested one laid over what the view stands on, which looks the same for a page that
// paints no background of its own.
QColor WebView::opaqueBackground() const
{
    if (m_background.alpha() == 255)
        return m_background;
    QColor backdrop = Qt::black;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (ViewLayer *layer = ViewLayer::of(w); layer && layer->backgroundColor().alpha() == 255) {
            backdrop = layer->backgroundColor();
            break;
        }
        if (w->autoFillBackground() && w->palette().color(w->backgroundRole()).alpha() == 255) {
            backdrop = w->palette().color(w->backgroundRole());
            break;
        }
    }
    const double a = m_background.alphaF();
    return QColor::fromRgbF(float(m_background.redF() * a + backdrop.redF() * (1 - a)),
                            float(m_background.greenF() * a + backdrop.greenF() * (1 - a)),
                            float(m_background.blueF() * a + backdrop.blueF() * (1 - a)));
}

void WebView::applyBackground()
{
    const QColor color = opaqueBackground();
    if (page()->backgroundColor() != color)
        page()->setBackgroundColor(color);
}

bool WebView::event(QEvent *event)
{
    // The backdrop may change after the colour was set: a new parent, or a parent painted later.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        applyBackground();
    return QWidget::event(event);
}

bool WebView::isSoftwareRenderer(const QByteArray &renderer)
{
    static const QByteArray names[] = {"llvmpipe", "softpipe", "software rasterizer", "swiftshader"};
    const QByteArray lower = renderer.toLower();
    return std::any_of(std::begin(names), std::end(names), [&](const QByteArray &name) { return lower.contains(name); });
}

bool WebView::prepareGraphics()
{
    static const bool composedThroughOpenGL = [] {
        QOpenGLContext context;
        const bool created = context.create();
        keepOpenGLDriverLoaded();
        if (!created) {
            qCWarning(lcWeb) << "no OpenGL on this display: web pages are drawn by the software renderer";
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return false;
        }
        if (qEnvironmentVariableIsSet("QT_WIDGETS_RHI"))
            return true;
        // Composed through OpenGL, a window is drawn whole at every repaint of any widget in it;
        // on the CPU that is tens of milliseconds a time, for a label that ticks once a second.
        // The engine gives pages no WebGL on such an OpenGL either, so the software renderer
        // costs them nothing.
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        QByteArray renderer;
        if (context.makeCurrent(&surface)) {
            renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
            context.doneCurrent();
        }
        if (isSoftwareRenderer(renderer)) {
            qCInfo(lcWeb).noquote() << "OpenGL on this display is a software rasterizer (" + QString::fromLatin1(renderer)
                                           + "): web pages are drawn by the software renderer";
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return false;
        }
        // A web view is composed through OpenGL: a window first shown without it is made
        // again (destroyed and mapped anew, a new X window) when the first page comes in.
        // Made for it from the start, every window keeps the one it opened with.
        qputenv("QT_WIDGETS_RHI", "1");
        return true;
    }();
    return composedThroughOpenGL;
}

void WebView::resizeEvent(QResizeEvent *event)
{
    m_view->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

// The handlers come with a script the engine runs as each document is made (at its creation, in
// the page's own world). A renderer started anew (after one that died) has been seen to make the
// page before it had that script: the page then runs without its bridge, and the game can neither
// sign in nor pay. So after a renderer's end an empty document of the page's origin comes first,
// is given the scripts, and only then is the page loaded (loadInLiveRenderer). Should a load still
// come without them, it is logged and loaded again, a few times in a row at most.
void WebView::checkHandlers()
{
    static constexpr int MaxHandlerReloads = 3;
    if (m_controller->handlerNames().isEmpty())
        return;
    QPointer<WebView> self(this);
    const QUrl loaded = URL();
    m_controller->checkHandlers(page(), [self, loaded](bool present) {
        if (!self || self->m_loading || self->URL() != loaded)
            return;
        if (present) {
            self->m_handlerReloads = 0;
            return;
        }
        if (self->m_handlerReloads >= MaxHandlerReloads) {
            qCWarning(lcWeb).noquote() << "page still without its script message handlers:" << WebAddress::forLog(loaded);
            return;
        }
        ++self->m_handlerReloads;
        qCWarning(lcWeb).noquote() << "page loaded without its script message handlers, loading it again:"
                                   << WebAddress::forLog(loaded);
        self->m_controller->reinstall(self->page());
        self->reload();
    });
}

// A page whose load never finishes (a picture its server never sends) is not checked at its
// end. While it loads, its document is asked once parsed, every second (an answer may still come
// from the document it replaces); one made without the handlers is given them where it stands,
// once, as loading it again would not finish either.
void WebView::watchHandlersWhileLoading()
{
    static constexpr qint64 IntervalMs = 1000;
    static constexpr int MaxChecks = 60;
    m_handlerWatch.cancel();
    if (m_controller->handlerNames().isEmpty())
        return;
    m_handlerWatchChecks = 0;
    m_handlerWatch.startAfter(IntervalMs, IntervalMs, [this] {
        if (!m_loading || ++m_handlerWatchChecks > MaxChecks) {
            m_handlerWatch.cancel();
            return;
        }
        QPointer<WebView> self(this);
        const QUrl loading = URL();
        m_controller->checkHandlers(
            page(),
            [self, loading](bool present) {
                if (present || !self || !self->m_loading || !self->m_handlerWatch.isActive() || self->URL() != loading)
                    return;
                self->m_handlerWatch.cancel();
                qCWarning(lcWeb).noquote() << "page made without its script message handlers, given them as it loads:"
                                           << WebAddress::forLog(loading);
                self->m_controller->reinstall(self->page());
            },
            true);
    });
}

void WebView::onLoadingChanged(int status, int errorDomain, int errorCode, const QString &errorText, const QUrl &url)
{
    // Only the end of the warm-up document's own load ends the warm-up. That document is no
    // navigation of the view's, nor is anything the dead renderer still tells meanwhile.
    const int warmUp = warmUpOf(url);
    if (m_warmingUp && warmUp == m_warmUps && status != QWebEngineLoadingInfo::LoadStartedStatus) {
        m_warmingUp = false;
        if (status == QWebEngineLoadingInfo::LoadStoppedStatus) {
            // Stopped by the engine before the page's turn: the next load brings a renderer up again.
            m_afterWarmUp = nullptr;
            m_rendererEnded = true;
            return;
        }
        m_controller->reinstall(page());
        if (const std::function<void()> load = std::exchange(m_afterWarmUp, nullptr))
            load();
        return;
    }
    if (m_warmingUp || warmUp)
        return;
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        watchHandlersWhileLoading();
        if (m_navigationDelegate)
            m_navigationDelegate->webViewDidStartProvisionalNavigation(this);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Stopped, or replaced by a newer load: that load reports for itself.
        m_loading = false;
        m_handlerWatch.cancel();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        m_handlerWatch.cancel();
        // Taken note of while they live: once dead, nothing tells a zygote from another child.
        EngineZygotes::check();
        // The engine may drop a page's zoom as it moves to another site's renderer.
        if (!qFuzzyCompare(page()->zoomFactor(), m_zoom))
            page()->setZoomFactor(m_zoom);
        checkHandlers();
        if (m_navigationDelegate)
            m_navigationDelegate->webViewDidFinishNavigation(this);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        m_handlerWatch.cancel();
        if (errorDomain == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            // The server answered; its page is what is shown.
            if (m_navigationDelegate)
                m_navigationDelegate->webViewDidFinishNavigation(this);
            return;
        }
        qCInfo(lcWeb).noquote() << "load failed:" << WebAddress::forLog(url) << errorDomain << errorCode << errorText;
        if (m_navigationDelegate)
            m_navigationDelegate->webViewDidFailProvisionalNavigationWithError(
                this, WebError{urlErrorCode(errorDomain, errorCode), errorText, url});
        return;
    }
}
