#pragma once

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "TextField.h"
#include "View.h"
#include "ViewController.h"
#include "TJPayOrder.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class TJPayBar;
class ScrollView;

// Platform-coin top-up: the player picks a preset amount or types one, picks Alipay (the
// payment app) or WeChat (a web page) and pays; the balance reloads after set-up and after
// each completed payment. A typed amount is taken only as a positive number of yuan with at
// most one decimal (coins are ten a yuan) and goes out with one decimal. A payment-app
// top-up is followed by the order book: the app's word that it is paid is confirmed with the
// server before the player hears "充值成功", whichever page shows or none. While a top-up is
// paying, pay stays off and a line says a payment is waiting, on this page and on one opened
// again; it comes back when the app reports a cancel or failure, or when the server still
// says "not paid" a minute after the app opened. The book still watches the order for a while
// and credits it if it is paid late.
//
// The mine page of the user centre opens it from the platform-coin balance.

class TJSuPtbVC : public ViewController
{
    Q_OBJECT
public:
    explicit TJSuPtbVC(QObject *parent = nullptr);

    // Optional inputs: "avatar" (picture address) and "money" (balance text).
    void setDataDic(const QVariantMap &dataDic) { m_dataDic = dataDic; }
    using DoRefreshBlock = std::function<void(const QString &balance)>;
    void setDoRefreshBlock(DoRefreshBlock block) { m_doRefreshBlock = std::move(block); }

    ImageView *iconView() const { return m_iconView; }
    Label *nameL() const { return m_nameL; }
    Label *ptbL() const { return m_ptbL; }
    View *priceView() const { return m_priceView; }
    // The preset of tag 10 to 15.
    Button *priceButton(int tag) const;
    TextField *priceF() const { return m_priceF; }
    Button *alipayBtn() const { return m_alipayBtn; }
    Button *wxBtn() const { return m_wxBtn; }
    ImageView *alipayIcon() const { return m_alipayIcon; }
    ImageView *wxIcon() const { return m_wxIcon; }
    Button *payBtn() const { return m_payBtn; }
    // "有一笔支付等待完成", shown while a payment is open.
    Label *waitingL() const { return m_waitingL; }
    Button *nowBtn() const { return m_nowBtn; }
    Button *priceBtn() const { return m_priceBtn; }
    QString money() const { return m_money; }

    void doSelectedPriceBtn(Button *button);
    void payTypeBtnClick(Button *button);
    void doPay();
    // Reloads the balance.
    void paySuccess();
    void doCheckPtb();

    static const QString kInvalidAmount;
    static const QString kPaid;
    static const QString kWaiting;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void textFieldDidBeginEditing();
    void payWithAlipay();
    void payWithWx();
    void openWebPay(const QString &url, const std::shared_ptr<TJPayOrder> &order);
    void setPriceSelected(Button *button, bool selected);
    void topUpChanged(const TJPayOrder *order);
    void setPaymentOpen(bool open);

    QVariantMap m_dataDic;
    DoRefreshBlock m_doRefreshBlock;
    QPointer<ScrollView> m_scrollView;
    QPointer<View> m_headView;
    QPointer<ImageView> m_iconView;
    QPointer<Label> m_nameL;
    QPointer<Label> m_ptbCaptionL;
    QPointer<Label> m_ptbL;
    QPointer<View> m_moneyView;
    QPointer<Label> m_moneyTitleL;
    QPointer<View> m_priceView;
    QPointer<TextField> m_priceF;
    QPointer<View> m_aliView;
    QPointer<View> m_wxView;
    QPointer<Button> m_alipayBtn;
    QPointer<Button> m_wxBtn;
    QPointer<ImageView> m_alipayIcon;
    QPointer<ImageView> m_wxIcon;
    QPointer<TJPayBar> m_payBar;
    QPointer<Button> m_payBtn;
    QPointer<Label> m_wayTitleL;
    QPointer<Label> m_waitingL;
    QPointer<Button> m_nowBtn;
    QPointer<Button> m_priceBtn;
    QStringList m_pricesArr;
    QString m_money;
    bool m_isLayout = false;
};
