#include "TJSuPtbVC.h"

#include "Dispatch.h"
#include "Font.h"
#include "Log.h"
#include "ModalActivityIndicator.h"
#include "NSStringURLEncode.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NetWorkManager.h"
#include "PaymentService.h"
#include "PointScale.h"
#include "ScrollView.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJPayAPI.h"
#include "TJPayBar.h"
#include "TJPayOrderBook.h"
#include "TJPayPlug.h"
#include "TJWebPayVC.h"
#include "TamMessage.h"
#include "UIColorPymExtention.h"
#include "UIImageViewTJExtension.h"
#include "UIViewExtension.h"
#include "Value.h"

#include <QUrlQuery>

#include <algorithm>

using TJAPICommon::put;

const QString TJSuPtbVC::kInvalidAmount = QStringLiteral("请输入有效金额");
const QString TJSuPtbVC::kPaid = QStringLiteral("充值成功");
const QString TJSuPtbVC::kWaiting = QStringLiteral("有一笔支付等待完成");

namespace {
const QColor kLine(220, 220, 220);
constexpr double kCardMargin = 12;
constexpr double kInset = 14;
constexpr double kWayRow = 56;
const QColor kChosenFill(0xf1, 0xed, 0xfd);
// The top-up page shown last: a payment started on a page the player has left reports to it.
QPointer<TJSuPtbVC> g_shown;
const QString kSelected = QStringLiteral("tarvo_pay_btnSelectedBg.png");
const QString kNormal = QStringLiteral("tarvo_pay_btnNormalBg.png");

QColor chosenBorder()
{
    return UIColorPymExtention::colorWithHexString(QStringLiteral("#6137E7"));
}

QString sdkImage(const QString &name)
{
    return NSStringURLEncode::getImagePath(name);
}

Label *label(const QString &text, double size, const QColor &color, QWidget *parent, QFont::Weight weight = QFont::Normal)
{
    auto *l = new Label(text, parent);
    l->setFont(Font::systemFontOfSize(size, weight));
    l->setTextColor(color);
    return l;
}
} // namespace

TJSuPtbVC::TJSuPtbVC(QObject *parent)
    : ViewController(parent)
    , m_pricesArr{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("100"),
                  QStringLiteral("500"), QStringLiteral("1000")}
{
}

void TJSuPtbVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    g_shown = this;
    _initUI();
    // A top-up left open in the payment app on an earlier page is still the one that waits.
    if (TJPayOrderBook::shared().payingTopUp())
        setPaymentOpen(true);
    connect(&TJPayOrderBook::shared(), &TJPayOrderBook::changed, this, &TJSuPtbVC::topUpChanged);
}

Button *TJSuPtbVC::priceButton(int tag) const
{
    if (!m_priceView)
        return nullptr;
    for (Button *button : m_priceView->findChildren<Button *>(Qt::FindDirectChildrenOnly)) {
        if (button->property("tag").toInt() == tag)
            return button;
    }
    return nullptr;
}

