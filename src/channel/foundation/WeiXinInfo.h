#pragma once

#include "TJBaseResponse.h"
#include "Value.h"

// The fields of a WeChat app payment, inside the reply's "data".
struct WeiXinInfo : TJBaseResponse {
    QString appid;
    QString noncestr;
    QString package;
    QString partnerid;
    QString prepayid;
    QString sign;
    QString timestamp; // "(null)" when the reply has none

    H5HOST_RECORD(appid, noncestr, package, partnerid, prepayid, sign)

    static WeiXinInfo responseWithDic(const QJsonValue &dic)
    {
        const QJsonValue data = Value::member(dic, QStringLiteral("data"));
        WeiXinInfo info = Record::from<WeiXinInfo>(data);
        info.timestamp = describedTextOf(data, QStringLiteral("timestamp"));
        return info;
    }
};
