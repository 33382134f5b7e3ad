/*
 * Runs the props facade: it keeps the role, device and platform values, asks the tool for a role's
 * menus and turns the replies into windows. An opening goes from openGroup() through
 * getShowMenuDatasWithType() to menuGroupReply(), and the GroupState of the group marks the
 * request and then the window, so that a second opening is refused. m_lock covers the texts and
 * roles that other threads may read; the groups, the timer flag and the tool are used without it
 * and belong to the main thread. Callbacks hold a QPointer and do nothing once the facade is gone.
 */
#include "NVPropsSDK.h"

#include "Dispatch.h"
#include "NVDetectParam.h"
#include "NVJHCountdown.h"
#include "NVJHDataFormat.h"
#include "NVJHNetworkManager.h"
#include "NVJHTool.h"
#include "NVPropsCrashReport.h"
#include "NVPropsWindowLink.h"
#include "NotificationCenter.h"
#include "TestHooks.h"

#include <QFile>
#include <QPointer>

namespace {
NVPropsSDK *g_replacement = nullptr;
const QString kGift = QStringLiteral("1");
const QString kMall = QStringLiteral("2");
const QString kDiscount = QStringLiteral("3");
} // namespace

NVPropsSDK::NVPropsSDK() = default;
NVPropsSDK::~NVPropsSDK() = default;

NVPropsSDK *NVPropsSDK::sharedInstance()
{
    if (g_replacement)
        return g_replacement;
    // Made on first use and never deleted; its reset hook is registered together with it, so once.
    static NVPropsSDK *facade = [] {
        auto *created = new NVPropsSDK;
        TestHooks::onReset([] { NVPropsSDK::resetForTesting(); });
        return created;
    }();
    return facade;
}

void NVPropsSDK::setSharedInstanceForTesting(NVPropsSDK *facade)
{
    g_replacement = facade;
}

void NVPropsSDK::resetForTesting()
{
    // Cleared first, so that sharedInstance() on the next line yields the real facade and not the
    // replacement.
    g_replacement = nullptr;
    NVPropsSDK *facade = sharedInstance();
    facade->m_tool.reset();
    facade->m_isStartTimer = false;
    facade->m_groups.clear();
    QMutexLocker locker(&facade->m_lock);
    facade->m_delegate = nullptr;
    facade->m_devicesInfo.clear();
    facade->m_platformId.clear();
    facade->m_roleModel = {};
    facade->m_crashRole = {};
}

NVJHTool *NVPropsSDK::tool()
{
    // Made on first use and owned by the facade. Callers should not keep the pointer, since
    // resetForTesting() destroys the tool and a later call makes another.
    if (!m_tool)
        m_tool = std::make_unique<NVJHTool>();
    return m_tool.get();
}

NVDetectParam &NVPropsSDK::detect()
{
    if (!m_detect)
        m_detect = std::make_unique<NVDetectParam>();
    return *m_detect;
}

// ---- set-up and role ------------------------------------------------------------------

void NVPropsSDK::props_initDatasWithDevicesInfo(const QString &devicesInfo, const QString &PlatformId)
{
    // A repeated set-up starts afresh: the timers count as not started and no group as open or
    // opening.
    m_isStartTimer = false;
    m_groups.clear();
    {
        QMutexLocker locker(&m_lock);
        m_devicesInfo = devicesInfo;
        m_platformId = PlatformId;
    }
    // These are callbacks rather than values, so each call reads what the shared facade holds at
    // that moment, under its lock.
    NVJHNetworkManager::setPlatformIdSource([] { return NVPropsSDK::sharedInstance()->platformId(); });
    NVJHNetworkManager::setDevicesInfoSource([] { return NVPropsSDK::sharedInstance()->devicesInfo(); });
    sendPendingCrashReport();
    NVPropsCrashReport::start();
}

