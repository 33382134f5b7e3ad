/*
 * Decides whether a role may have a reward or a turntable draw, and books it when it may. Each
 * public method finds the claimed row in the catalogue by the ids of the request, refuses ids that
 * do not fit its menu, then checks purchase, draws, charge or online time. Only then does it write
 * to the role's records, through the references the Claim carries, so a refusal leaves them as
 * they were. Claims of one day are keyed in the day state, those that hold for good in the
 * holdings.
 */
#include "PropsClaims.h"
#include "ServiceAnswer.h"
#include "Value.h"

#include <QJsonArray>

using namespace ServiceAnswer;

namespace {

const QString kList = QStringLiteral("list");
const QString kItems = QStringLiteral("items");

QString text(const QJsonObject &row, const char *key)
{
    return Value::text(row.value(QLatin1String(key)));
}

// The record of the array at key whose id field is id; empty when none is.
QJsonObject rowById(const QJsonObject &parent, const QString &key, const char *idKey, const QString &id)
{
    for (const QJsonValue &row : parent.value(key).toArray()) {
        if (!id.isEmpty() && text(row.toObject(), idKey) == id)
            return row.toObject();
    }
    return QJsonObject();
}

// The reply's list is an array in either case: centreGift() passes a single object, which becomes
// a list of one, while an array goes in unchanged.
QJsonObject granted(const QJsonValue &rewards)
{
    return accept(QStringLiteral("领取成功"), QJsonObject{{kList, rewards.isArray() ? rewards : QJsonArray{rewards}}});
}

} // namespace

PropsClaims::PropsClaims(const PropsCatalogue &catalogue, PropsLedger &ledger)
    : m_catalogue(catalogue)
    , m_ledger(ledger)
{
}

QJsonObject PropsClaims::draw(const QString &menuId, const Claim &claim)
{
    const bool online = menuId == QLatin1String("15");
    // Menu 15 draws once whatever remarks says. Elsewhere text that is no number converts to 0,
    // which the check below refuses together with counts such as 2 or 10.
    const qint64 turns = online ? 1 : claim.remarks.toLongLong();
    if (claim.menuId != menuId || (turns != 1 && turns != 5))
        return refuse(QStringLiteral("抽奖参数错误"));
    // All turns must be covered at once: five turns with four left are refused, not cut to four.
    if (m_catalogue.drawsLeft(menuId, claim.day) < turns)
        return refuse(QStringLiteral("抽奖次数不足"));

    // The wheel: its ordinary prizes, then the special one.
    QJsonObject wheel = m_catalogue.menuInfo(menuId);
    if (online)
        wheel = wheel.value(kList).toObject();
    QJsonArray prizes = wheel.value(kItems).toArray();
    if (wheel.value(QStringLiteral("rare_items")).isObject())
        prizes.append(wheel.value(QStringLiteral("rare_items")));
    // Checked before anything is booked, so an empty wheel costs no turns; drawIndex(0) gives 0,
    // which is no valid index into an empty array.
    if (prizes.isEmpty())
        return refuse(QStringLiteral("暂无奖品"));

    QJsonArray won;
    // Prizes are drawn with replacement, so five turns can win the same one twice. The special
    // prize weighs as much as an ordinary one: behind seven of those it has index 7 of 0 to 7, one
    // chance in eight.
    for (qint64 i = 0; i < turns; ++i)
        won.append(prizes.at(m_ledger.drawIndex(int(prizes.size()))));
    claim.day.draws[menuId] += turns;
    claim.day.prizes.insert(menuId, won);
    return accept(QStringLiteral("抽奖成功"), QJsonObject{{kList, won}});
}

