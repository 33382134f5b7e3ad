#pragma once

#include "RawURL.h"

#include <QString>
#include <QVariantMap>
#include <functional>

// The payment provider's client library as this platform has it. A payment opens the
// provider's payment page for a server-signed order through the outgoing URL hand-off; the
// page settles the order with the provider and returns through the application's own scheme
// ("<scheme>://safepay/?..."), as the provider's app does on a device. The returning URL is
// handed back here and read into a result: "resultStatus" ("9000" paid, "6001" cancelled,
// anything else failed), "memo" (the provider's text) and "orderNumber" (the order it is for).
class PaymentService
{
public:
    using Completion = std::function<void(const QVariantMap &result)>;

    static PaymentService &defaultService();

    // The order string is form-encoded pairs signed by the server; its "gateway" names the
    // provider's page and "order_no" the order. completion hears only a payment that could
    // not be started ("resultStatus" "6002"); a started one answers through the return URL.
    void payOrder(const QString &orderString, const QString &fromScheme, Completion completion);
    // A URL that came back through the application's scheme with host "safepay": its result
    // goes to standby. Any other URL is not a payment result and is dropped.
    void processOrderWithPaymentResult(const RawURL &url, Completion standby);

    // The order number the order string is for ("" when it names none).
    static QString orderNumberOf(const QString &orderString);

    static const QString ResultStatusKey;
    static const QString MemoKey;
    static const QString OrderNumberKey;
};
