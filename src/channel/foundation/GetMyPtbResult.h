/*
 * Reads the balance reply by its short keys, leaving the number of coins as text.
 */
#pragma once

#include "TJBaseResponse.h"

// The platform-coin balance.
struct GetMyPtbResult : TJBaseResponse {
    QString ptb;

    H5HOST_RECORD(code, ptb, mesage)
    H5HOST_RECORD_KEYS({"code", "z"}, {"ptb", "b"}, {"mesage", "c"})

    static GetMyPtbResult responseWithDic(const QJsonValue &dic) { return Record::from<GetMyPtbResult>(dic); }
};
