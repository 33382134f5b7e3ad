#pragma once

#include "TJBaseResponse.h"

// The reply of a voucher or star-coin payment.
struct DiscountPayWay : TJBaseResponse {
    QString orderID;

    H5HOST_RECORD(code, mesage, orderID)
    H5HOST_RECORD_KEYS({"code", "z"}, {"mesage", "c"}, {"orderID", "b"})

    static DiscountPayWay responseWithDic(const QJsonValue &dic) { return Record::from<DiscountPayWay>(dic); }
};
