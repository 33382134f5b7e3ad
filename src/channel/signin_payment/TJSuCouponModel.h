#pragma once

#include "Record.h"

#include <QString>

// One coupon of the coupon centre or of the player's own coupons.
struct TJSuCouponModel {
    QString gamename;     // the game it applies to
    QString time;         // validity, as the coupon centre shows it
    qint64 cid = 0;       // the coupon's id
    QString coupon_money; // the amount taken off
    QString pay_money;    // the order amount from which it applies
    QString is_get;       // true text once claimed
    QString end_time;     // expiry, as my coupons show it
    H5HOST_RECORD(gamename, time, cid, coupon_money, pay_money, is_get, end_time)
};
