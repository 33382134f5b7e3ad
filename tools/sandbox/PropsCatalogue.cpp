/*
 * Turns the seed into the JSON a role sees. localized() walks a seeded value and fills in picture
 * addresses, countdowns and event dates; withStanding() then lays the role's purchases, claims,
 * charges and online time over a menu's info. menu() and redlist() both take those two steps in
 * that order, so a red dot is judged on the same rows the menu shows. freePeriod() goes back to
 * the raw seed instead, because localized() replaces a period with the time left. The const
 * methods change no state: their answers follow from the seed, the base address, the arguments and
 * the Clock.
 */
#include "PropsCatalogue.h"
#include "Clock.h"
#include "Value.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

namespace {

const QString kTurntableMenu = QStringLiteral("15");

// A countdown seeded as a period in seconds ends at the next multiple of the period counted
// from today's midnight: a daily reset ends at midnight, a half-hourly one on the half hour.
qint64 secondsLeft(qint64 period)
{
    // With a period of 1800 at 10:10, 36600 seconds have passed, 600 of them in the current half
    // hour, so 1200 are left. Exactly on a boundary the result is the full period, not 0. The
    // period must be positive, which localized() checks first.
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
    return key == QLatin1String("icon") || key == QLatin1String("prop_img") || key == QLatin1String("game_bigico");
}

// An event's start or end, seeded as a number of days from today.
bool isEventDay(const QString &key)
{
    return key == QLatin1String("start_time") || key == QLatin1String("end_time");
}

qint64 minutes(const QJsonValue &value)
{
    // Text that is not a number converts to 0, which counts as reached from the first second.
    return Value::text(value).toLongLong();
}

// The rules of the online-time turntable's one list record.
QJsonArray turntableRules(const QJsonObject &menu)
{
    // A missing or differently shaped level gives an empty object or array, so the caller simply
    // sees no rules.
    return menu.value(QStringLiteral("menu_info")).toObject().value(QStringLiteral("list")).toObject().value(
        QStringLiteral("rules")).toArray();
}

QString text(const QJsonObject &row, const char *key)
{
    return Value::text(row.value(QLatin1String(key)));
}

// Runs change on every record of the array at key of parent.
void eachRow(QJsonObject &parent, const QString &key, const std::function<void(QJsonObject &)> &change)
{
    // Qt's JSON containers hand out copies, so a changed row has to be stored back into the array
    // and the array back into parent. A missing key ends up as an empty array.
    QJsonArray rows = parent.value(key).toArray();
    for (QJsonValueRef ref : rows) {
        QJsonObject row = ref.toObject();
        change(row);
        ref = row;
    }
    parent.insert(key, rows);
}

} // namespace

// m_seed is a reference, not a copy, so the seed must outlive the catalogue.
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

QJsonArray PropsCatalogue::redlist(const Standing &standing) const
{
    QJsonArray list;
    for (const QJsonValue &id : m_seed.boot.value(QStringLiteral("menu_list")).toArray()) {
        const QString menuId = Value::text(id);
        // The packs of menus 2 and 7 are sold, and handed over with the payment.
        const bool sold = menuId == QLatin1String("2") || menuId == QLatin1String("7");
        // hasMenu() keeps an id that is listed in the boot data but has no seeded menu at
        // red_status 0.
        const bool ready = !sold && hasMenu(menuId)
            && holdsReadyReward(withStanding(menuId, menuInfo(menuId), standing));
        list.append(QJsonObject{{QStringLiteral("menu_id"), id}, {QStringLiteral("red_status"), ready ? 1 : 0}});
    }
    return list;
}

bool PropsCatalogue::holdsReadyReward(const QJsonValue &value)
{
    if (value.isArray()) {
        const QJsonArray rows = value.toArray();
        return std::any_of(rows.begin(), rows.end(), [](const QJsonValue &row) { return holdsReadyReward(row); });
    }
    if (!value.isObject())
        return false;
    const QJsonObject row = value.toObject();
    const auto on = [&row](const char *key) { return Value::integerValue(row.value(QLatin1String(key))) != 0; };
    const auto has = [&row](const char *key) { return row.contains(QLatin1String(key)); };
    // A row open (or bought) and not yet claimed, or turntable draws left.
    const bool claimable = (has("is_get") || has("prop_get")) && (on("is_open") || on("is_buy"))
        && !on("is_get") && !on("prop_get");
    if (claimable)
        return true;
    for (const char *draws : {"welfare_nums", "super_welfare_nums", "bugs_nums"}) {
        if (on(draws))
            return true;
    }
    // The search goes on into the children even when the row itself is claimed or closed, which is
    // how rewards nested in tiers, such as pay_rules, are found.
    return std::any_of(row.begin(), row.end(), [](const QJsonValue &child) { return holdsReadyReward(child); });
}

