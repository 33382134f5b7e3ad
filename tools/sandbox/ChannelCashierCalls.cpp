/*
 * Serves the payment side of the sandbox's channel server: orders, wallet payments, top-ups,
 * coupons, records and the HTML checkout pages. routes() binds paths to handlers, which check the
 * account or the application, then read or change m_book, the state they all share. A cashier
 * order is placed as pending and its reply carries a page address or a signed order string. The
 * player opens that page through page(), and a button there leads to settle(), which closes the
 * order. Clients then poll paymentStatus(). Wallet payments skip the pages: walletPayment()
 * debits, books and settles in one call.
 */
#include "ChannelCashierCalls.h"
#include "AccountBook.h"
#include "Clock.h"
#include "SandboxFields.h"
#include "SandboxLog.h"
#include "SecretMatch.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

namespace {

// A handler's extra reply fields must stay clear of the two names its shape takes. That is why the
// payload sits under "c" beside kOrder and kList but under "b" beside kWallet. The shape in a
// route must also be the one its handler answers with.
const ChannelShape kCode{"code", "msg"};
const ChannelShape kOrder{"z", "b"};
const ChannelShape kWallet{"z", "c"};
const ChannelShape kList{"a", "b"};

const QString kUnknownUser = QStringLiteral("用户不存在");
const QString kBadAmount = QStringLiteral("金额有误");
const QString kUnknownApp = QStringLiteral("应用不存在");
// Sent when a coupon covers the whole order. placeOrder() has booked it as paid by then, so the
// reply is a refusal without a page address or order string, and this status tells it from a real
// failure.
constexpr int kCoveredStatus = 11;
// A wallet payment of an order that is paid already, as payment servers refuse a second debit.
constexpr int kAlreadyPaidStatus = 9;
// Shared by payRecords() and pageOf(), so the record list and the wallet and coupon lists break
// into pages at the same length.
constexpr int kPageSize = 10;

// The web payment page, the official page and the payment app's page, under the prefix.
const QString kWebPage = QStringLiteral("H5pay/page");
// The same constant builds the address in officialOrder() and topUpByWx() and is matched in
// page(), so the two cannot drift apart. The other page paths work alike.
const QString kOfficialPage = QStringLiteral("wxh5/page");
const QString kAppPage = QStringLiteral("Alipayapp/page");
const QString kSettle = QStringLiteral("Cashier/settle");

// The one source of time here. Settling, log entries, coupon claims and coupon expiry all go
// through it, so they stay comparable with each other.
qint64 now()
{
    return Clock::current().currentDateTime().toSecsSinceEpoch();
}

// A decimal amount as the cashier sends it: digits with an optional fraction.
std::optional<double> amount(const QString &text)
{
    // A sign, an exponent, an empty text, ".5" and "5." all fail the pattern, so a parsed amount
    // is never negative. Zero does pass, and callers that need a positive amount test for it
    // themselves.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// Compares two yuan amounts with room for one hundredth of rounding difference between client and
// server: 85.50 against 85.51 passes, 85.50 against 85.52 does not. The limit lies a little above
// 0.01 so that binary rounding of the difference cannot reject a gap of exactly 0.01.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.011;
}

// Fits element text and double-quoted attributes, the places where the pages put it. Single quotes
// are left as they are, so a single-quoted attribute would need more.
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Percent-encoding leaves plain ASCII, so the Latin-1 conversion loses nothing, and "&" or "="
// inside a value cannot split the query it is put into.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The provider's pages, drawn as a provider's mobile checkout: the amount on a card at the top,
// the order's details under it, one full-width pay button in the provider's own colour and the
// other choices as quiet links. A landscape window centres the column; a portrait one starts it
// at the top, as a phone's checkout does.
constexpr char kPageStyle[] =
    "html,body{margin:0;background:#f5f6f8;color:#1f2329;"
    "font-family:'Noto Sans CJK SC','Noto Sans SC',sans-serif;-webkit-font-smoothing:antialiased}"
    "body{min-height:100vh;box-sizing:border-box;padding:16px}"
    "@media (orientation:landscape){body{display:flex;align-items:center;justify-content:center}}"
    "main{width:100%;max-width:440px;margin:0 auto;text-align:center}"
    ".card{background:#fff;border-radius:12px;padding:22px 20px 20px;box-sizing:border-box}"
    "h1{margin:0 0 6px;font-size:15px;font-weight:500;color:#646a73}"
    "p{margin:0;font-size:14px;color:#646a73}"
    "#amount{font-size:38px;font-weight:700;color:#1f2329;letter-spacing:.5px}"
    "#amount small{font-size:22px;margin-right:2px}"
    "#state{display:inline-block;margin-top:8px;padding:2px 12px;border-radius:999px;font-size:12px;"
    "background:var(--tint);color:var(--accent)}"
    "dl{margin:10px 0 0;padding:2px 16px;text-align:left}"
    "dl div{display:flex;justify-content:space-between;padding:11px 0;font-size:14px;border-top:1px solid #eff0f2}"
    "dl div:first-child{border-top:0}"
    "dt{color:#8f959e}dd{margin:0;color:#1f2329}"
    ".actions{margin-top:20px}.card a{margin-top:16px}"
    "a{display:block;padding:12px 0;border-radius:8px;background:var(--accent);color:#fff;font-size:17px;"
    "font-weight:500;text-decoration:none}"
    ".more{display:flex;justify-content:center;gap:28px;margin-top:6px}"
    ".more a{background:none;color:#646a73;font-size:14px;font-weight:400;padding:10px 4px}";

// The accent and its tint: the provider's own blue, or the green of the messenger's pay.
QByteArray accentStyle(const QString &title)
{
    // The choice rests on the title's text alone, so changing a page title can change its colour.
    // Both branches must set --accent and --tint, since the style sheet reads both through var().
    return title.contains(QStringLiteral("微信")) ? "--accent:#07c160;--tint:#e6f8ee" : "--accent:#1677ff;--tint:#e8f1ff";
}

// Escapes the title but inserts the body as it stands, because the body is markup. Callers have to
// escape any value they build into it.
SandboxReply htmlPage(const QString &title, const QByteArray &body, int status = 200)
{
    SandboxReply reply = SandboxReply::html(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>"
        + escaped(title) + "</title><style>" + kPageStyle + "</style></head><body style=\"" + accentStyle(title)
        + "\"><main>" + body + "</main></body></html>");
    // Set after the reply is built because the html() call is given the text alone. Error pages
    // depend on this line for their 404, 400, 403 or 409.
    reply.status = status;
    return reply;
}

// A page with one message: its title on the card, a line under it.
SandboxReply messagePage(const QString &title, const QByteArray &body, int status = 200)
{
    return htmlPage(title, "<section class=\"card\"><h1>" + escaped(title) + "</h1>" + body + "</section>", status);
}

// Hashes the text with the key appended directly, no separator between them, and gives lowercase
// hex. orderString() signs with it and appPage() recomputes it, so a change to the order of text
// and key or to the encoding affects both at once.
QString signature(const QString &unsignedText)
{
    const QByteArray key = Settings::value(QStringLiteral("aggregation"), QStringLiteral("sign_key")).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(unsignedText.toUtf8() + key, QCryptographicHash::Md5).toHex());
}

