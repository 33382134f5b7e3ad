#pragma once

#include "NVJHChannelOrderInfo.h"

#include <QJsonObject>
#include <QString>

// What the channel adapter reports to the aggregation core, always on the main thread.
class NVJHLightChannelDelegate
{
public:
    virtual ~NVJHLightChannelDelegate() = default;
    // {token, uid, channel_code}: the channel sign-in window reported success.
    virtual void nvjhChannel_LightGetChannelLoginCallBack(const QJsonObject &login) = 0;
    // {status: "success"}: a role was handed to the channel.
    virtual void nvjhChannel_getUpdateRoleCallBack(const QJsonObject &result) = 0;
    // {status: "success"}: the cashier opened for order reported success.
    virtual void nvjhChannel_getPaySuccessCallBack(const QJsonObject &result, const NVJHChannelOrderInfo &order) = 0;
    // {status: "success"} as well: the cashier opened for order reported failure.
    virtual void nvjhChannel_getPayFailCallBack(const QJsonObject &result, const NVJHChannelOrderInfo &order) = 0;
    // "success": a logout was carried out here or in the channel's user centre.
    virtual void nvjhChannel_logOutCallBack(const QString &result) = 0;
    // A sign-in into another account or sub-account ended the channel session it replaced;
    // heard before that sign-in's nvjhChannel_LightGetChannelLoginCallBack.
    virtual void nvjhChannel_sessionReplaced() {}
};
