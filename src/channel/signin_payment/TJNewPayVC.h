#pragma once

#include "TJBaseVC.h"
#include "Button.h"
#include "Label.h"
#include "TJCashierLink.h"
#include "TJPayOrder.h"
#include "TJPayStatusPoll.h"

#include <QHash>
#include <QJsonValue>
#include <QPointer>
#include <memory>
#include <optional>

struct AlipayInfo;
class ScrollView;
class TJPayNoticeView;
class View;
struct NotifyServer;
struct TJCouponsModel;

// The channel SDK's cashier "充值中心" for one order of the aggregation core: the product
// and its amount, the payable amount after the server's discount and a coupon, the wallet
// balances, one row a pay way the server offers, and the pay button.
//
// The cashier shows the order's record (TJPayOrder, kept by TJPayOrderBook) and keeps no
// flags of its own about the money: while a payment is on its way or its outcome is unknown
// the pay button stays off and says the payment is being checked, and a paid order is never
// paid again. The order's result reaches the caller exactly once: when the cashier closes
// with a known outcome (a paid order, a refused order the player then left, a failure when
// it closes without one), or, when it closes while the outcome is unknown, once the server's
// payment status has a clear answer. While a request that decides a run is on its way the
// cashier cannot be left; a payment the payment app or a web page took is asked after at the
// server once more before the cashier closes, so money that moved is never reported as a
// failure. A wallet payment whose answer was lost is asked after before pay comes back, and
// a wallet payment sent again carries the same order number, so the server debits it once.
// A payment-app order that the app reports paid after the cashier told it unpaid is confirmed
// with the server and then reported paid as well.
class TJNewPayVC : public TJBaseVC
{
    Q_OBJECT
public:
    using Success = TJCashierLink::Success;
    using Failed = TJCashierLink::Failed;

    // Pay styles: the rows of the cashier.
    enum PayStyle : unsigned {
        NoStyle = 0,
        WxWeb = 1,
        AlipayWeb = 2,
        Ptb = 3,
        Djq = 4,
        GFAlipay = 5,
        GFWx = 6,
        Stars = 10,
    };

    struct Order {
        QString roleid;
        QString ServiceID;
        QString aliPayMoney; // the full amount, yuan
        QString cpExtend;    // the aggregation order id
        QString productName;
        QString productDesc;
        Success success;
        Failed faild;
    };

    // Opens a cashier for order over the key window's root controller. A malformed amount
    // shows "金额格式异常" and opens nothing; an open while another cashier is open is
    // refused with a failure. Answers the cashier, or nullptr.
    static TJNewPayVC *loadToPayVCWithroleid(const QString &roleid, const QString &ServiceID,
                                             const QString &aliPayMoney, const QString &cpExtend,
                                             const QString &productName, const QString &productDesc,
                                             Success success, Failed faild);
    // The cashier that is open, or nullptr.
    static TJNewPayVC *current();
    // Lets the channel SDK's facade open cashiers.
    static void registerWithSDK();

    // A positive amount of yuan with at most two decimals ("12", "12.5", "0.01").
    static bool isValidAmount(const QString &amount);
    // a - b (way "-") or a × b (way "*"), both read as decimals, rounded down to cents and
    // written plainly ("9.5", "100").
    static QString calculateMoney(const QString &a, const QString &b, const QString &way);
    // The pay style of a way code of the pay-way reply (NoStyle when it has no row).
    static unsigned payStyleForWayCode(qint64 wayCode);

    explicit TJNewPayVC(Order order, QObject *parent = nullptr);
    ~TJNewPayVC() override;

    const Order &order() const { return m_order; }
    QString realMoney() const { return m_realMoney; }
    QString couponMoney() const { return m_couponMoney; }
    QString cid() const { return m_cid; }
    double discount() const { return m_discount; }
    unsigned payStyle() const { return m_payStyle; }
    unsigned firstSelected() const { return m_firstSelected; }
    bool isAlipayTwo() const { return m_isAlipayTwo; }
    bool isWxpayTwo() const { return m_isWxpayTwo; }
    // The order number of the last run that drew one.
    QString orderNumber() const { return m_orderNumber; }

    Label *productNameL() const { return m_productNameL; }
    Label *moneyL() const { return m_moneyL; }
    Label *realMoneyL() const { return m_realMoneyL; }
    Label *discountL() const { return m_discountL; }
    Label *remainPtbL() const { return m_remainPtbL; }
    Label *remainDjqL() const { return m_remainDjqL; }
    Label *remainXinL() const { return m_remainXinL; }
    Button *payBtn() const { return m_payBtn; }
    Button *couponsBtn() const { return m_couponsBtn; }
    // The selection button of a style's row, or nullptr.
    Button *iconBtn(unsigned style) const { return m_iconBtns.value(style); }
    Button *selectedIconBtn() const { return m_selectedIconBtn; }
    // The row's height: 0 when the server does not offer the way.
    double rowHeight(unsigned style) const { return m_rowHeights.value(style); }
    QList<unsigned> shownStyles() const;

    void setPayStyle(unsigned style);
    void doWXPay() { setPayStyle(WxWeb); }
    void doAlipay() { setPayStyle(AlipayWeb); }
    void doPtbPay() { setPayStyle(Ptb); }
    void doDjqPay() { setPayStyle(Djq); }
    void doGFAlipay() { setPayStyle(GFAlipay); }
    void doGFWxPay() { setPayStyle(GFWx); }
    void doStarsPay() { setPayStyle(Stars); }

