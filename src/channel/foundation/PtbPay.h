/*
 * Maps the reply keys "z", "c" and "b" of a platform-coin payment onto code, mesage and orderID.
 */
#pragma once

#include "TJBaseResponse.h"

// The reply of a platform-coin payment.
struct PtbPay : TJBaseResponse {
    QString orderID;

    H5HOST_RECORD(code, mesage, orderID)
    H5HOST_RECORD_KEYS({"code", "z"}, {"mesage", "c"}, {"orderID", "b"})

    static PtbPay responseWithDic(const QJsonValue &dic) { return Record::from<PtbPay>(dic); }
};
