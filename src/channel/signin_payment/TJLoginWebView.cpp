/*
 * Shows one web page under a title bar, with every part placed from the panel's width. The
 * constructor builds the children and wires the buttons; setName, setUrl and setIsShowMore then
 * fill the panel independently, in whatever order the caller likes. The page's start and failure
 * callbacks only write to the log.
 */
#include "TJLoginWebView.h"

#include "Application.h"
#include "Button.h"
#include "Label.h"
#include "Log.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJFormKit.h"
#include "WebView.h"

namespace {
constexpr double kBarHeight = 44;
constexpr QSizeF kSize(300, 310);
}

TJLoginWebView::TJLoginWebView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, kSize);

    m_backBtn = new Button(this);
    m_backBtn->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_back")));
    m_backBtn->setImageEdgeInsets(EdgeInsets{9, 9, 9, 9});
    m_backBtn->setAccessibleName(QStringLiteral("返回"));

    m_titleL = new Label(this);
    PointScale::setFont(m_titleL, 17, QFont::Medium);
    m_titleL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_titleL->setAlignment(Qt::AlignCenter);

    m_moreBtn = new Button(this);
    m_moreBtn->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_more")));
    m_moreBtn->setImageEdgeInsets(EdgeInsets{9, 9, 9, 9});
    m_moreBtn->setAccessibleName(QStringLiteral("在浏览器中打开"));
    m_moreBtn->hide();

    m_webView = new WebView(nullptr, this);
    m_webView->setNavigationDelegate(this);
    // Runs after all four children exist, since layout() uses each of them without a null check.
    layout();

    connect(m_backBtn, &Button::clicked, this, &TJLoginWebView::goBack);
    connect(m_moreBtn, &Button::clicked, this, &TJLoginWebView::doMoreBtnClick);
}

void TJLoginWebView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layout();
}

void TJLoginWebView::layout()
{
    // At 300 wide k is 1; at 450 it is 1.5, so the bar is 66 high and the page is zoomed by the
    // same 1.5.
    const double k = width() / kSize.width();
    PointScale::applyFonts(this, k);
    m_backBtn->setFrame(QRectF(4 * k, 4 * k, 36 * k, 36 * k));
    // 44 points are kept free on both sides, so the title stays centred even while the more button
    // is hidden.
    m_titleL->setFrame(QRectF(44 * k, 0, width() - 88 * k, kBarHeight * k));
    m_moreBtn->setFrame(QRectF(width() - 40 * k, 4 * k, 36 * k, 36 * k));
    m_webView->setGeometry(ViewLayer::snapped(QRectF(0, kBarHeight * k, width(), height() - kBarHeight * k)));
    m_webView->setPageZoom(k);
}

TJLoginWebView::~TJLoginWebView()
{
    // The web view is a child, destroyed only after this object's own part is gone, so it must not
    // keep a pointer to it as delegate.
    m_webView->setNavigationDelegate(nullptr);
}

void TJLoginWebView::awakeFromNib()
{
    m_webView->setBackgroundColor(Qt::transparent);
}

void TJLoginWebView::setName(const QString &name)
{
    m_name = name;
    m_titleL->setText(name);
}

void TJLoginWebView::setUrl(const QString &url)
{
    m_url = url;
    UrlRequest request;
    request.url = QUrl(url);
    m_webView->loadServerRequest(request);
}

void TJLoginWebView::setIsShowMore(bool isShowMore)
{
    m_isShowMore = isShowMore;
    m_moreBtn->setVisible(isShowMore);
}

void TJLoginWebView::goBack()
{
    // Leaves the panel itself; it does not step back through the page's history.
    TJFormKit::removeFromSuperview(this);
}

void TJLoginWebView::doMoreBtnClick()
{
    // m_url is the address last given to setUrl, not one reached by following links inside the
    // page.
    if (NSStringURLEncode::isURL(m_url))
        Application::sharedApplication().openServerURL(RawURL(m_url));
}

void TJLoginWebView::webViewDidStartProvisionalNavigation(WebView *)
{
    qCInfo(lcChannel) << "开始加载";
}

void TJLoginWebView::webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error)
{
    qCInfo(lcChannel) << "加载失败" << error.code;
}
