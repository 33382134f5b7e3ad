#pragma once

#include "TJPayOrder.h"

#include <QList>
#include <functional>
#include <memory>

// The records of the orders of this run (TJPayOrder), one per game order of an account and
// sub-account, and the results they owe the page.
//
// A result of an order (a late payment confirmed after its cashier closed) goes to the page
// only while it is signed in as the account and sub-account that made the order: at once, or
// when that account signs in again in this run. Never to another account's game: it is
// logged and kept instead.
class TJPayOrderBook
{
public:
    static TJPayOrderBook &shared();

    // The record of the game order for the account signed in now: the one kept since an
    // earlier cashier, or a new open one.
    std::shared_ptr<TJPayOrder> recordFor(const QString &cpExtend, const QString &roleId);
    // A new record of a platform-coin top-up order for the account signed in now, paying.
    std::shared_ptr<TJPayOrder> newTopUp(const QString &orderNumber);
    // The account's top-up that is still paying (open in the payment app), or nullptr.
    std::shared_ptr<TJPayOrder> payingTopUp() const;
    // The record that holds a client's order number, or nullptr.
    std::shared_ptr<TJPayOrder> recordWithNumber(const QString &orderNumber) const;

    // Whether the page is signed in as the account and sub-account that made the order.
    bool isSignedInAs(const TJPayOrder &order) const;
    // Runs tell now when the page is signed in as the order's maker, else when it signs in
    // again as that maker.
    void tell(const std::shared_ptr<TJPayOrder> &order, std::function<void()> tell);

    // The page's sign-in and logout, as the channel's facade sees them.
    void signedIn();
    void signedOut();
    bool isSignedIn() const { return m_signedIn; }

    void resetForTesting();

private:
    TJPayOrderBook() = default;

    struct Held {
        std::shared_ptr<TJPayOrder> order;
        std::function<void()> tell;
    };

    QList<std::shared_ptr<TJPayOrder>> m_orders;
    QList<Held> m_held;
    bool m_signedIn = true;
};
