#pragma once

#include <QJsonObject>
#include <QString>

// An accepted role as the aggregation core hands it to the channel adapter.
struct NVJHChannelRoleInfo {
    QString serviceId;
    QString serviceName;
    QString roleId; // the aggregation service's role id
    QString roleName;
    QString roleLevel;
    QString powerValue;
    QJsonObject params;         // the fields of the role request
    QJsonObject responseObject; // the last sign-in reply
};
