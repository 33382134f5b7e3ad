#pragma once

#include "LoginResult.h"
#include "TJBaseVC.h"
#include "TJLoginWindowLink.h"
#include "TJSession.h"
#include "TJSubViewModel.h"
#include "Window.h"

#include <QImage>
#include <QJsonValue>
#include <QPointer>

class Button;
class ScrollView;
class TJLoginRzView;
class TJLoginWebView;
class TJPhoneLoginView;
class TJPwdLoginView;
class TJQuickLoginView;
class TJRandomLoginView;
class TJSubView;
class View;


// The channel's sign-in window and the controller of the whole sign-in road: it signs the
// player in (by itself with the stored name and password after a password sign-in, or through
// the phone, password and registration pages), then shows the real-name form when the server
// asks for it, the sign-in notice and the sub-account picker, reports the chosen sub-account,
// shows the floating button with its heartbeat and closes. A refused request is reported while
// the window stays open; the window closes only through success.
class TJLoginVC : public TJBaseVC
{
    Q_OBJECT
public:
    using SuccessBlock = TJLoginWindowLink::Success;
    using FailedBlock = TJLoginWindowLink::Failed;

    static constexpr double CardWidth = 300;
    static constexpr double PageHeight = 270;
    static constexpr double ButtonsHeight = 40;
    // The quick sign-in link stands in the room the forms leave under their main button, at
    // the card's foot, so the card keeps the height of the panels laid over it.
    static constexpr double QuickLinkHeight = 26;
    static constexpr double QuickLinkTop = ButtonsHeight + PageHeight - QuickLinkHeight - 14;
    static constexpr qint64 StepDelayMs = 1000;

    TJLoginVC();
    ~TJLoginVC() override;

    // Opens a sign-in window over the game.
    static void loadAlterLoginVCResultSuccess(SuccessBlock success, FailedBlock failed);
    // Makes this window what the SDK's facade opens for a sign-in. Called when the application
    // sets the channel up.
    static void registerWithSDK();
    // The controller of the sign-in window now open, or nullptr.
    static TJLoginVC *current();
    // Closes every sign-in window open now; none of them reports anything.
    static void closeAll();
    // The card's scale in the window view is in: the card is CardShare of the window's short
    // side high (never under its points), so on a large screen it keeps the weight it has in
    // the default window instead of standing small in the middle of the dim.
    static double cardScale(const QWidget *view);
    static constexpr double CardShare = 0.54;
    // The card's finish at its scale: its rounded corners and a soft shadow.
    static void dressCard(QWidget *card, double scale);

    // Parts made on first use.
    TJQuickLoginView *quickView();
    TJPhoneLoginView *phoneView();
    TJPwdLoginView *pwdView();
    TJRandomLoginView *randomView();
    TJLoginRzView *rzView();
    TJSubView *subNameView();
    TJLoginWebView *webView();

    // Parts of the card, made with the view.
    Button *oneBtn() const { return m_oneBtn; }
    Button *nowBtn() const { return m_nowBtn; }
    View *indicator() const { return m_indicator; }
    ScrollView *scrollView() const { return m_scrollView; }
    View *btnsView() const { return m_btnsView; }
    View *loginView() const { return m_loginView; }
    // The link under the pages that opens the game-box quick sign-in panel.
    Button *quickBtn() const { return m_quickBtn; }

    const LoginResult &loginData() const { return m_loginData; }
    Window *keyWindow() const { return m_keyWindow; }

    void phoneLoginWithNumber(const QString &phone, const QString &code);
    void pwdLoginWithName(const QString &name, const QString &pwd);
    void doRegisterWithName(const QString &name, const QString &pwd);
    // Signs in with the credentials the game-box app handed back; nothing when there are none.
    void quickLogin();
    // Shows or hides the quick sign-in panel over the pages.
    void showQuickView(bool shown);

    void doTypeBtnClick(Button *button);
    void initGameView();
    void ShowOrHideNotice();
    void goToSuNameVC();
    void goToProtocalVc();
    void goToDetailWebVc();
    void goToReceiveWebVcWithUrl(const QString &url);
    void callBackLoginWithModel(const TJSubViewModel &model);
    void loginSuccessLogintime(const QString &loginTime, const QString &userName, const QString &sign,
                               const LoginResult &loginData);
    void loginFailedMessage(const QString &message, const QJsonValue &code);
    void goBackToPreviousWindow();

    // The view as the player sees it, at the screen's scale.
    QImage captureImageFromView(QWidget *view);
    void loadImageFinished(const QImage &image);
    // The album's answer: an empty error when the picture was saved.
    void imageDidFinishSavingWithError(const QString &error);

    bool shouldAutorotate() const { return false; }
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void scrollViewDidEndDecelerating();
    void scrollViewDidEndScrollingAnimation() {}

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controller while it lives and its session has not ended, else nullptr.
    static TJLoginVC *live(const QPointer<TJLoginVC> &controller);
    void _initUI();
    void buildCard(QWidget *page);
    void layoutCard();
    void scheduleLayoutCard();
    void layoutPages(double k);
    void showPagesInView();
    void placePanel(QWidget *panel);
    void showWebPanel(const QString &name, const QString &url, bool showMore);
    // A sign-in request: the server call with its success and failure blocks.
    using SignInCall = std::function<void(std::function<void(const LoginResult &)>,
                                          std::function<void(const QString &, const QJsonValue &)>)>;
    void signInThrough(const SignInCall &call);
    void beginRequest();
    void requestFailed(const QString &message, const QJsonValue &code);
    void signedIn(const LoginResult &result);

    SuccessBlock m_successBlock;
    FailedBlock m_failedBlock;
    LoginResult m_loginData;
    QPointer<Window> m_keyWindow;
    QString m_name;
    QString m_pwd;
    bool m_reporting = false;
    // The session the window was opened in: a logout ends it, and the window with it.
    TJSession::Ticket m_session;

    QPointer<TJQuickLoginView> m_quickView;
    QPointer<TJPhoneLoginView> m_phoneView;
    QPointer<TJPwdLoginView> m_pwdView;
    QPointer<TJRandomLoginView> m_randomView;
    QPointer<TJLoginRzView> m_rzView;
    QPointer<TJSubView> m_subNameView;
    QPointer<TJLoginWebView> m_webView;

    View *m_loginView = nullptr;
    View *m_btnsView = nullptr;
    Button *m_oneBtn = nullptr;
    Button *m_nowBtn = nullptr;
    View *m_indicator = nullptr;
    ScrollView *m_scrollView = nullptr;
    Button *m_quickBtn = nullptr;
};
