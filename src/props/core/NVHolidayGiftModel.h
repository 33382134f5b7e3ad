#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 10, holiday welfare.
struct HGProp_List {
    QString ID; // key "id"; sent as the remark of a claim
    QString contents;
    QString title;
    QString total_money;
    qint64 is_open = 0;
    qint64 is_get = 0;
    QList<HGItems> items;
    H5HOST_RECORD(ID, contents, title, total_money, is_open, is_get, items)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct HGList {
    QList<HGProp_List> prop_list;
    QString ID; // key "id"; sent as the good id of a claim
    QString contents;
    QString title;
    QString start_time;
    QString end_time;
    H5HOST_RECORD(prop_list, ID, contents, title, start_time, end_time)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct HGMenu_Info {
    HGList list; // one record, not a list
    H5HOST_RECORD(list)
};

using NVHolidayGiftModel = NVMenuReply<HGMenu_Info>;