void TJSuPtbVC::_initUI()
{
    navigationItem()->setTitle(QStringLiteral("平台币充值"));
    // The title in the channel lists' style rather than the bar's own.
    auto *title = label(QStringLiteral("平台币充值"), 18, Qt::black, nullptr, QFont::Medium);
    title->sizeToFit();
    navigationItem()->setTitleView(title);
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(QColor(245, 245, 245));
    // The page scrolls where the window is lower than it is; its bar says so.
    m_scrollView = new ScrollView(root);
    m_scrollView->setShowsScrollIndicator(true);
    QWidget *content = m_scrollView->contentView();

    // The player and the balance, on a card as the cashier's product.
    auto *head = new View(content);
    head->setBackgroundColor(Qt::white);
    head->setCornerRadius(5);
    m_headView = head;
    m_iconView = new ImageView(head);
    m_iconView->setClipsToBounds(true);
    m_nameL = label(QString(), 16, QColor(0x33, 0x33, 0x33), head, QFont::Medium);
    m_ptbCaptionL = label(QStringLiteral("平台币余额："), 14, TJPalette::secondaryText, head);
    m_ptbL = label(QString(), 14, chosenBorder(), head);

    // The amount: six presets and a field.
    auto *moneyView = new View(content);
    moneyView->setBackgroundColor(Qt::white);
    m_moneyView = moneyView;
    m_moneyTitleL = label(QStringLiteral("充值金额（元）"), 14, QColor(0x33, 0x33, 0x33), moneyView, QFont::Medium);
    m_priceView = new View(moneyView);
    for (int i = 0; i < m_pricesArr.size(); ++i) {
        auto *price = new Button(m_priceView);
        price->setProperty("tag", 10 + i);
        price->setTitle(QStringLiteral("%1元").arg(m_pricesArr.at(i)));
        price->setFont(Font::systemFontOfSize(15));
        setPriceSelected(price, i == 0);
        connect(price, &Button::clicked, this, [this, price] { doSelectedPriceBtn(price); });
    }
    m_priceF = new TextField(moneyView);
    m_priceF->setPlaceholder(QStringLiteral("其他金额"));
    m_priceF->setFont(Font::systemFontOfSize(15));
    m_priceF->setTextMargins(10, 0, 10, 0);
    m_priceF->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgb(220, 220, 220); border-radius: 5px; }"));
    connect(m_priceF, &TextField::didBeginEditing, this, &TJSuPtbVC::textFieldDidBeginEditing);
    m_priceF->setEndsEditingOnTapOutside(true);
    // Typing starts on a tap only: the page must not open with the presets cleared.
    m_priceF->setFocusPolicy(Qt::ClickFocus);

    // The pay ways, under their heading as in the cashier.
    m_wayTitleL = label(QStringLiteral("选择支付方式"), 14, TJPalette::secondaryText, content);
    const QStringList ways{QStringLiteral("支付宝支付"), QStringLiteral("微信支付")};
    for (int i = 0; i < 2; ++i) {
        auto *card = new View(content);
        card->setBackgroundColor(Qt::white);
        label(ways.at(i), 15, QColor(0x33, 0x33, 0x33), card)->setObjectName(QStringLiteral("wayL"));
        // The way's own mark, as the cashier shows it.
        auto *logo = new ImageView(NSStringURLEncode::getImagePath(i == 0 ? QStringLiteral("tj_pay_alipay")
                                                                         : QStringLiteral("tj_pay_wx")), card);
        logo->setObjectName(QStringLiteral("wayIcon"));
        auto *mark = new ImageView(sdkImage(i == 0 ? kSelected : kNormal), card);
        auto *button = new Button(card);
        button->setAccessibleName(ways.at(i));
        connect(button, &Button::clicked, this, [this, button] { payTypeBtnClick(button); });
        (i == 0 ? m_aliView : m_wxView) = card;
        (i == 0 ? m_alipayIcon : m_wxIcon) = mark;
        (i == 0 ? m_alipayBtn : m_wxBtn) = button;
    }

    // The pay button at the page's foot, as the cashier's: always in sight under what scrolls.
    m_payBar = new TJPayBar(root);
    m_payBtn = m_payBar->payBtn();
    connect(m_payBtn, &Button::clicked, this, &TJSuPtbVC::doPay);
    m_waitingL = label(kWaiting, 13, TJPalette::secondaryText, content);
    m_waitingL->setAlignment(Qt::AlignCenter);
    m_waitingL->setHidden(true);

    UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, Value::text(m_dataDic.value(QStringLiteral("avatar"))),
                                                  QStringLiteral("tj_noPic.png"));
    m_nameL->setText(ShareVale::sharedInstance()->userName());
    m_ptbL->setText(m_dataDic.contains(QStringLiteral("money")) ? Value::text(m_dataDic.value(QStringLiteral("money")))
                                                                 : QString());
    m_nowBtn = m_alipayBtn;
    m_alipayBtn->setSelected(true);
    m_money = m_pricesArr.first();
    m_priceBtn = priceButton(10);
    viewWillLayoutSubviews();
    paySuccess();
}