QJsonObject PropsCatalogue::menu(const QString &menuId, const QJsonObject &ids, const Standing &standing) const
{
    // localized() has to run before withStanding(). The other way round, the seconds left that
    // withStanding() writes into refresh_time and free_times would be taken for periods and
    // converted again.
    QJsonObject data = localized(m_seed.menus.value(menuId)).toObject();
    for (const char *key : {"game_id", "server_id", "role_id"})
        data.insert(QLatin1String(key), ids.value(QLatin1String(key)));
    data.insert(QStringLiteral("menu_id"), menuId);
    data.insert(QStringLiteral("day_gift_get"), standing.day.dayGifts.contains(menuId) ? 1 : 0);
    data.insert(QStringLiteral("menu_info"), withStanding(menuId, data.value(QStringLiteral("menu_info")).toObject(),
                                                          standing));
    return data;
}

// info is taken by value, so the changes go to the caller's result and not to the seed. Each case
// writes the fields its own menu layout uses.
QJsonObject PropsCatalogue::withStanding(const QString &menuId, QJsonObject info, const Standing &standing) const
{
    const PropsLedger::RoleState &day = standing.day;
    // The good and remarks pair differs from menu to menu. It must match the pair a claim was
    // recorded under, or the row stays shown as unclaimed.
    const auto claimed = [&](const QString &good, const QString &remarks) {
        return day.claims.contains(PropsLedger::claimKey(menuId, good, remarks)) ? 1 : 0;
    };
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // The row's total_money is the threshold, and a charge exactly equal to it is enough.
    const auto charged = [](double charge, const QJsonObject &row) {
        return charge >= Value::doubleValue(row.value(QStringLiteral("total_money")));
    };
    const qint64 online = PropsLedger::onlineSeconds(day);
    const QString list = QStringLiteral("list");
    const int menu = menuId.toInt();

    switch (menu) {
    case 2:
    case 7:
        eachRow(info, list, [&](QJsonObject &pack) {
            pack.insert(QStringLiteral("is_buy"), flag(standing.hasBought(menuId, text(pack, "good_id"))));
        });
        break;
    case 6:
        // Here total_money has two meanings: on the menu and its tiers it is overwritten with what
        // the role has paid today, while on the inner rows it stays the seeded threshold that
        // charged() reads.
        info.insert(QStringLiteral("total_money"), QString::number(standing.chargedToday));
        eachRow(info, list, [&](QJsonObject &tier) {
            // Each tier shows the charge its rows count against.
            tier.insert(QStringLiteral("total_money"), QString::number(standing.chargedToday));
            const QString tierId = text(tier, "id");
            eachRow(tier, list, [&](QJsonObject &row) {
                row.insert(QStringLiteral("is_open"), flag(charged(standing.chargedToday, row)));
                row.insert(QStringLiteral("is_get"), claimed(text(row, "full_id"), tierId));
            });
        });
        break;
    case 8: {
        // The online-time menus follow the time the role has been online today; a tier's
        // cell opens once that time is reached and today's charge reaches its column.
        info.insert(QStringLiteral("online_times"), QString::number(online));
        info.insert(QStringLiteral("total_money"), QString::number(standing.chargedToday));
        const QJsonArray columns = info.value(QStringLiteral("horizontal_title")).toArray();
        eachRow(info, list, [&](QJsonObject &tier) {
            const QString tid = text(tier, "tid");
            // Only whole minutes count: 1799 seconds online are 29 minutes, which does not reach a
            // tier asking for 30.
            const bool reached = online / 60 >= minutes(tier.value(QStringLiteral("online_times")));
            // Rules are matched to the charge columns by position, so pay_rules must keep the
            // order of horizontal_title. The count starts again for each tier.
            int column = 0;
            eachRow(tier, QStringLiteral("pay_rules"), [&](QJsonObject &rule) {
                const bool paid = charged(standing.chargedToday, columns.at(column++).toObject());
                rule.insert(QStringLiteral("is_open"), flag(reached && paid));
                rule.insert(QStringLiteral("is_get"), claimed(tid, text(rule, "pid")));
            });
        });
        break;
    }
    case 10: {
        // In this menu the list is a single object holding prop_list, so it is taken out, changed
        // and put back below.
        QJsonObject event = info.value(list).toObject();
        const QString eventId = text(event, "id");
        eachRow(event, QStringLiteral("prop_list"), [&](QJsonObject &pack) {
            pack.insert(QStringLiteral("is_open"), flag(charged(standing.chargedTotal, pack)));
            // Event claims are looked up in standing.held, not in today's state as in the other
            // menus, just as the packs are measured against the total charge.
            pack.insert(QStringLiteral("is_get"), flag(standing.held.claims.contains(
                                                      PropsLedger::claimKey(menuId, eventId, text(pack, "id")))));
        });
        info.insert(list, event);
        break;
    }
    case 3:
    case 5: {
        // VIP packs: a tier opens once the role's top-up reaches what it asks (today's for the
        // daily privilege, all of it for the monthly one), or once it was bought outright.
        const double charge = privilegeCharge(menuId, standing);
        info.insert(QStringLiteral("total_money"), QString::number(charge));
        eachRow(info, list, [&](QJsonObject &tier) {
            const QString id = text(tier, "id");
            const bool bought = standing.hasBought(menuId, id);
            tier.insert(QStringLiteral("is_buy"), flag(bought));
            // Either way in is enough, so a bought tier stays open whatever the charge. The tier's
            // own total_money is left as the seeded threshold.
            tier.insert(QStringLiteral("is_open"), flag(bought || charged(charge, tier)));
            tier.insert(QStringLiteral("is_get"), claimed(id, id));
        });
        break;
    }
    case 4:
        // Sponsor packs: bought, or opened free once the role has been online today as long as
        // the tier's seeded refresh_time, counting down to it until then.
        info.insert(QStringLiteral("total_money"), QString::number(standing.chargedTotal));
        eachRow(info, list, [&](QJsonObject &tier) {
            const QString id = text(tier, "id");
            // The period comes from the seed because the tier's refresh_time was already turned
            // into a countdown by localized().
            const qint64 period = freePeriod(menuId, id);
            const bool open = period > 0 && online >= period;
            tier.insert(QStringLiteral("is_buy"), flag(standing.hasBought(menuId, id)));
            // is_open tells the free opening alone; a purchase shows in is_buy, and
            // holdsReadyReward() accepts either of the two.
            tier.insert(QStringLiteral("is_open"), flag(open));
            // With a period of 1800 and 600 seconds online, 1200 is shown. An open tier, or one
            // without a period, shows 0.
            tier.insert(QStringLiteral("refresh_time"), open || period <= 0 ? 0 : period - online);
            tier.insert(QStringLiteral("is_get"), claimed(id, id));
        });
        break;
    case 11:
    case 14:
        // Resource and sponsor tiers: active once bought, their rewards claimed once a day. A
        // tier with a free period also opens once the role has been online that long today,
        // and counts down to it until then.
        eachRow(info, list, [&](QJsonObject &tier) {
            const QString id = text(tier, "id");
            const bool bought = standing.hasBought(menuId, id);
            const qint64 period = freePeriod(menuId, id);
            const bool open = bought || (period > 0 && online >= period);
            tier.insert(QStringLiteral("is_buy"), flag(bought));
            tier.insert(QStringLiteral("is_open"), flag(open));
            // A tier without a free period keeps its free_times as it came, rather than gaining a
            // countdown.
            if (period > 0)
                tier.insert(QStringLiteral("free_times"), open ? 0 : period - online);
            // The claim flag of these menus is prop_get, where the others use is_get;
            // holdsReadyReward() knows both.
            tier.insert(QStringLiteral("prop_get"), claimed(id, id));
        });
        break;
    case 12:
        info.insert(QStringLiteral("welfare_nums"), drawsLeft(menuId, day));
        break;
    case 13:
        info.insert(QStringLiteral("super_welfare_nums"), drawsLeft(menuId, day));
        info.insert(QStringLiteral("super_welfare_nums_use"), centreProgress(day));
        break;
    case 15: {
        // The open steps are worked out once from the seed and then matched to the shown rules by
        // id, so the ids in the rules should be distinct.
        const QStringList reached = reachedSteps(online);
        QJsonObject turntable = info.value(list).toObject();
        turntable.insert(QStringLiteral("bugs_nums"), drawsLeft(menuId, day));
        eachRow(turntable, QStringLiteral("rules"), [&](QJsonObject &rule) {
            const QString id = text(rule, "id");
            rule.insert(QStringLiteral("is_open"), flag(reached.contains(id)));
            // The remarks part of a step's claim key is the fixed text "1".
            rule.insert(QStringLiteral("is_get"), claimed(id, QStringLiteral("1")));
        });
        info.insert(list, turntable);
        break;
    }
    // A menu without a case comes back unchanged, and so does an id that is not a number, for
    // which toInt() gives 0.
    default:
        break;
    }
    return info;
}

