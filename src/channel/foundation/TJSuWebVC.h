#pragma once

#include "ViewController.h"
#include "WebNavigationDelegate.h"

#include <QPointer>

class Button;
class WebView;

// The SDK's web page (agreements, user-centre pages): a web view filling the screen, the
// SDK's back button (back through the page history, then out of the screen) and optionally
// a button that opens the page in the system browser. A link to "tarvocms://rw" opens the
// game-box address outside the application instead.
class TJSuWebVC : public ViewController, public WebNavigationDelegate
{
    Q_OBJECT
public:
    explicit TJSuWebVC(QObject *parent = nullptr);
    ~TJSuWebVC() override;

    // Set these before the page is shown.
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    // True when the page is pushed onto a stack, false when it is the root of its navigation controller.
    bool isShowSuperVc() const { return m_isShowSuperVc; }
    void setIsShowSuperVc(bool pushed) { m_isShowSuperVc = pushed; }
    bool isShowMore() const { return m_isShowMore; }
    void setIsShowMore(bool show) { m_isShowMore = show; }

    WebView *webView();
    Button *backBtn();
    Button *moreBtn();

    void goBack();
    void goToSafari();

    bool webViewDecidePolicyForNavigationAction(WebView *webView, const NavigationAction &action) override;
    void webViewDidStartProvisionalNavigation(WebView *webView) override;
    void webViewDidFailProvisionalNavigationWithError(WebView *webView, const WebError &error) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();

    QString m_name;
    QString m_url;
    bool m_isShowSuperVc = false;
    bool m_isShowMore = false;
    QPointer<WebView> m_webView;
    QPointer<Button> m_backBtn;
    QPointer<Button> m_moreBtn;
};