void NVPropsSDK::props_roleUpdateWithRoleModel(const NVJSuperRoleModel &roleModel)
{
    if (!Dispatch::isMainThread()) {
        QPointer<NVPropsSDK> self(this);
        // The role is captured by value, because the caller's reference may be gone when the main
        // queue gets here. Off the main thread the call therefore returns before the role is
        // stored.
        Dispatch::mainAsync([self, roleModel] {
            if (self)
                self->props_roleUpdateWithRoleModel(roleModel);
        });
        return;
    }
    // Stored before the request goes out, so a window opened before the reply already uses the new
    // role.
    setRole(roleModel);
    QPointer<NVPropsSDK> self(this);
    // The timers start only from a reply that starts them; a refused or failed first
    // report leaves the next report to try again. Whether they run is asked when the reply
    // comes: of two reports sent before the first reply, only the first reply starts them.
    tool()->bootIndexWithRoleInfo(roleModel, [self] { return self && self->m_isStartTimer; }, true,
                                  [self](const NVJHMenuGroups &) {
                                      if (self)
                                          self->m_isStartTimer = true;
                                  },
                                  nullptr);
}

void NVPropsSDK::setRole(const NVJSuperRoleModel &role)
{
    {
        QMutexLocker locker(&m_lock);
        m_roleModel = role;
        m_crashRole = role;
    }
    // Called after the inner block has released m_lock, so the crash reporter never runs with it
    // held.
    NVPropsCrashReport::setRole(role);
}

// ---- pay success and logout -----------------------------------------------------------

void NVPropsSDK::postOrderNotification()
{
    // On the main thread the post is made before this returns; from another thread it is queued
    // and made later.
    if (!Dispatch::isMainThread()) {
        Dispatch::mainAsync([] { NotificationCenter::defaultCenter().post(QStringLiteral("NVPROPSPAYSUCCESSNotification")); });
        return;
    }
    NotificationCenter::defaultCenter().post(QStringLiteral("NVPROPSPAYSUCCESSNotification"));
}

void NVPropsSDK::props_logout()
{
    // With the flag down, the next login's first report can start the timers again.
    m_isStartTimer = false;
    // Replies of this login's requests are dropped from here on, so nothing stays opening.
    for (GroupState &state : m_groups)
        state.opening = false;
    {
        // Crash reports keep the last role's channel: it does not change with a logout.
        QMutexLocker locker(&m_lock);
        m_roleModel = {};
    }
    tool()->stopForLogout();
    removeTimeKey();
    // The loop above leaves the open flags alone; a window's close block clears its own when the
    // window closes.
    removeNvSubviews();
}

void NVPropsSDK::removeTimeKey()
{
    NVJHCountdown *countdown = NVJHCountdown::shareInstance();
    // keys() makes a separate list, so the loop stays valid even if cancelTimer() takes entries
    // out of the dictionary.
    const QStringList keys = countdown->timerDictionary().keys();
    for (const QString &key : keys)
        countdown->cancelTimer(key);
}

void NVPropsSDK::removeNvSubviews()
{
    // Uses shared() and not present(): without registered windows there is nothing to close and
    // nothing worth logging.
    if (NVPropsWindowLink *windows = NVPropsWindowLink::shared())
        windows->dismissAllWindows();
}

// ---- openers --------------------------------------------------------------------------

void NVPropsSDK::props_openPropsShop()
{
    openGroup(kGift);
}

void NVPropsSDK::props_openResourceStore()
{
    openGroup(kMall);
}

void NVPropsSDK::props_openSuperDiscount()
{
    openGroup(kDiscount);
}

bool NVPropsSDK::isOpenOrOpening(const QString &group) const
{
    // value() gives a default state, both flags false, for a group not seen yet, and adds no entry
    // as operator[] would.
    const GroupState state = m_groups.value(group);
    return state.opening || state.open;
}

void NVPropsSDK::openGroup(const QString &group)
{
    if (isOpenOrOpening(group))
        return;
    // The flags know only the windows opened through this facade; asking the link also finds one
    // that the boot engine opened.
    NVPropsWindowLink *windows = NVPropsWindowLink::shared();
    if (windows && windows->hasOpenWindow(group))
        return;
    getShowMenuDatasWithType(group);
}

