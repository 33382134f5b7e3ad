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
    plug->m_pendingOrder.clear();
    plug->m_settledOrder.clear();
    TJPaymentReturnLink::setShared(plug);
}

void TJPayPlug::doPay(Block block)
{
    m_block = std::move(block);
    m_pendingOrder.clear();
    if (m_payWay == 0)
        Alipay();
}

void TJPayPlug::Alipay()
{
    m_pendingOrder = PaymentService::orderNumberOf(m_alipayInfo.signStr);
    PaymentService::defaultService().payOrder(m_alipayInfo.signStr, TJmsSDK::urlScheme(), [this](const QVariantMap &result) {
        const QString memo = result.value(PaymentService::MemoKey).toString();
        qCInfo(lcChannel).noquote() << "回调 =" << result.value(PaymentService::ResultStatusKey).toString() << memo;
        // A payment that never started gets no result through the return URL: its screen
        // hears now that nothing is on its way, rather than waiting with its pay button off.
        if (result.value(PaymentService::OrderNumberKey).toString() != m_pendingOrder || !m_block)
            return;
        m_pendingOrder.clear();
        const Block block = std::exchange(m_block, nullptr);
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

void TJPayPlug::setAlipayResultDic(const QVariantMap &result)
{
    const QString order = result.value(PaymentService::OrderNumberKey).toString();
    if (!m_block || m_pendingOrder.isEmpty()) {
        qCInfo(lcChannel) << "a payment result came while no payment is pending; ignored";
        return;
    }
    if (order != m_pendingOrder) {
        qCWarning(lcChannel) << "a payment result for another order came; ignored";
        return;
    }
    m_alipayResultDic = result;
    m_settledOrder = order;
    m_pendingOrder.clear();
    const Block block = std::exchange(m_block, nullptr);

    const QString status = result.value(PaymentService::ResultStatusKey).toString();
    if (status == QLatin1String("9000")) {
        block(m_payWay, QStringLiteral("充值成功"), std::nullopt);
        return;
    }
    const bool cancelled = status == QLatin1String("6001");
    PayError error;
    error.domain = cancelled ? QStringLiteral("支付失败,用户取消支付") : QStringLiteral("支付失败");
    error.code = Value::integerValue(status);
    error.userInfo.insert(QStringLiteral("ErrorInfo"), result.value(PaymentService::MemoKey));
    block(m_payWay, cancelled ? QStringLiteral("取消充值") : QStringLiteral("充值失败"), error);
}