void TJSuPtbVC::viewWillLayoutSubviews()
{
    if (!m_headView)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(m_scrollView, at.scale());
    const double w = at.width();
    // One column with the cashier's: cards 12 in from the sides, their content 14 in from theirs.
    const double cardW = w - 2 * kCardMargin;
    at(m_headView, QRectF(kCardMargin, kCardMargin, cardW, 76));
    at(m_iconView, QRectF(kInset, 13, 50, 50));
    m_iconView->setCornerRadius(at.px(25));
    at(m_nameL, QRectF(kInset + 62, 14, cardW - kInset - 76, 24));
    // The balance follows its caption on the line under the name.
    const double caption = at.pt(m_ptbCaptionL->fontMetrics().horizontalAdvance(m_ptbCaptionL->text()));
    at(m_ptbCaptionL, QRectF(kInset + 62, 40, caption, 20));
    at(m_ptbL, QRectF(kInset + 62 + caption, 40, std::max(0.0, cardW - kInset - 76 - caption), 20));

    at(m_moneyView, QRectF(kCardMargin, 100, cardW, 196));
    at(m_moneyTitleL, QRectF(kInset, 10, cardW - 2 * kInset, 24));
    const double inner = cardW - 2 * kInset;
    at(m_priceView, QRectF(kInset, 42, inner, 94));
    // The grid fills the size the view was drawn at, whole pixels: the last column's and the
    // last row's edges are not cut off by a pixel lost in rounding.
    const double cellW = (at.pt(m_priceView->width()) - 20) / 3;
    const double cellH = (at.pt(m_priceView->height()) - 10) / 2;
    for (int i = 0; i < m_pricesArr.size(); ++i) {
        Button *price = priceButton(10 + i);
        at(price, QRectF((i % 3) * (cellW + 10), (i / 3) * (cellH + 10), cellW, cellH));
        price->setCornerRadius(at.px(5));
    }
    at(m_priceF, QRectF(kInset, 146, inner, 38));

    // The heading stands nearer the ways it heads than the card above, as the cashier's.
    at(m_wayTitleL, QRectF(kCardMargin + kInset, 302, cardW - 2 * kInset, 20));
    double y = 328;
    for (View *card : {m_aliView.data(), m_wxView.data()}) {
        at(card, QRectF(kCardMargin, y, cardW, kWayRow));
        at(card->findChild<ImageView *>(QStringLiteral("wayIcon")), QRectF(kInset, (kWayRow - 30) / 2, 30, 30));
        at(card->findChild<Label *>(QStringLiteral("wayL")), QRectF(kInset + 42, 0, cardW - kInset - 100, kWayRow));
        y += kWayRow + 8;
    }
    at(m_alipayIcon, QRectF(cardW - kInset - 20, (kWayRow - 20) / 2, 20, 20));
    at(m_wxIcon, QRectF(cardW - kInset - 20, (kWayRow - 20) / 2, 20, 20));
    at(m_alipayBtn, QRectF(0, 0, cardW, kWayRow));
    at(m_wxBtn, QRectF(0, 0, cardW, kWayRow));
    at(m_waitingL, QRectF(kCardMargin, y + 4, cardW, 20));
    // The page ends under the last card, or under the waiting line while it shows.
    const double contentEnd = m_waitingL->isHidden() ? y - 8 + kCardMargin : y + 4 + 20 + kCardMargin;
    const double barTop = m_payBar->place(at.px(kCardMargin), at.px(cardW), at.scale(), false);
    m_scrollView->setFrame(QRectF(0, 0, view()->width(), barTop));
    m_scrollView->setContentSize(QSizeF(at.px(w), at.px(contentEnd)));

    if (m_isLayout)
        return;
    for (View *card : {m_moneyView.data(), m_aliView.data(), m_wxView.data()})
        UIViewExtension::setShadowWithCornerRadius(card, 5, 5, QPointF(0, 0));
    m_isLayout = true;
}

void TJSuPtbVC::setPriceSelected(Button *button, bool selected)
{
    if (!button)
        return;
    // The chosen amount is filled with a tint of its border, and set in the accent.
    button->setBorder(1, selected ? chosenBorder() : kLine);
    button->setBackgroundColor(selected ? kChosenFill : QColor(Qt::white));
    button->setTitleColor(selected ? chosenBorder() : QColor(0x33, 0x33, 0x33));
}

void TJSuPtbVC::doSelectedPriceBtn(Button *button)
{
    if (m_priceF->isEditing())
        m_priceF->resignFirstResponder();
    if (!m_priceF->text().isEmpty())
        m_priceF->setText(QString());
    if (!button || button == m_priceBtn)
        return;
    setPriceSelected(button, true);
    setPriceSelected(m_priceBtn, false);
    m_priceBtn = button;
    m_money = m_pricesArr.value(button->property("tag").toInt() - 10);
}

void TJSuPtbVC::textFieldDidBeginEditing()
{
    setPriceSelected(m_priceBtn, false);
    m_priceBtn = nullptr;
}

void TJSuPtbVC::payTypeBtnClick(Button *button)
{
    if (!button || button == m_nowBtn)
        return;
    button->setSelected(true);
    m_nowBtn->setSelected(false);
    const bool alipay = button == m_alipayBtn;
    m_alipayIcon->setImageName(sdkImage(alipay ? kSelected : kNormal));
    m_wxIcon->setImageName(sdkImage(alipay ? kNormal : kSelected));
    m_nowBtn = button;
}

// A typed amount must be a positive number of yuan to the jiao: an amount with more decimals
// would buy part of a coin. It goes out with one decimal, as the presets' own.
void TJSuPtbVC::doPay()
{
    if (!m_payBtn->isEnabled())
        return;
    m_priceF->resignFirstResponder();
    if (m_priceBtn) {
        m_money = m_pricesArr.value(m_priceBtn->property("tag").toInt() - 10);
    } else {
        const QString typed = m_priceF->text();
        if (!NSStringURLEncode::isAmount(typed)) {
            TamMessage::showMessage(kInvalidAmount, view());
            return;
        }
        m_money = QString::asprintf("%.1f", typed.toDouble());
    }
    ModalActivityIndicator::show(view());
    if (m_nowBtn == m_alipayBtn)
        payWithAlipay();
    else
        payWithWx();
}

