#pragma once

#include "CashierBook.h"
#include "ChannelRoute.h"
#include "SandboxServer.h"

#include <QList>
#include <optional>

class AccountBook;

// The channel server's cashier and wallet: pay ways with balances and the discount, coupons
// (on offer, claimed, applying to an order), customer service, the payment records, the orders of every pay way, the status poll,
// the coin top-up, the wallet logs, and the pages that settle an order: the web payment
// page, the official page (only with the expected Referer) and the payment app's page, which
// returns through the application's own scheme.
class ChannelCashierCalls
{
public:
    ChannelCashierCalls(const SandboxData &data, AccountBook &accounts);

    QList<ChannelRoute> routes();
    // A page of the cashier under the path prefix, or nothing when path is none of them.
    std::optional<SandboxReply> page(const QString &path, const SandboxRequest &request);
    // The channel base address ("http://127.0.0.1:<port>/sdkapicoupon2/").
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }

    CashierBook &book() { return m_book; }

private:
    QJsonObject payWays(const SandboxFields &fields);
    QJsonObject orderCoupons(const SandboxFields &fields);
    QJsonObject webOrder(const SandboxFields &fields);
    QJsonObject appOrder(const SandboxFields &fields);
    QJsonObject officialOrder(const SandboxFields &fields);
    QJsonObject coinPayment(const SandboxFields &fields);
    QJsonObject voucherPayment(const SandboxFields &fields);
    QJsonObject starCoinPayment(const SandboxFields &fields);
    QJsonObject paymentStatus(const SandboxFields &fields);
    QJsonObject topUpByApp(const SandboxFields &fields);
    QJsonObject topUpByWx(const SandboxFields &fields);
    QJsonObject coinBalance(const SandboxFields &fields);
    QJsonObject voucherBalance(const SandboxFields &fields);
    QJsonObject customerService(const SandboxFields &fields);
    QJsonObject payRecords(const SandboxFields &fields);
    QJsonObject couponOffers(const SandboxFields &fields);
    QJsonObject claimCoupon(const SandboxFields &fields);
    QJsonObject claimAllCoupons(const SandboxFields &fields);
    QJsonObject myCoupons(const SandboxFields &fields);
    QJsonObject walletLog(WalletEntry::Kind kind, bool income, const SandboxFields &fields);

    // An order of a money pay way from the web-page order fields: the refusal, or nothing
    // with the order placed (or, fully covered by discount and coupon, paid at once with
    // covered set).
    std::optional<QString> placeOrder(const SandboxFields &fields, const QString &way, CashierOrder **placed,
                                      bool *covered);
    // A wallet payment from the wallet order fields.
    QJsonObject walletPayment(const SandboxFields &fields, WalletEntry::Kind kind);
    // A coin top-up from its fields ("c" account, "b" yuan), or nothing with the refusal.
    CashierOrder *placeTopUp(const SandboxFields &fields, const QString &way, QString *refusal);
    QString orderString(const CashierOrder &order) const;
    // A page with the order's amount and the buttons that settle it.
    SandboxReply payPage(const CashierOrder &order, const QString &title, const QString &returnScheme) const;

    SandboxReply webPage(const SandboxRequest &request);
    SandboxReply officialPage(const SandboxRequest &request);
    SandboxReply appPage(const SandboxRequest &request);
    SandboxReply settle(const SandboxRequest &request);

    const SandboxData &m_data;
    AccountBook &m_accounts;
    CashierBook m_book;
    QString m_baseUrl;
};
