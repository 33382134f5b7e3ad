/*
 * Answers the coin shop's calls from the seeded shop object and the Holdings of one role, which
 * the caller passes in and which take the changes; the shop itself keeps no progress. A round is
 * three sign-ins on different days, then the luxury gift, and the next sign-in opens a new round.
 * The coins earned that way are spent in exchange, which takes its rows from gifts.
 */
#include "PropsShop.h"
#include "Clock.h"
#include "ServiceAnswer.h"
#include "Value.h"

using namespace ServiceAnswer;

namespace {

const QString kCoins = QStringLiteral("coins");
constexpr qint64 kSteps = 3;

QDate today()
{
    return Clock::current().currentDateTime().date();
}

} // namespace

PropsShop::PropsShop(const SeedProps &seed, const PropsCatalogue &catalogue)
    : m_seed(seed.shop)
    , m_catalogue(catalogue)
{
}

QJsonArray PropsShop::games() const
{
    return m_catalogue.rewards(m_seed.value(QStringLiteral("games"))).toArray();
}

QJsonObject PropsShop::coins(PropsLedger::Holdings &held) const
{
    started(held);
    const bool signedToday = held.lastSignIn == today();
    QJsonArray steps;
    const QJsonArray seeded = m_seed.value(QStringLiteral("steps")).toArray();
    for (qint64 i = 0; i < seeded.size(); ++i) {
        QJsonObject step = seeded.at(i).toObject();
        qint64 status = 0;
        // A status of 2 means taken, 1 open now and 0 closed. With signIns 1 and no sign-in today
        // the three steps show 2, 1, 0; after today's sign-in they show 2, 2, 0, because the third
        // waits for another day. Rows past the third follow the luxury gift instead.
        if (i < kSteps)
            status = held.signIns > i ? 2 : (held.signIns == i && !signedToday ? 1 : 0);
        else
            status = held.luxuryClaimed ? 2 : (held.signIns == kSteps ? 1 : 0);
        step.insert(QStringLiteral("gift_status"), status);
        steps.append(step);
    }
    return QJsonObject{{kCoins, QString::number(held.coins)}, {QStringLiteral("gift"), steps}};
}

QJsonObject PropsShop::signIn(PropsLedger::Holdings &held) const
{
    started(held);
    // Tested before the reset below, so taking the luxury gift on the day of the third sign-in
    // does not open a new round that same day.
    if (held.lastSignIn == today())
        return refuse(QStringLiteral("今日已签到"));
    // A round whose luxury gift was taken starts again.
    if (held.luxuryClaimed) {
        held.signIns = 0;
        held.luxuryClaimed = false;
    }
    // After the reset above, a count of three means the luxury gift is still waiting. Missed days
    // do not matter: a gap leaves the count as it is.
    if (held.signIns >= kSteps)
        return refuse(QStringLiteral("请先领取豪华礼包"));
    ++held.signIns;
    held.lastSignIn = today();
    held.coins += Value::integerValue(m_seed.value(QStringLiteral("sign_in_coins")));
    return accept(QStringLiteral("签到成功"), QJsonObject{{kCoins, QString::number(held.coins)}});
}

QJsonObject PropsShop::luxuryGift(PropsLedger::Holdings &held) const
{
    started(held);
    // signIns stays at three once the gift is taken, so this flag is what stops a second payout.
    if (held.luxuryClaimed)
        return refuse(QStringLiteral("已领取"));
    if (held.signIns < kSteps)
        return refuse(QStringLiteral("签到未满三天"));
    held.luxuryClaimed = true;
    held.coins += Value::integerValue(m_seed.value(QStringLiteral("luxury_coins")));
    return accept(QStringLiteral("领取成功"), QJsonObject{{kCoins, QString::number(held.coins)}});
}

QJsonArray PropsShop::gifts(PropsLedger::Holdings &held) const
{
    QJsonArray rows = m_catalogue.rewards(m_seed.value(QStringLiteral("gifts"))).toArray();
    for (QJsonValueRef ref : rows) {
        QJsonObject row = ref.toObject();
        row.insert(QStringLiteral("status"), held.exchanged.contains(Value::text(row.value(QStringLiteral("id")))) ? 1 : 0);
        ref = row;
    }
    return rows;
}

QJsonObject PropsShop::exchange(const QString &rowId, PropsLedger::Holdings &held) const
{
    started(held);
    for (const QJsonValue &value : gifts(held)) {
        const QJsonObject row = value.toObject();
        if (rowId.isEmpty() || Value::text(row.value(QStringLiteral("id"))) != rowId)
            continue;
        if (held.exchanged.contains(rowId))
            return refuse(QStringLiteral("已兑换"));
        const qint64 price = Value::integerValue(row.value(kCoins));
        // A price equal to the balance passes and leaves 0. The refusals come before the
        // deduction, so a refused exchange costs no coins and does not mark the row.
        if (held.coins < price)
            return refuse(QStringLiteral("Novu币不足"));
        held.coins -= price;
        held.exchanged.insert(rowId);
        return accept(QStringLiteral("兑换成功"), QJsonObject{{kCoins, QString::number(held.coins)},
                                                          {QStringLiteral("list"), row.value(QStringLiteral("items"))}});
    }
    return refuse(QStringLiteral("商品不存在"));
}

PropsLedger::Holdings &PropsShop::started(PropsLedger::Holdings &held) const
{
    // The flag marks first use, not the balance, so a role that has spent down to 0 is not given
    // the seeded coins again.
    if (!held.started) {
        held.started = true;
        held.coins = Value::integerValue(m_seed.value(kCoins));
    }
    return held;
}