namespace {

// The client's number of a top-up placed for a payment page, as its address names it.
QString pageOrderNumber(const QString &address)
{
    const QUrlQuery query(QUrl(address).query());
    for (const char *key : {"order_no", "order"}) {
        if (const QString number = query.queryItemValue(QLatin1String(key)); !number.isEmpty())
            return number;
    }
    return QString();
}

} // namespace

void TJSuPtbVC::payWithAlipay()
{
    QPointer<TJSuPtbVC> self(this);
    TJPayAPI::doBuyPtbByAlipayWithMoney(
        m_money,
        [self](const AlipayInfo &info) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self->view());
            TJPayPlug *plug = TJPayPlug::sharedInstance();
            plug->setPayWay(0);
            plug->setAlipayInfo(info);
            // The book asks after the order from now on, whichever page shows or none.
            const auto order = TJPayOrderBook::shared().newTopUp(PaymentService::orderNumberOf(info.signStr),
                                                                 TJPayOrder::Way::App);
            self->setPaymentOpen(true);
            plug->doPay([order](quint64, const QString &message, const std::optional<TJPayPlug::PayError> &error) {
                if (!error)
                    TJPayOrderBook::shared().returned(order, true);
                else
                    TJPayOrderBook::shared().topUpNotPaidInApp(order);
                // The page shown last (the player may have gone back and opened it again).
                if (g_shown && message != kPaid)
                    TamMessage::showMessage(message, g_shown->view());
            });
        },
        [self](const QString &message) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self->view());
            TamMessage::showMessage(message, self->view());
        });
}

// The book's word on a top-up: pay comes back once none is paying, and a credited one shows
// in the balance.
void TJSuPtbVC::topUpChanged(const TJPayOrder *order)
{
    if (!order->topUp)
        return;
    setPaymentOpen(TJPayOrderBook::shared().payingTopUp() != nullptr);
    // Credited: the balance once, as the book finds it paid (before it has told the player).
    if (order->isPaid() && order->told != TJPayOrder::Told::Paid)
        paySuccess();
}

void TJSuPtbVC::setPaymentOpen(bool open)
{
    m_payBtn->setEnabled(!open);
    m_waitingL->setHidden(!open);
    viewWillLayoutSubviews();
}

void TJSuPtbVC::payWithWx()
{
    QPointer<TJSuPtbVC> self(this);
    TJPayAPI::doBuyPtbByWxWithMoney(
        m_money,
        [self](const NotifyServer &reply) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self->view());
            // The book asks after the order from now on, as after the payment app's.
            TJPayOrderBook::Record order;
            if (const QString number = pageOrderNumber(reply.url); !number.isEmpty())
                order = TJPayOrderBook::shared().newTopUp(number, TJPayOrder::Way::Page);
            else
                qCWarning(lcChannel) << "the top-up page names no order: its payment is not followed";
            self->openWebPay(reply.url, order);
        },
        [self](const QString &message) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self->view());
            TamMessage::showMessage(message, self->view());
        });
}

void TJSuPtbVC::openWebPay(const QString &url, const std::shared_ptr<TJPayOrder> &order)
{
    QPointer<TJSuPtbVC> self(this);
    TJWebPayVC::pushOnto(navigationController(), url, QStringLiteral("微信支付"), true, [self, order] {
        if (order)
            TJPayOrderBook::shared().returned(order);
        if (!self)
            return;
        if (NavigationController *nav = self->navigationController())
            nav->popViewControllerAnimated(true);
        self->paySuccess();
    });
}

void TJSuPtbVC::paySuccess()
{
    // The balance is asked for after the current call, as a queued main-queue block.
    QPointer<TJSuPtbVC> self(this);
    Dispatch::mainAsync([self] {
        if (self)
            self->doCheckPtb();
    });
}

void TJSuPtbVC::doCheckPtb()
{
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("z"), store.appID());
    put(parameters, QStringLiteral("b"), store.userName());
    QPointer<TJSuPtbVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Ttbpay_getTTB), parameters,
        [self](const QJsonValue &reply) {
            if (!self || TJAPICommon::status(reply, QStringLiteral("z")) != 1)
                return;
            const QString balance = Value::text(TJAPICommon::raw(reply, QStringLiteral("b")));
            self->m_ptbL->setText(balance);
            if (self->m_doRefreshBlock)
                self->m_doRefreshBlock(balance);
        },
        [](const UrlResponse &) {});
}
