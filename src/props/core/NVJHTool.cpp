/*
 * Decides, after a role's boot reply, which timed pop-ups and windows appear, and runs the
 * requests behind them. The reply gives the menu groups and the delays; from these the tool starts
 * keyed countdowns whose finishes show the lucky gift, the limited-time pop-up or the turntable,
 * or send the online-time report. Windows are reached through NVPropsWindowLink, and opening is
 * skipped when none is present. The login number ties replies to the login that asked for them:
 * stopForLogout() raises it, and boot, level and online replies that carry the old one are
 * dropped.
 */
#include "NVJHTool.h"

#include "Clock.h"
#include "KroSafe.h"
#include "Log.h"
#include "NVJHCountdown.h"
#include "NVJHDataFormat.h"
#include "NVJHTimeLevelModel.h"
#include "NVPropsRequest.h"
#include "NVPropsRequestParams.h"
#include "NVPropsWindowLink.h"
#include "PropsSignature.h"
#include "StatusToast.h"
#include "UserDefaults.h"
#include "Value.h"

#include <QPointer>

namespace {
// Keys of the menu groups and of their windows. Menu ids are strings of the same look but another
// set: "2" in menu_list is a menu, while kMall names a group.
const QString kGift = QStringLiteral("1");
const QString kMall = QStringLiteral("2");
const QString kDiscount = QStringLiteral("3");
const QString kShowShopTime = QStringLiteral("kShowShopTime");
const QString kShowBugTime = QStringLiteral("kShowBugTime");
// These four must match NVJHCountdown::engineKeys(): logout cancels by that list and the windows'
// cancel skips it, so a timer whose name is changed here alone would run on after logout.
const QString kLuckTime = QStringLiteral("luck_time");
const QString kShopTime = QStringLiteral("shop_time");
const QString kBugTime = QStringLiteral("bug_time");
const QString kOnlineTimeReport = QStringLiteral("online_time_report");

// A missing value signs as "(null)".
QString signPart(const QString &value)
{
    return Value::text(value);
}

void storeDefault(const QString &key, const QString &value)
{
    UserDefaults::standard().setValue(key, value);
    UserDefaults::standard().synchronize();
}
} // namespace

NVJHTool::NVJHTool() = default;

// ---- groups and keys ------------------------------------------------------------------

NVJHMenuGroups NVJHTool::buildGroups(const QStringList &menuList, const NVJHMenuInfo &table)
{
    // menu_list sets the order within a group. An id found in more than one table goes into each
    // of those groups, and an id found in none is dropped.
    QList<NVJHMenuItem> gifts, mall, discount;
    const bool has11 = menuList.contains(QStringLiteral("11"));
    for (const QString &id : menuList) {
        for (const NVJHMenuItem &item : table.discountInfo)
            if (item.menu_id == id)
                discount.append(item);
        for (const NVJHMenuItem &item : table.menuGiftInfo)
            if (item.menu_id == id)
                gifts.append(item);
        for (const NVJHMenuItem &item : table.menuHallInfo) {
            if (item.menu_id != id)
                continue;
            // Menu 15 goes to the front, or second when menu 11 is configured: ids 11, 12, 15, if
            // the hall table has them, give 11, 15, 12. std::min keeps the index valid while mall
            // is still empty.
            if (id == QLatin1String("15"))
                mall.insert(has11 ? std::min<qsizetype>(1, mall.size()) : 0, item);
            else
                mall.append(item);
        }
    }
    return {{kGift, gifts}, {kMall, mall}, {kDiscount, discount}};
}

QString NVJHTool::dayKey(const QDate &date, const QString &superUserId)
{
    // The date has eight digits, so what follows the underscore is the player. A new day or
    // another player gives a different key, which is what lets a pop-up show again.
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + Value::text(superUserId);
}

