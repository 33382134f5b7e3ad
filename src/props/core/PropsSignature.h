#pragma once

#include <QString>

// The MD5 signatures of the props service's requests: their fields in fixed orders and the
// signing key, joined without separators. The props SDK signs with them; a service checks
// with them.
class PropsSignature
{
public:
    // The role fields every claim, draw, order and shop call signs, as texts.
    struct Role {
        QString platformId;
        QString superUserId;
        QString superroleId; // the aggregation service's role id
        QString roleId;      // the game's
        QString serviceId;
        QString gameId;
    };

    // Claims, draws and orders: menu_id, good_id, the role, remarks, random, key.
    static QString claimSign(const QString &menuId, const QString &goodId, const Role &role, const QString &remarks,
                             const QString &random, const QString &key);
    // Shop calls: the role, remarks, random, key.
    static QString shopSign(const Role &role, const QString &remarks, const QString &random, const QString &key);
    // Online-time report: game id, superrole_id, service_id, random, key.
    static QString onlineSign(const QString &gameId, const QString &superroleId, const QString &serviceId,
                              const QString &random, const QString &key);
    // Level gift: game id, superrole_id, service_id, platform_id, role level, random, key.
    static QString levelSign(const QString &gameId, const QString &superroleId, const QString &serviceId,
                             const QString &platformId, const QString &level, const QString &random,
                             const QString &key);
    // Crash report: "2", game id, channel id, time, OS version, key.
    static QString crashSign(const QString &gameId, const QString &channelId, const QString &time,
                             const QString &osVersion, const QString &key);
};
