/*
 * Records who signed in to which game, the roles they reported and the orders they placed, all in
 * memory. The super user id that signIn gives out is the one under which user() and role() look
 * things up later. Ids come from counters that only go up, and repeated sign-ins and role reports
 * keep the id given first.
 */
#include "AggregationLedger.h"
#include "Clock.h"

#include <QRandomGenerator>

namespace {

QString newToken()
{
    QString token;
    // Four 32-bit numbers of eight hex digits each, padded with zeros, make a token of 32
    // characters.
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

QString roleKey(const QString &superUserId, const QString &serviceId, const QString &roleId)
{
    return superUserId + QLatin1Char('/') + serviceId + QLatin1Char('/') + roleId;
}

} // namespace

const AggregationLedger::User &AggregationLedger::signIn(const QString &channelUser, const QString &gameId)
{
    const QString key = gameId + QLatin1Char('/') + channelUser;
    QString id = m_userOf.value(key);
    // An empty id means this pair of game and channel user has not signed in before.
    if (id.isEmpty()) {
        id = QString::number(m_nextUser++);
        m_userOf.insert(key, id);
        m_users[id] = User{id, channelUser, gameId, QString()};
    }
    User &user = m_users[id];
    // Each sign-in replaces the token, so a user record holds just the latest one.
    user.token = newToken();
    return user;
}

const AggregationLedger::User *AggregationLedger::user(const QString &superUserId) const
{
    const auto it = m_users.find(superUserId);
    return it == m_users.end() ? nullptr : &it->second;
}

const AggregationLedger::Role &AggregationLedger::reportRole(const Role &role)
{
    Role &kept = m_roles[roleKey(role.superUserId, role.serviceId, role.roleId)];
    // Ids start at 1, so 0 marks an entry the map has just created. The id is saved because the
    // assignment below overwrites the whole record, including it.
    const qint64 id = kept.id ? kept.id : m_nextRole++;
    kept = role;
    kept.id = id;
    return kept;
}

const AggregationLedger::Role *AggregationLedger::role(const QString &superUserId, const QString &serviceId,
                                                        const QString &roleId) const
{
    const auto it = m_roles.find(roleKey(superUserId, serviceId, roleId));
    return it == m_roles.end() ? nullptr : &it->second;
}

const AggregationLedger::Role *AggregationLedger::roleById(const QString &id) const
{
    for (const auto &[key, role] : m_roles) {
        if (QString::number(role.id) == id)
            return &role;
    }
    return nullptr;
}

bool AggregationLedger::hasOrder(const QString &gameId, const QString &gameOrderSn) const
{
    for (const Order &order : m_orders) {
        if (order.gameId == gameId && order.gameOrderSn == gameOrderSn)
            return true;
    }
    return false;
}

const AggregationLedger::Order &AggregationLedger::placeOrder(Order order)
{
    const QString day = Clock::current().currentDateTime().toString(QStringLiteral("yyyyMMdd"));
    // The seventh order gets AG, the day and 000007. The counter does not restart with a new day.
    order.orderId = QStringLiteral("AG%1%2").arg(day).arg(m_nextOrder++, 6, 10, QLatin1Char('0'));
    m_orders.append(order);
    // The reference points into the list, so it should not be held past the next placeOrder, which
    // may move the elements.
    return m_orders.last();
}
