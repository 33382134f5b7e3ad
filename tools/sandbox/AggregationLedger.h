#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <map>

// The aggregation service's records: one aggregation user for each channel sub-account and
// game, the roles they reported and the orders they placed.
class AggregationLedger
{
public:
    struct User {
        QString superUserId;
        QString channelUser; // the channel sub-account's user name
        QString gameId;
        QString token;
    };
    struct Role {
        qint64 id = 0; // the aggregation role id
        QString superUserId;
        QString serviceId;
        QString serviceName;
        QString roleId; // the game's
        QString roleName;
        QString roleLevel;
    };
    struct Order {
        QString orderId; // the aggregation order id
        QString superUserId;
        QString gameId;
        QString gameOrderSn;
        QString goodId;
        QString goodName;
        QString money;
        QString serviceId;
        QString roleId;
        QString remark;
    };

    // The user of the sub-account in the game (made on its first sign-in), with a new token.
    const User &signIn(const QString &channelUser, const QString &gameId);
    const User *user(const QString &superUserId) const;

    // The role as reported now; the same aggregation role id for the same server and game role.
    const Role &reportRole(const Role &role);
    const Role *role(const QString &superUserId, const QString &serviceId, const QString &roleId) const;
    // The role of an aggregation role id, as the props service is told it.
    const Role *roleById(const QString &id) const;

    bool hasOrder(const QString &gameId, const QString &gameOrderSn) const;
    const QList<Order> &orders() const { return m_orders; }
    // The order with its new aggregation order id.
    const Order &placeOrder(Order order);

private:
    std::map<QString, User> m_users; // by super_user_id
    QHash<QString, QString> m_userOf; // "game/channel user" -> super_user_id
    std::map<QString, Role> m_roles;  // "user/server/role"
    QList<Order> m_orders;
    qint64 m_nextUser = 100001;
    qint64 m_nextRole = 1;
    qint64 m_nextOrder = 1;
};