// The English names go to the log line in settle(); the pages use shownState() instead.
const char *stateName(CashierOrder::State state)
{
    // There is no default label, so a compiler can warn here when a state is added without a name.
    // The return after the switch covers a value outside the enumeration.
    switch (state) {
    case CashierOrder::State::Pending:
        return "pending";
    case CashierOrder::State::Paid:
        return "paid";
    case CashierOrder::State::Cancelled:
        return "cancelled";
    case CashierOrder::State::Failed:
        return "failed";
    }
    return "";
}

// The state as the page tells it to the player.
QByteArray shownState(CashierOrder::State state)
{
    switch (state) {
    case CashierOrder::State::Pending:
        return "待支付";
    case CashierOrder::State::Paid:
        return "已支付";
    case CashierOrder::State::Cancelled:
        return "已取消";
    case CashierOrder::State::Failed:
        return "支付失败";
    }
    return {};
}

} // namespace

// Orders, wallets, owned coupons and log entries live in m_book, so what one call changes is what
// the next call sees for as long as this object exists.
ChannelCashierCalls::ChannelCashierCalls(const SandboxData &data, AccountBook &accounts)
    : m_data(data)
    , m_accounts(accounts)
    , m_book(data.cashier, data.games, now())
{
}

// The lambdas hold this object's pointer, so the returned routes must not be called after it is
// destroyed. Paths that differ only in their "other" form share a handler and therefore behave the
// same.
QList<ChannelRoute> ChannelCashierCalls::routes()
{
    using Self = ChannelCashierCalls;
    auto bind = [this](QJsonObject (Self::*call)(const SandboxFields &)) { return channelCall(this, call); };
    // Fixes the wallet kind and the direction while the table is built, which lets six log paths
    // share walletLog() without the request having to name either.
    auto log = [this](WalletEntry::Kind kind, bool income) {
        return [this, kind, income](const SandboxFields &fields) { return walletLog(kind, income, fields); };
    };
    const QString game;
    return {
        {QStringLiteral("pay/getPayWayios"), true, kCode, QStringLiteral("b"), bind(&Self::payWays)},
        {QStringLiteral("pay/getcoupons"), true, kCode, QStringLiteral("e"), bind(&Self::orderCoupons)},
        {QStringLiteral("H5pay/pay"), true, kOrder, QStringLiteral("f"), bind(&Self::webOrder)},
        {QStringLiteral("Alipayapp/apppayios"), false, kOrder, QStringLiteral("f"), bind(&Self::appOrder)},
        {QStringLiteral("Alipayappother/apppayios"), false, kOrder, QStringLiteral("f"), bind(&Self::appOrder)},
        {QStringLiteral("wxh5/h5pay"), true, kCode, QStringLiteral("f"), bind(&Self::officialOrder)},
        {QStringLiteral("Wxh5other/h5pay"), true, kCode, QStringLiteral("f"), bind(&Self::officialOrder)},
        {QStringLiteral("Ttbpaynew/ttbnew"), true, kWallet, QStringLiteral("j"), bind(&Self::coinPayment)},
        {QStringLiteral("Ttbpaynew/djqpay"), true, kWallet, QStringLiteral("j"), bind(&Self::voucherPayment)},
        {QStringLiteral("Ttbpaynew/starcoinpay"), true, kWallet, QStringLiteral("j"), bind(&Self::starCoinPayment)},
        {QStringLiteral("Pay/getUserSuccess"), true, kOrder, game, bind(&Self::paymentStatus)},
        {QStringLiteral("Alipay/alipay"), true, kOrder, QStringLiteral("j"), bind(&Self::topUpByApp)},
        {QStringLiteral("Wxh5ptb/wxpay"), true, kOrder, QStringLiteral("j"), bind(&Self::topUpByWx)},
        {QStringLiteral("Ttbpay/getTTB"), true, kWallet, game, bind(&Self::coinBalance)},
        {QStringLiteral("Ttbpay/getDJQ"), true, kWallet, QStringLiteral("c"), bind(&Self::voucherBalance)},
        {QStringLiteral("Service/getkefu"), true, kCode, game, bind(&Self::customerService)},
        {QStringLiteral("pay/payRecords"), true, kCode, game, bind(&Self::payRecords)},
        {QStringLiteral("Userexpand/getptblog"), false, kList, game, log(WalletEntry::PlatformCoins, true)},
        {QStringLiteral("Userexpand/payptblog"), false, kList, game, log(WalletEntry::PlatformCoins, false)},
        {QStringLiteral("Sdkhome/getdjqlog"), false, kList, game, log(WalletEntry::Vouchers, true)},
        {QStringLiteral("Sdkhome/paydjqlog"), false, kList, game, log(WalletEntry::Vouchers, false)},
        {QStringLiteral("Sdkhome/getstarcoinlog"), false, kList, game, log(WalletEntry::StarCoins, true)},
        {QStringLiteral("Sdkhome/paystarcoinlog"), false, kList, game, log(WalletEntry::StarCoins, false)},
        {QStringLiteral("Sdkdetail/couponlists"), false, kList, QStringLiteral("gid"), bind(&Self::couponOffers)},
        {QStringLiteral("Sdkdetail/getcoupon"), true, kList, game, bind(&Self::claimCoupon)},
        {QStringLiteral("Sdkdetail/getcouponall"), true, kList, QStringLiteral("gid"), bind(&Self::claimAllCoupons)},
        {QStringLiteral("Sdkhome/mycoupon"), false, kList, QStringLiteral("gid"), bind(&Self::myCoupons)},
    };
}

