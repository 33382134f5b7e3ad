/*
 * Holds the check's outcome, read from the reply's short keys.
 */
#pragma once

#include "TJBaseResponse.h"

// The reply of the real-name check.
struct rzResult : TJBaseResponse {
    bool isMustRZ = false;
    QString rzStatus;
    QString lmitTime;

    // isMustRZ is not listed because responseWithDic fills it itself.
    H5HOST_RECORD(code, mesage, rzStatus, lmitTime)
    H5HOST_RECORD_KEYS({"code", "z"}, {"mesage", "b"}, {"rzStatus", "nrz"}, {"lmitTime", "lmit"})

    static rzResult responseWithDic(const QJsonValue &dic);
};
