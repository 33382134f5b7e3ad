#pragma once

#include "TJBaseVC.h"
#include "Button.h"
#include "Label.h"
#include "TJCashierLink.h"
#include "TJPayOrder.h"

#include <QHash>
#include <QJsonValue>
#include <QPointer>
#include <memory>
#include <optional>

struct AlipayInfo;
class TJPayBar;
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
// outcome of its own: it sends the book what happens (a pay request sent, its answer, a page
// or the payment app opened or returned, the player leaving) and shows what the book holds.
// While a payment is on its way or its outcome is unknown no other way pays the order; a
// wallet debit without an answer may be sent again, the same way with the same order number,
// and a paid order is never paid again. The book asks the server after the order and tells
// the page its result, once, and only the account that made it.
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
        // What the caller needs to be told after a restart (kept with the order's record).
        QJsonObject context;
    };

    // Opens a cashier for order over the key window's root controller. A malformed amount
    // shows "金额格式异常" and opens nothing; an open while another cashier is open is
    // refused with a failure. Answers the cashier, or nullptr.
    static TJNewPayVC *loadToPayVCWithroleid(const QString &roleid, const QString &ServiceID,
                                             const QString &aliPayMoney, const QString &cpExtend,
                                             const QString &productName, const QString &productDesc,
                                             Success success, Failed faild,
                                             const QJsonObject &context = {});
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
    // The player signs out: the cashier closes at once; the book tells its order's result to
    // the account that made it when it signs in again.
    void sessionEnded();

    // Payment notice and status poll.
    View *coverView();
    TJPayNoticeView *noticeView();
    void payWithFree();
    // The book asks after the order again, from the shortest pause.
    void loadTimer();
    void resume() { loadTimer(); }
    // The record of the order the cashier is for.
    const TJPayOrder &record() const { return *m_record; }
    bool isPolling() const;
    // The payment app's answer for the pending run: its text ("充值成功", "取消充值",
    // "充值失败") and whether it failed.
    void paymentAppFinished(const QString &message, bool failed);
    // A request that decides the run is on its way: the cashier shows it is busy and its
    // back item is greyed out.
    bool isBusy() const { return m_busy; }

    bool shouldAutorotate() const override { return false; }

    // The pay button's title while a payment is on its way or being checked.
    static const QString kChecking;
    // What the player reads when a payment could not be kept on disk, so none left.
    static const QString kNotKept;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUI();
    void layout();
    void initUI();
    void loadNewData();
    // The busy box over the navigation the cashier sits in (else its view), and off again.
    void showBusyBox();
    void hideBusyBox();
    void payWaysArrived(const QJsonValue &reply);
    void setPayViewWithPayStyle(unsigned style, Button *currentBtn);
    void redrawRealMoney();
    void showRealMoney(const QString &text);
    QString coinsText(const QString &yuan) const;
    QString discountText() const;

    bool beginRun();
    void setBusy(bool busy);
    void showPayState();
    void recordChanged(const TJPayOrder *order);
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
    template <typename Reply>
    std::function<void(const Reply &)> placedBlock(std::function<void(TJNewPayVC *, const Reply &)> show);
    std::function<void(const QString &)> orderRefusedBlock();
    void showNotice(const QString &status);
    void noticeClosed(bool toGameBox);
    void close();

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
    std::shared_ptr<TJPayOrder> m_record;

    // What the notice reports.
    QString m_payStatus;
    bool m_payError = false;
    // What the page hears should the order end unpaid.
    QString m_failMessage;
    QJsonValue m_failCode;
    bool m_closed = false;
    bool m_busy = false;
    bool m_openGameBox = false;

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
    // A white card under the product, as under the ways.
    View *m_productCard = nullptr;
    // The card under the ways. The coupon's line stands on the page under it, where a
    // toast over the cashier finds room clear of every card's edge.
    View *m_waysCard = nullptr;
    TJPayBar *m_payBar = nullptr;
    Button *m_payBtn = nullptr;
    Button *m_couponsBtn = nullptr;
    QHash<unsigned, Button *> m_iconBtns;
    QHash<unsigned, Button *> m_rows;
    QHash<unsigned, double> m_rowHeights;
    QPointer<Button> m_selectedIconBtn;
    double m_infoLeft = 15;
    // Pixels a point at the last layout.
    double m_scale = 1;

    QPointer<View> m_coverView;
    QPointer<TJPayNoticeView> m_noticeView;
};
