#pragma once

#include "TJBaseResponse.h"

// The reply of the one-tap registration.
struct RegisterResult : TJBaseResponse {
    QString userName;
    QString userPwd;
    QString sign;      // never filled
    QString sinceTime; // never filled

    H5HOST_RECORD(code, userName, userPwd, mesage)
    H5HOST_RECORD_KEYS({"code", "z"}, {"userName", "b"}, {"userPwd", "c"}, {"mesage", "d"})

    static RegisterResult responseWithDic(const QJsonValue &dic) { return Record::from<RegisterResult>(dic); }
};
