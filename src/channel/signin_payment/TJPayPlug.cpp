/*
 * Starts a payment for a signed order and routes each result to the callback waiting for it.
 * Callbacks are filed under the order number read from the signed string. A result comes either
 * from the start call, which reports a payment that never began, or through the return URL. Both
 * paths look the callback up by order number, so a late result cannot reach another order's
 * screen.
 */
#include "TJPayPlug.h"

#include "Log.h"
#include "PaymentService.h"
#include "TJmsSDK.h"
#include "TestHooks.h"
#include "Value.h"

TJPayPlug *TJPayPlug::sharedInstance()
{
    static TJPayPlug *plug = [] {
        auto *made = new TJPayPlug;
        TJPaymentReturnLink::setShared(made);
        // resetForTesting() calls sharedInstance(), so the hook must not run until this
        // initializer has returned.
        TestHooks::onReset([] { TJPayPlug::resetForTesting(); });
        return made;
    }();
    return plug;
}

void TJPayPlug::resetForTesting()
{
    TJPayPlug *plug = sharedInstance();
    plug->m_payWay = 0;
    plug->m_alipayInfo = AlipayInfo();
    plug->m_alipayResultDic.clear();
    plug->m_block = nullptr;
    plug->m_pending.clear();
    plug->m_lastOrder.clear();
    plug->m_settledOrder.clear();
    TJPaymentReturnLink::setShared(plug);
}

void TJPayPlug::doPay(Block block)
{
    // Stored before Alipay() runs, because that copies it from m_block into m_pending.
    m_block = std::move(block);
    if (m_payWay == 0)
        Alipay();
}

void TJPayPlug::Alipay()
{
    const QString order = PaymentService::orderNumberOf(m_alipayInfo.signStr);
    m_lastOrder = order;
    // Starting the same order again replaces its waiting block. Without an order number nothing is
    // filed, and only the start callback below can still reach the block, through m_block.
    if (!order.isEmpty() && m_block)
        m_pending.insert(order, m_block);
    PaymentService::defaultService().payOrder(m_alipayInfo.signStr, TJmsSDK::urlScheme(), [this, order](const QVariantMap &result) {
        const QString memo = result.value(PaymentService::MemoKey).toString();
        qCInfo(lcChannel).noquote() << "回调 =" << result.value(PaymentService::ResultStatusKey).toString() << memo;
        // A payment that never started gets no result through the return URL: its screen
        // hears now that nothing is on its way, rather than waiting with its pay button off.
        if (result.value(PaymentService::OrderNumberKey).toString() != order)
            return;
        // Removed before it is called, so the block can start the same order again without its new
        // entry being lost.
        const Block block = order.isEmpty() ? std::exchange(m_block, nullptr) : m_pending.take(order);
        if (!block)
            return;
        PayError error;
        error.domain = QStringLiteral("支付失败");
        error.code = Value::integerValue(result.value(PaymentService::ResultStatusKey).toString());
        error.userInfo.insert(QStringLiteral("ErrorInfo"), memo);
        error.notStarted = true;
        block(m_payWay, memo, error);
    });
}

void TJPayPlug::handOverPaymentReturn(const RawURL &url)
{
    PaymentService::defaultService().processOrderWithPaymentResult(
        url, [](const QVariantMap &result) { TJPayPlug::sharedInstance()->setAlipayResultDic(result); });
}

void TJPayPlug::forget(const QString &orderNumber)
{
    // A result that arrives after this finds no block and is ignored.
    m_pending.remove(orderNumber);
}

void TJPayPlug::setAlipayResultDic(const QVariantMap &result)
{
    const QString order = result.value(PaymentService::OrderNumberKey).toString();
    const QString status = result.value(PaymentService::ResultStatusKey).toString();
    const bool paid = status == QLatin1String("9000");
    // Only "paid" ends the wait: after a cancel or a failure the order may still be paid in
    // the payment app, and that later word reaches the same callback.
    const Block block = order.isEmpty() ? Block() : paid ? m_pending.take(order) : m_pending.value(order);
    // Checked before any field is written: a second "9000" for an order finds its block already
    // taken and leaves the stored result alone.
    if (!block) {
        qCInfo(lcChannel) << "a payment result came for no payment that waits for one; ignored";
        return;
    }
    m_alipayResultDic = result;
    m_settledOrder = order;

    if (paid) {
        block(m_payWay, QStringLiteral("充值成功"), std::nullopt);
        return;
    }
    // With "6001" the block hears "取消充值" with code 6001 and stays filed, so a later "9000" still
    // reports "充值成功".
    const bool cancelled = status == QLatin1String("6001");
    PayError error;
    error.domain = cancelled ? QStringLiteral("支付失败,用户取消支付") : QStringLiteral("支付失败");
    error.code = Value::integerValue(status);
    error.userInfo.insert(QStringLiteral("ErrorInfo"), result.value(PaymentService::MemoKey));
    block(m_payWay, cancelled ? QStringLiteral("取消充值") : QStringLiteral("充值失败"), error);
}
