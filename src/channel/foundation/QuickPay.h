#pragma once

#include "TJBaseResponse.h"

// A quick-pay order: its page and the server's order number.
struct QuickPay : TJBaseResponse {
    QString url;
    QString orderID;

    H5HOST_RECORD(code, url, mesage, orderID)
    H5HOST_RECORD_KEYS({"code", "z"}, {"url", "b"}, {"mesage", "c"}, {"orderID", "d"})

    static QuickPay responseWithDic(const QJsonValue &dic) { return Record::from<QuickPay>(dic); }
};