QJsonObject PropsClaims::centreGift(const Claim &claim)
{
    const QJsonObject info = m_catalogue.menuInfo(QStringLiteral("13"));
    const QJsonObject gift = info.value(QStringLiteral("select_extra_items")).toObject();
    if (claim.menuId != QLatin1String("13") || claim.remarks != text(gift, "mid"))
        return refuse(QStringLiteral("奖品不存在"));
    if (m_catalogue.centreProgress(claim.day) < Value::integerValue(info.value(QStringLiteral("extra_items_nums"))))
        return refuse(QStringLiteral("抽奖次数不足，暂不能领取"));
    ++claim.day.centreClaims;
    return granted(gift);
}

QJsonObject PropsClaims::turntableStep(const Claim &claim)
{
    const QJsonObject turntable = m_catalogue.menuInfo(QStringLiteral("15")).value(kList).toObject();
    const QJsonObject step = rowById(turntable, QStringLiteral("rules"), "id", claim.goodId);
    if (claim.menuId != QLatin1String("15") || step.isEmpty())
        return refuse(QStringLiteral("奖励不存在"));
    if (!m_catalogue.reachedSteps(PropsLedger::onlineSeconds(claim.day)).contains(claim.goodId))
        return refuse(QStringLiteral("在线时长不足"));
    const QString key = PropsLedger::claimKey(claim.menuId, claim.goodId, claim.remarks);
    if (claim.day.claims.contains(key))
        return refuse(QStringLiteral("今日已领取"));
    claim.day.claims.insert(key);
    const qint64 draws = Value::integerValue(step.value(QStringLiteral("get_nums")));
    claim.day.grantedDraws += draws;
    return accept(QStringLiteral("领取成功"), QJsonObject{{QStringLiteral("get_nums"), draws}});
}

QJsonObject PropsClaims::privilege(const QString &menuId, const Claim &claim)
{
    QJsonObject refusal;
    const QJsonObject tier = boughtTier(menuId, claim, &refusal);
    return tier.isEmpty() ? refusal : grantToday(claim, tier.value(kItems));
}

QJsonObject PropsClaims::cumulative(const Claim &claim)
{
    // An unknown tier comes back as an empty object with no list in it, so the lookup of the row
    // finds nothing either, and the one check on row covers both ids.
    const QJsonObject tier = rowById(m_catalogue.menuInfo(QStringLiteral("6")), kList, "id", claim.remarks);
    const QJsonObject row = rowById(tier, kList, "full_id", claim.goodId);
    if (claim.menuId != QLatin1String("6") || row.isEmpty())
        return refuse(QStringLiteral("奖励不存在"));
    if (claim.standing.chargedToday < Value::doubleValue(row.value(QStringLiteral("total_money"))))
        return refuse(QStringLiteral("累计充值未达到领取条件"));
    return grantToday(claim, row.value(kItems));
}

QJsonObject PropsClaims::onlineTime(const Claim &claim)
{
    const QJsonObject info = m_catalogue.menuInfo(QStringLiteral("8"));
    const QJsonObject tier = rowById(info, kList, "tid", claim.goodId);
    if (claim.menuId != QLatin1String("8") || tier.isEmpty() || claim.remarks != claim.goodId)
        return refuse(QStringLiteral("奖励不存在"));
    // Whole minutes count: 1799 seconds give 29 and miss a tier of 30, 1800 reach it.
    if (PropsLedger::onlineSeconds(claim.day) / 60 < Value::integerValue(tier.value(QStringLiteral("online_times"))))
        return refuse(QStringLiteral("在线时长不足"));
    // Every cell of the tier whose column today's charge reaches, each once a day.
    const QJsonArray columns = info.value(QStringLiteral("horizontal_title")).toArray();
    const QJsonArray rules = tier.value(QStringLiteral("pay_rules")).toArray();
    QJsonArray rewards;
    for (qsizetype column = 0; column < rules.size(); ++column) {
        const QJsonObject rule = rules.at(column).toObject();
        const double threshold = Value::doubleValue(columns.at(column).toObject().value(QStringLiteral("total_money")));
        // Keyed by the cell's own pid, not by remarks, so a role that charges more later in the
        // day can claim the tier again and get just the columns newly reached.
        const QString key = PropsLedger::claimKey(claim.menuId, claim.goodId, text(rule, "pid"));
        if (claim.standing.chargedToday < threshold || claim.day.claims.contains(key))
            continue;
        claim.day.claims.insert(key);
        rewards.append(rule.value(kItems));
    }
    return rewards.isEmpty() ? refuse(QStringLiteral("今日已领取")) : granted(rewards);
}

