/*
 * Reduces a tier's service flags to one state and builds the texts shown for it. The locked and
 * claimed tests go through that state; the free-activation and badge tests read the flags
 * themselves, so they are stricter about values other than 0 and 1.
 */
#include "NVTierState.h"

#include <QStringList>

NVTierState::State NVTierState::of(const RPList &tier)
{
    const bool claimed = tier.prop_get == 1;
    if (tier.is_open == 1)
        return claimed ? State::ActiveClaimed : State::ActiveUnclaimed;
    // A locked tier stays Locked even with prop_get 1, so isClaimed answers false for it.
    if (tier.is_buy != 1)
        return State::Locked;
    return claimed ? State::BoughtClaimed : State::BoughtUnclaimed;
}

bool NVTierState::isLocked(const RPList &tier)
{
    return of(tier) == State::Locked;
}

bool NVTierState::isClaimed(const RPList &tier)
{
    const State state = of(tier);
    return state == State::ActiveClaimed || state == State::BoughtClaimed;
}

bool NVTierState::waitsForFreeActivation(const RPList &tier)
{
    return tier.is_open == 0 && tier.is_buy == 0 && tier.free_times >= 1;
}

bool NVTierState::showsBadge(const RPList &tier)
{
    // A prop_get of 2 on an open tier gives ActiveUnclaimed but no badge.
    return tier.is_open == 1 && tier.prop_get == 0;
}

QString NVTierState::claimTitle()
{
    return QStringLiteral("一键领取");
}

QString NVTierState::claimedTitle()
{
    return QStringLiteral("已领取");
}

QString NVTierState::freeTitle()
{
    return QStringLiteral("免费激活");
}

QString NVTierState::priceTitle(const RPList &tier)
{
    return QStringLiteral("%1元激活").arg(tier.money);
}

QString NVTierState::moneyText(const RPList &tier)
{
    return QStringLiteral("%1元").arg(tier.money);
}

QString NVTierState::itemsText(const QList<Items> &items)
{
    // An empty list gives an empty string. Both arguments go in at once, so a "%2" inside a name
    // stays as text.
    QStringList lines;
    for (const Items &item : items)
        lines << QStringLiteral("%1 * %2").arg(item.name, QString::number(item.amount));
    return lines.join(QLatin1Char('\n'));
}
