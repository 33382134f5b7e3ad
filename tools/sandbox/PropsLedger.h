#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

// The props service's records of each role (by its aggregation role id): what it claimed
// today, since when it is online today, which online-time steps it was told of, and the
// numbers of the props orders.
class PropsLedger
{
public:
    struct RoleState {
        QDate day;                     // the day the fields below belong to
        QSet<QString> dayGifts;        // menu ids whose daily gift was claimed
        bool luckClaimed = false;
        qint64 onlineSinceMs = 0;      // the first call of the day
        QSet<QString> announcedSteps;  // online-time turntable steps the online report told of
    };

    // The role's state of today, started afresh on its first call of a day.
    RoleState &today(const QString &roleId);
    // Whole seconds the role has been online today.
    static qint64 onlineSeconds(const RoleState &state);

    // A new props order number, unique in the sandbox's run.
    QString nextOrderId();

private:
    QHash<QString, RoleState> m_roles;
    qint64 m_nextOrder = 1;
};