QJsonObject ChannelCashierCalls::payWays(const SandboxFields &fields)
{
    // The older form names the application and the device but no account: the ways alone,
    // each with the discount in "d".
    if (!fields.has(QStringLiteral("zz")) && fields.has(QStringLiteral("h"))) {
        // This form has no account to check, so the application id takes that place.
        if (fields.text(QStringLiteral("z")) != m_data.games.channel_app_id)
            return kCode.refuse(kUnknownApp);
        QJsonArray ways;
        for (const SeedPayWay &way : m_data.cashier.pay_ways) {
            QJsonObject entry = Record::toJson(way);
            // The discount is repeated as text in each entry here, while the form with an account
            // sends it once, as a number, beside the list.
            entry.insert(QStringLiteral("d"), QString::number(m_data.cashier.discount));
            ways.append(entry);
        }
        return kCode.accept(QStringLiteral("获取成功"), {{QStringLiteral("data"), ways}});
    }
    const QString account = fields.text(QStringLiteral("zz"));
    if (!m_accounts.byName(account))
        return kCode.refuse(kUnknownUser);
    QJsonArray ways;
    for (const SeedPayWay &way : m_data.cashier.pay_ways)
        ways.append(Record::toJson(way));
    // "ttb" goes out as a whole number of coins, while "djq" and "xingbi" go out as text formatted
    // by yuan(). The client has to treat the units differently, as walletPayment() does.
    const Wallet &wallet = m_book.wallet(account);
    return kCode.accept(QStringLiteral("获取成功"), {{QStringLiteral("data"), ways},
                                                 {QStringLiteral("ttb"), wallet.platformCoins},
                                                 {QStringLiteral("djq"), CashierBook::yuan(wallet.vouchers)},
                                                 {QStringLiteral("xingbi"), CashierBook::yuan(wallet.starCoins)},
                                                 {QStringLiteral("discount"), m_data.cashier.discount}});
}

// Lists the account's unused coupons for an order of amount "mm". Zero is accepted as an amount
// here, since nothing is being paid yet.
QJsonObject ChannelCashierCalls::orderCoupons(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("z"));
    if (!m_accounts.byName(account))
        return kCode.refuse(kUnknownUser);
    const std::optional<double> money = amount(fields.text(QStringLiteral("mm")));
    if (!money)
        return kCode.refuse(kBadAmount);
    QJsonArray list;
    for (const OwnedCoupon &owned : std::as_const(m_book.owned(account))) {
        const SeedCoupon *coupon = m_book.offer(owned.cid);
        // A coupon the account owns may have no matching offer in the book, and its amounts come
        // from the offer, so such an entry is passed over along with the used ones.
        if (!coupon || owned.used)
            continue;
        // A coupon that does not fit the amount stays in the list with "av" set to "0", so the
        // client can show it as unavailable. placeOrder() runs the same applies() test again when
        // the order arrives.
        list.append(QJsonObject{{QStringLiteral("gamename"), coupon->gid == QLatin1String("0") ? QStringLiteral("全部游戏") : QStringLiteral("演示游戏")},
                                {QStringLiteral("cid"), coupon->cid},
                                {QStringLiteral("coupon_name"), coupon->coupon_name},
                                {QStringLiteral("pay_money"), coupon->pay_money},
                                {QStringLiteral("coupon_money"), coupon->coupon_money},
                                {QStringLiteral("av_time"), QDateTime::fromSecsSinceEpoch(owned.claimedAt + m_book.validDays() * 86400).toString(QStringLiteral("yyyy-MM-dd"))},
                                {QStringLiteral("av"), m_book.applies(*coupon, *money) ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("gid"), coupon->gid}});
    }
    return kCode.accept(QStringLiteral("获取成功"), {{QStringLiteral("data"), list}});
}

// Returns the refusal text, or nullopt when the order was booked. The two output parameters are
// written only on success, so callers must look at the result before using them. All checks come
// before place(), which means a refused request leaves no order behind and its number can be used
// again.
std::optional<QString> ChannelCashierCalls::placeOrder(const SandboxFields &fields, const QString &way,
                                                       CashierOrder **placed, bool *covered)
{
    const QString account = fields.text(QStringLiteral("c"));
    if (!m_accounts.byName(account))
        return kUnknownUser;
    const std::optional<double> money = amount(fields.text(QStringLiteral("p")));
    const std::optional<double> realMoney = amount(fields.text(QStringLiteral("b")));
    // Only the full amount has to be above zero. The amount to pay may be 0, which is what a
    // client sends when a coupon covers everything.
    if (!money || !realMoney || *money <= 0)
        return kBadAmount;
    const QString number = fields.text(QStringLiteral("x"));
    if (number.isEmpty())
        return QStringLiteral("订单号不能为空");
    // The client chooses the number, and pages, polls and settling all find the order by it, so a
    // second order under the same number would make those lookups ambiguous.
    if (m_book.order(number))
        return QStringLiteral("订单号已存在");

    double couponMoney = 0;
    // A missing or non-numeric "cid" converts to 0, which means no coupon.
    const qint64 cid = fields.text(QStringLiteral("cid")).toLongLong();
    if (cid != 0) {
        const SeedCoupon *coupon = m_book.offer(cid);
        const OwnedCoupon *owned = m_book.ownedCoupon(account, cid);
        // The null tests must stay ahead of the dereferences. The coupon's condition is judged on
        // the full amount, before the coupon and the discount reduce it.
        if (!coupon || !owned || owned->used || !m_book.applies(*coupon, *money))
            return QStringLiteral("抵扣券不可用");
        couponMoney = coupon->coupon_money.toDouble();
    }
    // The coupon comes off first and the discount applies to the rest. With a discount of 0.95, an
    // order of 100 and a coupon of 10 give (100 - 10) * 0.95 = 85.5, so a client that sends 90 or
    // 85 is refused. A coupon larger than the order would give a negative sum, which is raised to
    // 0 and makes the order count as covered.
    const double payable = std::max(0.0, CashierBook::fen((*money - couponMoney) * m_data.cashier.discount));
    if (!near(*realMoney, payable))
        return kBadAmount;

    CashierOrder order;
    order.number = number;
    order.account = account;
    order.way = way;
    // The amounts are kept as the client wrote them, not as the parsed numbers, so the payment
    // page shows "6.00" when "6.00" was sent.
    order.money = fields.text(QStringLiteral("p"));
    order.realMoney = fields.text(QStringLiteral("b"));
    order.cid = cid;
    order.cpExtend = fields.text(QStringLiteral("n"));
    *placed = m_book.place(order);
    *covered = payable <= 0;
    // No page follows for a covered order, so no button would ever settle it. It has to be in the
    // book first because settle() finds it by number.
    if (*covered)
        m_book.settle(number, CashierOrder::State::Paid, now());
    return std::nullopt;
}

