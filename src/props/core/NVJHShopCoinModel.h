#pragma once

#include "Record.h"

// A daily sign-in step of the "/shop/coins" result.
struct NVJHShopCoinModel {
    QString gift_id;
    qint64 gift_status = 0; // 0 normal, 1 claimable, 2 done
    QString gift_title;
    QString gift_desc;
    H5HOST_RECORD(gift_id, gift_status, gift_title, gift_desc)
};
