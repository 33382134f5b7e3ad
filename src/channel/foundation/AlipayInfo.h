#pragma once

#include "TJBaseResponse.h"

// An Alipay order: the signed order text for the payment library. Code and message stay empty.
struct AlipayInfo : TJBaseResponse {
    QString signStr;

    H5HOST_RECORD(signStr)
    H5HOST_RECORD_KEYS({"signStr", "c"})

    static AlipayInfo responseWithDic(const QJsonValue &dic) { return Record::from<AlipayInfo>(dic); }
};
