#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menus 3, 4, 5 (privilege packs), 7 (limit-buy packs) and 9 (daily welfare).
struct List {
    QString good_id;
    qint64 lost_time = 0; // seconds left of a limit-buy offer
    QString money;
    QString good_name;
    QString good_desc;
    qint64 is_buy = 0;
    qint64 refresh_time = 0; // seconds until a privilege tier resets
    qint64 is_get = 0;
    QString content;
    QString ID; // key "id"
    QString total_money;
    QString title;
    qint64 is_open = 0;
    QList<Items> items;
    H5HOST_RECORD(good_id, lost_time, money, good_name, good_desc, is_buy, refresh_time, is_get, content, ID,
                  total_money, title, is_open, items)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct Menu_Info {
    qint64 get_nums = 0;
    QString total_money; // the player's cumulative charge
    QList<List> list;
    H5HOST_RECORD(get_nums, total_money, list)
};

using NVJHPropsModel = NVMenuReply<Menu_Info>;
