#pragma once

#include "AlipayInfo.h"
#include "TJPaymentReturnLink.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The payment-app bridge: hands a server-signed order to the payment app and turns its
// result into a text and an error for the screen that waits for it.
//
// A result arrives as a URL, which any local program can send. So each payment waits for
// the result of its own order: a result for an order nobody waits for changes nothing. A
// cancel or failure does not end the wait (the order may still be paid in the payment app),
// "paid" does: after it the callback never runs again. A later payment does not take the place of an earlier one still
// open in the payment app, whose result reaches its own callback. "充值成功" only says the
// payment app reports the order paid: the caller confirms it with the server's status poll
// for settledOrderNumber() before it reports success. A payment that cannot start is
// answered at once, with the payment library's reason and an error marked notStarted.
class TJPayPlug : public TJPaymentReturnLink
{
public:
    struct PayError {
        QString domain;
        qint64 code = 0;
        QVariantMap userInfo; // {"ErrorInfo": the payment app's memo}
        // The payment app never opened (the order names no page, the page cannot be
        // opened): nothing was paid, and the message says why.
        bool notStarted = false;
    };
    using Block = std::function<void(quint64 payWay, const QString &message, const std::optional<PayError> &error)>;

    static TJPayPlug *sharedInstance();

    quint64 payWay() const { return m_payWay; }
    void setPayWay(quint64 payWay) { m_payWay = payWay; }
    const AlipayInfo &alipayInfo() const { return m_alipayInfo; }
    void setAlipayInfo(const AlipayInfo &info) { m_alipayInfo = info; }
    const QVariantMap &alipayResultDic() const { return m_alipayResultDic; }

    // Stores the callback and, for payWay 0, starts the payment of alipayInfo; it waits for
    // that order's result.
    void doPay(Block block);
    void Alipay();
    // A result of the payment app: reported to the callback of the payment of its order,
    // else dropped.
    void setAlipayResultDic(const QVariantMap &result);
    // Nobody waits for orderNumber's result any more (its order has been told paid).
    void forget(const QString &orderNumber);

    // The order of the last payment started, while it waits for its paid result ("" otherwise).
    QString pendingOrderNumber() const { return isPending(m_lastOrder) ? m_lastOrder : QString(); }
    bool isPending(const QString &orderNumber) const { return m_pending.contains(orderNumber); }
    // The order of the last result reported.
    QString settledOrderNumber() const { return m_settledOrder; }

    void handOverPaymentReturn(const RawURL &url) override;

    static void resetForTesting();

private:
    TJPayPlug() = default;

    quint64 m_payWay = 0;
    AlipayInfo m_alipayInfo;
    QVariantMap m_alipayResultDic;
    Block m_block;
    // The callbacks of the payments waiting for their results, by order number.
    QHash<QString, Block> m_pending;
    QString m_lastOrder;
    QString m_settledOrder;
};
