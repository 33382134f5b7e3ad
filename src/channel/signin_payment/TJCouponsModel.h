#pragma once

#include "Value.h"

#include <QJsonValue>
#include <QString>

// One of the player's coupons as the coupon picker lists it.
struct TJCouponsModel {
    QString gamename;
    QString cid;
    QString coupon_name;
    QString pay_money;    // the order amount from which it can be used
    QString coupon_money; // its value, yuan
    QString av_time;      // the validity text
    QString av;           // "1": usable for this order
    QString gid;          // 0: valid for every game

    static TJCouponsModel initWithDictionary(const QJsonValue &entry)
    {
        const auto field = [&entry](const char *key) { return Value::text(Value::member(entry, QLatin1String(key))); };
        TJCouponsModel m;
        m.gamename = field("gamename");
        m.cid = field("cid");
        m.coupon_name = field("coupon_name");
        m.pay_money = field("pay_money");
        m.coupon_money = field("coupon_money");
        m.av_time = field("av_time");
        m.av = field("av");
        m.gid = field("gid");
        return m;
    }
};
