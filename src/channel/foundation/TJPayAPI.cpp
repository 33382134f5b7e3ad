/*
 * Turns calls for payments, balances, order records and coupons into server requests and routes
 * the replies to the caller's callbacks. A call fills a map with short keys, taking account, app,
 * game and channel from the shared ShareVale, then picks a transport: postScrambled(),
 * postWalletPayment() for payments that debit a balance, postFull(), postForm() or TamHrzNetTool
 * directly. The ShareVale values are read while the request is built, so they must be set before
 * the call. The reply handlers written out here take status 1 as success, but the key holding the
 * status differs between endpoints.
 */
#include "TJPayAPI.h"
#include "NetWorkManager.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "Log.h"
#include "PercentEncoding.h"
#include "TamHrzNetTool.h"
#include "Value.h"

using namespace TJAPICommon;

namespace TJPayAPI {

namespace {

// Dereferenced with no null test, so sharedInstance() has to return an object before any request
// is built.
ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// Filled by position in braces, and all ten members are QString: swapping two of them, or two
// arguments at a call, still compiles and sends values under the wrong keys. The payments without
// a discount pass QString() in the fifth place to keep the later members aligned.
struct Order {
    QString money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend;
};

// The order fields of the web-page and Alipay-app orders.
QVariantMap webPageFields(const QString &kind, const Order &o)
{
    // The keys are private to this kind of order and cannot be shared with walletFields(): here
    // "x" is the order number and "d" the role, while there "x" is the role and "d" the app ID.
    QVariantMap p;
    put(p, "z", kind);
    put(p, "p", o.money);
    put(p, "xx", o.discount);
    put(p, "b", o.realMoney);
    put(p, "cid", o.cid);
    put(p, "c", store().userName());
    put(p, "d", o.roleId);
    put(p, "e", o.serverId);
    put(p, "f", store().gameID());
    put(p, "x", o.orderNumber);
    put(p, "y", o.productDesc);
    put(p, "j", store().appID());
    put(p, "k", store().chanelid());
    put(p, "tr", store().subUserName());
    put(p, "h", advertisingIdentifier());
    put(p, "l", o.productName);
    put(p, "n", o.cpExtend);
    put(p, "os", QStringLiteral("ios"));
    return p;
}

// The order fields of the wallet payments (other letters than the web-page orders).
QVariantMap walletFields(const QString &kind, const Order &o)
{
    // The discount is left out of this map although Order has room for it; doPtbPayWithMoney()
    // adds it under "xx" itself, and the other two wallet payments have none to send.
    QVariantMap p;
    put(p, "z", kind);
    put(p, "p", o.money);
    put(p, "b", o.realMoney);
    put(p, "cid", o.cid);
    put(p, "c", advertisingIdentifier());
    put(p, "d", store().appID());
    put(p, "e", store().chanelid());
    put(p, "f", store().userName());
    put(p, "x", o.roleId);
    put(p, "h", o.serverId);
    put(p, "j", store().gameID());
    put(p, "k", o.productName);
    put(p, "l", o.productDesc);
    put(p, "y", o.cpExtend);
    put(p, "tr", store().subUserName());
    put(p, "os", QStringLiteral("ios"));
    // The client's order number: a payment sent again for it is not debited twice.
    put(p, kWalletOrderNumberKey, o.orderNumber);
    return p;
}

QVariantMap coinPurchaseFields(const QString &kind, const QString &money)
{
    // Buying coins is not tied to a game order, so the map has no role, server, product or order
    // number. The amount goes under "b", the key that carries realMoney in the order maps.
    QVariantMap p;
    put(p, "z", kind);
    put(p, "b", money);
    put(p, "c", store().userName());
    put(p, "os", QStringLiteral("ios"));
    put(p, "h", advertisingIdentifier());
    put(p, "j", store().gameID());
    put(p, "k", store().chanelid());
    return p;
}

NotifyServer notifyServer(const QString &url, const QString &messge)
{
    NotifyServer notify;
    notify.url = url;
    notify.messge = messge;
    return notify;
}

void postScrambled(const QString &path, const QVariantMap &parameters, NetWorkManager::Success success,
                   NetWorkManager::Failure failure)
{
    NetWorkManager::sharedInstance().PostCouponURL(path, parameters, std::move(success), std::move(failure));
}

// A wallet payment debits the balance: sent again after a lost connection it could debit twice.
void postWalletPayment(const QString &path, const QVariantMap &parameters, NetWorkManager::Success success,
                       NetWorkManager::Failure failure)
{
    // The trailing true is the one difference from postScrambled(). A new payment that takes money
    // from a balance belongs on this route, not on the plain one.
    NetWorkManager::sharedInstance().PostCouponURL(path, parameters, std::move(success), std::move(failure), true);
}

// The cashier's orders also know status 11, an order fully covered by discount and coupon,
// reported as the text "11".
Reply refusedOrCovered(Failed failed)
{
    // Reads the status under "z" and the message under "b". A reply with "z" 11 gives
    // failed("11"), whatever its "b" says; with "z" 5 and "b" "closed" it gives failed("closed").
    // Callers therefore have to compare the message with "11" before showing it as an error.
    return [failed = std::move(failed)](const QJsonValue &reply) {
        if (failed)
            failed(status(reply, "z") == 11 ? QStringLiteral("11") : text(reply, "b"));
    };
}

// A NotifyServer made here rather than from its own mapping.
struct PageOrder : NotifyServer {
    // Supplies the conversion onStatus() is given for page orders: "c" becomes the page address
    // and "b" the message. Being declared in the derived struct, it hides a function of the same
    // name in NotifyServer, and returning the base type lets the callers' success callbacks stay
    // in terms of NotifyServer.
    static NotifyServer responseWithDic(const QJsonValue &reply) { return notifyServer(text(reply, "c"), text(reply, "b")); }
};

} // namespace

void doBuyPtbByAlipayWithMoney(const QString &money, std::function<void(const AlipayInfo &)> success,
                               Failed failed)
{
    // The callback failed is needed by two handlers, one for a refusal and one for a failed
    // request, so it is passed to both without std::move. Arguments are evaluated in no fixed
    // order, and moving it into one could leave the other with an empty function. The same holds
    // for the calls below that build both handlers from it.
    postScrambled(TJEndpoints::Alipay_alipay, coinPurchaseFields("zfb", money),
                  onStatus<AlipayInfo>("z", std::move(success), refusedWith(failed, "b")),
                  failedWith(failed, kServerError));
}

void doBuyPtbByWxWithMoney(const QString &money, std::function<void(const NotifyServer &)> success, Failed failed)
{
    postScrambled(TJEndpoints::Wxh5ptb_wxpay, coinPurchaseFields("wx", money),
                  onStatus<PageOrder>("z", std::move(success), refusedWith(failed, "b")),
                  failedWith(failed, kServerError));
}

void doH5PayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                      const QString &orderNumber, const QString &discount, const QString &payType,
                      const QString &roleId, const QString &serverId, const QString &productName,
                      const QString &productDesc, const QString &cpExtend,
                      std::function<void(const NotifyServer &)> success, Failed failed)
{
    const Order order{money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend};
    // The caller's payType becomes the order's "z", so one endpoint serves several ways to pay;
    // the Alipay-app and WeChat orders below fix theirs to "zfb" and "wx".
    postScrambled(TJEndpoints::H5pay_pay, webPageFields(payType, order),
                  onStatus<PageOrder>("z", std::move(success), refusedOrCovered(failed)),
                  failedWith(failed, kServerError));
}

void doAlipayAppPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                             const QString &orderNumber, const QString &discount, const QString &roleId,
                             const QString &serverId, const QString &productName, const QString &productDesc,
                             const QString &cpExtend, const QString &url,
                             std::function<void(const AlipayInfo &)> success, Failed failed)
{
    const Order order{money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend};
    // The address comes from the caller and the request goes through TamHrzNetTool, not
    // postScrambled(), though the fields and the handling of status 11 are those of the web-page
    // order.
    TamHrzNetTool::sharedTool().PostWithURLString(
        url, webPageFields("zfb", order),
        onStatus<AlipayInfo>("z", std::move(success), refusedOrCovered(failed)),
        failedWith(failed, kServerError));
}

void doWxPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                      const QString &orderNumber, const QString &discount, const QString &roleId,
                      const QString &serverId, const QString &productName, const QString &productDesc,
                      const QString &cpExtend, const QString &url,
                      std::function<void(const NotifyServer &)> success, Failed failed)
{
    const Order order{money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend};
    // Handled by hand because this reply uses "code", "data" and "msg" where the other orders use
    // "z", "c" and "b", so neither PageOrder nor refusedOrCovered() can read it. The outcomes are
    // kept the same: a NotifyServer on status 1, the text "11" for a covered order, otherwise the
    // server's message.
    postScrambled(url, webPageFields("wx", order),
        [success, failed](const QJsonValue &reply) {
            // An undefined value has no status to read, so it is reported as a server error before
            // the fields are looked at. Without the return it would go on to the refusal branch
            // and report a message taken from nothing.
            if (reply.isUndefined()) {
                if (failed)
                    failed(kServerError);
                return;
            }
            const qint64 code = status(reply, "code");
            if (code == 1) {
                // Only the page address comes with this reply; messge is left empty.
                if (success)
                    success(notifyServer(text(reply, "data"), QString()));
            } else if (failed) {
                failed(code == 11 ? QStringLiteral("11") : text(reply, "msg"));
            }
        },
        failedWith(failed, kServerError));
}

void doPtbPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                       const QString &orderNumber, const QString &discount, const QString &roleId,
                       const QString &serverId, const QString &productName, const QString &productDesc,
                       const QString &cpExtend, std::function<void(const PtbPay &)> success, FailedWithCode failed)
{
    const Order order{money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend};
    QVariantMap p = walletFields("ptb", order);
    put(p, "xx", discount);
    // The refusal's message is under "c" here, not "b" as in the web-page orders, and "z" is named
    // as well so that the callback gets the server's status along with the text. isAlreadyPaid()
    // is the test for such a code.
    postWalletPayment(TJEndpoints::Ttbpaynew_ttbnew, p, onStatus<PtbPay>("z", std::move(success), refusedWith(failed, "c", "z")),
                  failedWith(failed, kServerError));
}

void doDjqPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                       const QString &orderNumber, const QString &roleId, const QString &serverId,
                       const QString &productName, const QString &productDesc, const QString &cpExtend,
                       std::function<void(const DiscountPayWay &)> success, FailedWithCode failed)
{
    const Order order{money, realMoney, cid, orderNumber, QString(), roleId, serverId, productName, productDesc, cpExtend};
    postWalletPayment(TJEndpoints::Ttbpaynew_djqpay, walletFields("djq", order),
                  onStatus<DiscountPayWay>("z", std::move(success), refusedWith(failed, "c", "z")), failedWith(failed, kServerError));
}

void doStarsPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                         const QString &orderNumber, const QString &roleId, const QString &serverId,
                         const QString &productName, const QString &productDesc, const QString &cpExtend,
                         std::function<void(const DiscountPayWay &)> success, FailedWithCode failed)
{
    const Order order{money, realMoney, cid, orderNumber, QString(), roleId, serverId, productName, productDesc, cpExtend};
    postWalletPayment(TJEndpoints::Ttbpaynew_starcoinpay, walletFields("xb", order),
                  onStatus<DiscountPayWay>("z", std::move(success), refusedWith(failed, "c", "z")), failedWith(failed, kServerError));
}

