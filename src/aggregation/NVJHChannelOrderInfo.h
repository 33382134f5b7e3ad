#pragma once

#include <QJsonObject>
#include <QString>

// An accepted order as the aggregation core hands it to the channel adapter.
struct NVJHChannelOrderInfo {
    QString goodID;
    QString payMoney;
    QString goodName;
    QString gameOrderSn; // the aggregation order id
    QString serviceId;
    QString serviceName;
    QString roleId; // the aggregation service's role id
    QString roleName;
    QString powerValue;
    QString remark;
    QJsonObject responseObject; // the order reply
    QJsonObject params;         // the fields of the order request
};
