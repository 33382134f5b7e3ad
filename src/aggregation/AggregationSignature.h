#pragma once

#include <QString>

// The MD5 signatures of the role and order requests of the aggregation service, over their
// fields in fixed orders and the signing key. The core signs with them; a service checks
// with them.
class AggregationSignature
{
public:
    // super_user_id, game_id, service_id, random and the key, joined without separators.
    static QString roleSign(const QString &superUserId, const QString &gameId, const QString &serviceId,
                            const QString &random, const QString &key);
    // super_user_id, platform_id, game_order_sn, game_id, random and the key, joined without separators.
    static QString orderSign(const QString &superUserId, const QString &platformId, const QString &gameOrderSn,
                             const QString &gameId, const QString &random, const QString &key);
};
