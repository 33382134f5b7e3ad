#pragma once

#include "AlipayInfo.h"
#include "DiscountPayWay.h"
#include "GetMyDiscountResult.h"
#include "GetMyPtbResult.h"
#include "HelpQQAndTel.h"
#include "NotifyServer.h"
#include "OrderRecords.h"
#include "PtbPay.h"
#include "TJAPICommon.h"

#include <QJsonArray>
#include <functional>

// The channel server's payment and wallet calls: coin purchases, the cashier's orders and
// wallet payments. Requests are built from the arguments and ShareVale at call time
// (absent values are left out); blocks run on the main queue. A refusal with the status
// 11 reaches failed as the text "11": an order fully covered by discount and coupon.
namespace TJPayAPI {

using TJAPICommon::Failed;
using TJAPICommon::FailedWithCode;

// "Alipay/alipay": platform coins bought with Alipay.
void doBuyPtbByAlipayWithMoney(const QString &money, std::function<void(const AlipayInfo &)> success,
                               Failed failed);
// "Wxh5ptb/wxpay": platform coins bought with a WeChat page.
void doBuyPtbByWxWithMoney(const QString &money, std::function<void(const NotifyServer &)> success,
                           Failed failed);
// "H5pay/pay": a web-page order; payType "wx" or "zfb".
void doH5PayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                      const QString &orderNumber, const QString &discount, const QString &payType,
                      const QString &roleId, const QString &serverId, const QString &productName,
                      const QString &productDesc, const QString &cpExtend,
                      std::function<void(const NotifyServer &)> success, Failed failed);
// An Alipay-app order, plain form post to url ("Alipayapp/apppayios" or "Alipayappother/apppayios").
void doAlipayAppPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                             const QString &orderNumber, const QString &discount, const QString &roleId,
                             const QString &serverId, const QString &productName, const QString &productDesc,
                             const QString &cpExtend, const QString &url,
                             std::function<void(const AlipayInfo &)> success, Failed failed);
// The official WeChat page order, to url ("wxh5/h5pay" or "Wxh5other/h5pay"); reads "code", "data", "msg".
void doWxPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                      const QString &orderNumber, const QString &discount, const QString &roleId,
                      const QString &serverId, const QString &productName, const QString &productDesc,
                      const QString &cpExtend, const QString &url,
                      std::function<void(const NotifyServer &)> success, Failed failed);
// The wallet payments carry the client's order number (under kWalletOrderNumberKey): the
// server debits an order once and refuses a second payment of a paid order with the status
// kAlreadyPaidStatus.
inline constexpr const char *kWalletOrderNumberKey = "m";
inline constexpr qint64 kAlreadyPaidStatus = 9;
// A wallet payment's refusal because its order is paid already.
bool isAlreadyPaid(const QJsonValue &code);

// "Ttbpaynew/ttbnew": payment with platform coins.
void doPtbPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                       const QString &orderNumber, const QString &discount, const QString &roleId,
                       const QString &serverId, const QString &productName, const QString &productDesc,
                       const QString &cpExtend, std::function<void(const PtbPay &)> success,
                       FailedWithCode failed);
// "Ttbpaynew/djqpay": payment with vouchers.
void doDjqPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                       const QString &orderNumber, const QString &roleId, const QString &serverId,
                       const QString &productName, const QString &productDesc, const QString &cpExtend,
                       std::function<void(const DiscountPayWay &)> success, FailedWithCode failed);
// "Ttbpaynew/starcoinpay": payment with star coins.
void doStarsPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                         const QString &orderNumber, const QString &roleId, const QString &serverId,
                         const QString &productName, const QString &productDesc, const QString &cpExtend,
                         std::function<void(const DiscountPayWay &)> success, FailedWithCode failed);

// A call whose reply the screen reads itself gets every decoded reply; unreachable hears a
// request that got none.
using Reply = std::function<void(const QJsonValue &reply)>;
using Unreachable = std::function<void()>;

