#include "PropsCatalogue.h"
#include "Clock.h"
#include "Value.h"

#include <QDateTime>

namespace {

const QString kOnlineMenu = QStringLiteral("8");
const QString kTurntableMenu = QStringLiteral("15");

// A countdown seeded as a period in seconds ends at the next multiple of the period counted
// from today's midnight: a daily reset ends at midnight, a half-hourly one on the half hour.
qint64 secondsLeft(qint64 period)
{
    const qint64 sinceMidnight = QTime(0, 0).secsTo(Clock::current().currentDateTime().time());
    return period - sinceMidnight % period;
}

bool isCountdown(const QString &key)
{
    return key == QLatin1String("refresh_time") || key == QLatin1String("lost_time")
        || key == QLatin1String("free_times");
}

bool isPicture(const QString &key)
{
    return key == QLatin1String("icon") || key == QLatin1String("prop_img");
}

// An event's start or end, seeded as a number of days from today.
bool isEventDay(const QString &key)
{
    return key == QLatin1String("start_time") || key == QLatin1String("end_time");
}

qint64 minutes(const QJsonValue &value)
{
    return Value::text(value).toLongLong();
}

// The rules of the online-time turntable's one list record.
QJsonArray turntableRules(const QJsonObject &menu)
{
    return menu.value(QStringLiteral("menu_info")).toObject().value(QStringLiteral("list")).toObject().value(
        QStringLiteral("rules")).toArray();
}

} // namespace

PropsCatalogue::PropsCatalogue(const SeedProps &seed)
    : m_seed(seed)
{
}

QJsonObject PropsCatalogue::boot(const PropsLedger::RoleState &state) const
{
    QJsonObject data = m_seed.boot;
    data.insert(QStringLiteral("luck_get"), state.luckClaimed ? 1 : 0);
    return data;
}

QJsonArray PropsCatalogue::redlist(const PropsLedger::RoleState &state) const
{
    QJsonArray list;
    for (const QJsonValue &id : m_seed.boot.value(QStringLiteral("menu_list")).toArray())
        list.append(QJsonObject{{QStringLiteral("menu_id"), id},
                                {QStringLiteral("red_status"), state.dayGifts.contains(id.toString()) ? 0 : 1}});
    return list;
}

QJsonObject PropsCatalogue::menu(const QString &menuId, const QJsonObject &ids,
                                 const PropsLedger::RoleState &state) const
{
    QJsonObject data = localized(m_seed.menus.value(menuId)).toObject();
    for (const char *key : {"game_id", "server_id", "role_id"})
        data.insert(QLatin1String(key), ids.value(QLatin1String(key)));
    data.insert(QStringLiteral("menu_id"), menuId);
    data.insert(QStringLiteral("day_gift_get"), state.dayGifts.contains(menuId) ? 1 : 0);

    // The online-time menus follow the time the role has been online today.
    const qint64 online = PropsLedger::onlineSeconds(state);
    QJsonObject info = data.value(QStringLiteral("menu_info")).toObject();
    if (menuId == kOnlineMenu) {
        info.insert(QStringLiteral("online_times"), QString::number(online));
        QJsonArray tiers = info.value(QStringLiteral("list")).toArray();
        for (QJsonValueRef tierRef : tiers) {
            QJsonObject tier = tierRef.toObject();
            const bool reached = online / 60 >= minutes(tier.value(QStringLiteral("online_times")));
            QJsonArray rules = tier.value(QStringLiteral("pay_rules")).toArray();
            for (QJsonValueRef rule : rules) {
                QJsonObject r = rule.toObject();
                r.insert(QStringLiteral("is_open"), reached ? 1 : 0);
                rule = r;
            }
            tier.insert(QStringLiteral("pay_rules"), rules);
            tierRef = tier;
        }
        info.insert(QStringLiteral("list"), tiers);
    } else if (menuId == kTurntableMenu) {
        const QStringList reached = reachedSteps(online);
        QJsonObject list = info.value(QStringLiteral("list")).toObject();
        QJsonArray rules = list.value(QStringLiteral("rules")).toArray();
        for (QJsonValueRef rule : rules) {
            QJsonObject r = rule.toObject();
            r.insert(QStringLiteral("is_open"), reached.contains(Value::text(r.value(QStringLiteral("id")))) ? 1 : 0);
            rule = r;
        }
        list.insert(QStringLiteral("rules"), rules);
        info.insert(QStringLiteral("list"), list);
    }
    data.insert(QStringLiteral("menu_info"), info);
    return data;
}

QJsonArray PropsCatalogue::dayGift() const
{
    return localized(m_seed.gifts.value(QStringLiteral("day_gift"))).toArray();
}

QJsonArray PropsCatalogue::luckyGift() const
{
    return localized(m_seed.gifts.value(QStringLiteral("lucky_gift"))).toArray();
}

QJsonObject PropsCatalogue::levelGift(qint64 level) const
{
    const QJsonObject gifts = m_seed.gifts.value(QStringLiteral("level_gifts")).toObject();
    const QJsonObject time = m_seed.boot.value(QStringLiteral("time")).toObject();
    for (const QJsonValue &range : time.value(QStringLiteral("level_list")).toArray()) {
        const QStringList ends = range.toString().split(QLatin1Char(','));
        if (ends.size() == 2 && ends[0].trimmed().toLongLong() <= level && level <= ends[1].trimmed().toLongLong())
            return localized(gifts.value(range.toString())).toObject();
    }
    return QJsonObject();
}

std::optional<PropsCatalogue::Good> PropsCatalogue::good(const QString &menuId, const QString &goodId) const
{
    const QJsonObject info = m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject();
    const auto firstText = [](const QJsonObject &row, std::initializer_list<const char *> keys) {
        for (const char *key : keys) {
            if (const QString text = Value::text(row.value(QLatin1String(key))); !Value::isBlank(text))
                return text;
        }
        return QString();
    };
    for (const QJsonValue &value : info.value(QStringLiteral("list")).toArray()) {
        const QJsonObject row = value.toObject();
        // Packs are named by good_id, tiers by their id.
        if (firstText(row, {"good_id", "id"}) == goodId && !goodId.isEmpty())
            return Good{firstText(row, {"gift_name", "good_name", "title"}),
                        firstText(row, {"gift_money", "money", "total_money"})};
    }
    return std::nullopt;
}

QStringList PropsCatalogue::reachedSteps(qint64 seconds) const
{
    QStringList reached;
    for (const QJsonValue &rule : turntableRules(m_seed.menus.value(kTurntableMenu))) {
        const QJsonObject r = rule.toObject();
        if (seconds / 60 >= minutes(r.value(QStringLiteral("online_times"))))
            reached.append(Value::text(r.value(QStringLiteral("id"))));
    }
    return reached;
}

QJsonValue PropsCatalogue::localized(const QJsonValue &value, const QString &key) const
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = localized(it.value(), it.key());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (QJsonValueRef element : array)
            element = localized(element);
        return array;
    }
    if (isPicture(key) && value.toString().startsWith(QLatin1String("/images/")))
        return m_baseUrl + value.toString();
    if (isCountdown(key)) {
        const qint64 period = Value::text(value).toLongLong();
        if (period <= 0)
            return value;
        const qint64 left = secondsLeft(period);
        return value.isString() ? QJsonValue(QString::number(left)) : QJsonValue(left);
    }
    if (isEventDay(key) && value.isDouble()) {
        const QDate day = Clock::current().currentDateTime().date().addDays(value.toInteger());
        const QTime time = key == QLatin1String("start_time") ? QTime(0, 0) : QTime(23, 59, 59);
        return QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value;
}
