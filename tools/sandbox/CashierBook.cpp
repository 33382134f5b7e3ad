/*
 * Holds wallets, coupons, orders and wallet logs in containers keyed by account or order number,
 * filled at first from the seed. An order enters through place and leaves the pending state
 * through settle, which marks the coupon used and, for a top-up, credits coins and logs them. A
 * balance changed through the reference from wallet is not logged by itself, so such a change
 * needs its own addEntry.
 */
#include "CashierBook.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

namespace {

// Fixed width with the year first, so these strings sort as text in time order, which entries
// relies on: "2024-03-10 07:00:00" compares greater than "2024-03-09 08:00:00".
QString timeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

CashierBook::CashierBook(const SeedCashier &seed, const SeedGames &games, qint64 now)
    : m_seed(seed)
    , m_gameId(games.channel_game_id)
{
    for (const SeedWallet &w : seed.wallets) {
        // Balances are assigned, not added: if the seed names an account twice, the later row
        // wins, while the log gets entries for both.
        Wallet &wallet = m_wallets[w.account];
        wallet.platformCoins = w.platform_coins;
        wallet.vouchers = w.vouchers;
        wallet.starCoins = w.star_coins;
        // The seeded balances came from the back office.
        if (w.platform_coins > 0)
            addEntry(w.account, WalletEntry::PlatformCoins, true, 0, QString::number(w.platform_coins), QStringLiteral("后台发放"), now);
        if (w.vouchers > 0)
            addEntry(w.account, WalletEntry::Vouchers, true, 1, QString::number(w.vouchers), QStringLiteral("后台代充"), now);
        if (w.star_coins > 0)
            addEntry(w.account, WalletEntry::StarCoins, true, 1, QString::number(w.star_coins), QStringLiteral("后台发放"), now);
    }
    for (const SeedOwnedCoupon &owned : seed.owned_coupons)
        m_owned[owned.account].append({owned.cid, false, now});
}

double CashierBook::fen(double yuan)
{
    return std::floor(yuan * 100 + 1e-6) / 100;
}

QString CashierBook::yuan(double value)
{
    return QString::number(fen(value), 'f', 2);
}

Wallet &CashierBook::wallet(const QString &account)
{
    // Creates a zero wallet for an account not seen before. A std::map keeps its elements in
    // place, so the reference stays valid while other accounts are added.
    return m_wallets[account];
}

QList<WalletEntry> CashierBook::entries(const QString &account, WalletEntry::Kind kind, bool income) const
{
    QList<WalletEntry> found;
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->account == account && it->kind == kind && it->income == income)
            found.append(*it);
    }
    // Newest first by their time, as the service lists them: an entry may be booked with a
    // time earlier than one booked before it. Equal times keep the later booking first.
    std::stable_sort(found.begin(), found.end(),
                     [](const WalletEntry &a, const WalletEntry &b) { return a.time > b.time; });
    return found;
}

void CashierBook::addEntry(const QString &account, WalletEntry::Kind kind, bool income, qint64 screen,
                           const QString &money, const QString &remark, qint64 now)
{
    m_entries.append({account, kind, income, screen, money, remark, timeText(now)});
}

const SeedCoupon *CashierBook::offer(qint64 cid) const
{
    for (const SeedCoupon &coupon : m_seed.coupons) {
        if (coupon.cid == cid)
            return &coupon;
    }
    return nullptr;
}

// The pointer leads into the account's list and may dangle once claim appends to that list, so use
// it before claiming.
OwnedCoupon *CashierBook::ownedCoupon(const QString &account, qint64 cid)
{
    for (OwnedCoupon &coupon : m_owned[account]) {
        if (coupon.cid == cid)
            return &coupon;
    }
    return nullptr;
}

// A gid of "0" fits any game. The threshold is inclusive: with pay_money "30", an amount of 30
// qualifies and 29.99 does not.
bool CashierBook::applies(const SeedCoupon &coupon, double amount) const
{
    return (coupon.gid == QLatin1String("0") || coupon.gid == m_gameId) && amount >= coupon.pay_money.toDouble();
}

void CashierBook::claim(const QString &account, qint64 cid, qint64 now)
{
    // A coupon is held at most once through here, and a used one still counts as held, so it can't
    // be claimed again.
    if (!ownedCoupon(account, cid))
        m_owned[account].append({cid, false, now});
}

CashierOrder *CashierBook::order(const QString &number)
{
    const auto found = m_orders.find(number);
    return found == m_orders.end() ? nullptr : &found->second;
}

CashierOrder *CashierBook::place(const CashierOrder &order)
{
    // Null for an empty or taken number. Otherwise the order is copied in, and the pointer leads
    // to the stored copy, not to the caller's.
    if (order.number.isEmpty() || m_orders.count(order.number))
        return nullptr;
    return &m_orders.emplace(order.number, order).first->second;
}

QString CashierBook::nextNumber(const QString &prefix)
{
    // Six digits is a minimum: 1 gives "000001", 1000000 is written in full. The counter moves on
    // even if the number is never placed.
    return prefix + QStringLiteral("%1").arg(m_nextNumber++, 6, 10, QLatin1Char('0'));
}

bool CashierBook::settle(const QString &number, CashierOrder::State state, qint64 now)
{
    CashierOrder *found = order(number);
    // Lets an order be settled once. A repeated payment notice gets false and can't credit the
    // coins again.
    if (!found || found->state != CashierOrder::State::Pending)
        return false;
    found->state = state;
    // A cancelled or failed order stops here, leaving its coupon unused.
    if (state != CashierOrder::State::Paid)
        return true;
    if (OwnedCoupon *coupon = found->cid ? ownedCoupon(found->account, found->cid) : nullptr)
        coupon->used = true;
    if (found->isTopUp()) {
        // Ten coins a yuan: "6.50" gives 65. Rounding, not truncating, keeps a product just under
        // a whole number from losing a coin.
        const qint64 coins = qRound64(found->money.toDouble() * 10);
        wallet(found->account).platformCoins += coins;
        addEntry(found->account, WalletEntry::PlatformCoins, true, 0, QString::number(coins),
                 found->way == QLatin1String("topup-app") ? QStringLiteral("支付宝充值") : QStringLiteral("微信充值"), now);
    }
    return true;
}

// Returns copies in order of their number, as the map sorts them, not in the order they were
// placed.
QList<CashierOrder> CashierBook::orders() const
{
    QList<CashierOrder> all;
    for (const auto &[number, order] : m_orders)
        all.append(order);
    return all;
}