namespace {

std::function<void(const UrlResponse &)> unreachableWith(Unreachable unreachable)
{
    // Drops the UrlResponse: callers of Unreachable learn that no usable reply came, but not why.
    // An empty callback is accepted and ignored.
    return [unreachable = std::move(unreachable)](const UrlResponse &) {
        if (unreachable)
            unreachable();
    };
}

void postFull(const char *path, const QVariantMap &parameters, NetWorkManager::Success success,
              NetWorkManager::Failure failure)
{
    // Takes an endpoint's path and completes it with TJEndpoints::url(), so a full address must
    // not be passed in.
    NetWorkManager::sharedInstance().POST(TJEndpoints::url(path), parameters, std::move(success), std::move(failure));
}

void postForm(const QString &path, const QVariantMap &parameters, Reply success, Unreachable unreachable)
{
    // The reply goes to success as it came, with no look at a status. Callers of the functions
    // built on this have to check for a refusal themselves.
    TamHrzNetTool::sharedTool().PostWithURLString(path, parameters, std::move(success),
                                                  unreachableWith(std::move(unreachable)));
}

// A claim of the coupon centre: "a" 1 is done, else "b"; no reply at all is "服务器错误".
void postClaim(const char *path, const QVariantMap &parameters, std::function<void()> success, Failed failed)
{
    // Written out because success carries no data, only the fact that the claim went through. A
    // reply whose "a" is anything but 1 counts as refused, and its "b" is passed on as the
    // message.
    postScrambled(QString::fromLatin1(path), parameters,
        [success = std::move(success), failed](const QJsonValue &reply) {
            if (status(reply, "a") == 1) {
                if (success)
                    success();
            } else if (failed) {
                failed(text(reply, "b"));
            }
        },
        failedWith(failed, kServerError));
}

} // namespace

// Asks the same endpoint as GetPayWayssuccess() but sends the user and channel too, goes through
// postScrambled(), and hands over the whole reply, status included, not one entry's "d". A refusal
// and a failed connection go to separate callbacks, so a caller can treat them differently.
void getPayWays(Reply success, Failed refused, Unreachable unreachable)
{
    QVariantMap p;
    put(p, "zz", store().userName());
    put(p, "z", store().appID());
    put(p, "b", store().gameID());
    put(p, "bb", store().chanelid());
    put(p, "os", QStringLiteral("ios"));
    postScrambled(TJEndpoints::Pay_getPayWayios, p,
        [success = std::move(success), refused = std::move(refused)](const QJsonValue &reply) {
            if (status(reply, "code") == 1) {
                if (success)
                    success(reply);
            } else if (refused) {
                refused(text(reply, "msg"));
            }
        },
        unreachableWith(std::move(unreachable)));
}

namespace {

// Shared by the two lookups below, which differ only in the key: "x" for an order number, "y" for
// the cpExtend value. An empty userName means the current account; passing one asks about that
// account even if ShareVale now holds another.
void askPaid(const char *key, const QString &value, std::function<void(bool paid)> answered, Unreachable unreachable,
             const QString &userName)
{
    QVariantMap p;
    put(p, "z", userName.isEmpty() ? store().userName() : userName);
    put(p, key, value);
    postFull(TJEndpoints::Pay_getUserSuccess, p,
        [answered = std::move(answered), unreachable](const QJsonValue &reply) {
            // Only a reply that says it is an answer: one without its status tells nothing.
            const QString paid = text(reply, "z");
            // Three outcomes are kept apart: "1" gives answered(true), any other text such as "0"
            // gives answered(false), and a null string goes to unreachable. Treating the last as
            // unpaid would tell the caller something the server never said. isNull() matters here,
            // since an empty but non-null string counts as an answer.
            if (paid.isNull()) {
                qCInfo(lcChannel) << "the payment status came without its answer";
                if (unreachable)
                    unreachable();
                return;
            }
            if (answered)
                answered(paid == QLatin1String("1"));
        },
        unreachableWith(unreachable));
}

} // namespace

void getUserSuccessWithOrderNumber(const QString &orderNumber, std::function<void(bool paid)> answered,
                                   Unreachable unreachable, const QString &userName)
{
    askPaid("x", orderNumber, std::move(answered), std::move(unreachable), userName);
}

