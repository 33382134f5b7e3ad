#include "TJWebPayVC.h"

#include "ActivityIndicator.h"
#include "Application.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "Log.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PercentEncoding.h"
#include "PointScale.h"
#include "Screen.h"
#include "TJPalette.h"
#include "TJPayAPI.h"
#include "WebAddress.h"
#include "View.h"
#include "WebView.h"

#include <QVBoxLayout>

namespace {
// The payment provider checks the Referer's host. The setting may name it the mobile way,
// "host://", which the web engine drops as no address: such a value goes out as "http://host/".
QByteArray refererHeader(const QString &configured)
{
    const QUrl url(configured);
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return configured.toUtf8();
    if (configured.endsWith(QLatin1String("://"))) {
        const QString host = configured.chopped(3);
        if (!host.isEmpty() && QUrl(QStringLiteral("http://") + host + u'/').isValid())
            return (QStringLiteral("http://") + host + u'/').toUtf8();
    }
    return configured.toUtf8();
}
} // namespace

TJWebPayVC::TJWebPayVC(QObject *parent)
    : TJBaseVC(parent)
{
}

TJWebPayVC *TJWebPayVC::pushOnto(NavigationController *nav, const QString &url, const QString &title, bool official,
                                  std::function<void()> returned)
{
    if (!nav)
        return nullptr;
    auto *page = new TJWebPayVC;
    page->setUrl(url);
    page->setIsGFWXH5(official);
    page->ViewController::setTitle(title);
    page->setWebViewCallBack([returned = std::move(returned)](TJWebPayVC *page) {
        if (!page->navigationController() || page->navigationController()->topViewController() != page)
            return;
        if (returned)
            returned();
    });
    nav->pushViewController(page, true);
    return page;
}

TJWebPayVC::~TJWebPayVC()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_webView)
        m_webView->setNavigationDelegate(nullptr);
    qCInfo(lcChannel) << "web销毁了";
}

WebView *TJWebPayVC::webView()
{
    view();
    return m_webView;
}

ActivityIndicator *TJWebPayVC::avi()
{
    if (!m_avi) {
        m_avi = new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, view());
        m_avi->setColor(Qt::red);
        const QRect screen = Screen::main().bounds();
        m_avi->setGeometry(screen.width() / 2 - 50, screen.height() / 2 - 80, 100, 100);
    }
    return m_avi;
}

void TJWebPayVC::viewDidLoad()
{
    TJBaseVC::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(Application::DidBecomeActiveNotification, this,
                                                    [this](const Notification &) { cancelBtnClick(); });
    auto *web = new WebView(nullptr, view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(web);
    web->setBackgroundColor(Qt::white);
    web->setNavigationDelegate(this);
    m_webView = web;
    loadUrl();
}

void TJWebPayVC::loadUrl()
{
    if (m_failureView)
        m_failureView->hide();
    webView()->show();
    avi()->raise();
    avi()->startAnimating();
    UrlRequest request = m_isGFWXH5 ? TJPayAPI::officialPageRequest(m_url)
                                    : UrlRequest{QUrl::fromEncoded(PercentEncoding::urlLegal(m_url))};
    for (auto &header : request.headers) {
        if (header.first == "Referer")
            header.second = refererHeader(QString::fromUtf8(header.second));
    }
    m_request = request;
    webView()->loadServerRequest(request);
}

void TJWebPayVC::cancelBtnClick()
{
    if (m_webViewCallBack) {
        const CallBack callBack = m_webViewCallBack;
        callBack(this);
    }
}

void TJWebPayVC::popAction()
{
    cancelBtnClick();
}

bool TJWebPayVC::webViewDecidePolicyForNavigationAction(WebView *, const NavigationAction &action)
{
    // A payment app's own address, of a scheme the application declares: the app takes over.
    if (Application::sharedApplication().queriedURLSchemes().contains(action.url.scheme().toLower())) {
        Application::sharedApplication().openURL(action.url);
        return false;
    }
    return WebAddress::admits(action.url, action.isMainFrame);
}

void TJWebPayVC::webViewDidStartProvisionalNavigation(WebView *)
{
    qCInfo(lcChannel) << "开始加载";
}

void TJWebPayVC::webViewDidFinishNavigation(WebView *)
{
    if (m_avi)
        m_avi->stopAnimating();
}

// The page cannot be shown (refused address, failed load, ended renderer): rather than a
// spinner turning over an empty page, the player reads that it failed and leaves with the back
// button, which hands control back as a return from the payment does. The page is not loaded
// again by itself: the cashier's status poll tells whether anything was paid.
void TJWebPayVC::webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error)
{
    qCInfo(lcChannel) << "加载失败" << error.code;
    if (m_avi)
        m_avi->stopAnimating();
    if (!m_failureView)
        buildFailureView();
    if (m_webView)
        m_webView->hide();
    m_failureView->show();
}

// An empty state of its own rather than a grey word on a blank page: a picture, the word in
// the screen's text colour and a line that says what to do, centred where the page stood.
void TJWebPayVC::buildFailureView()
{
    const double k = PointScale::of(view());
    auto *panel = new View(view());
    panel->setBackgroundColor(Qt::white);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(0);
    column->addStretch(1);
    auto *picture = new ImageView(QStringLiteral("TJSDK.bundle/tj_load_failed"), panel);
    picture->setFixedSize(QSize(qRound(96 * k), qRound(96 * k)));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(16 * k));
    m_failureLabel = new Label(QStringLiteral("加载失败"), panel);
    m_failureLabel->setAlignment(Qt::AlignCenter);
    m_failureLabel->setTextColor(QColor(0x33, 0x33, 0x33));
    PointScale::setFont(m_failureLabel, 17, QFont::Medium, k);
    column->addWidget(m_failureLabel);
    column->addSpacing(qRound(6 * k));
    auto *hint = new Label(QStringLiteral("页面暂时无法打开，请返回后重试"), panel);
    hint->setAlignment(Qt::AlignCenter);
    hint->setTextColor(TJPalette::secondaryText);
    PointScale::setFont(hint, 14, QFont::Normal, k);
    column->addWidget(hint);
    // The way the hint names, where the eye already is: the same return as the back button.
    column->addSpacing(qRound(20 * k));
    auto *back = new Button(panel);
    back->setTitle(QStringLiteral("返回"));
    back->setTitleColor(TJPalette::purple);
    back->setBorder(1, TJPalette::purple);
    back->setCornerRadius(18 * k);
    PointScale::setFont(back, 15, QFont::Medium, k);
    back->setFixedSize(QSize(qRound(120 * k), qRound(36 * k)));
    connect(back, &Button::clicked, this, &TJWebPayVC::cancelBtnClick);
    column->addWidget(back, 0, Qt::AlignHCenter);
    // The block stands in the middle of the page, however tall the page is.
    column->addStretch(1);
    m_failureView = panel;
    view()->layout()->addWidget(panel);
}
