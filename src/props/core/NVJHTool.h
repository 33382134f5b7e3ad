#pragma once

#include "NVJHBootIndex.h"
#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <functional>

// The group table: "1" gift group, "2" mall group, "3" super-discount group.
using NVJHMenuGroups = QMap<QString, QList<NVJHMenuItem>>;

// The props SDK's boot and timer engine: asks the props service for the boot data of the
// role, builds the three menu groups, and on the first role report of a login starts the
// automatic timers of the server's pop-ups (lucky gift, online-time report, limited-time
// shop offer, online-time turntable offer); every role report checks the level gift.
// Every countdown and delayed block names the engine as its owner.
class NVJHTool : public QObject
{
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(const NVJHMenuGroups &groups)>;
    // Called when the boot request ends without groups: a refused reply or a failed transfer.
    using FailureBlock = std::function<void(const QString &message)>;

    NVJHTool();

    using MenuDataBlock = std::function<void(const QJsonValue &reply)>;

    const NVJHMenuGroups &mDict() const { return m_mDict; }
    void setMDict(const NVJHMenuGroups &groups) { m_mDict = groups; }
    NVJSuperRoleModel roleinfo() const { return m_roleinfo; }
    void setRoleinfo(const NVJSuperRoleModel &role) { m_roleinfo = role; }

    // GET "/boot/index". With isReport the reply also starts the automatic timers (unless
    // isStartTimer) and checks the level gift. success gets the groups of the reply.
    void bootIndexWithRoleInfo(const NVJSuperRoleModel &role, bool isStartTimer, bool isReport, SuccessBlock success,
                               FailureBlock failure);
    // The same, with whether the timers run asked when the reply comes, so that two reports
    // sent before the first reply start them once.
    void bootIndexWithRoleInfo(const NVJSuperRoleModel &role, std::function<bool()> isStartTimer, bool isReport,
                               SuccessBlock success, FailureBlock failure);
    void startAllTimerWithModel(const NVJHBootIndex &boot, const NVJSuperRoleModel &role, const NVJHMenuGroups &groups);
    void repeatOnlineTimeWithTime(qint64 seconds, const NVJSuperRoleModel &role, const NVJHBootIndex &boot,
                                  const NVJHMenuGroups &groups);
    void showLuckyGiftView();
    // POST "/boot/luck"; "200" shows "领取成功" and cancels "luck_time".
    void luckyGiftBtnClick();
    void bootOnlineWith(const NVJSuperRoleModel &role, const NVJHBootIndex &boot, const NVJHMenuGroups &groups);
    void bootLevelWith(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups);
    // GET "/newmenu/index" of one menu for the role and server. success gets the whole reply
    // of a "200" answer; failure the text of a failed transfer; another code calls neither.
    void loadMenuDataWithMenuId(const QString &menuId, const QString &roleId, const QString &serverId,
                                MenuDataBlock success, FailureBlock failure);
    // POST "/crash/index" with the fields as they are; done (when given) runs once the
    // service answered, with whether it answered at all.
    void nvjh_crashIndexWithDic(const QJsonObject &fields, std::function<void(bool answered)> done = nullptr);

    // Logout: the engine's countdowns stop, its pop-ups close, and boot replies still on
    // their way are dropped.
    void stopForLogout();

    // The three groups built from the service's menu ids and the menu table. Menu "15"
    // stands right behind "11" when "11" is configured (at the end while the group is
    // shorter), else first.
    static NVJHMenuGroups buildGroups(const QStringList &menuList, const NVJHMenuInfo &table);
    // "yyyyMMdd" of date and the user id, with a separator between them.
    static QString dayKey(const QDate &date, const QString &superUserId);
    // Whether roleLevel falls in one of the "low,high" ranges.
    static bool levelMatches(const QStringList &levelList, const QString &roleLevel);
    // The index of menu "15" in the mall group, or -1.
    static int turntableIndex(const QList<NVJHMenuItem> &mallGroup);

private:
    void bootReply(const QJsonValue &reply, const NVJSuperRoleModel &role, bool isStartTimer, bool isReport,
                   const SuccessBlock &success);
    void shopFinish(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups, const QString &shopKey);
    void turntableFinish(const NVJSuperRoleModel &role, const NVJHMenuGroups &groups, const QString &bugKey);
    void openTurntable(const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &mallGroup);
    void openDiscount(const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &discountGroup, int index);

    NVJHMenuGroups m_mDict;
    NVJSuperRoleModel m_roleinfo;
    quint64 m_login = 0; // grows at logout; replies of an earlier login are dropped
};