bool NVJHTool::levelMatches(const QStringList &levelList, const QString &roleLevel)
{
    // Both ends count: "10,20" matches levels 10 to 20. Ranges are tried in order and one match is
    // enough; an empty list matches nothing.
    const qint64 level = Value::integerValue(roleLevel);
    for (const QString &entry : levelList) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        if (Value::integerValue(parts[0]) <= level && level <= Value::integerValue(parts[1]))
            return true;
    }
    return false;
}

int NVJHTool::turntableIndex(const QList<NVJHMenuItem> &mallGroup)
{
    for (int i = 0; i < mallGroup.size(); ++i)
        if (mallGroup[i].menu_id == QLatin1String("15"))
            return i;
    return -1;
}

// ---- boot -----------------------------------------------------------------------------

void NVJHTool::bootIndexWithRoleInfo(const NVJSuperRoleModel &role, bool isStartTimer, bool isReport,
                                     SuccessBlock success, FailureBlock failure)
{
    bootIndexWithRoleInfo(role, [isStartTimer] { return isStartTimer; }, isReport, std::move(success),
                          std::move(failure));
}

void NVJHTool::bootIndexWithRoleInfo(const NVJSuperRoleModel &role, std::function<bool()> isStartTimer, bool isReport,
                                     SuccessBlock success, FailureBlock failure)
{
    // Kept at once, before the reply, because luckyGiftBtnClick() builds its form from the role of
    // the latest call.
    m_roleinfo = role;
    QPointer<NVJHTool> self(this);
    const quint64 login = m_login;
    // Checks self first, as m_login cannot be read once the tool is gone. A stale answer calls
    // neither success nor failure, so callers must not wait for one after logout.
    auto stale = [self, login] { return !self || self->m_login != login; };
    NVPropsRequest::get(
        QStringLiteral("/boot/index"), NVPropsRequestParams::roleQuery(role),
        [self, stale, role, isStartTimer, isReport, success](const QJsonValue &reply) {
            if (!stale())
                self->bootReply(reply, role, isStartTimer && isStartTimer(), isReport, success);
        },
        [stale, failure](const QJsonValue &reply) {
            if (!stale())
                NVPropsRequest::fail(failure, NVPropsRequest::message(reply));
        },
        [stale, failure](const QString &message) {
            if (!stale())
                NVPropsRequest::fail(failure, message);
        });
}

void NVJHTool::bootReply(const QJsonValue &reply, const NVJSuperRoleModel &role, bool isStartTimer, bool isReport,
                         const SuccessBlock &success)
{
    const NVJHBootIndex boot = Record::from<NVJHBootIndex>(KroSafe::kro_safeDictionaryForKeyPath(reply, "data"));
    // Every reply replaces the groups, so a group the service no longer configures is not
    // opened from an earlier reply.
    m_mDict = buildGroups(boot.menu_list, NVJHMenuInfo::fromBundle());

    if (isReport) {
        // Here false starts the timers, and true leaves the running ones as they are. Starting
        // again would restart a running key from its full time.
        if (!isStartTimer)
            startAllTimerWithModel(boot, role, m_mDict);
        if (!boot.time.level_list.isEmpty() && boot.time.level_win_status == 1 && !m_mDict.value(kDiscount).isEmpty()
            && levelMatches(boot.time.level_list, role.role_level))
            bootLevelWith(role, m_mDict);
    }
    if (success)
        success(m_mDict);
}

// ---- automatic timers -----------------------------------------------------------------