qint64 PropsCatalogue::freePeriod(const QString &menuId, const QString &tierId) const
{
    // The sponsor packs of menu 4 keep their period in refresh_time, the mall's tiers in free_times.
    const int menu = menuId.toInt();
    // A result of 0 means no free period. Menus below 11 other than 4 stop here, so a refresh_time
    // or free_times of theirs stays a plain countdown and opens nothing.
    if (menu != 4 && menu < 11)
        return 0;
    const QLatin1String key(menu == 4 ? "refresh_time" : "free_times");
    const QJsonObject seed = m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject();
    for (const QJsonValue &tier : seed.value(QStringLiteral("list")).toArray()) {
        if (text(tier.toObject(), "id") == tierId)
            return Value::text(tier.toObject().value(key)).toLongLong();
    }
    return 0;
}

double PropsCatalogue::privilegeCharge(const QString &menuId, const Standing &standing)
{
    // Every id but "3" gets the total charge, so callers pass 3 or 5 only; both callers check this
    // first.
    return menuId == QLatin1String("3") ? standing.chargedToday : standing.chargedTotal;
}

bool PropsCatalogue::isOpenByCharge(const QString &menuId, const QString &tierId, const Standing &standing) const
{
    if (menuId != QLatin1String("3") && menuId != QLatin1String("5"))
        return false;
    const QJsonObject seed = m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject();
    for (const QJsonValue &tier : seed.value(QStringLiteral("list")).toArray()) {
        // The same comparison as in withStanding(), without the purchase. The two must change
        // together, or a tier shown as open would be judged closed here.
        if (text(tier.toObject(), "id") == tierId)
            return privilegeCharge(menuId, standing) >= Value::doubleValue(tier.toObject().value(QStringLiteral("total_money")));
    }
    return false;
}

