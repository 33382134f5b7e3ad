#include "TJNewPayVC.h"

#include "Application.h"
#include "Button.h"
#include "Dispatch.h"
#include "NavigationItem.h"
#include "PointScale.h"
#include "ImageView.h"
#include "Label.h"
#include "Log.h"
#include "ModalActivityIndicator.h"
#include "NSStringURLEncode.h"
#include "NavigationController.h"
#include "PaymentService.h"
#include "ScrollView.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJBaseNav.h"
#include "TJCouponsModel.h"
#include "TJCouponsVC.h"
#include "TJPalette.h"
#include "TJPayAPI.h"
#include "Cover.h"
#include "TJPayBar.h"
#include "TJPayNoticeView.h"
#include "TJPayOrderBook.h"
#include "TJPayPlug.h"
#include "TJWebPayVC.h"
#include "TamHelperBtn.h"
#include "TamMessage.h"
#include "TamWindowManager.h"
#include "UIImageTJColor.h"
#include "Value.h"
#include "View.h"
#include "ViewFromXib.h"
#include "Window.h"

#include <QEvent>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <cmath>


namespace {

QPointer<TJNewPayVC> g_open;

const QString kPaid = QStringLiteral("支付成功");
// The payment app's own word for a paid order.
const QString kAppPaid = QStringLiteral("充值成功");
const QString kNotPaid = QStringLiteral("支付失败");
const QString kPaying = QStringLiteral("支付中...");
const QString kClosedUnpaid = QStringLiteral("取消支付");
const QString kWalletUnknown = QStringLiteral("支付结果确认中，请稍后再试");
const QString kPayNow = QStringLiteral("立即支付");
const QColor kText(0x33, 0x33, 0x33);

constexpr double kWayRowHeight = 56;
constexpr double kLeastWayRowHeight = 44;
// The rows in a portrait window, which has room to spare under the column.
constexpr double kTallWayRowHeight = 62;
// The widest the rows grow; a wider window shows them centred.
constexpr double kContentWidth = 760;
// The cards stand this far in from a narrow window's sides, as the wallet's do.
constexpr double kCardMargin = 12;
constexpr double kCardRadius = 5;
const QColor kRule(0xee, 0xee, 0xee);
const QColor kPage(0xf5, 0xf5, 0xf5);

struct Way {
    unsigned style;
    const char *name;
    const char *icon;
};
// The rows in the order they stand on the screen.
const Way kWays[] = {
    {TJNewPayVC::WxWeb, "微信支付", "tj_pay_wx"},
    {TJNewPayVC::AlipayWeb, "支付宝支付", "tj_pay_alipay"},
    {TJNewPayVC::Ptb, "平台币支付", "tj_pay_ptb"},
    {TJNewPayVC::Djq, "代金券支付", "tj_pay_djq"},
    {TJNewPayVC::GFAlipay, "支付宝客户端支付", "tj_pay_alipay"},
    {TJNewPayVC::GFWx, "微信官方支付", "tj_pay_wx"},
    {TJNewPayVC::Stars, "星币支付", "tj_pay_xin"},
};

__extension__ typedef __int128 Wide;

// A decimal read exactly: mantissa × 10^-scale.
struct Decimal {
    Wide mantissa = 0;
    int scale = 0;
};

// Reads an optional sign, digits and a fraction; what follows is ignored and no digits read
// 0. Digits beyond 18 in either part are dropped, so nothing overflows.
Decimal readDecimal(const QString &text)
{
    Decimal d;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i) {
        if (digits++ < 18)
            d.mantissa = d.mantissa * 10 + t[i].digitValue();
    }
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && t[i].isDigit() && d.scale < 18; ++i) {
            d.mantissa = d.mantissa * 10 + t[i].digitValue();
            ++d.scale;
        }
    }
    if (negative)
        d.mantissa = -d.mantissa;
    return d;
}

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The decimal in whole cents, rounded down.
Wide floorCents(const Decimal &d)
{
    if (d.scale <= 2)
        return d.mantissa * power10(2 - d.scale);
    const Wide div = power10(d.scale - 2);
    Wide q = d.mantissa / div;
    if (d.mantissa % div != 0 && d.mantissa < 0)
        --q;
    return q;
}

QString centsText(Wide cents)
{
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    QString whole = QString::number(qulonglong(cents / 100));
    const int fraction = int(cents % 100);
    if (fraction) {
        whole += u'.' + QString::number(fraction).rightJustified(2, u'0');
        while (whole.endsWith(u'0'))
            whole.chop(1);
    }
    return negative ? u'-' + whole : whole;
}

bool isNegative(const QString &amount)
{
    return amount.startsWith(u'-');
}

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// The notice card stays in the middle of its cover.
void followCover(QWidget *notice)
{
    // The card is built in the notices' units: drawn at their scale in the window it stands in.
    Cover::fillParent(notice, [notice](const QRect &bounds) {
        PointScale::scaleFixed(notice, TJPayNoticeView::scaleFor(bounds.size()));
        const QSize card = notice->size();
        return QRect(QPoint(bounds.x() + (bounds.width() - card.width()) / 2,
                            bounds.y() + (bounds.height() - card.height()) / 2), card);
    });
}

bool isWalletStyle(unsigned style)
{
    return style == TJNewPayVC::Ptb || style == TJNewPayVC::Djq || style == TJNewPayVC::Stars;
}

// Lets the facade open the cashier.
class CashierLink : public TJCashierLink
{
public:
    void loadToPayVCWithroleid(const QString &roleId, const QString &serviceId, const QString &aliPayMoney,
                               const QString &cpExtend, const QString &productName, const QString &productDesc,
                               Success success, Failed faild, const QJsonObject &context) override
    {
        TJNewPayVC::loadToPayVCWithroleid(roleId, serviceId, aliPayMoney, cpExtend, productName, productDesc,
                                          std::move(success), std::move(faild), context);
    }
    void closeWithSession() override
    {
        if (TJNewPayVC *open = TJNewPayVC::current())
            open->sessionEnded();
    }
};

} // namespace

