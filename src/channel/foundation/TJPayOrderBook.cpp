#include "TJPayOrderBook.h"

#include "Log.h"
#include "ShareVale.h"
#include "TestHooks.h"

TJPayOrderBook &TJPayOrderBook::shared()
{
    static TJPayOrderBook *book = [] {
        auto *made = new TJPayOrderBook;
        TestHooks::onReset([] { TJPayOrderBook::shared().resetForTesting(); });
        return made;
    }();
    return *book;
}

void TJPayOrderBook::resetForTesting()
{
    m_orders.clear();
    m_held.clear();
    m_signedIn = true;
}

namespace {

std::shared_ptr<TJPayOrder> madeNow()
{
    ShareVale &store = *ShareVale::sharedInstance();
    auto order = std::make_shared<TJPayOrder>();
    order->userName = store.userName();
    order->subUserName = store.subUserName();
    return order;
}

} // namespace

std::shared_ptr<TJPayOrder> TJPayOrderBook::recordFor(const QString &cpExtend, const QString &roleId)
{
    ShareVale &store = *ShareVale::sharedInstance();
    for (const auto &order : std::as_const(m_orders)) {
        if (!cpExtend.isEmpty() && !order->topUp && order->cpExtend == cpExtend && order->userName == store.userName()
            && order->subUserName == store.subUserName())
            return order;
    }
    auto order = madeNow();
    order->cpExtend = cpExtend;
    order->roleId = roleId;
    m_orders.append(order);
    return order;
}

std::shared_ptr<TJPayOrder> TJPayOrderBook::newTopUp(const QString &orderNumber)
{
    auto order = madeNow();
    order->topUp = true;
    order->orderNumber = orderNumber;
    order->state = TJPayOrder::State::Paying;
    m_orders.append(order);
    return order;
}

std::shared_ptr<TJPayOrder> TJPayOrderBook::payingTopUp() const
{
    ShareVale &store = *ShareVale::sharedInstance();
    for (auto it = m_orders.crbegin(); it != m_orders.crend(); ++it) {
        const auto &order = *it;
        if (order->topUp && order->state == TJPayOrder::State::Paying && order->userName == store.userName())
            return order;
    }
    return nullptr;
}

std::shared_ptr<TJPayOrder> TJPayOrderBook::recordWithNumber(const QString &orderNumber) const
{
    if (orderNumber.isEmpty())
        return nullptr;
    for (const auto &order : m_orders) {
        if (order->orderNumber == orderNumber)
            return order;
    }
    return nullptr;
}

bool TJPayOrderBook::isSignedInAs(const TJPayOrder &order) const
{
    // A top-up belongs to the account whichever sub-account plays.
    ShareVale &store = *ShareVale::sharedInstance();
    return m_signedIn && store.userName() == order.userName
        && (order.topUp || store.subUserName() == order.subUserName);
}

void TJPayOrderBook::tell(const std::shared_ptr<TJPayOrder> &order, std::function<void()> tell)
{
    if (!order || !tell)
        return;
    if (isSignedInAs(*order)) {
        tell();
        return;
    }
    qCInfo(lcChannel) << "the result of an order of another account or sub-account is kept until it signs in again";
    m_held.append({order, std::move(tell)});
}

void TJPayOrderBook::signedIn()
{
    m_signedIn = true;
    QList<Held> due;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (isSignedInAs(*it->order)) {
            due.append(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    for (const Held &held : due)
        held.tell();
}

void TJPayOrderBook::signedOut()
{
    m_signedIn = false;
}
