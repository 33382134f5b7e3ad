#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 15, online-time turntable.
struct BTRules {
    QString ID;           // key "id"; good id of the step claim
    QString online_times; // minutes online the step requires
    qint64 get_nums = 0;  // draws the step grants
    qint64 is_open = 0;
    qint64 is_get = 0;
    H5HOST_RECORD(ID, online_times, get_nums, is_open, is_get)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct BTList {
    QString ID; // key "id"
    QString title;
    QString content;
    qint64 bugs_nums = 0; // draws left
    QList<BTRules> rules;
    QList<BTItems> items;
    BTRareItems rare_items; // one record
    H5HOST_RECORD(ID, title, content, bugs_nums, rules, items, rare_items)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct BTMenu_Info {
    BTList list; // one record, not a list
    H5HOST_RECORD(list)
};

using NVBugTurnTableModel = NVMenuReply<BTMenu_Info>;
