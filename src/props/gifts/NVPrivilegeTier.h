#pragma once

#include "AttributedText.h"
#include "NVJHPropsModel.h"

#include <QFont>
#include <QString>

// What a privilege tier (menus 3, 4 and 5) offers, from its flags as the service sends them,
// and the texts both privilege panes show for it. Menus 3 and 5 are VIP packs, opened by the
// player's top-up and then claimed free; menu 4 holds sponsor packs, bought or opened free
// when their count-down has run out.
namespace NVPrivilegeTier {

bool isPrivilegeMenu(const QString &menuId);
// The tier a binding shows for the window's index: that one, or the first when the list has
// shrunk since the index was chosen (the window keeps it across reloads).
qint64 shownIndex(qint64 index, const QList<List> &tiers);
bool isSponsorMenu(const QString &menuId);
// The claim path of a privilege menu; empty for any other menu.
QString claimPath(const QString &menuId);
// The recharge button is offered on menu 3 when the bundle's NVJHPLIST has openRecharge "1".
bool showsRecharge(const QString &menuId);

// The claim button of a VIP tier.
enum class VIPState {
    Claimed,   // open and claimed: "已领取", inactive
    Claimable, // open: "一键领取", active
    Locked,    // not open: "一键领取", inactive
};
VIPState vipState(const List &tier);

// The buttons of a sponsor tier.
enum class SponsorState {
    Claimed,      // open or bought, and claimed: "已领取", inactive
    OpenBought,   // open and bought: "免费领取", active; its count-down is over
    Open,         // open: "免费领取", active
    Bought,       // bought, not open: "立即领取", active
    Locked,       // neither: the price to buy, "免费领取" inactive, and its count-down
};
SponsorState sponsorState(const List &tier);

// A sponsor tier counting down to its free opening: not open, not claimed, time left.
bool waitsForCountdown(const List &tier);
// The count-down of a tier: the menu id, "-", the tier's title and ID.
QString countdownKey(const QString &menuId, const List &tier);
// "倒计时：1天5分" down to the minute, "倒计时：59秒" in the last minute.
QString countdownText(qint64 remainingSeconds);

QString claimTitle();     // "一键领取"
QString claimedTitle();   // "已领取"
QString freeTitle();      // "免费领取"
QString buyNowTitle();    // "立即领取"
QString rechargeTitle();  // "充 值"
QString priceTitle(const List &tier); // "¥%@购买" with the tier's total_money

// "已经充值：12元" (menu 3) or "累计充值：12元" in font, the amount and "元" in red.
AttributedText moneyText(const QString &menuId, const QString &totalMoney, const QFont &font);
// "(累计充值30元领取)" in font, the amount in pink.
AttributedText requirementText(const QString &amount, const QFont &font);

} // namespace NVPrivilegeTier
