#pragma once

#include "Record.h"

#include <QString>

// One message of the message centre.
struct TJUserMsgModel {
    qint64 msgId = 0; // the message's id, "id" on the wire
    QString status;   // read flag: true text once read
    QString title;
    QString content; // the short text under the title
    QString addtime; // shown as it comes
    QString url;     // the message's web page
    H5HOST_RECORD(msgId, status, title, content, addtime, url)
    H5HOST_RECORD_KEYS({"msgId", "id"})
};