void NVPropsSDK::getShowMenuDatasWithType(const QString &group)
{
    const NVJSuperRoleModel role = roleModel();
    // Checked before any state changes, so a role turned down here does not leave the group marked
    // as opening.
    if (detect().nv_detectContainsEmptyString(role))
        return;
    // Set before the request is made, so that a second tap is refused meanwhile and an answer can
    // only clear it afterwards. Both the success and the failure callback clear it; otherwise the
    // group could not be opened again.
    m_groups[group].opening = true;
    QPointer<NVPropsSDK> self(this);
    tool()->bootIndexWithRoleInfo(
        role, false, false,
        [self, group](const NVJHMenuGroups &groups) {
            if (!self)
                return;
            self->m_groups[group].opening = false;
            // A group absent from the reply yields an empty list here, which leads to the
            // nothing-set-up pop-up.
            self->menuGroupReply(group, groups.value(group));
        },
        [self, group](const QString &) {
            if (self)
                self->m_groups[group].opening = false;
        });
}

void NVPropsSDK::menuGroupReply(const QString &group, const QList<NVJHMenuItem> &list)
{
    NVPropsWindowLink *windows = NVPropsWindowLink::present();
    if (!windows)
        return;
    if (list.isEmpty()) {
        windows->showNoSetPop();
        return;
    }
    QPointer<NVPropsSDK> self(this);
    // Marked before showWindow(), so a window that closes within that call still ends up as not
    // open.
    m_groups[group].open = true;
    windows->showWindow(group, roleModel(), list, 0, [self, group](int code) {
        if (!self)
            return;
        // Cleared before the delegate is called, so that the delegate finds the group free to be
        // opened again.
        self->m_groups[group].open = false;
        // The gift and the super-discount windows close with 1 when a pane sends the player to recharge.
        if (group != kMall && code == 1 && self->delegate())
            self->delegate()->props_rechargeCallBack(QStringLiteral("openChargeView"));
    });
}

// ---- crash reports --------------------------------------------------------------------

void NVPropsSDK::handleCrashException(const QString &crashLog, qint64 category, const QJsonObject &)
{
    if (!Dispatch::isMainThread()) {
        QPointer<NVPropsSDK> self(this);
        Dispatch::mainAsync([self, crashLog, category] {
            if (self)
                self->handleCrashException(crashLog, category);
        });
        return;
    }
    // Uses crashRole() and not roleModel(), so a fault reported after logout still carries the
    // last role. Without a value nothing is sent.
    const std::optional<QJsonObject> fields =
        NVPropsCrashReport::fields(NVPropsCrashReport::facts(crashRole()), NVJHDataFormat::getNowTimeTimestamp(),
                                   crashLog, category);
    if (fields)
        tool()->nvjh_crashIndexWithDic(*fields);
}

void NVPropsSDK::sendPendingCrashReport()
{
    const QString path = NVPropsCrashReport::path();
    const std::optional<QJsonObject> fields = NVPropsCrashReport::readPending(path);
    // With no usable report, whatever lies at the path is removed so that it is not read again at
    // each launch; removing a file that does not exist merely returns false.
    if (!fields) {
        QFile::remove(path);
        return;
    }
    // Kept until the service answered, so a report whose transfer failed goes at the next launch.
    tool()->nvjh_crashIndexWithDic(*fields, [path](bool answered) {
        if (answered)
            QFile::remove(path);
    });
}

// ---- state ----------------------------------------------------------------------------

QString NVPropsSDK::devicesInfo() const
{
    // The copy to return is made while the lock is held, so the caller gets a value that later
    // changes do not touch.
    QMutexLocker locker(&m_lock);
    return m_devicesInfo;
}

QString NVPropsSDK::platformId() const
{
    QMutexLocker locker(&m_lock);
    return m_platformId;
}

NVJSuperRoleModel NVPropsSDK::crashRole() const
{
    QMutexLocker locker(&m_lock);
    return m_crashRole;
}

NVJSuperRoleModel NVPropsSDK::roleModel() const
{
    QMutexLocker locker(&m_lock);
    return m_roleModel;
}
