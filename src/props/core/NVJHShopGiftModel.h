#pragma once

#include "Items.h"

// A coin-shop row of "/shop/gift".
struct NVJHShopGiftModel {
    QString ID; // key "id"; sent as the good id of an exchange
    qint64 status = 0; // 1 when already exchanged
    QString title;
    QString contents;
    QString coins; // price in shop coins
    QList<NVJHGiftItems> items;
    H5HOST_RECORD(ID, status, title, contents, coins, items)
    H5HOST_RECORD_KEYS({"ID", "id"})
};