void getUserSuccessWithCpExtend(const QString &cpExtend, std::function<void(bool paid)> answered,
                                Unreachable unreachable, const QString &userName)
{
    askPaid("y", cpExtend, std::move(answered), std::move(unreachable), userName);
}

bool isAlreadyPaid(const QJsonValue &code)
{
    // Goes through integerValue() instead of comparing the QJsonValue directly, as a JSON string
    // and a JSON number are never equal as QJsonValue.
    return Value::integerValue(code) == kAlreadyPaidStatus;
}

// Both parts must match. The code has to be the string "501": a JSON number 501 gives false even
// with the same message, as does the string "501" with another text. After a wallet payment, true
// means the outcome is unknown, not that the payment was refused.
bool isUnanswered(const QString &message, const QJsonValue &code)
{
    // The transport's own failure: a refusal carries the server's code, not this text.
    return message == kServerError && code.isString() && code.toString() == QLatin1String("501");
}

// Has no failure callback: a refusal or a failed request is only logged, and success is then not
// called. A caller must not wait for it to go on. If "data" is not an array, toArray() yields an
// empty one and success still runs.
void getCouponsWithMoney(const QString &money, std::function<void(const QJsonArray &coupons)> success)
{
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "b", store().appID());
    put(p, "e", store().gameID());
    put(p, "f", store().chanelid());
    put(p, "mm", money);
    postFull(TJEndpoints::Pay_getcoupons, p,
        [success = std::move(success)](const QJsonValue &reply) {
            if (status(reply, "code") != 1) {
                qCInfo(lcChannel).noquote() << "coupons refused:" << text(reply, "msg");
                return;
            }
            if (success)
                success(raw(reply, "data").toArray());
        },
        [](const UrlResponse &error) { qCInfo(lcChannel).noquote() << "coupons unreachable:" << error.errorText; });
}

// The balance queries report a failed request as kCannotConnect, where the payments use
// kServerError. isUnanswered() compares with kServerError, so it is of use for the payments and
// not for these.
void GetMyPtbMoneyWithsuccess(std::function<void(const GetMyPtbResult &)> success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().appID());
    putField(p, "b", store().userName());
    postScrambled(TJEndpoints::Ttbpay_getTTB, p, onStatus<GetMyPtbResult>("z", std::move(success), refusedWith(failed, "c")),
                  failedWith(failed, kCannotConnect));
}

void GetMyDiscountMoneyWithsuccess(std::function<void(const GetMyDiscountResult &)> success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().appID());
    putField(p, "b", store().userName());
    putField(p, "c", store().gameID());
    postScrambled(TJEndpoints::Ttbpay_getDJQ, p,
                  onStatus<GetMyDiscountResult>("z", std::move(success), refusedWith(failed, "c")),
                  failedWith(failed, kCannotConnect));
}

void GetServiceQQAndPhonesuccess(std::function<void(const HelpQQAndTel &)> success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().appID());
    postFull(TJEndpoints::Service_getkefu, p, onStatus<HelpQQAndTel>("code", std::move(success), refusedWith(failed, "msg")),
             failedWith(failed, kCannotConnect));
}

// The parameter status hides the helper function of that name inside this body, so the reply's
// status is checked through onStatus() instead. getMyCouponsWithStatus() has the same parameter
// name.
void payRecordsWithStatus(const QString &status, const QString &page,
                          std::function<void(const OrderRecords &)> success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().userName());
    putField(p, "b", store().appID());
    putField(p, "c", status);
    putField(p, "d", page);
    postFull(TJEndpoints::Pay_payRecords, p, onStatus<OrderRecords>("code", std::move(success), refusedWith(failed, "msg")),
             failedWith(failed, kCannotConnect));
}