QJsonObject ChannelCashierCalls::webOrder(const SandboxFields &fields)
{
    // The value does two jobs: it is checked here, then stored as the order's way, by which
    // webPage() accepts the order and picks its title.
    const QString type = fields.text(QStringLiteral("z"));
    if (type != QLatin1String("wx") && type != QLatin1String("zfb"))
        return kOrder.refuse(QStringLiteral("支付方式有误"));
    CashierOrder *order = nullptr;
    bool covered = false;
    if (const auto refusal = placeOrder(fields, type, &order, &covered))
        return kOrder.refuse(*refusal);
    if (covered)
        return kOrder.refuse(QStringLiteral("订单已全额抵扣"), kCoveredStatus);
    // The order is still pending at this point. It becomes paid, cancelled or failed when a button
    // on the page behind this address is followed.
    return kOrder.accept(QStringLiteral("下单成功"),
                         {{QStringLiteral("c"), m_baseUrl + kWebPage + QStringLiteral("?order=") + encoded(order->number)}});
}

QString ChannelCashierCalls::orderString(const CashierOrder &order) const
{
    // The encoded gateway holds sequences such as "%3A", which chained arg() calls could take for
    // the place marker %3. Passing all four values to one arg() call replaces them in a single
    // pass. The signature covers the encoded text, so values must be encoded before they are
    // signed.
    const QString unsignedText = QStringLiteral("app_id=%1&order_no=%2&total_amount=%3&gateway=%4")
                                     .arg(encoded(m_data.games.channel_app_id), encoded(order.number),
                                          encoded(order.realMoney), encoded(m_baseUrl + kAppPage));
    return unsignedText + QStringLiteral("&sign=") + signature(unsignedText);
}

// The reply holds a signed string instead of an address. The payment app's page takes it back as
// "order_string", and appPage() verifies it before showing the order.
QJsonObject ChannelCashierCalls::appOrder(const SandboxFields &fields)
{
    CashierOrder *order = nullptr;
    bool covered = false;
    if (const auto refusal = placeOrder(fields, QStringLiteral("app"), &order, &covered))
        return kOrder.refuse(*refusal);
    if (covered)
        return kOrder.refuse(QStringLiteral("订单已全额抵扣"), kCoveredStatus);
    return kOrder.accept(QStringLiteral("下单成功"), {{QStringLiteral("c"), orderString(*order)}});
}

QJsonObject ChannelCashierCalls::officialOrder(const SandboxFields &fields)
{
    // Takes the same steps as webOrder() but answers in the kCode shape with the address under
    // "data". The way "official" ties the order to officialPage(), as webPage() does not accept
    // it.
    CashierOrder *order = nullptr;
    bool covered = false;
    if (const auto refusal = placeOrder(fields, QStringLiteral("official"), &order, &covered))
        return kCode.refuse(*refusal);
    if (covered)
        return kCode.refuse(QStringLiteral("订单已全额抵扣"), kCoveredStatus);
    return kCode.accept(QStringLiteral("下单成功"),
                        {{QStringLiteral("data"), m_baseUrl + kOfficialPage + QStringLiteral("?order=") + encoded(order->number)}});
}

// Carries out a wallet payment of the given kind. Account, amounts, repeated order, coupon and
// balance are checked in that order, and nothing refuses after the debit, so a wallet is never
// charged without its order and log entry following.
QJsonObject ChannelCashierCalls::walletPayment(const SandboxFields &fields, WalletEntry::Kind kind)
{
    const QString account = fields.text(QStringLiteral("f"));
    if (!m_accounts.byName(account))
        return kWallet.refuse(kUnknownUser, -1);
    const std::optional<double> money = amount(fields.text(QStringLiteral("p")));
    const std::optional<double> realMoney = amount(fields.text(QStringLiteral("b")));
    if (!money || !realMoney || *money <= 0 || *realMoney > *money)
        return kWallet.refuse(kBadAmount);
    // The client's order number keys the debit: the same order sent again is not paid twice.
    const QString number = fields.text(QStringLiteral("m"));
    // An empty number skips this test, so two payments without a number are two separate debits.
    // Numbers are shared with the cashier orders in the same book: a number whose cashier order is
    // pending, cancelled or failed is refused as existing, a paid one with the status for paid
    // orders.
    if (const CashierOrder *earlier = number.isEmpty() ? nullptr : m_book.order(number)) {
        if (earlier->state == CashierOrder::State::Paid)
            return kWallet.refuse(QStringLiteral("订单已支付"), kAlreadyPaidStatus);
        return kWallet.refuse(QStringLiteral("订单号已存在"));
    }

    // Platform coins count tens of a yuan; the coupon is in yuan.
    const double perYuan = kind == WalletEntry::PlatformCoins ? 10 : 1;
    const qint64 cid = fields.text(QStringLiteral("cid")).toLongLong();
    if (cid != 0) {
        const SeedCoupon *coupon = m_book.offer(cid);
        const OwnedCoupon *owned = m_book.ownedCoupon(account, cid);
        // For platform coins a "p" of 300 is judged as 300 / 10 = 30 yuan against the coupon's
        // condition. The other kinds are divided by 1 and compared as sent.
        if (!coupon || !owned || owned->used || !m_book.applies(*coupon, *money / perYuan))
            return kWallet.refuse(QStringLiteral("抵扣券不可用"));
        // Vouchers and star coins pay the amount less the coupon, without the discount.
        if (kind != WalletEntry::PlatformCoins && !near(*realMoney, std::max(0.0, *money - coupon->coupon_money.toDouble())))
            return kWallet.refuse(kBadAmount);
    } else if (kind != WalletEntry::PlatformCoins && !near(*realMoney, *money)) {
        // With no coupon, vouchers and star coins pay the full amount, so the two amounts sent
        // must agree within the tolerance of near().
        return kWallet.refuse(kBadAmount);
    }

    // A reference into the book, so the subtraction below is the debit itself. A copy here would
    // leave the balance unchanged.
    Wallet &wallet = m_book.wallet(account);
    QString spent;
    switch (kind) {
    case WalletEntry::PlatformCoins: {
        // Platform coins are held as whole numbers, so the amount is rounded before it is compared
        // and taken: 59.6 counts as 60 coins, both in the balance test and in the log.
        const qint64 coins = qRound64(*realMoney);
        if (coins > wallet.platformCoins)
            return kWallet.refuse(QStringLiteral("平台币余额不足"), 2);
        wallet.platformCoins -= coins;
        spent = QString::number(coins);
        break;
    }
    case WalletEntry::Vouchers:
    case WalletEntry::StarCoins: {
        // Bound to whichever balance the kind names, so the two kinds held as fractional amounts
        // share one debit.
        double &balance = kind == WalletEntry::Vouchers ? wallet.vouchers : wallet.starCoins;
        // The small margin lets a player spend the exact balance when binary rounding has left the
        // stored value a hair too low. A shortage answers with status 2, as it does for platform
        // coins.
        if (*realMoney > balance + 1e-9)
            return kWallet.refuse(kind == WalletEntry::Vouchers ? QStringLiteral("代金券余额不足") : QStringLiteral("星币余额不足"), 2);
        // The same margin is added before fen(), so that a difference such as 0.3 - 0.1, which
        // comes out slightly under 0.2 in binary, is not handed over below its intended value.
        balance = CashierBook::fen(balance - *realMoney + 1e-9);
        spent = CashierBook::yuan(*realMoney);
        break;
    }
    }
    CashierOrder order;
    // A payment sent without a number gets one from the book, since place() and settle() work by
    // number. The reply returns it to the client.
    order.number = number.isEmpty() ? m_book.nextNumber(QStringLiteral("WALLET")) : number;
    order.account = account;
    order.way = kind == WalletEntry::PlatformCoins ? QStringLiteral("ptb") : kind == WalletEntry::Vouchers ? QStringLiteral("djq") : QStringLiteral("xb");
    order.money = fields.text(QStringLiteral("p"));
    order.realMoney = fields.text(QStringLiteral("b"));
    order.cid = cid;
    order.cpExtend = fields.text(QStringLiteral("y"));
    // The order is booked although the money has already been taken: it lets paymentStatus() find
    // the payment by its game order, and it makes the check above recognise a number that is sent
    // again.
    m_book.place(order);
    m_book.settle(order.number, CashierOrder::State::Paid, now());
    // Vouchers file game payments under their first expense option.
    m_book.addEntry(account, kind, false, kind == WalletEntry::Vouchers ? 1 : 0, spent,
                    QStringLiteral("游戏充值：%1").arg(fields.text(QStringLiteral("k"))), now());
    return kWallet.accept(QStringLiteral("支付成功"), {{QStringLiteral("b"), order.number}});
}