QJsonObject PropsClaims::holiday(const Claim &claim)
{
    const QJsonObject event = m_catalogue.menuInfo(QStringLiteral("10")).value(kList).toObject();
    const QJsonObject pack = rowById(event, QStringLiteral("prop_list"), "id", claim.remarks);
    if (claim.menuId != QLatin1String("10") || claim.goodId != text(event, "id") || pack.isEmpty())
        return refuse(QStringLiteral("活动不存在"));
    if (claim.standing.chargedTotal < Value::doubleValue(pack.value(QStringLiteral("total_money"))))
        return refuse(QStringLiteral("累计充值未达到领取条件"));
    const QString key = PropsLedger::claimKey(claim.menuId, claim.goodId, claim.remarks);
    if (claim.held.claims.contains(key))
        return refuse(QStringLiteral("已领取"));
    // The holdings are not reset by a change of day, so the pack is given once and not once a day.
    claim.held.claims.insert(key);
    return granted(pack.value(kItems));
}

QJsonObject PropsClaims::tier(const QString &menuId, const Claim &claim)
{
    QJsonObject refusal;
    const QJsonObject tier = boughtTier(menuId, claim, &refusal);
    if (tier.isEmpty())
        return refusal;
    // The first claim of a tier adds what it gives at once to what it gives each day.
    const QString firstKey = PropsLedger::claimKey(menuId, claim.goodId);
    QJsonArray rewards = claim.held.claims.contains(firstKey) ? QJsonArray()
                                                              : tier.value(QStringLiteral("free_items")).toArray();
    for (const QJsonValue &item : tier.value(kItems).toArray())
        rewards.append(item);
    const QJsonObject reply = grantToday(claim, rewards);
    // Marked after the daily grant went through, so a refusal does not use up the first-claim
    // items.
    if (Value::text(reply.value(QStringLiteral("code"))) == QLatin1String("200"))
        claim.held.claims.insert(firstKey);
    return reply;
}

// The refusal must come in empty, since the tier is returned only if it still is at the end.
// Requiring remarks to equal good_id leaves one possible daily key for a tier, so other remarks
// cannot open a second claim of the day.
QJsonObject PropsClaims::boughtTier(const QString &menuId, const Claim &claim, QJsonObject *refusal) const
{
    const QJsonObject tier = rowById(m_catalogue.menuInfo(menuId), kList, "id", claim.goodId);
    if (claim.menuId != menuId || tier.isEmpty() || claim.remarks != claim.goodId)
        *refusal = refuse(QStringLiteral("档位不存在"));
    else if (!claim.standing.hasBought(menuId, claim.goodId)
             && !m_catalogue.isFreelyOpen(menuId, claim.goodId, claim.day)
             && !m_catalogue.isOpenByCharge(menuId, claim.goodId, claim.standing))
        *refusal = refuse(QStringLiteral("请先激活"));
    return refusal->isEmpty() ? tier : QJsonObject();
}

// The key joins menu, good and remarks, so callers must have matched all three against the
// catalogue first. PropsLedger::today() empties the day's claims on a new date, which opens the
// claim again.
QJsonObject PropsClaims::grantToday(const Claim &claim, const QJsonValue &rewards)
{
    const QString key = PropsLedger::claimKey(claim.menuId, claim.goodId, claim.remarks);
    if (claim.day.claims.contains(key))
        return refuse(QStringLiteral("今日已领取"));
    claim.day.claims.insert(key);
    return granted(rewards);
}
