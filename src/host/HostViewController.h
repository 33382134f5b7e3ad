#pragma once

#include "ActivityIndicator.h"
#include "Clock.h"
#include "GameCannotShowView.h"
#include "JHLCoreEntityDelegate.h"
#include "ScriptMessageHandler.h"
#include "ViewController.h"
#include "WebNavigationDelegate.h"
#include "WebUIDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>


class AlertController;
class WebView;

namespace Host {

// The one screen of the application: the game page full screen, its "eventComplete"
// messages carried to the aggregation core, and every result of the core answered to the
// page as CallbackFromIOS('<json>').
class ViewController : public ::ViewController,
                       public ScriptMessageHandler,
                       public WebNavigationDelegate,
                       public WebUIDelegate,
                       public JHLCoreEntityDelegate
{
    Q_OBJECT
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    WebView *wkWebView() const { return m_wkWebView; }
    ActivityIndicator *activityIndicator() const { return m_activityIndicator; }
    QString super_user_id() const { return m_super_user_id; }
    QString serviceToken() const { return m_serviceToken; }
    bool prefersStatusBarHidden() const { return true; }

    // The configured game page ([game] page_url), or the demo page of the bundle.
    static QUrl gamePageURL();
    // The script that hands json to the page's CallbackFromIOS as its one argument.
    static QString callbackScript(const QString &json);

    // Hands dic to the page's CallbackFromIOS; ran, when given, learns whether the page ran it
    // to its end (false: the page threw, went or never got it).
    void callJS(const QJsonObject &dic, std::function<void(bool ran)> ran = {});
    void login();
    QString getCurrentTimes() const;

    // Back-off of the reload after consecutive provisional failures: the first at once,
    // then doubling from the base up to the cap, so an offline device does not spin.
    static constexpr qint64 RetryBaseMs = 250;
    static constexpr qint64 RetryMaxMs = 5000;
    static qint64 retryDelayMs(int consecutiveFailures);
    // Renderer ends in a row, without the game page loading between them, after which the page
    // is not loaded again: the web engine can no longer make renderers (its zygotes are gone),
    // and the player is offered to start the application again instead.
    static constexpr int MaxRendererEnds = 6;
    // The alert that tells the player so, with its restart.
    static AlertController *gameCannotShowAlert();
    // Starts the application again in place; when it cannot be, tells the player so.
    static void restart();
    // What the game area shows from then on, or nullptr.
    GameCannotShowView *gameCannotShowView() const { return m_gameCannotShow; }

    // ScriptMessageHandler
    void userContentController(UserContentController *controller, const ScriptMessage &message) override;

    // WebNavigationDelegate
    void webViewDidStartProvisionalNavigation(WebView *webView) override;
    void webViewDidFinishNavigation(WebView *webView) override;
    void webViewDidFailProvisionalNavigationWithError(WebView *webView, const WebError &error) override;
    void webViewWebContentProcessDidTerminate(WebView *webView) override;

    // WebUIDelegate
    void webViewRunJavaScriptAlertPanelWithMessage(WebView *webView, const QString &message,
                                                   std::function<void()> completionHandler) override;
    void webViewRunJavaScriptConfirmPanelWithMessage(WebView *webView, const QString &message,
                                                     std::function<void(bool)> completionHandler) override;
    void webViewRunJavaScriptTextInputPanelWithPrompt(WebView *webView, const QString &prompt,
                                                      const QString &defaultText,
                                                      std::function<void(std::optional<QString>)> completionHandler) override;

    // JHLCoreEntityDelegate
    void nvjh_LightGetChannelLoginCallBack(const QJsonObject &loginInfo) override;
    void getUpdateRoleCallBack(const QJsonObject &roleReply) override;
    void canEnterListenCallBack(const QString &canEnter) override;
    void getPaySuccessCallBack(const QJsonObject &order) override;
    void getPayFailCallBack(const QJsonObject &order) override;
    void logOutCallBack(const QString &result) override;
    void rechargeCallBack(const QString &request) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadGamePage();
    void reloadAfterFailure();
    void presentGameCannotShow();
    void sendPayNotify(const QJsonObject &order, const QString &status);
    void viewWillLayoutSubviews();

    WebView *m_wkWebView = nullptr;
    QPointer<ActivityIndicator> m_activityIndicator;
    QString m_super_user_id;
    QString m_serviceToken;
    int m_provisionalFailures = 0;
    int m_rendererEnds = 0;
    // The player has been told that the game cannot be shown: nothing loads it again by itself.
    bool m_gaveUp = false;
    QPointer<GameCannotShowView> m_gameCannotShow;
    Clock::TimerId m_pendingReload = 0;
};

} // namespace Host