QJsonObject ChannelCashierCalls::coinPayment(const SandboxFields &fields)
{
    return walletPayment(fields, WalletEntry::PlatformCoins);
}

QJsonObject ChannelCashierCalls::voucherPayment(const SandboxFields &fields)
{
    return walletPayment(fields, WalletEntry::Vouchers);
}

QJsonObject ChannelCashierCalls::starCoinPayment(const SandboxFields &fields)
{
    return walletPayment(fields, WalletEntry::StarCoins);
}

// Answers a poll in one of three ways, by the cashier's number "x", else by the game order "y",
// else by the account. In each case the order must belong to the asking account, so one player's
// payment does not confirm another's.
QJsonObject ChannelCashierCalls::paymentStatus(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("z"));
    if (!m_accounts.byName(account))
        return kOrder.refuse(kUnknownUser);
    const QString number = fields.text(QStringLiteral("x"));
    const QString gameOrder = fields.text(QStringLiteral("y"));
    bool paid = false;
    if (!number.isEmpty()) {
        const CashierOrder *order = m_book.order(number);
        // An unknown number leaves this false and is reported as unpaid, the same as a pending,
        // cancelled or failed order.
        paid = order && order->account == account && order->state == CashierOrder::State::Paid;
    } else if (!gameOrder.isEmpty()) {
        // A wallet payment carries no order number of the cashier's: it is asked after by the
        // game order it pays.
        for (const CashierOrder &order : m_book.orders())
            paid = paid || (order.cpExtend == gameOrder && order.account == account && order.state == CashierOrder::State::Paid);
    } else {
        // A poll that names no order is answered by the account, as older clients ask.
        for (const CashierOrder &order : m_book.orders())
            paid = paid || (order.account == account && order.state == CashierOrder::State::Paid);
    }
    // Not paid yet is sent as a refusal, so a polling client should read it as "ask again" and not
    // as a broken request.
    return paid ? kOrder.accept(QStringLiteral("支付成功")) : kOrder.refuse(QStringLiteral("未支付"));
}

// Books a pending top-up and returns the book's order, or returns null with the reason in
// *refusal.
CashierOrder *ChannelCashierCalls::placeTopUp(const SandboxFields &fields, const QString &way, QString *refusal)
{
    const QString account = fields.text(QStringLiteral("c"));
    const std::optional<double> money = amount(fields.text(QStringLiteral("b")));
    if (!m_accounts.byName(account))
        *refusal = kUnknownUser;
    else if (!money || *money <= 0)
        *refusal = kBadAmount;
    // The text doubles as the failure flag, so callers must pass in an empty string. One with old
    // text in it would refuse a valid request.
    if (!refusal->isEmpty())
        return nullptr;
    CashierOrder order;
    // A top-up request brings no order number, unlike a game order, so the book makes one.
    order.number = m_book.nextNumber(QStringLiteral("TOPUP"));
    order.account = account;
    order.way = way;
    // Neither a coupon nor the discount applies to a top-up, so the amount to pay equals the
    // amount ordered.
    order.money = order.realMoney = fields.text(QStringLiteral("b"));
    return m_book.place(order);
}

QJsonObject ChannelCashierCalls::topUpByApp(const SandboxFields &fields)
{
    QString refusal;
    // The way "topup-app" makes settle() treat this like a game order paid in the payment app: it
    // requires the return scheme and leads the player back to the application.
    const CashierOrder *order = placeTopUp(fields, QStringLiteral("topup-app"), &refusal);
    if (!order)
        return kOrder.refuse(refusal);
    return kOrder.accept(QStringLiteral("下单成功"), {{QStringLiteral("c"), orderString(*order)}});
}

QJsonObject ChannelCashierCalls::topUpByWx(const SandboxFields &fields)
{
    QString refusal;
    const CashierOrder *order = placeTopUp(fields, QStringLiteral("topup-wx"), &refusal);
    if (!order)
        return kOrder.refuse(refusal);
    // Uses the official page, which accepts "topup-wx" orders beside "official" ones and makes the
    // same Referer check for both.
    return kOrder.accept(QStringLiteral("下单成功"),
                         {{QStringLiteral("c"), m_baseUrl + kOfficialPage + QStringLiteral("?order=") + encoded(order->number)}});
}

QJsonObject ChannelCashierCalls::coinBalance(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("b"));
    if (!m_accounts.byName(account))
        return kWallet.refuse(kUnknownUser);
    // Sent as text holding a whole number of coins, where voucherBalance() sends an amount
    // formatted by yuan() under the same key.
    return kWallet.accept(QStringLiteral("获取成功"), {{QStringLiteral("b"), QString::number(m_book.wallet(account).platformCoins)}});
}

QJsonObject ChannelCashierCalls::voucherBalance(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("b"));
    if (!m_accounts.byName(account))
        return kWallet.refuse(kUnknownUser);
    return kWallet.accept(QStringLiteral("获取成功"), {{QStringLiteral("b"), CashierBook::yuan(m_book.wallet(account).vouchers)}});
}

