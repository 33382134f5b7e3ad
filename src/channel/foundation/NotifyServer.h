#pragma once

#include "TJBaseResponse.h"

// A web-page or WeChat order: the page the web payment page loads.
struct NotifyServer : TJBaseResponse {
    QString messge;
    QString url;

    H5HOST_RECORD(messge, code, url)
    H5HOST_RECORD_KEYS({"messge", "b"}, {"code", "z"}, {"url", "c"})

    static NotifyServer responseWithDic(const QJsonValue &dic) { return Record::from<NotifyServer>(dic); }
};
