/*
 * Joins the request fields and the key into one text for the MD5 helper, so the argument order is
 * part of the signature: "7", "3", "12", "ab" and "k" are hashed as "7312abk".
 */
#include "AggregationSignature.h"
#include "NVJHFunDataFormat.h"

QString AggregationSignature::roleSign(const QString &superUserId, const QString &gameId, const QString &serviceId,
                                       const QString &random, const QString &key)
{
    return NVJHFunDataFormat::NVJHMD5WithNSString(superUserId + gameId + serviceId + random + key);
}

QString AggregationSignature::orderSign(const QString &superUserId, const QString &platformId,
                                        const QString &gameOrderSn, const QString &gameId, const QString &random,
                                        const QString &key)
{
    return NVJHFunDataFormat::NVJHMD5WithNSString(superUserId + platformId + gameOrderSn + gameId + random + key);
}