QJsonObject ChannelCashierCalls::customerService(const SandboxFields &fields)
{
    // This call names no account, so the application id is the one thing checked.
    if (fields.text(QStringLiteral("z")) != m_data.games.channel_app_id)
        return kCode.refuse(kUnknownApp);
    const SeedService &service = m_data.cashier.service;
    return kCode.accept(QStringLiteral("获取成功"), {{QStringLiteral("data"), QJsonObject{{QStringLiteral("b"), service.qq},
                                                                                      {QStringLiteral("z"), service.tel},
                                                                                      {QStringLiteral("d"), service.message},
                                                                                      {QStringLiteral("c"), service.ttb_rate},
                                                                                      {QStringLiteral("e"), service.libao_show}}}});
}

// Pages through the seeded payment records, not the orders in m_book, so a payment made during the
// session does not show up here.
QJsonObject ChannelCashierCalls::payRecords(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("z"));
    if (!m_accounts.byName(account))
        return kCode.refuse(kUnknownUser);
    if (fields.text(QStringLiteral("b")) != m_data.games.channel_app_id)
        return kCode.refuse(kUnknownApp);
    // "" or "0": every record; 1 paid, 2 unpaid.
    const QString status = fields.text(QStringLiteral("c"));
    if (!status.isEmpty() && status != QLatin1String("0") && status != QLatin1String("1") && status != QLatin1String("2"))
        return kCode.refuse(QStringLiteral("状态有误"));
    bool isPage = false;
    const qint64 page = fields.text(QStringLiteral("d")).toLongLong(&isPage);
    // A page number that is missing, not a number or below 1 is refused, whereas pageOf() turns
    // such values into page 1.
    if (!isPage || page < 1)
        return kCode.refuse(QStringLiteral("页码有误"));

    QList<SeedPayRecord> matching;
    for (const SeedPayRecord &record : m_data.cashier.pay_records) {
        if (record.account == account && (status.isEmpty() || status == QLatin1String("0") || record.status == status.toLongLong()))
            matching.append(record);
    }
    // Newest first. The stable sort keeps records with equal times in their seeded order, so a
    // record does not change pages between two requests.
    std::stable_sort(matching.begin(), matching.end(),
                     [](const SeedPayRecord &a, const SeedPayRecord &b) { return a.create_time > b.create_time; });
    // Times as the server writes them, in Beijing time.
    const QTimeZone beijing = QTimeZone(8 * 3600);
    QJsonArray data;
    // Page 2 covers indexes 10 to 19, cut short at the end of the list. A page past the end starts
    // beyond the bound and gives an empty list, not an error.
    for (qint64 i = (page - 1) * kPageSize; i < std::min<qint64>(matching.size(), page * kPageSize); ++i) {
        const SeedPayRecord &record = matching.at(i);
        data.append(QJsonObject{{QStringLiteral("z"), record.order},
                                {QStringLiteral("b"), record.amount},
                                {QStringLiteral("paytype"), record.paytype},
                                {QStringLiteral("create_time"), QString::number(record.create_time)},
                                {QStringLiteral("d"), QDateTime::fromSecsSinceEpoch(record.create_time, beijing)
                                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                {QStringLiteral("status"), QString::number(record.status)}});
    }
    // Rounds up: 21 records give (21 + 9) / 10 = 3 pages and 20 give 2. An empty list still counts
    // as one page.
    const qint64 pages = std::max<qint64>(1, (matching.size() + kPageSize - 1) / kPageSize);
    return kCode.accept(QStringLiteral("获取成功"), {{QStringLiteral("data"), data},
                                                 {QStringLiteral("now_page"), page},
                                                 {QStringLiteral("total_page"), pages}});
}

namespace {

// One page of a list, as the paged lists read it: {"lists", "now_page", "total_page"}.
QJsonObject pageOf(const QJsonArray &all, qint64 pageCode)
{
    const qint64 total = std::max<qint64>(1, (all.size() + kPageSize - 1) / kPageSize);
    // Raises a missing, zero or negative page to 1 but keeps one past the end, because the upper
    // bound grows with the request. Asking for page 5 of 3 gives an empty list with "now_page" 5,
    // which lets a client that loads page after page see that it has reached the end. The total is
    // at least 1, so the bounds given to clamp() are always in order.
    const qint64 page = std::clamp<qint64>(pageCode, 1, std::max<qint64>(total, pageCode));
    QJsonArray lists;
    for (qint64 i = (page - 1) * kPageSize; i < std::min<qint64>(all.size(), page * kPageSize); ++i)
        lists.append(all.at(i));
    return {{QStringLiteral("lists"), lists}, {QStringLiteral("now_page"), page}, {QStringLiteral("total_page"), total}};
}

} // namespace

QJsonObject ChannelCashierCalls::walletLog(WalletEntry::Kind kind, bool income, const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kList.refuse(kUnknownUser);
    // Only the lists with a source menu filter by it: the platform-coin logs and the star-coin
    // expense log have none, and their pages send the first option's value all the same.
    const bool hasMenu = kind == WalletEntry::Vouchers || (kind == WalletEntry::StarCoins && income);
    // 0 stands for no filter, and a missing or non-numeric "screen" also converts to 0. In the
    // voucher expense log, 1 selects the game payments that walletPayment() files under that
    // value.
    const qint64 screen = hasMenu ? fields.text(QStringLiteral("screen")).toLongLong() : 0;
    QJsonArray all;
    // Filtering comes before paging, so the page count in the reply is that of the chosen option,
    // not of the whole log.
    for (const WalletEntry &entry : m_book.entries(account, kind, income)) {
        if (screen == 0 || entry.screen == screen)
            all.append(QJsonObject{{QStringLiteral("time"), entry.time},
                                   {QStringLiteral("remark"), entry.remark},
                                   {QStringLiteral("money"), entry.money}});
    }
    return kList.accept(QStringLiteral("获取成功"),
                        {{QStringLiteral("c"), pageOf(all, fields.text(QStringLiteral("pagecode")).toLongLong())}});
}

