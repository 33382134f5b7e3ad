#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menu 6, cumulative charge.
struct TCSBList {
    QString full_id; // sent as the good id of a claim
    QString content;
    QString total_money;
    QString title;
    QString sendertitle; // client-side: the tier title the pane copies in
    qint64 is_get = 0;
    qint64 is_open = 0;
    QList<TCItems> items;
    H5HOST_RECORD(full_id, content, total_money, title, is_get, is_open, items)
};

struct TCList {
    QString content;
    QString ID; // key "id"; sent as the remark of a claim
    QString total_money;
    QString title;
    qint64 refresh_time = 0;
    qint64 day_nums = 0;
    QList<TCSBList> list;
    H5HOST_RECORD(content, ID, total_money, title, refresh_time, day_nums, list)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct TCMenu_Info {
    QString total_money;
    QList<TCList> list;
    H5HOST_RECORD(total_money, list)
};

using NVTotalChargeModel = NVMenuReply<TCMenu_Info>;