// "pay/getPayWayios" as the cashier asks it: the ways on offer ("data", each with its way
// code "z"), the balances ("ttb", "djq", "xingbi") and the discount, for "code" 1; refused
// gets "msg" otherwise.
void getPayWays(Reply success, Failed refused, Unreachable unreachable);
// "Pay/getUserSuccess": whether the order is paid ("z" "1"). The order number goes with the
// user name (userName, the account that made the order; empty: the one signed in), so an
// earlier paid order never answers for this one. A reply without "z" is no answer.
void getUserSuccessWithOrderNumber(const QString &orderNumber, std::function<void(bool paid)> answered,
                                   Unreachable unreachable, const QString &userName = QString());
// The same for the game order cpExtend ("y"), for a wallet payment.
void getUserSuccessWithCpExtend(const QString &cpExtend, std::function<void(bool paid)> answered,
                                Unreachable unreachable, const QString &userName = QString());
// A wallet payment's failure that came without an answer (time-out, transport failure): the
// wallet may have been debited all the same.
bool isUnanswered(const QString &message, const QJsonValue &code);
// "pay/getcoupons": the account's coupons for an order of money ("av" "1": usable), for
// "code" 1; other replies and failures are only logged.
void getCouponsWithMoney(const QString &money, std::function<void(const QJsonArray &coupons)> success);
// "Ttbpay/getTTB": the platform-coin balance; "Ttbpay/getDJQ": the voucher balance.
void GetMyPtbMoneyWithsuccess(std::function<void(const GetMyPtbResult &)> success, Failed failed);
void GetMyDiscountMoneyWithsuccess(std::function<void(const GetMyDiscountResult &)> success, Failed failed);
// "Service/getkefu": the customer service's QQ number and telephone.
void GetServiceQQAndPhonesuccess(std::function<void(const HelpQQAndTel &)> success, Failed failed);
// "pay/payRecords": a page of the account's payment records with the given status.
void payRecordsWithStatus(const QString &status, const QString &page,
                          std::function<void(const OrderRecords &)> success, Failed failed);
// "pay/getPayWayios" in its older form: the "d" of the first way whose code "z" is 2; when no
// way has that code, neither block runs.
void GetPayWayssuccess(std::function<void(const QJsonValue &d)> success, Failed failed);
// The game's details ("data" as it came). The call names no path: it goes to the base address.
void getGameDetailInfosuccess(Reply success, Failed failed);
// Neither asks the server nor runs a block.
void getGiffCodeForInfoid(const QString &infoid, Reply success, Failed failed);
void GetGamePresentHtmlsuccess(Reply success, Failed failed);

// A page of a wallet log (path "Userexpand/getptblog", "Sdkhome/paydjqlog", ...), filtered by
// screen (0: all); the reply as it came ("a", "b", "c" {"lists", "now_page", "total_page"}).
void getWalletLogWithPath(const QString &path, qint64 screen, qint64 page, Reply success, Unreachable unreachable);

// The coupon centre: the offers for this game ("a", "b", "c" {"data"}), claiming one or all
// ("a" 1: claimed, else "b"; unreachable: "服务器错误"), and the account's own coupons by
// status ("1" usable, "0" not) a page at a time ({"lists", "now_page", "total_page"}).
void getCouponLists(Reply success, Unreachable unreachable);
void getCouponWithCid(const QJsonValue &cid, std::function<void()> success, Failed failed);
void getAllCoupons(std::function<void()> success, Failed failed);
void getMyCouponsWithStatus(const QString &status, qint64 page, Reply success, Unreachable unreachable);

// The request of the official WeChat payment page: GET with the configured Referer and a
// 60 s time-out. The address is only made legal, so one that is escaped already stays as it is.
UrlRequest officialPageRequest(const QString &url);

} // namespace TJPayAPI
