#pragma once

#include "Items.h"
#include "NVMenuReplyModel.h"

#include <optional>

// Menu 2, time-limited gifts.
struct TLList {
    QString good_id;   // sent with the pack's purchase
    QString gift_name;
    qint64 is_buy = 0;
    QString gift_money; // price
    qint64 optional_num = 0; // optional props the player picks
    qint64 is_all_fixed = 0; // 1 when the pack offers optional props to pick
    QList<Fixed_Gift> fixed_gift;
    QList<Optional_Gift> optional_gift;
    // Client-side: the optional props picked so far, by slot key; none until the first pick.
    std::optional<QMap<QString, Fixed_Gift>> temporaryDic;
    // Client-side: the slot keys of temporaryDic in the order their props were picked (a
    // slot picked again moves to the end).
    QStringList chooseOrder;
    H5HOST_RECORD(good_id, gift_name, is_buy, gift_money, optional_num, is_all_fixed, fixed_gift, optional_gift)
};

struct TLMenu_Info {
    QString gift_no_name;
    QString day;
    QString gift_no;
    QString name;
    QString cache;
    QString refresh_time; // seconds until the offers change
    QList<TLList> list;
    H5HOST_RECORD(gift_no_name, day, gift_no, name, cache, refresh_time, list)
};

using NVTimeLimitGiftModel = NVMenuReply<TLMenu_Info>;

// Gives the packs of after the picks the player made in the same packs of before (same
// good_id, not bought): each picked prop that is still in its pack's pool, in a slot the pack
// still has. For a menu loaded again under the pane the player is picking in.
void keepPicks(NVTimeLimitGiftModel &after, const NVTimeLimitGiftModel &before);
