#pragma once

#include "AlipayInfo.h"
#include "DiscountPayWay.h"
#include "NotifyServer.h"
#include "PtbPay.h"
#include "TJAPICommon.h"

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
// "Ttbpaynew/ttbnew": payment with platform coins; the order number is not sent.
void doPtbPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                       const QString &orderNumber, const QString &discount, const QString &roleId,
                       const QString &serverId, const QString &productName, const QString &productDesc,
                       const QString &cpExtend, std::function<void(const PtbPay &)> success,
                       FailedWithCode failed);
// "Ttbpaynew/djqpay": payment with vouchers.
void doDjqPayWithMoney(const QString &money, const QString &realMoney, const QString &cid, const QString &roleId,
                       const QString &serverId, const QString &productName, const QString &productDesc,
                       const QString &cpExtend, std::function<void(const DiscountPayWay &)> success,
                       FailedWithCode failed);
// "Ttbpaynew/starcoinpay": payment with star coins.
void doStarsPayWithMoney(const QString &money, const QString &realMoney, const QString &cid,
                         const QString &roleId, const QString &serverId, const QString &productName,
                         const QString &productDesc, const QString &cpExtend,
                         std::function<void(const DiscountPayWay &)> success, FailedWithCode failed);

} // namespace TJPayAPI
