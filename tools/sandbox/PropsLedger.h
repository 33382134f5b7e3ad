#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

// The props service's records of each role (by its aggregation role id): what it claimed
// and drew today, since when it is online today, which online-time steps it was told of,
// what it keeps across days (shop coins, sign-ins, exchanges, one-off claims), and the
// props orders with the generator that draws turntable prizes.
class PropsLedger
{
public:
    struct RoleState {
        QDate day;                     // the day the fields below belong to
        QSet<QString> dayGifts;        // menu ids whose daily gift was claimed
        bool luckClaimed = false;
        qint64 onlineSinceMs = 0;      // the first call of the day
        QSet<QString> announcedSteps;  // online-time turntable steps the online report told of
        QSet<QString> claims;          // claimKey()s of today's claims
        QHash<QString, qint64> draws;  // turntable draws made today, by menu id
        qint64 grantedDraws = 0;       // online-time turntable draws its steps granted today
        qint64 centreClaims = 0;       // super turntable centre gifts claimed today
        QHash<QString, QJsonArray> prizes; // what the last draw of today won, by menu id
    };
    struct Holdings {
        bool started = false;          // coins seeded
        qint64 coins = 0;              // shop coins
        qint64 signIns = 0;            // steps signed in of the current round (0 to 3)
        QDate lastSignIn;
        bool luxuryClaimed = false;    // the round's luxury gift
        QSet<QString> exchanged;       // coin-shop rows exchanged
        QSet<QString> claims;          // claimKey()s of claims that hold once for good
    };
    struct Order {
        QString roleId;
        QString menuId;
        QString goodId;
        double money = 0;
        QDate day;
    };

    // The role's state of today, started afresh on its first call of a day.
    RoleState &today(const QString &roleId);
    // What the role's last draw of today on the menu won; empty when it drew nothing today.
    QJsonArray lastPrizes(const QString &roleId, const QString &menuId) const;
    Holdings &holdings(const QString &roleId) { return m_holdings[roleId]; }
    // Whole seconds the role has been online today.
    static qint64 onlineSeconds(const RoleState &state);
    static QString claimKey(const QString &menuId, const QString &goodId, const QString &remarks = QString());

    // A new props order number, unique in the sandbox's run, recorded with its order.
    QString placeOrder(const Order &order);
    const QHash<QString, Order> &orders() const { return m_orders; }

    // The generator of turntable prizes: the same seed draws the same prizes.
    void seedDraws(quint32 seed) { m_draws.seed(seed); }
    int drawIndex(int bound) { return bound > 0 ? int(m_draws.bounded(bound)) : 0; }

private:
    QHash<QString, RoleState> m_roles;
    QHash<QString, Holdings> m_holdings;
    QHash<QString, Order> m_orders;
    qint64 m_nextOrder = 1;
    QRandomGenerator m_draws;
};
