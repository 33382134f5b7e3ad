#pragma once

#include "View.h"
#include "WebNavigationDelegate.h"

class Button;
class Label;
class WebView;

// A small web page inside a panel, with a title, a back button and a button that opens the
// page outside the application.
class TJLoginWebView : public View, private WebNavigationDelegate
{
    Q_OBJECT
public:
    explicit TJLoginWebView(QWidget *parent = nullptr);
    ~TJLoginWebView() override;

    void awakeFromNib();

    WebView *webView() const { return m_webView; }
    Button *moreBtn() const { return m_moreBtn; }
    Button *backBtn() const { return m_backBtn; }
    Label *titleL() const { return m_titleL; }

    // Also the title.
    void setName(const QString &name);
    QString name() const { return m_name; }
    // Loads the page at once.
    void setUrl(const QString &url);
    QString url() const { return m_url; }
    void setIsShowMore(bool isShowMore);
    bool isShowMore() const { return m_isShowMore; }

    // Takes the panel off the screen.
    void goBack();
    // Opens the page outside the application when the address looks like one.
    void doMoreBtnClick();

protected:
    // The bar and the page in points, at the scale the panel's width gives.
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();
    void webViewDidStartProvisionalNavigation(WebView *) override;
    void webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error) override;

    WebView *m_webView = nullptr;
    Button *m_moreBtn = nullptr;
    Button *m_backBtn = nullptr;
    Label *m_titleL = nullptr;
    QString m_name;
    QString m_url;
    bool m_isShowMore = false;
};
