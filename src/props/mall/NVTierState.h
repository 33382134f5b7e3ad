#pragma once

#include "Items.h"
#include "NVResourcesPropsModel.h"

#include <QList>

#include <QString>

// What a mall tier (resource store, sponsor tiers) offers, from its flags as the service
// sends them; every flag is compared with 1 exactly.
namespace NVTierState {

enum class State {
    ActiveUnclaimed, // is_open 1, prop_get not 1: "一键领取"
    ActiveClaimed,   // is_open 1, prop_get 1: "已领取"
    Locked,          // neither open nor bought: "%@元激活" and "免费激活"
    BoughtUnclaimed, // bought but not open, prop_get not 1: "一键领取"
    BoughtClaimed,   // bought but not open, prop_get 1: "已领取"
};

State of(const RPList &tier);
bool isLocked(const RPList &tier);
bool isClaimed(const RPList &tier);
// Locked with nothing paid and a free activation pending: its countdown runs and shows.
bool waitsForFreeActivation(const RPList &tier);
// The tier button's claimable badge: open and not yet claimed.
bool showsBadge(const RPList &tier);

QString claimTitle();      // "一键领取"
QString claimedTitle();    // "已领取"
QString freeTitle();       // "免费激活"
QString priceTitle(const RPList &tier); // "%@元激活"
QString moneyText(const RPList &tier);  // "%@元"

// The item lines of a tier's list: "name * amount" a line, no line break after the last.
QString itemsText(const QList<Items> &items);

} // namespace NVTierState
