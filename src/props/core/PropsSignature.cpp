/*
 * Computes the request signatures: each function joins its fields in a fixed order with the key
 * last and passes the text to NVJHMD5WithNSString(). Moving a field changes the signature. Missing
 * fields must already have their signed text when they arrive, since nothing is replaced here.
 */
#include "PropsSignature.h"
#include "NVJHDataFormat.h"

namespace {

QString roleText(const PropsSignature::Role &role)
{
    // Shared by claimSign() and shopSign(), so a change of order here alters both. Fields "1" to
    // "6" in Role order give "123456".
    return role.platformId + role.superUserId + role.superroleId + role.roleId + role.serviceId + role.gameId;
}

} // namespace

QString PropsSignature::claimSign(const QString &menuId, const QString &goodId, const Role &role,
                                  const QString &remarks, const QString &random, const QString &key)
{
    return NVJHDataFormat::NVJHMD5WithNSString(menuId + goodId + roleText(role) + remarks + random + key);
}

QString PropsSignature::shopSign(const Role &role, const QString &remarks, const QString &random, const QString &key)
{
    return NVJHDataFormat::NVJHMD5WithNSString(roleText(role) + remarks + random + key);
}

// Starts with the game id, which roleText() puts last, so that helper cannot be used here.
QString PropsSignature::onlineSign(const QString &gameId, const QString &superroleId, const QString &serviceId,
                                   const QString &random, const QString &key)
{
    return NVJHDataFormat::NVJHMD5WithNSString(gameId + superroleId + serviceId + random + key);
}

QString PropsSignature::levelSign(const QString &gameId, const QString &superroleId, const QString &serviceId,
                                  const QString &platformId, const QString &level, const QString &random,
                                  const QString &key)
{
    return NVJHDataFormat::NVJHMD5WithNSString(gameId + superroleId + serviceId + platformId + level + random + key);
}

QString PropsSignature::crashSign(const QString &gameId, const QString &channelId, const QString &time,
                                  const QString &osVersion, const QString &key)
{
    // The leading "2" is part of the signed text: game id "7" and channel "8" make it begin "278".
    return NVJHDataFormat::NVJHMD5WithNSString(QStringLiteral("2") + gameId + channelId + time + osVersion + key);
}
