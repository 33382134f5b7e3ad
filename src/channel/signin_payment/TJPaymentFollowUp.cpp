/*
 * Asks the server, after the payment screen has gone, how an order ended, and passes the answer on
 * through the order book. Both ways in register a poll in one shared table under the order's key,
 * so a second request for the same key is dropped while the first is running. An ending poll first
 * leaves the table, then the order's state is changed and its page told.
 */
#include "TJPaymentFollowUp.h"

#include "Dispatch.h"
#include "Log.h"
#include "TJPayOrderBook.h"
#include "TamMessage.h"
#include "TestHooks.h"

#include <QHash>
#include <memory>

namespace {

const QString kAppPaid = QStringLiteral("充值成功");
const QString kPaid = QStringLiteral("支付成功");

QHash<QString, std::shared_ptr<TJPayStatusPoll>> &underWay()
{
    // The table is made on first use and stays for the life of the process; the hook empties it on
    // a test reset.
    static auto *polls = [] {
        TestHooks::onReset([] { underWay().clear(); });
        return new QHash<QString, std::shared_ptr<TJPayStatusPoll>>;
    }();
    return *polls;
}

// The poll may be the caller: it goes after the current call.
void finish(const QString &key)
{
    const std::shared_ptr<TJPayStatusPoll> poll = underWay().take(key);
    // The empty task works by what it holds: its copy of the pointer keeps the poll alive until
    // the main queue has run it.
    Dispatch::mainAsync([poll] {});
}

// The order's paid result, told once to the page signed in as its maker.
void tellPaid(const std::shared_ptr<TJPayOrder> &order, const QString &message, const TJPaymentFollowUp::Paid &paid)
{
    order->state = TJPayOrder::State::Paid;
    if (order->reported)
        return;
    // Set before telling, so a second paid result for this order stops at the check above.
    order->reported = true;
    TJPayOrderBook::shared().tell(order, [message, paid] {
        TamMessage::showMessage(message);
        if (paid)
            paid(message);
    });
}

std::shared_ptr<TJPayStatusPoll> newPoll(const QString &key)
{
    // Orders without a key would all share the empty one and block each other, so they get no
    // poll.
    if (key.isEmpty() || underWay().contains(key))
        return nullptr;
    auto poll = std::make_shared<TJPayStatusPoll>();
    underWay().insert(key, poll);
    return poll;
}

} // namespace

void TJPaymentFollowUp::confirm(const std::shared_ptr<TJPayOrder> &order, const QString &orderNumber, Paid paid)
{
    if (!order || order->reported)
        return;
    const std::shared_ptr<TJPayStatusPoll> poll = newPoll(orderNumber);
    if (!poll)
        return;
    // 31 questions have 30 pauses of 2000 ms between them, about a minute plus the reply times.
    poll->start(
        {orderNumber, QString(), order->userName}, PollCount + 1, PollIntervalMs,
        [order, orderNumber, paid] {
            finish(orderNumber);
            tellPaid(order, kAppPaid, paid);
        },
        [orderNumber] {
            qCInfo(lcChannel) << "a payment the payment app reported paid was not confirmed by the server";
            finish(orderNumber);
        });
}

void TJPaymentFollowUp::settle(const std::shared_ptr<TJPayOrder> &order, const TJPayStatusPoll::Question &question,
                               Paid paid, NotPaid notPaid)
{
    if (!order || order->reported)
        return;
    // An order that has a number uses the same key here as in confirm(), so the two cannot follow
    // it at once.
    const QString key = question.orderNumber.isEmpty() ? question.cpExtend : question.orderNumber;
    const std::shared_ptr<TJPayStatusPoll> poll = newPoll(key);
    if (!poll)
        return;
    poll->untilKnown(
        question, PollIntervalMs,
        [order, key, paid] {
            finish(key);
            tellPaid(order, kPaid, paid);
        },
        [order, key, notPaid] {
            finish(key);
            order->state = TJPayOrder::State::NotPaid;
            // Not marked told: a payment app's later word of this order is still heard.
            TJPayOrderBook::shared().tell(order, [notPaid] {
                if (notPaid)
                    notPaid();
            });
        });
}

bool TJPaymentFollowUp::isConfirming(const QString &orderNumber)
{
    // Also true while settle() is following the order under this number.
    return underWay().contains(orderNumber);
}
