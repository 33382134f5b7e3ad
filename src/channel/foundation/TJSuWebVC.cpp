/*
 * Shows a web page inside the SDK's navigation bar and decides where its links may lead. The
 * address, title and button choice are stored first and read when the view loads, which builds the
 * web view, makes this controller its navigation delegate and starts the request. From then on the
 * web view asks the delegate about each navigation, and the back button chooses between page
 * history, the navigation stack and closing the screen.
 */
#include "TJSuWebVC.h"

#include "Application.h"
#include "Button.h"
#include "Log.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJNavigationController.h"
#include "TamHelperBtn.h"
#include "WebAddress.h"
#include "WebView.h"

#include <QVBoxLayout>

namespace {
const QString GameBoxLink = QStringLiteral("tarvocms://rw");

Button *barButton(const QString &image, const QString &name)
{
    auto *button = new Button;
    button->resize(25, 25);
    button->setImage(image);
    button->setAccessibleName(name);
    return button;
}
} // namespace

TJSuWebVC::TJSuWebVC(QObject *parent)
    : ViewController(parent)
{
}

TJSuWebVC::~TJSuWebVC()
{
    // The web view belongs to the view's widgets and may outlive this object, so it must stop
    // calling a delegate that is being destroyed. The QPointer is null if the widgets went first.
    if (m_webView)
        m_webView->setNavigationDelegate(nullptr);
}

WebView *TJSuWebVC::webView()
{
    // Asking for the view makes it load, and viewDidLoad is what creates the web view.
    view();
    return m_webView;
}

Button *TJSuWebVC::backBtn()
{
    if (!m_backBtn) {
        m_backBtn = TJNavigationController::backButton();
        connect(m_backBtn, &QAbstractButton::clicked, this, &TJSuWebVC::goBack);
    }
    return m_backBtn;
}

Button *TJSuWebVC::moreBtn()
{
    if (!m_moreBtn) {
        m_moreBtn = barButton(QStringLiteral("TJSDK.bundle/tj_tab_webMore.png"), QStringLiteral("在浏览器中打开"));
        connect(m_moreBtn, &QAbstractButton::clicked, this, &TJSuWebVC::goToSafari);
    }
    return m_moreBtn;
}

void TJSuWebVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto *web = new WebView(nullptr, view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(web);
    web->setNavigationDelegate(this);
    m_webView = web;
    _initUI();
}

// The page grows with a large window, as the screens around it.
void TJSuWebVC::viewWillLayoutSubviews()
{
    if (m_webView)
        m_webView->setPageZoom(PointScale::of(view()));
}

// Runs once per load of the view: a name, an address or a show-more flag set later changes nothing
// already on screen.
void TJSuWebVC::_initUI()
{
    navigationItem()->setLeftView(backBtn());
    setTitle(m_name);
    m_webView->loadServerRequest(UrlRequest{QUrl(m_url)});
    if (m_isShowMore)
        navigationItem()->setRightView(moreBtn());
}

void TJSuWebVC::goBack()
{
    if (m_webView && m_webView->canGoBack()) {
        m_webView->goBack();
        return;
    }
    NavigationController *nav = navigationController();
    // Popping needs both the flag and a navigation controller; a root page, or one outside a
    // stack, is dismissed instead.
    if (m_isShowSuperVc && nav) {
        nav->popViewControllerAnimated(true);
        return;
    }
    TamHelperBtn::dismissShowingButton(this);
}

void TJSuWebVC::goToSafari()
{
    Application::sharedApplication().openServerURL(RawURL(m_url));
}

bool TJSuWebVC::webViewDecidePolicyForNavigationAction(WebView *, const NavigationAction &action)
{
    // The query of a page address may carry the player's token: it stays out of the log.
    qCInfo(lcChannel).noquote() << "url str =" << action.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    // Tested before WebAddress, because this link is a signal to leave for the game box, not a
    // page to load. Returning false cancels the navigation, so the current page stays.
    if (action.url.toString().contains(GameBoxLink)) {
        Application::sharedApplication().openServerURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
        return false;
    }
    return WebAddress::admits(action.url, action.isMainFrame);
}

void TJSuWebVC::webViewDidStartProvisionalNavigation(WebView *)
{
    qCInfo(lcChannel) << "开始加载";
}

void TJSuWebVC::webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error)
{
    qCInfo(lcChannel) << "加载失败" << error.code;
}