QJsonObject ChannelCashierCalls::couponOffers(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kList.refuse(kUnknownUser);
    QJsonArray data;
    for (const SeedCoupon &coupon : m_book.offers()) {
        // No order exists yet, so the coupon's own pay_money stands in for the amount.
        // claimCoupon() and claimAllCoupons() ask the same question, which keeps the coupons
        // listed here and those that can be claimed the same.
        if (!m_book.applies(coupon, coupon.pay_money.toDouble()))
            continue;
        // "is_get" tells whether the account holds the coupon at all. A used one still shows "1",
        // in line with claimCoupon(), which refuses a second claim.
        data.append(QJsonObject{{QStringLiteral("gamename"), coupon.gid == QLatin1String("0") ? QStringLiteral("全部游戏") : QStringLiteral("演示游戏")},
                                {QStringLiteral("time"), QStringLiteral("领取后%1天内有效").arg(m_book.validDays())},
                                {QStringLiteral("cid"), coupon.cid},
                                {QStringLiteral("coupon_money"), coupon.coupon_money},
                                {QStringLiteral("pay_money"), coupon.pay_money},
                                {QStringLiteral("is_get"), m_book.ownedCoupon(account, coupon.cid) ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    return kList.accept(QStringLiteral("获取成功"), {{QStringLiteral("c"), QJsonObject{{QStringLiteral("data"), data}}}});
}

QJsonObject ChannelCashierCalls::claimCoupon(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kList.refuse(kUnknownUser);
    const qint64 cid = fields.text(QStringLiteral("cid")).toLongLong();
    const SeedCoupon *coupon = m_book.offer(cid);
    // A coupon that couponOffers() would leave out is refused as if it did not exist, even when
    // its "cid" is in the book.
    if (!coupon || !m_book.applies(*coupon, coupon->pay_money.toDouble()))
        return kList.refuse(QStringLiteral("抵扣券不存在"));
    // The test does not look at whether the owned coupon was used, so spending a coupon does not
    // make it claimable again.
    if (m_book.ownedCoupon(account, cid))
        return kList.refuse(QStringLiteral("您已领取过该抵扣券"));
    m_book.claim(account, cid, now());
    return kList.accept(QStringLiteral("领取成功"));
}

QJsonObject ChannelCashierCalls::claimAllCoupons(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kList.refuse(kUnknownUser);
    int claimed = 0;
    for (const SeedCoupon &coupon : m_book.offers()) {
        // Coupons the account already holds are skipped without an error, so a mix of held and new
        // coupons succeeds. A second call straight after finds nothing left and is refused.
        if (m_book.applies(coupon, coupon.pay_money.toDouble()) && !m_book.ownedCoupon(account, coupon.cid)) {
            m_book.claim(account, coupon.cid, now());
            ++claimed;
        }
    }
    return claimed ? kList.accept(QStringLiteral("领取成功")) : kList.refuse(QStringLiteral("暂无可领取的抵扣券"));
}

// Splits the account's coupons in two: status "1" asks for those that can still be used, and any
// other value for those used or expired.
QJsonObject ChannelCashierCalls::myCoupons(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kList.refuse(kUnknownUser);
    const bool usable = fields.text(QStringLiteral("status")) == QLatin1String("1");
    QJsonArray all;
    for (const OwnedCoupon &owned : std::as_const(m_book.owned(account))) {
        const SeedCoupon *coupon = m_book.offer(owned.cid);
        if (!coupon)
            continue;
        // A day counts as 86400 seconds: with 7 valid days the end lies 604800 seconds after the
        // claim.
        const qint64 endsAt = owned.claimedAt + m_book.validDays() * 86400;
        // Skips a coupon whose condition differs from the half asked for. A used coupon gives
        // false on the right, so it is skipped when usable is true and kept when it is false. The
        // end itself is already too late, as the comparison is strict.
        if (usable != (!owned.used && now() < endsAt))
            continue;
        all.append(QJsonObject{{QStringLiteral("gamename"), coupon->gid == QLatin1String("0") ? QStringLiteral("全部游戏") : QStringLiteral("演示游戏")},
                               {QStringLiteral("cid"), coupon->cid},
                               {QStringLiteral("coupon_money"), coupon->coupon_money},
                               {QStringLiteral("pay_money"), coupon->pay_money},
                               {QStringLiteral("end_time"), QDateTime::fromSecsSinceEpoch(endsAt).toString(QStringLiteral("yyyy-MM-dd"))}});
    }
    // These replies carry no status, only the page.
    return pageOf(all, fields.text(QStringLiteral("pagecode")).toLongLong());
}

// Returns nullopt when the request is not for one of the cashier's pages, which leaves the path
// open to whatever the caller tries next. An unknown order on a known page is different: it gets
// an error page.
std::optional<SandboxReply> ChannelCashierCalls::page(const QString &path, const SandboxRequest &request)
{
    if (request.method != "GET")
        return std::nullopt;
    if (path == kWebPage)
        return webPage(request);
    if (path == kOfficialPage)
        return officialPage(request);
    if (path == kAppPage)
        return appPage(request);
    if (path == kSettle)
        return settle(request);
    return std::nullopt;
}

namespace {

QString queryValue(const SandboxRequest &request, const QString &key)
{
    return SandboxFields::fromPairs(request.query).text(key);
}

// The three buttons of a payment page: each settles the order one way.
QByteArray buttons(const QString &settleUrl, const QString &number, const QString &returnScheme)
{
    // The id is also the "result" value in the address, so "pay" and "cancel" must match the texts
    // that settle() compares with. Any other value is settled there as a failure.
    const auto link = [&](const char *id, const char *title) {
        // Two layers of escaping are at work: values are percent-encoded for the query here, and
        // the finished address is HTML-escaped when it goes into the attribute, which turns its
        // "&" into "&amp;".
        QString href = settleUrl + QStringLiteral("?order=") + encoded(number) + QStringLiteral("&result=") + QLatin1String(id);
        // Present on the payment app's page only. settle() needs it to lead back to the
        // application and refuses app orders without it.
        if (!returnScheme.isEmpty())
            href += QStringLiteral("&return_scheme=") + encoded(returnScheme);
        return "<a id=\"" + QByteArray(id) + "\" href=\"" + escaped(href) + "\">" + title + "</a>";
    };
    // Paying is the one button; the other two ways out stand under it as links.
    return "<div class=\"actions\">" + link("pay", "确认支付") + "<div class=\"more\">" + link("cancel", "取消支付")
        + link("fail", "支付失败") + "</div></div>";
}

} // namespace

// Draws the checkout for an order of any way. The buttons appear whatever the order's state is,
// and settle() deals with an order that is closed already.
SandboxReply ChannelCashierCalls::payPage(const CashierOrder &order, const QString &title, const QString &returnScheme) const
{
    const auto row = [](const char *name, const QString &value) {
        return "<div><dt>" + QByteArray(name) + "</dt><dd>" + escaped(value) + "</dd></div>";
    };
    return htmlPage(title, "<section class=\"card\"><h1>" + escaped(title) + "</h1><p id=\"amount\"><small>¥</small>"
                               + escaped(order.realMoney) + "</p><p id=\"state\">" + shownState(order.state)
                               + "</p></section><dl class=\"card\">" + row("订单编号", order.number)
                               + row("订单金额", order.money + QStringLiteral(" 元"))
                               + row("实付金额", order.realMoney + QStringLiteral(" 元")) + "</dl>"
                               + buttons(m_baseUrl + kSettle, order.number, returnScheme));
}

SandboxReply ChannelCashierCalls::webPage(const SandboxRequest &request)
{
    const CashierOrder *order = m_book.order(queryValue(request, QStringLiteral("order")));
    // An order made for another page gets the same 404 as an unknown number, so each way stays
    // with the page and the checks meant for it.
    if (!order || (order->way != QLatin1String("wx") && order->way != QLatin1String("zfb")))
        return messagePage(QStringLiteral("订单不存在"), QByteArray(), 404);
    return payPage(*order, order->way == QLatin1String("wx") ? QStringLiteral("微信支付") : QStringLiteral("支付宝支付"), QString());
}

namespace {
// The provider checks the Referer's host: the mobile form "host://" and an address
// "http://host/" name the same merchant.
QString refererHost(const QString &referer)
{
    if (referer.endsWith(QLatin1String("://")))
        return referer.chopped(3).toLower();
    const QUrl url(referer);
    // A text without a scheme gives an empty host, which officialPage() never accepts as a match.
    return url.scheme().isEmpty() ? QString() : url.host().toLower();
}
} // namespace

SandboxReply ChannelCashierCalls::officialPage(const SandboxRequest &request)
{
    const QString expected = refererHost(Settings::value(QStringLiteral("channel"), QStringLiteral("referer")));
    // Without a configured referer the page refuses all requests, so a missing setting shows up as
    // a 403. The empty test also keeps an absent Referer from matching an absent setting.
    if (expected.isEmpty() || refererHost(QString::fromUtf8(request.referer)) != expected) {
        qCInfo(lcSandbox).noquote() << "channel page" << request.path << "-> 403 without the expected Referer";
        return messagePage(QStringLiteral("商家参数格式有误"), "<p>请从商户页面发起支付</p>", 403);
    }
    const CashierOrder *order = m_book.order(queryValue(request, QStringLiteral("order")));
    if (!order || (order->way != QLatin1String("official") && order->way != QLatin1String("topup-wx")))
        return messagePage(QStringLiteral("订单不存在"), QByteArray(), 404);
    return payPage(*order, QStringLiteral("微信支付"), QString());
}

SandboxReply ChannelCashierCalls::appPage(const SandboxRequest &request)
{
    const QString orderText = queryValue(request, QStringLiteral("order_string"));
    const QString scheme = queryValue(request, QStringLiteral("return_scheme"));
    // The last "&sign=" separates the signed text from its signature, in the layout orderString()
    // writes. Its six characters are skipped below, and everything after them has to be the
    // signature, so text added at the end makes the check fail.
    const qsizetype signAt = orderText.lastIndexOf(QLatin1String("&sign="));
    const QUrlQuery pairs(orderText);
    // Full decoding undoes the percent-encoding that orderString() applied, so the number matches
    // the one in the book. The lookup runs before the signature check, but its result is not shown
    // until that check has passed.
    const CashierOrder *order = m_book.order(pairs.queryItemValue(QStringLiteral("order_no"), QUrl::FullyDecoded));
    if (signAt < 0 || !SecretMatch::equals(orderText.mid(signAt + 6), signature(orderText.left(signAt))) || !order)
        return messagePage(QStringLiteral("订单信息有误"), QByteArray(), 400);
    // The provider returns only to the application the order was made for.
    if (scheme != QStringLiteral("TarvoCmsAliPayScheme") + m_data.games.channel_game_id)
        return messagePage(QStringLiteral("应用信息有误"), QByteArray(), 400);
    return payPage(*order, QStringLiteral("支付宝"), scheme);
}

// Closes an order with the button's result, then either shows a closing message or sends the
// player back to the application.
SandboxReply ChannelCashierCalls::settle(const SandboxRequest &request)
{
    const QString number = queryValue(request, QStringLiteral("order"));
    const QString result = queryValue(request, QStringLiteral("result"));
    const QString scheme = queryValue(request, QStringLiteral("return_scheme"));
    // Points at the book's own order, so after m_book.settle() it shows the state the order then
    // has.
    const CashierOrder *order = m_book.order(number);
    if (!order)
        return messagePage(QStringLiteral("订单不存在"), QByteArray(), 404);
    // Covers game orders and top-ups paid in the payment app. The scheme is checked again because
    // this address can be opened without going through appPage(), and the return address below is
    // built from it.
    const bool toApp = order->way == QLatin1String("app") || order->way == QLatin1String("topup-app");
    if (toApp && scheme != QStringLiteral("TarvoCmsAliPayScheme") + m_data.games.channel_game_id)
        return messagePage(QStringLiteral("应用信息有误"), QByteArray(), 400);

    // Ties the state stored in the book to the status and memo the application receives and the
    // title the player sees, so the three cannot disagree.
    struct Outcome {
        CashierOrder::State state;
        const char *status;
        QString memo;
        QString title;
    };
    Outcome outcome;
    if (result == QLatin1String("pay"))
        outcome = {CashierOrder::State::Paid, "9000", QString(), QStringLiteral("支付成功")};
    else if (result == QLatin1String("cancel"))
        outcome = {CashierOrder::State::Cancelled, "6001", QStringLiteral("用户中途取消"), QStringLiteral("已取消支付")};
    else
        outcome = {CashierOrder::State::Failed, "4000", QStringLiteral("订单支付失败"), QStringLiteral("支付失败")};
    // An order is settled once. If the player pays, goes back and follows the cancel link, the
    // book refuses the change and the 409 page shows the state that stands. The return to the
    // application comes after this test, so a refused repeat does not send a second result.
    if (!m_book.settle(number, outcome.state, now()))
        return messagePage(QStringLiteral("订单已处理"), "<p id=\"state\">" + shownState(order->state) + "</p>", 409);
    qCInfo(lcSandbox).noquote() << "cashier order" << number << "->" << stateName(outcome.state);
    // Web and official orders have no application scheme to return to. Their clients learn the
    // outcome by polling paymentStatus().
    if (!toApp)
        return messagePage(outcome.title, "<p>请返回游戏</p>");

    // The outcome travels in the query of the application's own scheme: a payment carries
    // resultStatus=9000 with an empty memo, a cancellation 6001 with its memo encoded. The page
    // opens the address by script and also offers it as a link, in case the script does not lead
    // away.
    const QString back = scheme + QStringLiteral("://safepay/?resultStatus=") + QLatin1String(outcome.status)
        + QStringLiteral("&memo=") + encoded(outcome.memo) + QStringLiteral("&orderNumber=") + encoded(number);
    // Every part of the address is percent-encoded, so it stands in the script as it is.
    return messagePage(outcome.title, "<p><a id=\"return\" href=\"" + escaped(back) + "\">返回应用</a></p><script>location.href = \""
                                       + back.toUtf8() + "\";</script>");
}