void NVJHTool::startAllTimerWithModel(const NVJHBootIndex &boot, const NVJSuperRoleModel &role,
                                      const NVJHMenuGroups &groups)
{
    NVJHCountdown *countdown = NVJHCountdown::shareInstance();
    const NVJHBootTime &time = boot.time;
    const QStringList &menus = boot.menu_list;

    if (boot.luck_get == 0 && menus.contains(QStringLiteral("1")) && time.luck_time >= 1 && time.luck_win_status == 1) {
        // The tool is passed as owner, so the finish, which captures this, is not called after the
        // tool is gone.
        countdown->time(double(time.luck_time), nullptr, [this](const QString &) { showLuckyGiftView(); }, kLuckTime,
                        this);
    }
    if (time.online_time_report >= 1)
        repeatOnlineTimeWithTime(time.online_time_report, role, boot, groups);

    // The day is fixed when the timers start: a countdown that runs past midnight still marks the
    // day it began.
    const QDate today = Clock::current().currentDateTime().date();
    const QString shopKey = dayKey(today, role.super_user_id);
    const QString bugKey = QStringLiteral("bug") + shopKey;

    // Once the pop-up has been shown, the stored key equals today's for this player and no timer
    // starts. An empty discount group would leave the pop-up with no window to open.
    if (UserDefaults::standard().string(kShowShopTime) != shopKey && menus.contains(QStringLiteral("2"))
        && time.shop_time >= 1 && time.timeshop_win_status == 1 && !groups.value(kDiscount).isEmpty()) {
        // The groups are captured by value, so this finish works with the reply that started it
        // even if m_mDict has since been replaced.
        countdown->time(
            double(time.shop_time), nullptr,
            [this, role, groups, shopKey](const QString &) { shopFinish(role, groups, shopKey); }, kShopTime, this);
    }
    // Once a day for each player, as the limited-time offer.
    if (UserDefaults::standard().string(kShowBugTime) != bugKey
        && menus.contains(QStringLiteral("15")) && time.bug_time >= 1 && time.bug_win_status == 1
        && !groups.value(kMall).isEmpty()) {
        countdown->time(
            double(time.bug_time), nullptr,
            [this, role, groups, bugKey](const QString &) { turntableFinish(role, groups, bugKey); }, kBugTime, this);
    }
}

void NVJHTool::repeatOnlineTimeWithTime(qint64 seconds, const NVJSuperRoleModel &role, const NVJHBootIndex &boot,
                                        const NVJHMenuGroups &groups)
{
    // The finish arms the same key again, which works because tick() removes the entry before
    // calling it. With 60 seconds a report goes out about once a minute. The caller checks for at
    // least 1; with 0 every tick would report.
    NVJHCountdown::shareInstance()->time(
        double(seconds), nullptr,
        [this, seconds, role, boot, groups](const QString &) {
            bootOnlineWith(role, boot, groups);
            repeatOnlineTimeWithTime(seconds, role, boot, groups);
        },
        kOnlineTimeReport, this);
}

// ---- lucky gift -----------------------------------------------------------------------

void NVJHTool::showLuckyGiftView()
{
    if (NVPropsWindowLink *windows = NVPropsWindowLink::present()) {
        QPointer<NVJHTool> self(this);
        windows->showLuckyGift([self] {
            if (self)
                self->luckyGiftBtnClick();
        });
    }
}

void NVJHTool::luckyGiftBtnClick()
{
    const QJsonObject form = NVPropsRequestParams::signedSet(m_roleinfo, QStringLiteral("1"), QStringLiteral("1"),
                                                             QStringLiteral("1"));
    NVPropsRequest::post(
        QStringLiteral("/boot/luck"), form,
        [](const QJsonValue &) {
            StatusToast::props().show(QStringLiteral("领取成功"));
            // A later boot reply may have started the countdown again while the pop-up was open;
            // after the claim it must not show another.
            NVJHCountdown::shareInstance()->cancelTimer(kLuckTime);
        },
        nullptr, nullptr);
}

// ---- pop-up finishes ------------------------------------------------------------------

void NVJHTool::shopFinish(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups, const QString &shopKey)
{
    NVPropsWindowLink *windows = NVPropsWindowLink::present();
    // Returns before the day is stored, so a pop-up that could not be shown does not use up the
    // day, and a later boot reply can start it again.
    if (!windows || windows->hasOpenWindow(kDiscount))
        return;
    storeDefault(kShowShopTime, shopKey);
    QPointer<NVJHTool> self(this);
    windows->showLimitTimePop([self, role, discount = groups.value(kDiscount)] {
        if (self)
            self->openDiscount(role, discount, 0);
    });
}

