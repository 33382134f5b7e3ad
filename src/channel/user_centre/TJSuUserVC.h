#pragma once

#include "TJLoginRzView.h"
#include "TJLoginWebView.h"
#include "TJSuBangView.h"
#include "TJSuForgetView.h"
#include "TJSuJieView.h"
#include "ViewController.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>

class Button;
class EdgeFade;
class ImageView;
class Label;
class ScrollView;
class View;

// The mine page, first tab of the user centre: the player's avatar, names, badges, wallet
// balances (the platform coins with "充值", the way to the top-up) and coupons, four
// shortcuts (game box, messages, smart service, reservations),
// the phone and real-name rows, the automatic sign-in and floating-button switches, the SDK
// version, logout and close. Its figures come from "sdkhome/index", loaded when the page
// loads and again every time it shows again.
class TJSuUserVC : public ViewController
{
    Q_OBJECT
public:
    explicit TJSuUserVC(QObject *parent = nullptr);

    // A row of a card: title on the left, value and an arrow on the right, the whole row a button.
    struct Row {
        Label *title = nullptr;
        Label *value = nullptr;
        ImageView *arrow = nullptr;
        Button *tap = nullptr;
    };

    void setLogoutBlock(std::function<void()> block) { m_logoutBlock = std::move(block); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions of the page.
    void doLogout();
    void goBack();
    void doCopy();
    void doAutoLoginBtnClick();
    void doShowOrHideSuspenBtn();
    void goToCouponVc();
    void goToPtbVc();
    // The platform-coin top-up, whose new balance shows on this page at once.
    void goToPtbTopUp();
    void goToBillVc();
    void goToStarsVc();
    void goToSubNameVC();
    void showBangView();
    void goToRz();
    void showForgetView();
    void goToWebVc();
    // The shortcut with this tag (10 game box, 11 messages, 12 smart service, 13 reservations).
    void goToOtherVC(int tag);
    void goToDetailWebVc();
    void goToReceiveWebVcWithUrl(const QString &url);

    void loadData();

    // What the page shows.
    QJsonObject dic() const { return m_dic; }
    bool isBang() const { return m_isBang; }
    bool isRz() const { return m_isRz; }
    ScrollView *scrollView() const { return m_scrollView; }
    ImageView *onePic() const { return m_onePic; }
    ImageView *iconView() const { return m_iconView; }
    Label *nickL() const { return m_nickL; }
    Label *nameL() const { return m_nameL; }
    Button *copyBtn() const { return m_copyBtn; }
    ImageView *vipPic() const { return m_vipPic; }
    ImageView *payPic() const { return m_payPic; }
    // The pay badge's distance from its anchor, the end of the account name.
    double payPicLeft() const { return m_payPicLeft; }
    Label *ptbL() const { return m_ptbL; }
    // "充值" at the platform-coin balance.
    Button *topUpBtn() const { return m_topUpBtn; }
    Label *djqL() const { return m_djqL; }
    Label *xinL() const { return m_xinL; }
    Label *couponMoneyL() const { return m_couponMoneyL; }
    Label *couponNumL() const { return m_couponNumL; }
    View *btnsView() const { return m_btnsView; }
    Button *shortcut(int tag) const;
    Label *msgNumL() const { return m_msgNumL; }
    Label *mobileTitleL() const { return m_mobileTitleL; }
    Label *mobileL() const { return m_mobileL; }
    Label *rzL() const { return m_rzL; }
    // The account-information card and its rows (sub-accounts, phone, real name, password).
    View *infoView() const { return m_infoView; }
    QList<Row> infoRows() const { return m_infoRows; }
    Button *autoLoginBtn() const { return m_autoLoginBtn; }
    Button *suspendStatusBtn() const { return m_suspendStatusBtn; }
    Label *versionL() const { return m_versionL; }
    Button *logoutBtn() const { return m_logoutBtn; }
    Button *closeBtn() const { return m_closeBtn; }

    // The overlays and the cover under them, made on first use (nullptr before).
    QWidget *coverView() const { return m_coverView; }
    TJLoginRzView *rzView() const { return m_rzView; }
    TJSuForgetView *forgetView() const { return m_forgetView; }
    TJSuBangView *bangView() const { return m_bangView; }
    TJSuJieView *jieView() const { return m_jieView; }
    TJLoginWebView *webView() const { return m_webView; }

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void showCouponMoney(const QString &money);
    void layoutCards();
    void setUpUI();
    void setIsBang(bool isBang);
    void setIsRz(bool isRz);
    void doShowAlterWarnUser();
    void showOverlay(QWidget *overlay);
    void push(ViewController *page);
    void pushWebPage(const QString &name, const QString &url);

    QWidget *ensureCover();
    TJLoginRzView *ensureRzView();
    TJSuForgetView *ensureForgetView();
    TJSuBangView *ensureBangView();
    TJSuJieView *ensureJieView();
    TJLoginWebView *ensureWebView();

    QJsonObject m_dic;
    bool m_isBang = false;
    bool m_isRz = false;
    bool m_isFirst = false;
    double m_payPicLeft = 5;
    std::function<void()> m_logoutBlock;

    ScrollView *m_scrollView = nullptr;
    EdgeFade *m_footFade = nullptr;
    ImageView *m_onePic = nullptr;
    View *m_userView = nullptr;
    ImageView *m_iconView = nullptr;
    Label *m_nickL = nullptr;
    Label *m_nameL = nullptr;
    Button *m_copyBtn = nullptr;
    ImageView *m_vipPic = nullptr;
    ImageView *m_payPic = nullptr;
    Label *m_ptbL = nullptr;
    Button *m_topUpBtn = nullptr;
    Label *m_djqL = nullptr;
    Label *m_xinL = nullptr;
    View *m_couponView = nullptr;
    Label *m_couponMoneyL = nullptr;
    Label *m_couponNumL = nullptr;
    View *m_btnsView = nullptr;
    Label *m_msgNumL = nullptr;
    View *m_infoView = nullptr;
    QList<Row> m_infoRows;
    Label *m_mobileTitleL = nullptr;
    Label *m_mobileL = nullptr;
    Label *m_rzL = nullptr;
    View *m_setView = nullptr;
    Button *m_autoLoginBtn = nullptr;
    Button *m_suspendStatusBtn = nullptr;
    Label *m_versionL = nullptr;
    Button *m_logoutBtn = nullptr;
    Button *m_closeBtn = nullptr;

    QPointer<QWidget> m_coverView;
    QPointer<TJLoginRzView> m_rzView;
    QPointer<TJSuForgetView> m_forgetView;
    QPointer<TJSuBangView> m_bangView;
    QPointer<TJSuJieView> m_jieView;
    QPointer<TJLoginWebView> m_webView;
};
