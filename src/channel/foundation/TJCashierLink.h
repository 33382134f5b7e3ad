#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// The cashier as the facade opens it. The payment screens register it with setShared() at
// start-up; until then the facade has no cashier to open.
class TJCashierLink
{
public:
    using Success = std::function<void(const QString &message, const QString &amount)>;
    using Failed = std::function<void(const QString &message, const QJsonValue &code, const QString &amount)>;

    virtual ~TJCashierLink() = default;

    // One order; its result reaches one of the two blocks, through the order book: once the
    // cashier closed and the result is known, while the page is signed in as the order's
    // maker (or at once when the cashier cannot open), unless the amount is refused with a
    // toast. A page or payment-app order told unpaid and found paid later hears success too.
    // context is kept with the order so that its result can be told after a restart.
    virtual void loadToPayVCWithroleid(const QString &roleId, const QString &serviceId, const QString &aliPayMoney,
                                       const QString &cpExtend, const QString &productName,
                                       const QString &productDesc, Success success, Failed faild,
                                       const QJsonObject &context) = 0;
    // The player signs out: an open cashier closes; its order's result waits for its maker.
    virtual void closeWithSession() = 0;

    static TJCashierLink *shared() { return s_shared; }
    // Not owned; nullptr when the cashier goes.
    static void setShared(TJCashierLink *link) { s_shared = link; }

private:
    inline static TJCashierLink *s_shared = nullptr;
};