void GetPayWayssuccess(std::function<void(const QJsonValue &d)> success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().appID());
    putField(p, "b", store().gameID());
    putField(p, "h", advertisingIdentifier());
    putField(p, "os", QStringLiteral("ios"));
    postFull(TJEndpoints::Pay_getPayWayios, p,
        [success = std::move(success), failed](const QJsonValue &reply) {
            if (status(reply, "code") != 1) {
                if (failed)
                    failed(text(reply, "msg"));
                return;
            }
            // Takes the first entry whose "z" is 2 and passes on its "d" alone. The return ends
            // the search, so success runs at most once even if several entries match.
            for (const QJsonValue &way : raw(reply, "data").toArray()) {
                if (status(way, "z") == 2) {
                    if (success)
                        success(raw(way, "d"));
                    return;
                }
            }
        },
        failedWith(failed, kCannotConnect));
}

void getGameDetailInfosuccess(Reply success, Failed failed)
{
    QVariantMap p;
    putField(p, "z", store().appID());
    putField(p, "b", store().gameID());
    postFull("", p,
        [success = std::move(success), failed](const QJsonValue &reply) {
            if (status(reply, "code") == 1) {
                if (success)
                    success(raw(reply, "data"));
            } else if (failed) {
                failed(text(reply, "msg"));
            }
        },
        failedWith(failed, kCannotConnect));
}

void getGiffCodeForInfoid(const QString &, Reply, Failed) {}

void GetGamePresentHtmlsuccess(Reply, Failed) {}

// The caller's path decides which log is read, and screen and page are sent as numbers, unlike the
// text page of payRecordsWithStatus().
void getWalletLogWithPath(const QString &path, qint64 screen, qint64 page, Reply success, Unreachable unreachable)
{
    QVariantMap p;
    put(p, "username", store().userName());
    put(p, "appid", store().appID());
    put(p, "type", QStringLiteral("ios"));
    put(p, "screen", screen);
    put(p, "pagecode", page);
    postForm(path, p, std::move(success), std::move(unreachable));
}

void getCouponLists(Reply success, Unreachable unreachable)
{
    QVariantMap p;
    put(p, "username", store().userName());
    put(p, "type", QStringLiteral("ios"));
    put(p, "cpsId", store().chanelid());
    put(p, "gid", store().gameID());
    postForm(QString::fromLatin1(TJEndpoints::Sdkdetail_couponlists), p, std::move(success), std::move(unreachable));
}

void getCouponWithCid(const QJsonValue &cid, std::function<void()> success, Failed failed)
{
    QVariantMap p;
    // toVariant() keeps the JSON type, so an ID that came as a number is put in as a number and
    // one that came as text stays text. Converting with toString() would turn a numeric ID into an
    // empty string.
    put(p, "cid", cid.toVariant());
    put(p, "username", store().userName());
    postClaim(TJEndpoints::Sdkdetail_getcoupon, p, std::move(success), std::move(failed));
}

void getAllCoupons(std::function<void()> success, Failed failed)
{
    QVariantMap p;
    put(p, "gid", store().gameID());
    put(p, "username", store().userName());
    // No coupon ID is sent: the game and the user alone define the claim, and the answer is one
    // success or one failure for the whole request.
    postClaim(TJEndpoints::Sdkdetail_getcouponall, p, std::move(success), std::move(failed));
}

void getMyCouponsWithStatus(const QString &status, qint64 page, Reply success, Unreachable unreachable)
{
    QVariantMap p;
    put(p, "username", store().userName());
    put(p, "gid", store().gameID());
    put(p, "cpsId", store().chanelid());
    put(p, "appid", store().appID());
    put(p, "status", status);
    put(p, "pagecode", page);
    postForm(QString::fromLatin1(TJEndpoints::Sdkhome_mycoupon), p, std::move(success), std::move(unreachable));
}

// Only builds the request; sending it is up to the caller.
UrlRequest officialPageRequest(const QString &url)
{
    UrlRequest request;
    // urlLegal() runs first because fromEncoded() expects text that is already percent-encoded; it
    // parses existing escapes and does not encode their percent signs again.
    request.url = QUrl::fromEncoded(PercentEncoding::urlLegal(url));
    request.method = "GET";
    request.headers = {{"Referer", TJEndpoints::referer().toUtf8()}};
    // In milliseconds, so one minute.
    request.timeoutMs = 60000;
    return request;
}

} // namespace TJPayAPI
