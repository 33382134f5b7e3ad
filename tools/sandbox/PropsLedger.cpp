/*
 * Keeps each role's records in memory, dated by Clock: today() replaces a state of another day,
 * while lastPrizes() reads it as empty and changes nothing.
 */
#include "PropsLedger.h"
#include "Clock.h"

PropsLedger::RoleState &PropsLedger::today(const QString &roleId)
{
    const QDate day = Clock::current().currentDateTime().date();
    RoleState &state = m_roles[roleId];
    // A new role's day is a null date, which equals no real one, so it takes this branch too.
    if (state.day != day) {
        state = RoleState();
        state.day = day;
        state.onlineSinceMs = Clock::current().nowMs();
    }
    return state;
}

QJsonArray PropsLedger::lastPrizes(const QString &roleId, const QString &menuId) const
{
    const auto state = m_roles.constFind(roleId);
    if (state == m_roles.constEnd() || state->day != Clock::current().currentDateTime().date())
        return QJsonArray();
    return state->prizes.value(menuId);
}

qint64 PropsLedger::onlineSeconds(const RoleState &state)
{
    // Milliseconds are cut to whole seconds, 1999 to 1; a clock set back gives 0.
    return qMax<qint64>(0, (Clock::current().nowMs() - state.onlineSinceMs) / 1000);
}

QString PropsLedger::claimKey(const QString &menuId, const QString &goodId, const QString &remarks)
{
    return menuId + QLatin1Char('/') + goodId + QLatin1Char('/') + remarks;
}

QString PropsLedger::placeOrder(const Order &order)
{
    const QString day = Clock::current().currentDateTime().toString(QStringLiteral("yyyyMMdd"));
    // The seventh order ends in 000007; the counter runs on across days.
    const QString id = QStringLiteral("PR%1%2").arg(day).arg(m_nextOrder++, 6, 10, QLatin1Char('0'));
    m_orders.insert(id, order);
    return id;
}
