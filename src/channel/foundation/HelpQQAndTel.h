#pragma once

#include "TJBaseResponse.h"
#include "Value.h"

// The customer service's QQ number and telephone, with the coin rate and whether gift packs
// show; all inside the reply's "data".
struct HelpQQAndTel : TJBaseResponse {
    QString QQ;
    QString TEL;
    QString ttbRate;
    QString libaoShow;

    H5HOST_RECORD(QQ, TEL, mesage, ttbRate, libaoShow)
    H5HOST_RECORD_KEYS({"QQ", "b"}, {"TEL", "z"}, {"mesage", "d"}, {"ttbRate", "c"}, {"libaoShow", "e"})

    static HelpQQAndTel responseWithDic(const QJsonValue &dic)
    {
        return Record::from<HelpQQAndTel>(Value::member(dic, QStringLiteral("data")));
    }
};
