#pragma once

#include "TJPayOrder.h"
#include "TJPayStatusPoll.h"

#include <QString>
#include <functional>
#include <memory>

// The orders whose result is still owed after their screen closed, asked after at the
// server with the account that made them, and told to the page once (through
// TJPayOrderBook: only while it is signed in as the order's maker).
class TJPaymentFollowUp
{
public:
    using Paid = std::function<void(const QString &message)>;
    using NotPaid = std::function<void()>;

    // A payment-app order whose cashier closed without counting it paid, while the payment
    // app says it is paid: the status of orderNumber is asked PollCount + 1 times; a yes tells
    // the caller paid, with "充值成功" shown to the player. Nothing when the order is being
    // followed up already or has been told.
    static void confirm(const std::shared_ptr<TJPayOrder> &order, const QString &orderNumber, Paid paid);
    // An order whose outcome nobody knows (its answer was lost): asked with growing pauses
    // until the server answers clearly; paid or notPaid is then told once.
    static void settle(const std::shared_ptr<TJPayOrder> &order, const TJPayStatusPoll::Question &question, Paid paid,
                       NotPaid notPaid);
    static bool isConfirming(const QString &orderNumber);

    static constexpr qint64 PollIntervalMs = 2000;
    static constexpr int PollCount = 30;
};
