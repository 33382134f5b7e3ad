#pragma once

#include "TJBaseResponse.h"
#include "Value.h"

#include <QList>

// The pay ways on offer: the reply's status and text, and one way per entry of "data", each
// with its way code and name.
struct PayWay : TJBaseResponse {
    QList<PayWay> data;

    H5HOST_RECORD(code, mesage)
    H5HOST_RECORD_KEYS({"code", "z"}, {"mesage", "b"})

    static PayWay responseWithDic(const QJsonValue &dic)
    {
        PayWay ways;
        ways.code = textOf(dic, QStringLiteral("code"));
        ways.mesage = textOf(dic, QStringLiteral("msg"));
        ways.data = Record::listFrom<PayWay>(Value::member(dic, QStringLiteral("data")));
        return ways;
    }
};
