#include "TJPayAPI.h"
#include "NetWorkManager.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "TamHrzNetTool.h"

using namespace TJAPICommon;

namespace TJPayAPI {

namespace {

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

struct Order {
    QString money, realMoney, cid, orderNumber, discount, roleId, serverId, productName, productDesc, cpExtend;
};

// The order fields of the web-page and Alipay-app orders.
QVariantMap webPageFields(const QString &kind, const Order &o)
{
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
    return p;
}

QVariantMap coinPurchaseFields(const QString &kind, const QString &money)
{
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

// The cashier's orders also know status 11, an order fully covered by discount and coupon,
// reported as the text "11".
Reply refusedOrCovered(Failed failed)
{
    return [failed = std::move(failed)](const QJsonValue &reply) {
        if (failed)
            failed(status(reply, "z") == 11 ? QStringLiteral("11") : text(reply, "b"));
    };
}

// A NotifyServer made here rather than from its own mapping.
struct PageOrder : NotifyServer {
    static NotifyServer responseWithDic(const QJsonValue &reply) { return notifyServer(text(reply, "c"), text(reply, "b")); }
};

} // namespace

void doBuyPtbByAlipayWithMoney(const QString &money, std::function<void(const AlipayInfo &)> success,
                               Failed failed)
{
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
    postScrambled(url, webPageFields("wx", order),
        [success, failed](const QJsonValue &reply) {
            if (reply.isUndefined()) {
                if (failed)
                    failed(kServerError);
                return;
            }
            const qint64 code = status(reply, "code");
            if (code == 1) {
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
    Q_UNUSED(orderNumber); // the coin payment is keyed by the server's own order
    const Order order{money, realMoney, cid, QString(), discount, roleId, serverId, productName, productDesc, cpExtend};
    QVariantMap p = walletFields("ptb", order);
    put(p, "xx", discount);
    postScrambled(TJEndpoints::Ttbpaynew_ttbnew, p, onStatus<PtbPay>("z", std::move(success), refusedWith(failed, "c", "z")),
                  failedWith(failed, kServerError));
}

void doDjqPayWithMoney(const QString &money, const QString &realMoney, const QString &cid, const QString &roleId,
                       const QString &serverId, const QString &productName, const QString &productDesc,
                       const QString &cpExtend, std::function<void(const DiscountPayWay &)> success,
                       FailedWithCode failed)
{
    const Order order{money, realMoney, cid, QString(), QString(), roleId, serverId, productName, productDesc, cpExtend};
    postScrambled(TJEndpoints::Ttbpaynew_djqpay, walletFields("djq", order),
                  onStatus<DiscountPayWay>("z", std::move(success), refusedWith(failed, "c", "z")), failedWith(failed, kServerError));
}

void doStarsPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                         const QString &roleId, const QString &serverId, const QString &productName,
                         const QString &productDesc, const QString &cpExtend,
                         std::function<void(const DiscountPayWay &)> success, FailedWithCode failed)
{
    const Order order{money, realMoney, cid, QString(), QString(), roleId, serverId, productName, productDesc, cpExtend};
    postScrambled(TJEndpoints::Ttbpaynew_starcoinpay, walletFields("xb", order),
                  onStatus<DiscountPayWay>("z", std::move(success), refusedWith(failed, "c", "z")), failedWith(failed, kServerError));
}

} // namespace TJPayAPI