void NVJHTool::turntableFinish(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups, const QString &bugKey)
{
    NVPropsWindowLink *windows = NVPropsWindowLink::present();
    const QList<NVJHMenuItem> mall = groups.value(kMall);
    // The turntable is looked up before the day is marked, since openTurntable() would otherwise
    // return without a window after the day had been used up.
    if (!windows || windows->hasOpenWindow(kMall) || turntableIndex(mall) < 0)
        return;
    storeDefault(kShowBugTime, bugKey);
    openTurntable(role, mall);
}

void NVJHTool::openTurntable(const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &mallGroup)
{
    NVPropsWindowLink *windows = NVPropsWindowLink::present();
    const int index = turntableIndex(mallGroup);
    if (!windows || index < 0)
        return;
    windows->dismissWindows(kDiscount);
    windows->dismissWindows(kGift);
    if (!windows->hasOpenWindow(kMall))
        windows->showWindow(kMall, role, mallGroup, index, {});
}

void NVJHTool::openDiscount(const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &discountGroup, int index)
{
    NVPropsWindowLink *windows = NVPropsWindowLink::present();
    // An empty group must leave here: the upper bound below would be -1, and std::clamp needs one
    // not below the lower. With 3 entries, index 5 opens the last and -1 the first.
    if (!windows || discountGroup.isEmpty())
        return;
    windows->showWindow(kDiscount, role, discountGroup, std::clamp<int>(index, 0, int(discountGroup.size()) - 1), {});
    windows->dismissWindows(kMall);
    windows->dismissWindows(kGift);
}

// ---- online-time report ---------------------------------------------------------------

void NVJHTool::bootOnlineWith(const NVJSuperRoleModel &role, const NVJHBootIndex &boot, const NVJHMenuGroups &groups)
{
    const QString gameId = NVJHDataFormat::NVJHGetGameID();
    const QString random = NVPropsRequestParams::random();
    const QString sign = PropsSignature::onlineSign(signPart(gameId), signPart(role.superrole_id),
                                                    signPart(role.service_id), random, NVPropsRequestParams::signKey());
    QJsonObject query{{QStringLiteral("game_id"), gameId},
                      {QStringLiteral("role_id"), role.superrole_id},
                      {QStringLiteral("server_id"), role.service_id},
                      {QStringLiteral("player_level"), role.role_level},
                      {QStringLiteral("random"), random},
                      {QStringLiteral("sign"), sign}};
    QPointer<NVJHTool> self(this);
    const quint64 login = m_login;
    NVPropsRequest::get(
        QStringLiteral("/boot/online"), query,
        [self, login, role, boot, groups](const QJsonValue &reply) {
            if (!self || self->m_login != login)
                return;
            const QString bugTime =
                Value::text(Value::member(KroSafe::kro_safeDictionaryForKeyPath(reply, "data"), "bug_time"));
            // Opens the turntable without reading or writing the daily mark of turntableFinish(),
            // so a report can open it again on the same day.
            if (bugTime == QLatin1String("1") && boot.time.bug_win_status == 1 && !groups.value(kMall).isEmpty())
                self->openTurntable(role, groups.value(kMall));
        },
        nullptr, nullptr);
}

// ---- level gift -----------------------------------------------------------------------

