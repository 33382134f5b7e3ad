#include "JHLCoreEntity.h"

#include "TestHooks.h"

namespace {
JHLCoreEntity *g_replacement = nullptr;
}

JHLCoreEntity *JHLCoreEntity::sharedInstance()
{
    if (g_replacement)
        return g_replacement;
    static JHLCoreEntity *core = [] {
        TestHooks::onReset([] { JHLCoreEntity::resetForTesting(); });
        return new JHLCoreEntity;
    }();
    return core;
}

void JHLCoreEntity::setSharedInstanceForTesting(JHLCoreEntity *core) { g_replacement = core; }

void JHLCoreEntity::resetForTesting() { g_replacement = nullptr; }

void JHLCoreEntity::nvjh_setStartLoginListener(JHLCoreEntityDelegate *listener) { m_delegate = listener; }
void JHLCoreEntity::nvjh_lightLoginStart() {}
void JHLCoreEntity::nvjh_superLoginCallBackWithGame_id(const QString &, const QString &, const QString &,
                                                       const QString &, const QString &, const QString &)
{
}
void JHLCoreEntity::nvjh_logout() {}
void JHLCoreEntity::nvjh_superRoleUpdate(const QString &) {}
void JHLCoreEntity::nvjh_superOrder(const QString &) {}
void JHLCoreEntity::nvjh_openGmShop() {}
void JHLCoreEntity::nvjh_openResourceStore() {}
void JHLCoreEntity::nvjh_openSuperDiscount() {}
void JHLCoreEntity::nvjh_canEnterGameWithServiceID(const QString &, const QString &) {}
bool JHLCoreEntity::applicationDidFinishLaunchingWithOptions(const QVariantMap &) { return true; }
void JHLCoreEntity::applicationWillResignActive() {}
void JHLCoreEntity::applicationDidEnterBackground() {}
void JHLCoreEntity::applicationWillEnterForeground() {}
void JHLCoreEntity::applicationDidBecomeActive() {}
void JHLCoreEntity::applicationWillTerminate() {}
void JHLCoreEntity::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &) {}
void JHLCoreEntity::applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &) {}
void JHLCoreEntity::applicationDidReceiveRemoteNotification(const QVariantMap &) {}
int JHLCoreEntity::applicationSupportedInterfaceOrientationsForWindow(QWidget *) { return 0; }
bool JHLCoreEntity::applicationHandleOpenURL(const QUrl &) { return true; }
bool JHLCoreEntity::applicationOpenURLSourceApplicationAnnotation(const QUrl &, const QString &, const QVariant &)
{
    return true;
}
bool JHLCoreEntity::applicationOpenURLOptions(const QUrl &, const QVariantMap &) { return true; }