bool PropsCatalogue::isFreelyOpen(const QString &menuId, const QString &tierId,
                                  const PropsLedger::RoleState &state) const
{
    const qint64 period = freePeriod(menuId, tierId);
    // Mirrors the free opening in withStanding(). The period test matters: without it a period of
    // 0 would be reached at once.
    return period > 0 && PropsLedger::onlineSeconds(state) >= period;
}

QJsonObject PropsCatalogue::menuInfo(const QString &menuId) const
{
    return localized(m_seed.menus.value(menuId).value(QStringLiteral("menu_info"))).toObject();
}

qint64 PropsCatalogue::drawsLeft(const QString &menuId, const PropsLedger::RoleState &state) const
{
    const QJsonObject info = m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject();
    qint64 seeded = 0;
    if (menuId == QLatin1String("12"))
        seeded = Value::integerValue(info.value(QStringLiteral("welfare_nums")));
    else if (menuId == QLatin1String("13"))
        seeded = Value::integerValue(info.value(QStringLiteral("super_welfare_nums")));
    else if (menuId == kTurntableMenu)
        seeded = Value::integerValue(info.value(QStringLiteral("list")).toObject().value(QStringLiteral("bugs_nums")))
            + state.grantedDraws;
    // Other menu ids leave seeded at 0 and get 0. The floor keeps the number shown from going
    // below zero when more draws are recorded than allowed.
    return qMax<qint64>(0, seeded - state.draws.value(menuId));
}

qint64 PropsCatalogue::centreProgress(const PropsLedger::RoleState &state) const
{
    const QJsonObject info = m_seed.menus.value(QStringLiteral("13")).value(QStringLiteral("menu_info")).toObject();
    const qint64 target = Value::integerValue(info.value(QStringLiteral("extra_items_nums")));
    // Draws beyond the target carry over to the next gift: a seeded start of 3, 9 draws, one claim
    // and a target of 10 leave 2.
    return Value::integerValue(info.value(QStringLiteral("super_welfare_nums_use"))) + state.draws.value(QStringLiteral("13"))
        - state.centreClaims * target;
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
        // Both ends belong to the range, so "10,19" holds levels 10 and 19. Spaces are trimmed for
        // the numbers only: the gift is looked up by the untrimmed text, which must equal its key
        // in level_gifts.
        if (ends.size() == 2 && ends[0].trimmed().toLongLong() <= level && level <= ends[1].trimmed().toLongLong())
            return localized(gifts.value(range.toString())).toObject();
    }
    return QJsonObject();
}