void NVJHTool::bootLevelWith(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups)
{
    const QString gameId = NVJHDataFormat::NVJHGetGameID();
    const QString random = NVPropsRequestParams::random();
    const QString sign =
        PropsSignature::levelSign(signPart(gameId), signPart(role.superrole_id), signPart(role.service_id),
                                  signPart(role.platform_id), signPart(role.role_level), random,
                                  NVPropsRequestParams::signKey());
    QJsonObject query{{QStringLiteral("game_id"), gameId},
                      {QStringLiteral("role_id"), role.superrole_id},
                      {QStringLiteral("server_id"), role.service_id},
                      {QStringLiteral("platform_id"), role.platform_id},
                      {QStringLiteral("level"), role.role_level},
                      {QStringLiteral("random"), random},
                      {QStringLiteral("sign"), sign}};
    QPointer<NVJHTool> self(this);
    const quint64 login = m_login;
    NVPropsRequest::get(
        QStringLiteral("/boot/level"), query,
        [self, login, role, discount = groups.value(kDiscount)](const QJsonValue &reply) {
            if (!self || self->m_login != login)
                return;
            const NVJHTimeLevelModel level =
                Record::from<NVJHTimeLevelModel>(KroSafe::kro_safeDictionaryForKeyPath(reply, "data"));
            NVPropsWindowLink *windows = NVPropsWindowLink::present();
            if (level.items.isEmpty() || !windows)
                return;
            windows->showLimitBuyPop(level.items, [self, role, discount] {
                // Looked up again because the tap can come much later than the reply. The login is
                // not compared here; stopForLogout() takes the pop-up down instead.
                NVPropsWindowLink *windows = NVPropsWindowLink::present();
                if (!self || !windows || windows->hasOpenWindow(kDiscount))
                    return;
                // Opens the last entry. An empty group gives -1, but openDiscount() returns before
                // using it.
                self->openDiscount(role, discount, int(discount.size()) - 1);
            });
        },
        nullptr, nullptr);
}

// ---- menu data -----------------------------------------------------------------------

void NVJHTool::loadMenuDataWithMenuId(const QString &menuId, const QString &roleId, const QString &serverId,
                                      MenuDataBlock success, FailureBlock failure)
{
    const QJsonObject query{{QStringLiteral("game_id"), NVJHDataFormat::NVJHGetGameID()},
                            {QStringLiteral("role_id"), roleId},
                            {QStringLiteral("server_id"), serverId},
                            {QStringLiteral("menu_id"), menuId}};
    NVPropsRequest::get(
        QStringLiteral("/newmenu/index"), query,
        [success](const QJsonValue &reply) {
            // Hands over the whole reply, so the caller unpacks data itself. Nothing here depends
            // on the tool, so the blocks can run after it is gone.
            if (success)
                success(reply);
        },
        nullptr, [failure](const QString &message) { NVPropsRequest::fail(failure, message); });
}

// ---- crash report and logout ----------------------------------------------------------

void NVJHTool::nvjh_crashIndexWithDic(const QJsonObject &fields, std::function<void(bool)> done)
{
    // done gets true when the service answered, even with a refusal; only a transport error gives
    // false. It therefore tells whether the report arrived, not whether it was accepted.
    NVPropsRequest::post(
        QStringLiteral("/crash/index"), fields,
        [done](const QJsonValue &reply) {
            qCInfo(lcProps).noquote() << "crash/index" << Value::text(reply);
            if (done)
                done(true);
        },
        [done](const QJsonValue &reply) {
            qCInfo(lcProps).noquote() << "crash/index" << Value::text(reply);
            if (done)
                done(true);
        },
        [done](const QString &) {
            if (done)
                done(false);
        });
}

void NVJHTool::stopForLogout()
{
    // Raised first, so replies still on their way are dropped and cannot start timers or open
    // windows after this.
    ++m_login;
    NVJHCountdown *countdown = NVJHCountdown::shareInstance();
    // Cancels by bare name, so it reaches the timers just as long as neither the tool nor a parent
    // of it has a scope set, which would be put before the key.
    for (const QString &key : NVJHCountdown::engineKeys())
        countdown->cancelTimer(key);
    if (NVPropsWindowLink *windows = NVPropsWindowLink::shared())
        windows->dismissPopUps();
}
