#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

// Menus 11 (resource store) and 14 (sponsor tiers).
struct RPList {
    qint64 is_open = 0;
    qint64 free_times = 0; // seconds left of the tier's free period
    QString ID;            // key "id"; good id and remarks of the tier's claim and order
    QString title;
    QString rule_content;
    QString money; // activation price
    QString prop_img;
    QString game_coin;
    qint64 welfare_nums = 0;
    qint64 super_welfare_nums = 0;
    qint64 prop_get = 0;
    qint64 is_buy = 0;
    QList<RPFree_Items> free_items; // "立即领取"
    QList<RPItems> items;           // "每日领取"
    H5HOST_RECORD(is_open, free_times, ID, title, rule_content, money, prop_img, game_coin, welfare_nums,
                  super_welfare_nums, prop_get, is_buy, free_items, items)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

struct RPMenu_Info {
    QList<RPList> list;
    H5HOST_RECORD(list)
};

using NVResourcesPropsModel = NVMenuReply<RPMenu_Info>;
