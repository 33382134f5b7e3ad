/*
 * Holds what a sign-in returns, mostly as text under short reply keys. The record macros describe
 * the text members, and responseWithDic adds the one flag they leave out.
 */
#pragma once

#include "TJBaseResponse.h"

// The reply of the phone-code, password and no-password sign-ins.
struct LoginResult : TJBaseResponse {
    QString userName;
    QString urserPwd;
    QString sign;
    QString sinceTime;
    QString sid;
    QString rz;
    QString isCancel;
    QString isck;
    // Not in the record list below; responseWithDic fills it from "frz".
    bool isMustRZ = false;
    QString rzStatus;
    QString lmitTime;

    H5HOST_RECORD(code, userName, urserPwd, sign, sinceTime, mesage, sid, rz, isCancel, isck, rzStatus, lmitTime)
    H5HOST_RECORD_KEYS({"code", "z"}, {"userName", "b"}, {"urserPwd", "c"}, {"sign", "d"}, {"sinceTime", "e"},
                       {"mesage", "x"}, {"isCancel", "ic"}, {"rzStatus", "nrz"}, {"lmitTime", "lmit"})

    static LoginResult responseWithDic(const QJsonValue &dic);
};
