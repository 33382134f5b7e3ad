#pragma once

#include "TJBaseResponse.h"

// The sign-in notice; its text, status and id sit inside "data".
struct GetNotice : TJBaseResponse {
    QString content;
    QString status; // "(null)" when the reply has none
    QString noticeId;

    static GetNotice responseWithDic(const QJsonValue &dic);
};