// ---- opening ----

void TJNewPayVC::registerWithSDK()
{
    static CashierLink link;
    TJCashierLink::setShared(&link);
}

TJNewPayVC *TJNewPayVC::current()
{
    return g_open;
}

TJNewPayVC *TJNewPayVC::loadToPayVCWithroleid(const QString &roleid, const QString &ServiceID,
                                              const QString &aliPayMoney, const QString &cpExtend,
                                              const QString &productName, const QString &productDesc,
                                              Success success, Failed faild, const QJsonObject &context)
{
    if (!isValidAmount(aliPayMoney)) {
        TamMessage::showMessage(QStringLiteral("金额格式异常"));
        return nullptr;
    }
    Window *key = Window::keyWindow();
    ViewController *root = key ? key->rootViewController() : nullptr;
    if (g_open || !root) {
        // One cashier at a time: the open one keeps its order, this one is answered at once.
        qCWarning(lcChannel) << "cashier refused: " << (g_open ? "one is open" : "no window to show it on");
        if (faild)
            faild(g_open ? QStringLiteral("收银台已打开") : QStringLiteral("没有可显示收银台的窗口"),
                  QJsonValue(QStringLiteral("3")), aliPayMoney);
        return nullptr;
    }
    TamHelperBtn::hide();
    auto *cashier = new TJNewPayVC(Order{roleid, ServiceID, aliPayMoney, cpExtend, productName, productDesc,
                                         std::move(success), std::move(faild), context});
    auto *nav = new TJBaseNav(cashier);
    nav->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    // The cashier grows with a large window, and its bar with it; in a portrait window it is
    // drawn at the scale of the wallet pages, its column as wide and its text as large.
    nav->setScalesWithWindow(true);
    PointScale::setColumn(nav->view());
    // Over whatever the root shows already, so the cashier is never left unshown.
    root->topmostViewController()->presentViewController(nav, true);
    return cashier;
}

const QString TJNewPayVC::kChecking = QStringLiteral("支付结果确认中");
const QString TJNewPayVC::kNotKept = QStringLiteral("订单无法保存，支付未发起，请检查磁盘空间后重试");

TJNewPayVC::TJNewPayVC(Order order, QObject *parent)
    : TJBaseVC(parent)
    , m_order(std::move(order))
    , m_realMoney(m_order.aliPayMoney)
    , m_couponMoney(m_order.aliPayMoney)
    , m_record(TJPayOrderBook::shared().recordFor(m_order.cpExtend, m_order.roleid, m_order.aliPayMoney,
                                                  m_order.success, m_order.faild, m_order.context))
    , m_failMessage(kClosedUnpaid)
    , m_failCode(QStringLiteral("1"))
{
    g_open = this;
    connect(&TJPayOrderBook::shared(), &TJPayOrderBook::changed, this, &TJNewPayVC::recordChanged);
}

TJNewPayVC::~TJNewPayVC()
{
    // Gone without closing (its window went): the order's result is owed all the same.
    if (!m_closed) {
        if (g_open == this)
            g_open = nullptr;
        TJPayOrderBook::shared().left(m_record, m_failMessage, m_failCode);
    }
    delete m_noticeView.data();
    delete m_coverView.data();
}

// ---- amounts ----

bool TJNewPayVC::isValidAmount(const QString &amount)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{1,12}(\\.[0-9]{1,2})?$"));
    return shape.match(amount).hasMatch() && readDecimal(amount).mantissa > 0;
}

QString TJNewPayVC::calculateMoney(const QString &a, const QString &b, const QString &way)
{
    const Decimal x = readDecimal(a);
    const Decimal y = readDecimal(b);
    Decimal r;
    if (way == QLatin1String("-")) {
        r.scale = qMax(x.scale, y.scale);
        r.mantissa = x.mantissa * power10(r.scale - x.scale) - y.mantissa * power10(r.scale - y.scale);
    } else {
        r.scale = x.scale + y.scale;
        r.mantissa = x.mantissa * y.mantissa;
    }
    return centsText(floorCents(r));
}

unsigned TJNewPayVC::payStyleForWayCode(qint64 wayCode)
{
    switch (wayCode) {
    case 3: return WxWeb;
    case 2: return AlipayWeb;
    case 1: return Ptb;
    case 4: return Djq;
    case 5:
    case 31: return GFAlipay;
    case 6:
    case 32: return GFWx;
    case 10: return Stars;
    default: return NoStyle;
    }
}

QString TJNewPayVC::coinsText(const QString &yuan) const
{
    // Ten coins a yuan, a started coin counted whole.
    const Wide cents = floorCents(readDecimal(yuan));
    return QString::number(qlonglong(cents <= 0 ? 0 : (cents + 9) / 10));
}

QString TJNewPayVC::discountText() const
{
    return QStringLiteral("（%1折）").arg(m_discount * 10, 0, 'f', 1);
}

// ---- screen ----

void TJNewPayVC::viewDidLoad()
{
    TJBaseVC::viewDidLoad();
    buildUI();
    SetBarTitleViewWithTitle(QStringLiteral("充值中心"), UIImageTJColor::sdkImageNamed(QStringLiteral("tarvo_pay_titleIcon")));
    m_discount = 1.0;
    initUI();
    loadNewData();
}

