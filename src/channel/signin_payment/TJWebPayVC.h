#pragma once

#include "TJBaseVC.h"
#include "UrlSession.h"
#include "WebNavigationDelegate.h"

#include <QPointer>
#include <functional>

class ActivityIndicator;
class Label;
class NavigationController;
class WebView;

// The pushed web payment page: loads the page the channel server returned and hands control
// back through webViewCallBack when the application becomes active again or the player
// leaves with the back button. It never pops itself.
class TJWebPayVC : public TJBaseVC, public WebNavigationDelegate
{
    Q_OBJECT
public:
    using CallBack = std::function<void(TJWebPayVC *page)>;

    explicit TJWebPayVC(QObject *parent = nullptr);
    ~TJWebPayVC() override;

    // Pushes a page for url titled title onto nav (animated); returned runs when it hands
    // control back while on top of nav, so a second activation while it leaves does nothing.
    // Without nav nothing is pushed. Answers the page, or nullptr.
    static TJWebPayVC *pushOnto(NavigationController *nav, const QString &url, const QString &title, bool official,
                                std::function<void()> returned);

    // Set these before the page is shown.
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    // The official WeChat page: requested with the configured Referer and a 60 s time-out.
    bool isGFWXH5() const { return m_isGFWXH5; }
    void setIsGFWXH5(bool official) { m_isGFWXH5 = official; }
    void setWebViewCallBack(CallBack callBack) { m_webViewCallBack = std::move(callBack); }

    WebView *webView();
    ActivityIndicator *avi();
    // Shown in place of the page when it cannot be shown: its address refused, its load failed
    // or its renderer ended. Null until then.
    Label *failureLabel() const { return m_failureLabel; }
    // What stands in the page's place when it cannot be shown: a picture, the label, a hint.
    QWidget *failureView() const { return m_failureView; }
    // The request of the last load.
    const UrlRequest &request() const { return m_request; }

    void loadUrl();
    void cancelBtnClick();
    // The back button hands control back instead of popping.
    void popAction() override;

    bool shouldAutorotate() const override { return false; }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override
    {
        return InterfaceOrientation::Portrait;
    }

    bool webViewDecidePolicyForNavigationAction(WebView *webView, const NavigationAction &action) override;
    void webViewDidStartProvisionalNavigation(WebView *webView) override;
    void webViewDidFinishNavigation(WebView *webView) override;
    void webViewDidFailProvisionalNavigationWithError(WebView *webView, const WebError &error) override;


protected:
    void viewDidLoad() override;

private:
    void buildFailureView();
    QString m_url;
    bool m_isGFWXH5 = false;
    CallBack m_webViewCallBack;
    UrlRequest m_request;
    QPointer<WebView> m_webView;
    QPointer<ActivityIndicator> m_avi;
    QPointer<Label> m_failureLabel;
    QPointer<QWidget> m_failureView;
};