    void goToCoupons();
    // The coupon picker's choice.
    void couponChosen(const TJCouponsModel &model);
    void doPay();
    void popAction() override;
    // The player signs out: the cashier closes as soon as no request that decides a run is
    // on its way, and tells its order's result.
    void sessionEnded();

    // Payment notice and status poll.
    View *coverView();
    TJPayNoticeView *noticeView();
    void payWithFree();
    void loadTimer();
    void pause();
    // Starts the payment-status poll again with a fresh count.
    void resume();
    // The record of the order the cashier is for.
    const TJPayOrder &record() const { return *m_record; }
    bool isPolling() const { return m_poll.isRunning(); }
    // The payment app's answer for the pending run: its text ("充值成功", "取消充值",
    // "充值失败") and whether it failed.
    void paymentAppFinished(const QString &message, bool failed);
    // A request that decides the run is on its way: the cashier shows it is busy and its
    // back item is greyed out.
    bool isBusy() const { return m_busy; }

    bool shouldAutorotate() const override { return false; }

    static constexpr qint64 PollIntervalMs = 2000;
    static constexpr int PollCount = 30;
    // Questions about a wallet payment whose answer was lost.
    static constexpr int WalletCheckCount = 5;
    // The pay button's title while a payment is on its way or being checked.
    static const QString kChecking;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Outcome {
        bool paid = false;
        QString message;
        QJsonValue code;
    };

    void buildUI();
    void layout();
    void initUI();
    void loadNewData();
    void payWaysArrived(const QJsonValue &reply);
    void setPayViewWithPayStyle(unsigned style, Button *currentBtn);
    void redrawRealMoney();
    void showRealMoney(const QString &text);
    QString coinsText(const QString &yuan) const;
    QString discountText() const;

    // Who took a payment whose outcome only the server knows yet.
    enum class Unconfirmed { None, WebPage, PaymentApp, Wallet };

    bool beginRun();
    void setBusy(bool busy);
    void setState(TJPayOrder::State state);
    void showPayState();
    bool isWalletRun() const;
    TJPayStatusPoll::Question question() const;
    void goToPayWithType(const QString &payType, const QString &title);
    void goToAlipayAppPay();
    void goToGFWxPay();
    void goToPtbPay();
    void goToDjqPay();
    void goToXinPay();
    void startPaymentApp(const AlipayInfo &info);
    void paymentAppNotStarted(const QString &message);
    void pushWebPage(const QString &url, const QString &title, bool official);
    void webReturned();
    void orderFailed(const QString &text);
    template <typename Reply>
    std::function<void(const Reply &)> walletPaidBlock();
    std::function<void(const QString &, const QJsonValue &)> walletRefusedBlock();
    void walletPaid(const QString &message);
    void walletRefused(const QString &message, const QJsonValue &code);
    void confirmWalletPayment(const QString &message, const QJsonValue &code);
    void walletStillUnknown(const QString &message, const QJsonValue &code);
    // Asks the server whether the run's payment is paid: yes, no, or nothing on no answer.
    void askPaid(std::function<void(std::optional<bool> paid)> answered);
    void showNotice(const QString &status);
    void confirmed();
    QString paidText() const;
    void noticeClosed(bool toGameBox);
    void confirmBeforeLeaving();
    void close();
    void report();

    Order m_order;
    QString m_realMoney;
    QString m_couponMoney;
    QString m_cid;
    double m_discount = 1.0;
    unsigned m_payStyle = NoStyle;
    unsigned m_firstSelected = NoStyle;
    bool m_isAlipayTwo = false;
    bool m_isWxpayTwo = false;
    QString m_orderNumber;
    // The number every wallet payment of this cashier carries.
    QString m_walletOrderNumber;
    std::shared_ptr<TJPayOrder> m_record;

    // What the notice reports.
    QString m_payStatus;
    bool m_payError = false;
    std::optional<Outcome> m_outcome;
    bool m_reported = false;
    bool m_busy = false;
    Unconfirmed m_unconfirmed = Unconfirmed::None;
    // The order the payment app was given, as the bridge knows it.
    QString m_appOrder;
    // The payment app said the run's order is paid; the server may not have said so yet.
    bool m_appSaidPaid = false;
    bool m_openGameBox = false;
    bool m_sessionEnded = false;

    ScrollView *m_scrollView = nullptr;
    Label *m_productNameL = nullptr;
    Label *m_moneyL = nullptr;
    Label *m_realMoneyL = nullptr;
    Label *m_discountL = nullptr;
    Label *m_remainPtbL = nullptr;
    Label *m_remainDjqL = nullptr;
    Label *m_remainXinL = nullptr;
    Label *m_wayTitleL = nullptr;
    Label *m_couponTitleL = nullptr;
    View *m_payBar = nullptr;
    Button *m_payBtn = nullptr;
    Button *m_couponsBtn = nullptr;
    QHash<unsigned, Button *> m_iconBtns;
    QHash<unsigned, Button *> m_rows;
    QHash<unsigned, double> m_rowHeights;
    QPointer<Button> m_selectedIconBtn;
    double m_infoLeft = 15;

    QPointer<View> m_coverView;
    QPointer<TJPayNoticeView> m_noticeView;
    TJPayStatusPoll m_poll;
};
