#pragma once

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

    // One order; exactly one of the two blocks runs once, when the cashier closes (or at
    // once when it cannot open), unless the amount is refused with a toast. An order told
    // unpaid that the payment app returns paid later, confirmed by the server, then hears
    // success once more.
    virtual void loadToPayVCWithroleid(const QString &roleId, const QString &serviceId, const QString &aliPayMoney,
                                       const QString &cpExtend, const QString &productName,
                                       const QString &productDesc, Success success, Failed faild) = 0;
    // The player signs out: an open cashier closes and tells its own order's result.
    virtual void closeWithSession() = 0;

    static TJCashierLink *shared() { return s_shared; }
    // Not owned; nullptr when the cashier goes.
    static void setShared(TJCashierLink *link) { s_shared = link; }

private:
    inline static TJCashierLink *s_shared = nullptr;
};
