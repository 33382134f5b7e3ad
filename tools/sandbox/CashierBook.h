#pragma once

#include "SandboxData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <optional>

// A channel account's balances: platform coins, and vouchers and star coins in yuan.
struct Wallet {
    qint64 platformCoins = 0;
    double vouchers = 0;
    double starCoins = 0;
};

// One line of a wallet log, as the wallet pages list it.
struct WalletEntry {
    enum Kind { PlatformCoins, Vouchers, StarCoins };
    QString account;
    Kind kind = PlatformCoins;
    bool income = true;
    qint64 screen = 0; // the source filter of the log pages (0 when the kind has none)
    QString money;
    QString remark;
    QString time;
};

// A coupon the account holds.
struct OwnedCoupon {
    qint64 cid = 0;
    bool used = false;
    qint64 claimedAt = 0; // seconds since 1970
};

// An order the cashier or the coin top-up placed with money: pending until the payment page
// settles it.
struct CashierOrder {
    enum class State { Pending, Paid, Cancelled, Failed };
    QString number;
    QString account;
    QString way; // "wx", "zfb", "app", "official", "topup-app", "topup-wx"
    QString money;
    QString realMoney;
    qint64 cid = 0;
    QString cpExtend;
    State state = State::Pending;
    bool isTopUp() const { return way.startsWith(QLatin1String("topup")); }
};

// The channel server's money side, in memory: balances, coupons, orders and the wallet logs
// that payments feed.
class CashierBook
{
public:
    CashierBook(const SeedCashier &seed, const SeedGames &games, qint64 now);

    // Rounded down to fen, as the cashier does.
    static double fen(double yuan);
    // Yuan with two decimals, rounded down to fen.
    static QString yuan(double value);

    Wallet &wallet(const QString &account);
    QList<WalletEntry> entries(const QString &account, WalletEntry::Kind kind, bool income) const;
    void addEntry(const QString &account, WalletEntry::Kind kind, bool income, qint64 screen, const QString &money,
                  const QString &remark, qint64 now);

    const QList<SeedCoupon> &offers() const { return m_seed.coupons; }
    const SeedCoupon *offer(qint64 cid) const;
    QList<OwnedCoupon> &owned(const QString &account) { return m_owned[account]; }
    OwnedCoupon *ownedCoupon(const QString &account, qint64 cid);
    // Whether the coupon applies to an order of the amount in the sandbox's game.
    bool applies(const SeedCoupon &coupon, double amount) const;
    void claim(const QString &account, qint64 cid, qint64 now);
    qint64 validDays() const { return m_seed.coupon_valid_days; }

    CashierOrder *order(const QString &number);
    // Refuses a number that is already taken.
    CashierOrder *place(const CashierOrder &order);
    // A fresh order number of the server's own: the prefix and six digits.
    QString nextNumber(const QString &prefix);
    // Settles a pending order: paid, cancelled or failed. A paid order uses its coupon and
    // credits a top-up's coins. False when it is not pending.
    bool settle(const QString &number, CashierOrder::State state, qint64 now);
    QList<CashierOrder> orders() const;

private:
    SeedCashier m_seed;
    QString m_gameId;
    std::map<QString, Wallet> m_wallets;
    QHash<QString, QList<OwnedCoupon>> m_owned;
    QList<WalletEntry> m_entries;
    std::map<QString, CashierOrder> m_orders;
    qint64 m_nextNumber = 1;
};