void TJNewPayVC::buildUI()
{
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(kPage);
    m_scrollView = new ScrollView(root);
    // On the content view, the screen's parts scroll where the window is lower than they are.
    QWidget *content = m_scrollView->contentView();

    m_productCard = new View(content);
    m_productCard->setBackgroundColor(Qt::white);
    const auto label = [content](double size, const QColor &color, QFont::Weight weight = QFont::Normal) {
        auto *l = new Label(content);
        PointScale::setFont(l, size, weight);
        l->setTextColor(color);
        return l;
    };
    m_productNameL = label(17, kText, QFont::Medium);
    m_moneyL = label(14, TJPalette::secondaryText);
    m_realMoneyL = label(22, TJPalette::orange, QFont::Bold);
    m_discountL = label(14, TJPalette::orange);
    m_wayTitleL = label(14, TJPalette::secondaryText);
    m_wayTitleL->setText(QStringLiteral("选择支付方式"));

    // The ways stand on one rounded card, as the wallet's cards: the white rows on it, a
    // point apart, leave its own colour between them as the rules.
    m_waysCard = new View(content);
    m_waysCard->setBackgroundColor(kRule);
    for (const Way &way : kWays) {
        auto *row = new Button(m_waysCard);
        row->setBackgroundColor(Qt::white);
        row->setAccessibleName(QString::fromUtf8(way.name));
        auto *icon = new ImageView(NSStringURLEncode::getImagePath(QLatin1String(way.icon)), row);
        icon->setObjectName(QStringLiteral("icon"));
        auto *name = new Label(QString::fromUtf8(way.name), row);
        name->setObjectName(QStringLiteral("name"));
        PointScale::setFont(name, 15);
        name->setTextColor(kText);
        auto *tick = new Button(row);
        tick->setObjectName(QStringLiteral("tick"));
        // As a background, the tick fills its frame and grows with the rows.
        tick->setBackgroundImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_tick_off")));
        tick->setBackgroundImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_pay_tick_on")), Button::Selected);
        // The whole row takes the tap.
        for (QWidget *child : {static_cast<QWidget *>(icon), static_cast<QWidget *>(name), static_cast<QWidget *>(tick)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        const unsigned style = way.style;
        connect(row, &Button::clicked, this, [this, style] { setPayStyle(style); });
        m_rows.insert(style, row);
        m_iconBtns.insert(style, tick);
        m_rowHeights.insert(style, kWayRowHeight);
    }
    const auto balance = [this](unsigned style) {
        auto *l = new Label(m_rows.value(style));
        l->setObjectName(QStringLiteral("balance"));
        PointScale::setFont(l, 13);
        l->setTextColor(TJPalette::secondaryText);
        // Ends by the radio, so the balances of the wallet ways line up as one column.
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    m_remainPtbL = balance(Ptb);
    m_remainDjqL = balance(Djq);
    m_remainXinL = balance(Stars);

    m_couponTitleL = label(15, kText);
    m_couponTitleL->setText(QStringLiteral("优惠券"));
    m_couponsBtn = new Button(content);
    m_couponsBtn->setTitle(QStringLiteral("选择优惠券"));
    m_couponsBtn->setTitleColor(TJPalette::purple);
    PointScale::setFont(m_couponsBtn, 15);
    // The title ends on a chevron, whether it asks for a coupon or names the chosen one; the
    // chevron ends where the radio column does.
    m_couponsBtn->setContentHorizontalAlignment(Qt::AlignRight);
    auto *chevron = new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_pay_chevron")), m_couponsBtn);
    chevron->setObjectName(QStringLiteral("chevron"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_couponsBtn, &Button::clicked, this, &TJNewPayVC::goToCoupons);

    // Below the ways, not among them: however low the window, the pay button shows.
    m_payBar = new TJPayBar(root);
    m_payBtn = m_payBar->payBtn();
    connect(m_payBtn, &Button::clicked, this, &TJNewPayVC::doPay);

    // The back arrow stands over the column's edge, not at a wide window's end.
    navigationItem()->setContentWidth(kContentWidth);
    root->installEventFilter(this);
    layout();
    showPayState();
}

bool TJNewPayVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layout();
    return TJBaseVC::eventFilter(watched, event);
}

// Points drawn at the window's point scale: the column, its rows and texts grow together in
// a large window.
void TJNewPayVC::layout()
{
    const double k = PointScale::of(view());
    m_scale = k;
    PointScale::applyFonts(view(), k);
    const QRect bounds = view()->rect();
    int shown = 0;
    for (const Way &way : kWays)
        shown += m_rowHeights.value(way.style) > 0 ? 1 : 0;
    // A window too low for the column at its ease (a small landscape window) sets the prices
    // on the name's two lines and the rows tighter, down to a row a finger still hits, so
    // every way and the coupon stand in sight above the pay button.
    // Roomy, the cards stand as far under the bar's rule as the column's margins are wide, and
    // the ways' heading clear of the product's card; compact, both take the least room.
    const auto columnHeight = [shown](double top, double heading, double header, double row, double foot) {
        return top + 6 + header + heading + shown * (row + 1) + 10 + foot;
    };
    const double roomy = columnHeight(12, 32, 96, kWayRowHeight, 56) * k;
    const bool compact = roomy > bounds.height() - TJPayBar::kHeight * k;
    // A portrait window leaves much of the column blank at ease: there the price is set larger
    // on a higher card and the rows stand higher, so the column fills more of it.
    const bool tall = !compact && bounds.height() > bounds.width();
    const double top = compact ? 6 : 12;
    const double heading = compact ? 28 : 32;
    const double barTop = qMax(0.0, bounds.height() - (compact ? TJPayBar::kCompactHeight : TJPayBar::kHeight) * k);
    const double headerHeight = compact ? 60 : tall ? 118 : 96;
    const double footHeight = compact ? 44 : 56;
    double rowHeight = tall ? kTallWayRowHeight : kWayRowHeight;
    if (compact && shown > 0) {
        const double room = barTop / k - columnHeight(top, heading, headerHeight, 0, footHeight);
        rowHeight = qBound(kLeastWayRowHeight, std::floor(room / shown) - 1, kWayRowHeight);
    }
    PointScale::setFont(m_realMoneyL, tall ? 30 : 22, QFont::Bold, k);
    m_scrollView->setGeometry(QRect(0, 0, bounds.width(), int(barTop)));
    m_scrollView->setShowsScrollIndicator(true);
    const double w = qMin<double>(bounds.width() - 2 * kCardMargin * k, kContentWidth * k);
    // The column's left edge: x inside it lines up every row.
    const double left = std::floor((bounds.width() - w) / 2);
    // The scroll cue runs down the column's own right edge, inside it, not in the margin beside.
    m_scrollView->setScrollIndicatorInsets(EdgeInsets{0, 0, 0, qMax(0.0, bounds.width() - left - w + 2)});
    const double inset = m_infoLeft * k;
    const double x = left + inset;
    double y = (top + 6) * k;
    // The product stands on a card of its own at every size, as the ways do.
    m_productCard->setFrame(QRectF(left, top * k, w, (headerHeight + 2) * k));
    for (View *card : {m_productCard, m_waysCard}) {
        card->setCornerRadius(kCardRadius * k);
        card->setClipsToBounds(true);
    }
    m_productNameL->setFrame(QRectF(x, y, w - 2 * inset, 24 * k));
    if (compact) {
        // The full price stands after the name, the price to pay under them.
        const double name = m_productNameL->sizeThatFits(QSize(int(w - 2 * inset), int(24 * k))).width();
        const double room = qMax(0.0, w - 2 * inset - name - 12 * k);
        m_productNameL->setFrame(QRectF(x, y, w - 2 * inset - room, 24 * k));
        m_moneyL->setFrame(QRectF(x + name + 12 * k, y + 2 * k, room, 20 * k));
        m_realMoneyL->setFrame(QRectF(x, y + 24 * k, 200 * k, 30 * k));
    } else if (tall) {
        m_moneyL->setFrame(QRectF(x, y + 30 * k, w - 2 * inset, 20 * k));
        m_realMoneyL->setFrame(QRectF(x, y + 56 * k, 300 * k, 44 * k));
    } else {
        m_moneyL->setFrame(QRectF(x, y + 28 * k, w - 2 * inset, 20 * k));
        m_realMoneyL->setFrame(QRectF(x, y + 52 * k, 200 * k, 30 * k));
    }
    showRealMoney(m_realMoneyL->text());
    y += headerHeight * k;
    // The ways' heading stands nearer the card it heads than the product's card.
    m_wayTitleL->setFrame(QRectF(x, y + (heading - 26) * k, w - 2 * inset, 20 * k));
    y += heading * k;
    const double waysTop = y;
    // Inside a row: x is the inset, the radio column ends the inset from the row's end.
    for (const Way &way : kWays) {
        Button *row = m_rows.value(way.style);
        const double h = m_rowHeights.value(way.style) > 0 ? rowHeight * k : 0;
        row->setHidden(h <= 0);
        row->setFrame(QRectF(0, y - waysTop, w, h));
        row->findChild<ImageView *>(QStringLiteral("icon"))->setFrame(QRectF(inset, (h - 30 * k) / 2, 30 * k, 30 * k));
        auto *name = row->findChild<Label *>(QStringLiteral("name"));
        name->setFrame(QRectF(inset + 42 * k, 0, 150 * k, h));
        // The balance takes the room between the name and the radio, a narrow column's too.
        const double nameEnd = 42 * k + qMin(150 * k, double(name->sizeThatFits(QSize(int(150 * k), int(h))).width()));
        if (auto *balance = row->findChild<Label *>(QStringLiteral("balance")))
            balance->setFrame(QRectF(inset + nameEnd + 8 * k, 0, qMax(0.0, w - 2 * inset - nameEnd - (8 + 36) * k), h));
        m_iconBtns.value(way.style)->setFrame(QRectF(w - inset - 22 * k, (h - 20 * k) / 2, 20 * k, 20 * k));
        y += h > 0 ? h + 1 : 0;
    }
    // As high as the rows shown, without the rule under the last.
    m_waysCard->setHidden(y <= waysTop);
    m_waysCard->setFrame(QRectF(left, waysTop, w, qMax(0.0, y - 1 - waysTop)));
    // The coupon's line stays off the cards: a toast shown over the cashier finds its room there.
    y += 10 * k;
    m_couponTitleL->setFrame(QRectF(x, y, 120 * k, 44 * k));
    m_couponsBtn->setFrame(QRectF(left + w - inset - 160 * k, y, 160 * k, 44 * k));
    m_couponsBtn->setTitleEdgeInsets(EdgeInsets{0, 0, 0, 16 * k});
    if (auto *chevron = m_couponsBtn->findChild<ImageView *>(QStringLiteral("chevron")))
        chevron->setFrame(QRectF(160 * k - 12 * k, 16 * k, 12 * k, 12 * k));
    y += footHeight * k;
    m_scrollView->setContentSize(QSizeF(bounds.width(), y));
    // A pill as wide as the cards, as the wallet's.
    m_payBar->place(left, w, k, compact);
}

QList<unsigned> TJNewPayVC::shownStyles() const
{
    QList<unsigned> shown;
    for (const Way &way : kWays) {
        if (m_rowHeights.value(way.style) > 0)
            shown << way.style;
    }
    return shown;
}

void TJNewPayVC::initUI()
{
    m_productNameL->setText(m_order.productName);
    const QString full = QStringLiteral("%1元").arg(m_order.aliPayMoney);
    TextAttributes struck;
    struck.strikeThrough = true;
    m_moneyL->setAttributedText(AttributedText(full, struck));
    m_realMoney = calculateMoney(m_order.aliPayMoney, QString::number(m_discount, 'f', 6), QStringLiteral("*"));
    showRealMoney(QStringLiteral("%1元").arg(m_realMoney));
    m_discountL->setText(discountText());
}

// The busy box dims the whole cashier, its bar too, as the notice's cover does. The cashier may
// have found its navigation since the box came, so it goes from wherever it stands.
void TJNewPayVC::showBusyBox()
{
    NavigationController *navigation = navigationController();
    ModalActivityIndicator::show(navigation && navigation->isViewLoaded() ? navigation->view() : view());
}

void TJNewPayVC::hideBusyBox()
{
    ModalActivityIndicator::hide(view());
    if (NavigationController *navigation = navigationController(); navigation && navigation->isViewLoaded())
        ModalActivityIndicator::hide(navigation->view());
}

void TJNewPayVC::loadNewData()
{
    showBusyBox();
    QPointer<TJNewPayVC> self(this);
    TJPayAPI::getPayWays(
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            self->hideBusyBox();
            self->payWaysArrived(reply);
        },
        [self](const QString &message) {
            if (!self)
                return;
            self->hideBusyBox();
            TamMessage::showMessage(message, self->view());
        },
        [self] {
            if (!self)
                return;
            self->hideBusyBox();
            self->setPayStyle(AlipayWeb);
        });
}

void TJNewPayVC::payWaysArrived(const QJsonValue &reply)
{
    const QJsonArray data = Value::member(reply, QStringLiteral("data")).toArray();
    const auto wayCode = [](const QJsonValue &entry) { return Value::integerValue(Value::member(entry, QStringLiteral("z"))); };
    m_firstSelected = data.isEmpty() ? NoStyle : payStyleForWayCode(wayCode(data.first()));
    const auto amount = [&reply](const char *key) { return Value::doubleValue(Value::member(reply, QLatin1String(key))); };
    m_remainPtbL->setText(QStringLiteral("（余额:%1平台币）").arg(amount("ttb"), 0, 'f', 0));
    m_remainDjqL->setText(QStringLiteral("（余额:%1元）").arg(amount("djq"), 0, 'f', 2));
    m_remainXinL->setText(QStringLiteral("（余额:%1元）").arg(amount("xingbi"), 0, 'f', 2));
    // A discount that is not a fraction of the price (0, negative, above 1) means none.
    const double discount = amount("discount");
    m_discount = discount > 0 && discount <= 1 ? discount : 1.0;

    QSet<unsigned> offered;
    for (const QJsonValue &entry : data) {
        const qint64 code = wayCode(entry);
        offered.insert(payStyleForWayCode(code));
        if (code == 5 || code == 31)
            m_isAlipayTwo = code == 31;
        if (code == 6 || code == 32)
            m_isWxpayTwo = code == 32;
    }
    for (const Way &way : kWays) {
        if (!offered.contains(way.style))
            m_rowHeights.insert(way.style, 0);
    }
    layout();
    initUI();
    setPayStyle(m_firstSelected);
}

void TJNewPayVC::setPayStyle(unsigned style)
{
    m_payStyle = style;
    if (Button *button = m_iconBtns.value(style))
        setPayViewWithPayStyle(style, button);
}

void TJNewPayVC::setPayViewWithPayStyle(unsigned style, Button *currentBtn)
{
    if (currentBtn == m_selectedIconBtn)
        return;
    if (style == Ptb) {
        showRealMoney(QStringLiteral("%1平台币").arg(coinsText(m_realMoney)));
        m_discountL->setText(discountText());
    } else if (style == Djq || style == Stars) {
        showRealMoney(QStringLiteral("%1元").arg(m_couponMoney));
        m_discountL->setText(QString());
    } else {
        showRealMoney(QStringLiteral("%1元").arg(m_realMoney));
        m_discountL->setText(discountText());
    }
    currentBtn->setSelected(true);
    if (m_selectedIconBtn)
        m_selectedIconBtn->setSelected(false);
    m_selectedIconBtn = currentBtn;
}

void TJNewPayVC::showRealMoney(const QString &text)
{
    m_realMoneyL->setText(text);
    // The discount stands right after the price.
    const double k = m_scale;
    const double width = m_realMoneyL->sizeThatFits(QSize(int(400 * k), m_realMoneyL->height())).width();
    // Level with the price, however large the price is set.
    const double y = m_realMoneyL->y() + (m_realMoneyL->height() - 24 * k) / 2 + 1 * k;
    m_discountL->setFrame(QRectF(m_realMoneyL->x() + width + 8 * k, y, 150 * k, 24 * k));
}

void TJNewPayVC::redrawRealMoney()
{
    if (m_payStyle == Ptb)
        showRealMoney(QStringLiteral("%1平台币").arg(coinsText(m_realMoney)));
    else if (m_payStyle == Djq || m_payStyle == Stars)
        showRealMoney(QStringLiteral("%1元").arg(m_couponMoney));
    else
        showRealMoney(QStringLiteral("%1元").arg(m_realMoney));
}

// ---- coupons ----

void TJNewPayVC::goToCoupons()
{
    auto *picker = new TJCouponsVC;
    picker->setMoney(m_order.aliPayMoney);
    QPointer<TJNewPayVC> self(this);
    picker->setCouponsBlock([self](const TJCouponsModel &model) {
        if (self)
            self->couponChosen(model);
    });
    // Drawn at the cashier's scale, whatever the window's shape.
    PointScale::setColumn(picker->view());
    presentViewController(picker, true);
}

void TJNewPayVC::couponChosen(const TJCouponsModel &model)
{
    m_cid = model.cid;
    m_couponsBtn->setTitle(QStringLiteral("满%1减%2").arg(model.pay_money, model.coupon_money));
    // Always from the full amount: a second coupon replaces the first.
    m_couponMoney = calculateMoney(m_order.aliPayMoney, model.coupon_money, QStringLiteral("-"));
    if (isNegative(m_couponMoney))
        m_couponMoney = QStringLiteral("0");
    m_realMoney = calculateMoney(m_couponMoney, QString::number(m_discount, 'f', 6), QStringLiteral("*"));
    if (isNegative(m_realMoney))
        m_realMoney = QStringLiteral("0");
    redrawRealMoney();
}

// ---- runs ----

namespace {

TJPayOrder::Way wayOf(unsigned style)
{
    if (isWalletStyle(style))
        return TJPayOrder::Way::Wallet;
    return style == TJNewPayVC::GFAlipay ? TJPayOrder::Way::App : TJPayOrder::Way::Page;
}

TJPayOrderBook &book()
{
    return TJPayOrderBook::shared();
}

} // namespace

void TJNewPayVC::doPay()
{
    if (!m_payBtn->isEnabled() || m_busy)
        return;
    // A debit without an answer goes again the way it went, so the server sees one payment.
    if (m_record->maySendAgain())
        setPayStyle(m_record->style);
    else if (!m_record->mayPay())
        return;
    switch (m_payStyle) {
    case WxWeb: return goToPayWithType(QStringLiteral("wx"), QStringLiteral("微信支付"));
    case AlipayWeb: return goToPayWithType(QStringLiteral("zfb"), QStringLiteral("支付宝支付"));
    case Ptb: return goToPtbPay();
    case Djq: return goToDjqPay();
    case GFAlipay: return goToAlipayAppPay();
    case GFWx: return goToGFWxPay();
    case Stars: return goToXinPay();
    default: return;
    }
}

bool TJNewPayVC::beginRun()
{
    const bool again = m_record->maySendAgain();
    if (!again && !m_record->mayPay())
        return false;
    // Sent again, a wallet payment carries the same number: the server debits it once.
    const bool sameNumber = isWalletStyle(m_payStyle) && m_record->way == TJPayOrder::Way::Wallet
        && !m_record->orderNumber.isEmpty();
    m_orderNumber = again || sameNumber ? m_record->orderNumber : NSStringURLEncode::getOrderNumber();
    switch (book().paySent(m_record, wayOf(m_payStyle), m_payStyle, m_orderNumber)) {
    case TJPayOrderBook::Sent::Sent:
        break;
    case TJPayOrderBook::Sent::NotKept:
        // Nothing left: a payment the application could not keep would be lost to a crash.
        TamMessage::showMessage(kNotKept, view());
        return false;
    case TJPayOrderBook::Sent::NotPayable:
        return false;
    }
    setBusy(true);
    return true;
}

bool TJNewPayVC::isPolling() const
{
    return book().isAsking(*m_record);
}

void TJNewPayVC::recordChanged(const TJPayOrder *order)
{
    if (order != m_record.get())
        return;
    showPayState();
    // A debit whose answer was lost, found paid while the player waits: as a wallet success.
    if (m_record->isPaid() && m_record->way == TJPayOrder::Way::Wallet && !m_busy && !m_closed && !m_noticeView) {
        QPointer<TJNewPayVC> self(this);
        Dispatch::mainAsync([self] {
            if (self)
                self->popAction();
        });
        return;
    }
    // The notice shows the server's yes as soon as the book has it.
    if (m_record->isPaid() && m_noticeView && m_payError) {
        m_payError = false;
        m_payStatus = m_record->paidMessage.isEmpty() ? kPaid : m_record->paidMessage;
        m_noticeView->statusL()->setText(m_payStatus);
        m_noticeView->setPayStatus(m_payStatus);
        m_noticeView->setPayError(false);
    }
}

// The pay button shows the record: off while a payment is on its way or being checked, and
// for a paid order; a debit without an answer may be sent again.
void TJNewPayVC::showPayState()
{
    if (!m_payBtn)
        return;
    using State = TJPayOrder::State;
    const State state = m_record->state;
    const bool mayPay = (m_record->mayPay() || m_record->maySendAgain()) && !m_busy;
    m_payBtn->setTitle(state == State::Paid                                ? kPaid
                       : state == State::Paying || state == State::Placing || (state == State::Unknown && !mayPay) ? kChecking
                                                                            : kPayNow);
    m_payBtn->setEnabled(mayPay);
}

// A pay request on its way keeps the cashier busy; the book hears its answer whether or not
// the cashier is still there.
void TJNewPayVC::setBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        showBusyBox();
    else
        hideBusyBox();
    setLeftBtnEnabled(!busy);
    showPayState();
}

void TJNewPayVC::goToPayWithType(const QString &payType, const QString &title)
{
    if (!beginRun())
        return;
    TJPayAPI::doH5PayWithMoney(
        m_order.aliPayMoney, m_realMoney, m_cid, m_orderNumber, QString::number(m_discount, 'f', 2), payType,
        m_order.roleid, m_order.ServiceID, m_order.productName, m_order.productDesc, m_order.cpExtend,
        placedBlock<NotifyServer>([title](TJNewPayVC *cashier, const NotifyServer &reply) {
            cashier->pushWebPage(reply.url, title, false);
        }),
        orderRefusedBlock());
}

void TJNewPayVC::goToGFWxPay()
{
    if (!beginRun())
        return;
    TJPayAPI::doWxPayWithMoney(
        m_order.aliPayMoney, m_realMoney, m_cid, m_orderNumber, QString::number(m_discount, 'f', 2), m_order.roleid,
        m_order.ServiceID, m_order.productName, m_order.productDesc, m_order.cpExtend,
        m_isWxpayTwo ? QStringLiteral("Wxh5other/h5pay") : QStringLiteral("wxh5/h5pay"),
        placedBlock<NotifyServer>([](TJNewPayVC *cashier, const NotifyServer &reply) {
            cashier->pushWebPage(reply.url, QStringLiteral("微信支付"), true);
        }),
        orderRefusedBlock());
}

void TJNewPayVC::goToAlipayAppPay()
{
    if (!beginRun())
        return;
    TJPayAPI::doAlipayAppPayWithMoney(
        m_order.aliPayMoney, m_realMoney, m_cid, m_orderNumber, QString::number(m_discount, 'f', 2), m_order.roleid,
        m_order.ServiceID, m_order.productName, m_order.productDesc, m_order.cpExtend,
        m_isAlipayTwo ? QStringLiteral("Alipayappother/apppayios") : QStringLiteral("Alipayapp/apppayios"),
        placedBlock<AlipayInfo>([](TJNewPayVC *cashier, const AlipayInfo &info) { cashier->startPaymentApp(info); }),
        orderRefusedBlock());
}

// The order request's answers reach the book whether or not the cashier still shows: placed
// with no cashier to show its page or start the payment app, nothing could be paid.
template <typename Reply>
std::function<void(const Reply &)> TJNewPayVC::placedBlock(std::function<void(TJNewPayVC *, const Reply &)> show)
{
    QPointer<TJNewPayVC> self(this);
    const std::shared_ptr<TJPayOrder> record = m_record;
    return [self, record, show = std::move(show)](const Reply &reply) {
        if (self && !self->m_closed && !record->isPaid()) {
            show(self, reply);
            return;
        }
        book().orderFailed(record, QString(), QJsonValue());
        if (self && !self->m_closed)
            self->setBusy(false);
    };
}

std::function<void(const QString &)> TJNewPayVC::orderRefusedBlock()
{
    QPointer<TJNewPayVC> self(this);
    const std::shared_ptr<TJPayOrder> record = m_record;
    return [self, record](const QString &text) {
        if (self && !self->m_closed) {
            self->orderFailed(text);
            return;
        }
        if (text == QLatin1String("11"))
            book().paidFree(record, kPaid);
        else
            book().orderFailed(record, QString(), QJsonValue());
    };
}

void TJNewPayVC::startPaymentApp(const AlipayInfo &info)
{
    setBusy(false);
    TJPayPlug *plug = TJPayPlug::sharedInstance();
    plug->setAlipayInfo(info);
    plug->setPayWay(0);
    book().opened(m_record);
    QPointer<TJNewPayVC> self(this);
    const QString number = m_orderNumber;
    const std::shared_ptr<TJPayOrder> record = m_record;
    plug->doPay([self, number, record](quint64, const QString &message,
                                       const std::optional<TJPayPlug::PayError> &error) {
        const bool mine = self && !self->m_closed && self->m_orderNumber == number;
        if (error && error->notStarted) {
            if (mine)
                self->paymentAppNotStarted(message);
            return;
        }
        // The payment app's word is news to the book whoever waits: a paid order it confirms
        // with the server, and tells its maker.
        book().returned(record, !error);
        if (mine)
            self->paymentAppFinished(message, error.has_value());
    });
}

// Nothing was paid: the player learns why and may pay again.
void TJNewPayVC::paymentAppNotStarted(const QString &message)
{
    book().orderFailed(m_record, kClosedUnpaid, QJsonValue(QStringLiteral("1")));
    TamMessage::showMessage(message.isEmpty() ? QStringLiteral("无法打开支付页面") : message, view());
}

void TJNewPayVC::pushWebPage(const QString &url, const QString &title, bool official)
{
    setBusy(false);
    book().opened(m_record);
    QPointer<TJNewPayVC> self(this);
    TJWebPayVC::pushOnto(navigationController(), url, title, official, [self] {
        if (self)
            self->webReturned();
    });
}

void TJNewPayVC::webReturned()
{
    // The page may have taken the money: the book asks while the notice shows.
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
    book().returned(m_record);
    if (m_record->isPaid()) {
        m_payError = false;
        m_payStatus = kPaid;
        showNotice(kPaid);
        return;
    }
    m_payError = true;
    m_payStatus = kNotPaid;
    showNotice(kPaying);
}

void TJNewPayVC::orderFailed(const QString &text)
{
    setBusy(false);
    if (text == QLatin1String("11")) {
        payWithFree();
        return;
    }
    // No page took the order: nothing could be paid, and the player may pay again.
    m_failMessage = QStringLiteral("无法通知服务器");
    m_failCode = QJsonValue(QStringLiteral("3"));
    book().orderFailed(m_record, m_failMessage, m_failCode);
    TamMessage::showMessage(text, view());
}

void TJNewPayVC::goToPtbPay()
{
    if (!beginRun())
        return;
    TJPayAPI::doPtbPayWithMoney(coinsText(m_order.aliPayMoney), coinsText(m_realMoney), m_cid, m_orderNumber,
                                QString::number(m_discount, 'f', 2), m_order.roleid, m_order.ServiceID,
                                m_order.productName, m_order.productDesc, m_order.cpExtend, walletPaidBlock<PtbPay>(),
                                walletRefusedBlock());
}

void TJNewPayVC::goToDjqPay()
{
    if (!beginRun())
        return;
    TJPayAPI::doDjqPayWithMoney(m_order.aliPayMoney, m_couponMoney, m_cid, m_orderNumber, m_order.roleid, m_order.ServiceID,
                                m_order.productName, m_order.productDesc, m_order.cpExtend,
                                walletPaidBlock<DiscountPayWay>(), walletRefusedBlock());
}

void TJNewPayVC::goToXinPay()
{
    if (!beginRun())
        return;
    TJPayAPI::doStarsPayWithMoney(m_order.aliPayMoney, m_couponMoney, m_cid, m_orderNumber, m_order.roleid, m_order.ServiceID,
                                  m_order.productName, m_order.productDesc, m_order.cpExtend,
                                  walletPaidBlock<DiscountPayWay>(), walletRefusedBlock());
}

// The wallet's answers reach the book even after the cashier went (a logout closes it at once).
template <typename Reply>
std::function<void(const Reply &)> TJNewPayVC::walletPaidBlock()
{
    QPointer<TJNewPayVC> self(this);
    const std::shared_ptr<TJPayOrder> record = m_record;
    return [self, record](const Reply &reply) {
        book().walletPaid(record, reply.mesage);
        if (!self || self->m_closed)
            return;
        self->setBusy(false);
        self->popAction();
    };
}

std::function<void(const QString &, const QJsonValue &)> TJNewPayVC::walletRefusedBlock()
{
    QPointer<TJNewPayVC> self(this);
    const std::shared_ptr<TJPayOrder> record = m_record;
    return [self, record](const QString &message, const QJsonValue &code) {
        // Only a refusal that says why is one: no answer, a refusal without its text, or the
        // server's word that the order is paid already leave the payment to the book's questions.
        const bool unknown = TJPayAPI::isUnanswered(message, code) || TJPayAPI::isAlreadyPaid(code) || message.isEmpty();
        const QString text = message.isEmpty() ? TJAPICommon::kServerError : message;
        if (unknown)
            book().walletUnanswered(record, text, code);
        else
            book().walletRefused(record, text, code);
        if (!self || self->m_closed)
            return;
        self->m_failMessage = text;
        self->m_failCode = code;
        self->setBusy(false);
        TamMessage::showMessage(unknown ? kWalletUnknown : text, self->view());
    };
}

// ---- notice ----

View *TJNewPayVC::coverView()
{
    if (!m_coverView) {
        m_coverView = new View;
        m_coverView->setBackgroundColor(QColor(0, 0, 0, 51));
    }
    return m_coverView;
}

TJPayNoticeView *TJNewPayVC::noticeView()
{
    if (!m_noticeView) {
        m_noticeView = ViewFromXib<TJPayNoticeView>(coverView());
        followCover(m_noticeView);
        QPointer<TJNewPayVC> self(this);
        m_noticeView->setGoToGameBlock([self](bool, const QString &) {
            if (self)
                self->noticeClosed(false);
        });
        m_noticeView->setGoToApplyBlock([self](bool, const QString &) {
            if (self)
                self->noticeClosed(true);
        });
    }
    return m_noticeView;
}

// The notice stands on a cover over the whole window: both follow the window's size, and
// nothing beneath takes a click while it shows.
void TJNewPayVC::showNotice(const QString &status)
{
    TJPayNoticeView *notice = noticeView();
    notice->statusL()->setText(status);
    notice->setPayStatus(m_payStatus);
    notice->setPayError(m_payError);
    View *cover = coverView();
    Window *window = TamWindowManager::topWindow();
    if (!window)
        return;
    if (cover->parentWidget() != window) {
        cover->setParent(window);
        Cover::fillParent(cover);
    }
    if (notice->parentWidget() != cover) {
        notice->setParent(cover);
        followCover(notice);
    }
    notice->show();
    cover->show();
    cover->raise();
}

void TJNewPayVC::payWithFree()
{
    book().paidFree(m_record, kPaid);
    m_payError = false;
    m_payStatus = kPaid;
    showNotice(kPaid);
}

void TJNewPayVC::paymentAppFinished(const QString &message, bool failed)
{
    if (m_record->isPaid()) {
        m_payError = false;
        m_payStatus = m_record->paidMessage.isEmpty() ? kAppPaid : m_record->paidMessage;
        showNotice(m_payStatus);
        return;
    }
    if (failed) {
        m_payError = true;
        m_payStatus = message;
        showNotice(message);
        return;
    }
    // The payment app's word alone is no payment: the book confirms it with the server.
    m_payError = true;
    m_payStatus = kNotPaid;
    showNotice(kPaying);
}

void TJNewPayVC::loadTimer()
{
    book().askNow(m_record);
}

void TJNewPayVC::noticeClosed(bool toGameBox)
{
    if (m_coverView) {
        m_coverView->hide();
        m_coverView->setParent(nullptr);
    }
    if (m_payError) {
        m_failMessage = m_payStatus;
        m_failCode = QJsonValue(QStringLiteral("1"));
    }
    m_openGameBox = toGameBox;
    popAction();
}

// ---- closing ----

void TJNewPayVC::popAction()
{
    if (m_closed || m_busy)
        return;
    close();
}

// The cashier goes; the book owes the page the order's result: at once when it is known,
// else once the server answers.
void TJNewPayVC::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (g_open == this)
        g_open = nullptr;
    ModalActivityIndicator::hide(view());
    if (!store().isHideSuspend())
        TamHelperBtn::show();
    m_realMoney.clear();
    m_couponMoney.clear();
    m_cid.clear();
    // The cashier goes whole, with any page still pushed over it.
    if (NavigationController *nav = navigationController()) {
        while (nav->popViewControllerAnimated(false)) {
        }
    }
    TJBaseVC::popAction();
    book().left(m_record, m_failMessage, m_failCode);
    if (m_openGameBox) {
        Application::sharedApplication().openServerURL(RawURL(store().iosWapBoxUrl()), [](bool opened) {
            if (!opened)
                TamMessage::showMessage(QStringLiteral("无法打开游戏盒子页面，请检查是否安装了浏览器"));
        });
    }
}

void TJNewPayVC::sessionEnded()
{
    if (m_coverView) {
        m_coverView->hide();
        m_coverView->setParent(nullptr);
    }
    // A request on its way is answered to the book, which keeps the result for its maker.
    setBusy(false);
    close();
}
