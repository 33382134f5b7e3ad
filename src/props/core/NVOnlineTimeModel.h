#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 8, online-time welfare.
struct OTPay_Rules {
    QString pid;
    qint64 is_open = 0;
    qint64 is_get = 0;
    OTItems items; // one record, not a list
    H5HOST_RECORD(pid, is_open, is_get, items)
};

struct OTMenu_InfoList {
    QString tid; // sent as both good id and remark of a claim
    QString title;
    QString contents;
    QString online_times; // minutes the tier requires
    QList<OTPay_Rules> pay_rules;
    H5HOST_RECORD(tid, title, contents, online_times, pay_rules)
};

struct OTHori_Title {
    QString ID; // key "id"
    QString title;
    QString contents;
    QString total_money;
    H5HOST_RECORD(ID, title, contents, total_money)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct OTMenu_Info {
    QList<OTMenu_InfoList> list;
    QString online_times; // the player's online time in seconds
    QString total_money;
    QList<OTHori_Title> horizontal_title;
    H5HOST_RECORD(list, online_times, total_money, horizontal_title)
};

using NVOnlineTimeModel = NVMenuReply<OTMenu_Info>;