std::optional<PropsCatalogue::Good> PropsCatalogue::good(const QString &menuId, const QString &goodId) const
{
    const QJsonObject info = m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject();
    // Takes the first key with a non-blank text, so the order of the keys is their priority. A row
    // with a good_id is therefore not found by its id.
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

QString PropsCatalogue::packRefusal(const QString &menuId, const QString &goodId, const QString &remarks,
                                   const Standing &standing) const
{
    if (menuId != QLatin1String("2") && menuId != QLatin1String("7"))
        return QString();
    // Checked before the picked props, so a pack bought already is refused for that reason
    // whatever the remarks say.
    if (standing.hasBought(menuId, goodId))
        return QStringLiteral("该礼包已购买");
    if (menuId != QLatin1String("2"))
        return QString();
    for (const QJsonValue &value : m_seed.menus.value(menuId).value(QStringLiteral("menu_info")).toObject()
                                       .value(QStringLiteral("list")).toArray()) {
        const QJsonObject pack = value.toObject();
        // Only a pack with is_all_fixed equal to 1 has its remarks checked; for the rest, remarks
        // are ignored.
        if (Value::text(pack.value(QStringLiteral("good_id"))) != goodId
            || Value::integerValue(pack.value(QStringLiteral("is_all_fixed"))) != 1)
            continue;
        QStringList picked = remarks.split(QLatin1Char('|'));
        // split() returns at least one part, even for empty remarks, so takeFirst() has something
        // to take. For "g|m1|m2" it removes g and leaves two picks to compare with optional_num.
        if (picked.takeFirst() != goodId || picked.size() != Value::integerValue(pack.value(QStringLiteral("optional_num"))))
            return QStringLiteral("请先选择自选道具");
        QStringList pool;
        for (const QJsonValue &prop : pack.value(QStringLiteral("optional_gift")).toArray())
            pool << Value::text(prop.toObject().value(QStringLiteral("mid")));
        for (const QString &mid : std::as_const(picked))
            if (!pool.removeOne(mid))
                return QStringLiteral("自选道具不在礼包中");
    }
    return QString();
}

QStringList PropsCatalogue::reachedSteps(qint64 seconds) const
{
    QStringList reached;
    for (const QJsonValue &rule : turntableRules(m_seed.menus.value(kTurntableMenu))) {
        const QJsonObject r = rule.toObject();
        // Whole minutes are compared, as for the online tiers of menu 8: 119 seconds count as 1
        // minute.
        if (seconds / 60 >= minutes(r.value(QStringLiteral("online_times"))))
            reached.append(Value::text(r.value(QStringLiteral("id"))));
    }
    return reached;
}

QJsonValue PropsCatalogue::localized(const QJsonValue &value, const QString &key) const
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Each member is passed on with its key, since the key decides how a plain value is
        // treated.
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = localized(it.value(), it.key());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        // Elements get no key, so plain values directly inside an array stay as they are, while
        // objects in it are still walked.
        for (QJsonValueRef element : array)
            element = localized(element);
        return array;
    }
    // Addresses that do not start with "/images/" are kept. The path brings its own slash, so the
    // base address should end without one.
    if (isPicture(key) && value.toString().startsWith(QLatin1String("/images/")))
        return m_baseUrl + value.toString();
    if (isCountdown(key)) {
        const qint64 period = Value::text(value).toLongLong();
        // Returns zero, negative and non-numeric values as they came, which also keeps
        // secondsLeft() from dividing by zero.
        if (period <= 0)
            return value;
        const qint64 left = secondsLeft(period);
        // Keeps the JSON type of the seed, so a countdown seeded as text is sent as text.
        return value.isString() ? QJsonValue(QString::number(left)) : QJsonValue(left);
    }
    // Only numbers are day offsets: 0 is today and -1 yesterday. A date seeded as text passes
    // through unchanged.
    if (isEventDay(key) && value.isDouble()) {
        const QDate day = Clock::current().currentDateTime().date().addDays(value.toInteger());
        // To the minute, as a period a player reads: the last minute of its last day ends it.
        const QTime time = key == QLatin1String("start_time") ? QTime(0, 0) : QTime(23, 59);
        return QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    return value;
}
