/*
 * Carries picks into a newly loaded menu: packs are matched by good_id, each pick is rebuilt from
 * the new pool, and picks whose slot or prop is gone are dropped.
 */
#include "NVTimeLimitGiftModel.h"

#include <algorithm>

void keepPicks(NVTimeLimitGiftModel &after, const NVTimeLimitGiftModel &before)
{
    for (TLList &pack : after.menu_info.list) {
        const auto was = std::find_if(before.menu_info.list.cbegin(), before.menu_info.list.cend(),
                                      [&](const TLList &old) { return old.good_id == pack.good_id; });
        if (was == before.menu_info.list.cend() || !was->temporaryDic || pack.is_buy == 1 || pack.is_all_fixed != 1)
            continue;
        // Clamped to the pool: an optional_num of 5 with 3 props leaves slots 0 to 2, and a
        // negative one leaves none.
        const qint64 slotCount = std::clamp<qint64>(pack.optional_num, 0, pack.optional_gift.size());
        QMap<QString, Fixed_Gift> kept;
        for (auto it = was->temporaryDic->cbegin(); it != was->temporaryDic->cend(); ++it) {
            // A key is the slot plus 100, so "102" is slot 2. Text that is no number converts to
            // 0, gives -100 and is dropped below.
            const qint64 slot = it.key().toLongLong() - 100;
            const auto inPool = std::find_if(pack.optional_gift.cbegin(), pack.optional_gift.cend(),
                                             [&](const Optional_Gift &prop) { return prop.mid == it->mid; });
            if (slot < 0 || slot >= slotCount || inPool == pack.optional_gift.cend())
                continue;
            // As the pool offers it now, shown as picked.
            Fixed_Gift picked = *inPool;
            picked.state = 2;
            kept.insert(it.key(), picked);
        }
        // Leaves temporaryDic without a value, as before a first pick, rather than holding an
        // empty map.
        if (kept.isEmpty())
            continue;
        pack.temporaryDic = kept;
        pack.chooseOrder.clear();
        for (const QString &key : was->chooseOrder) {
            if (kept.contains(key))
                pack.chooseOrder << key;
        }
    }
}
