/*
 * Turns a tier's flags, amounts and times into what a pane shows and sends: a button state, a
 * claim path, a count-down key and text, and coloured lines. The functions keep no state between
 * calls, and showsRecharge alone reads something besides its arguments, a bundled property list.
 * vipState and sponsorState take no menu id, so the caller has to pick the one that fits the menu.
 */
#include "NVPrivilegeTier.h"

#include "PropertyList.h"
#include "Value.h"

#include <limits>

namespace {

const QColor kText(85, 53, 61);

// The text in font and kText, with a run from 5 of length in colour: both lines lead with
// five characters ("已经充值：", "(累计充值") before their amount.
AttributedText amountLine(const QString &text, int length, const QFont &font, const QColor &color)
{
    TextAttributes whole;
    whole.font = font;
    whole.color = kText;
    AttributedText line(text, whole);
    TextAttributes amount;
    amount.font = font;
    amount.color = color;
    line.addAttributes(amount, 5, length);
    return line;
}

} // namespace

bool NVPrivilegeTier::isPrivilegeMenu(const QString &menuId)
{
    return menuId == QLatin1String("3") || menuId == QLatin1String("4") || menuId == QLatin1String("5");
}

qint64 NVPrivilegeTier::shownIndex(qint64 index, const QList<List> &tiers)
{
    // An empty list also gives 0, so the caller must still check the list before reading that
    // entry.
    return index >= 0 && index < tiers.size() ? index : 0;
}

bool NVPrivilegeTier::isSponsorMenu(const QString &menuId)
{
    return menuId == QLatin1String("4");
}

QString NVPrivilegeTier::claimPath(const QString &menuId)
{
    if (menuId == QLatin1String("3"))
        return QStringLiteral("/getprop/privilege");
    if (menuId == QLatin1String("4"))
        return QStringLiteral("/getprop/privilege4");
    if (menuId == QLatin1String("5"))
        return QStringLiteral("/getprop/privilege5");
    return QString();
}

bool NVPrivilegeTier::showsRecharge(const QString &menuId)
{
    if (menuId != QLatin1String("3"))
        return false;
    const auto plist = Bundle::plistResource(QStringLiteral("NVJHPLIST"));
    // Without the property list the answer is false, and the test order keeps a missing list from
    // being read.
    return plist && Value::text(plist->value(QStringLiteral("openRecharge"))) == QLatin1String("1");
}

NVPrivilegeTier::VIPState NVPrivilegeTier::vipState(const List &tier)
{
    // Tested before is_get, so a tier with is_open 0 and is_get 1 is Locked. Any nonzero is_open
    // counts as open here, whereas sponsorState asks for exactly 1.
    if (tier.is_open == 0)
        return VIPState::Locked;
    return tier.is_get != 0 ? VIPState::Claimed : VIPState::Claimable;
}

NVPrivilegeTier::SponsorState NVPrivilegeTier::sponsorState(const List &tier)
{
    const bool claimed = tier.is_get == 1;
    const bool bought = tier.is_buy == 1;
    if (tier.is_open == 1) {
        if (claimed)
            return SponsorState::Claimed;
        return bought ? SponsorState::OpenBought : SponsorState::Open;
    }
    // Being claimed counts on a closed tier only if it was bought: is_open 0 with is_get 1 gives
    // Locked when is_buy is 0, and Claimed when it is 1.
    if (!bought)
        return SponsorState::Locked;
    return claimed ? SponsorState::Claimed : SponsorState::Bought;
}

bool NVPrivilegeTier::waitsForCountdown(const List &tier)
{
    return tier.is_open == 0 && tier.is_get == 0 && tier.refresh_time > 0;
}

QString NVPrivilegeTier::countdownKey(const QString &menuId, const List &tier)
{
    // The menu id must come first and hold no dash, because NVPrivilegeCountdowns::finish takes
    // the text before the first dash as the menu to reload. Filling the three places in one call
    // keeps a "%1" inside a title from being replaced.
    return QStringLiteral("%1-%2%3").arg(menuId, tier.title, tier.ID);
}

QString NVPrivilegeTier::countdownText(qint64 remainingSeconds)
{
    // The service's seconds fit a 32-bit count; anything beyond is clamped rather than wrapped.
    const qint64 t = qBound(qint64(0), remainingSeconds, qint64(std::numeric_limits<qint32>::max()));
    const qint64 d = t / 86400;
    // For 90300 seconds: 90300 / 86400 is 1 day, 25 hours modulo 24 leaves 1, and 1505 minutes
    // modulo 60 leaves 5.
    const qint64 h = (t / 3600) % 24;
    const qint64 m = (t / 60) % 60;
    // Without this branch the last minute would show the prefix alone, since the pieces below are
    // left out when zero.
    if (d == 0 && h == 0 && m == 0)
        return QStringLiteral("倒计时：%1秒").arg(t % 60);
    const auto piece = [](qint64 value, const QString &unit) {
        return value == 0 ? QString() : QString::number(value) + unit;
    };
    return QStringLiteral("倒计时：") + piece(d, QStringLiteral("天")) + piece(h, QStringLiteral("时"))
        + piece(m, QStringLiteral("分"));
}

QString NVPrivilegeTier::claimTitle()
{
    return QStringLiteral("一键领取");
}

QString NVPrivilegeTier::claimedTitle()
{
    return QStringLiteral("已领取");
}

QString NVPrivilegeTier::freeTitle()
{
    return QStringLiteral("免费领取");
}

QString NVPrivilegeTier::buyNowTitle()
{
    return QStringLiteral("立即领取");
}

QString NVPrivilegeTier::rechargeTitle()
{
    return QStringLiteral("充 值");
}

QString NVPrivilegeTier::priceTitle(const List &tier)
{
    return QStringLiteral("¥%1购买").arg(tier.total_money);
}

AttributedText NVPrivilegeTier::moneyText(const QString &menuId, const QString &totalMoney, const QFont &font)
{
    const QString text = QStringLiteral("%1充值：%2元")
                             .arg(menuId == QLatin1String("3") ? QStringLiteral("已经") : QStringLiteral("累计"),
                                  totalMoney);
    // The extra 1 takes the "元" after the amount into the coloured run: "12" gives a length of 3.
    // requirementText passes the bare size, so its "元" keeps the text colour.
    return amountLine(text, int(totalMoney.size()) + 1, font, QColor(242, 66, 66));
}

AttributedText NVPrivilegeTier::requirementText(const QString &amount, const QFont &font)
{
    return amountLine(QStringLiteral("(累计充值%1元领取)").arg(amount), int(amount.size()), font, QColor(225, 41, 87));
}
