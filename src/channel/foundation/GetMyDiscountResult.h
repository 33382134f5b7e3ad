/*
 * Maps the short reply keys onto named members; the balance stays text and is not converted to a
 * number.
 */
#pragma once

#include "TJBaseResponse.h"

// The voucher balance, in yuan.
struct GetMyDiscountResult : TJBaseResponse {
    QString discountNum;

    H5HOST_RECORD(code, discountNum, mesage)
    H5HOST_RECORD_KEYS({"code", "z"}, {"discountNum", "b"}, {"mesage", "c"})

    static GetMyDiscountResult responseWithDic(const QJsonValue &dic) { return Record::from<GetMyDiscountResult>(dic); }
};
