#pragma once

#include <QJsonObject>
#include <QString>

// What the aggregation core reports to the host shell. Every call arrives on the main
// thread, canEnterListenCallBack aside (it runs on the reply's queue).
class JHLCoreEntityDelegate
{
public:
    virtual ~JHLCoreEntityDelegate() = default;

    // {channel_id, super_user_id, token, auth, birthday}: a sign-in was accepted.
    virtual void nvjh_LightGetChannelLoginCallBack(const QJsonObject &loginInfo) = 0;
    // The whole role reply: a role was accepted and handed to the channel.
    virtual void getUpdateRoleCallBack(const QJsonObject &roleReply) = 0;
    // "1" or "0": the answer of an enter check.
    virtual void canEnterListenCallBack(const QString &canEnter) = 0;
    // {order_id, cpOrder}: the cashier reported success.
    virtual void getPaySuccessCallBack(const QJsonObject &order) = 0;
    // {order_id, cpOrder}: the cashier reported failure.
    virtual void getPayFailCallBack(const QJsonObject &order) = 0;
    // "success": a logout was carried out.
    virtual void logOutCallBack(const QString &result) = 0;
    // "openChargeView": a props window asked for a recharge.
    virtual void rechargeCallBack(const QString &request) = 0;
};
