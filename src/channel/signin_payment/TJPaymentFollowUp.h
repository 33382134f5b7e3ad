#pragma once

#include <QString>
#include <functional>

// A payment-app order whose cashier closed without counting it paid, while the payment app
// says it is paid: the server's payment status confirms it, and then the order's caller
// hears it paid, once, with "充值成功" shown to the player.
class TJPaymentFollowUp
{
public:
    using Paid = std::function<void(const QString &message)>;

    // Starts the confirmation of orderNumber; nothing when one is under way for it already.
    static void confirm(const QString &orderNumber, Paid paid);
    static bool isConfirming(const QString &orderNumber);

    static constexpr qint64 PollIntervalMs = 2000;
    static constexpr int PollCount = 30;
};
