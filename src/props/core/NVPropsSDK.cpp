#include "NVPropsSDK.h"

#include "NVJHNetworkManager.h"
#include "TestHooks.h"

namespace {
NVPropsSDK *g_replacement = nullptr;
}

NVPropsSDK *NVPropsSDK::sharedInstance()
{
    if (g_replacement)
        return g_replacement;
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
    g_replacement = nullptr;
    NVPropsSDK *facade = sharedInstance();
    QMutexLocker locker(&facade->m_lock);
    facade->m_delegate = nullptr;
    facade->m_devicesInfo.clear();
    facade->m_platformId.clear();
    facade->m_roleModel = {};
}

void NVPropsSDK::props_initDatasWithDevicesInfo(const QString &devicesInfo, const QString &PlatformId)
{
    {
        QMutexLocker locker(&m_lock);
        m_devicesInfo = devicesInfo;
        m_platformId = PlatformId;
    }
    NVJHNetworkManager::setPlatformIdSource([] { return NVPropsSDK::sharedInstance()->platformId(); });
    NVJHNetworkManager::setDevicesInfoSource([] { return NVPropsSDK::sharedInstance()->devicesInfo(); });
}

void NVPropsSDK::props_roleUpdateWithRoleModel(const NVJSuperRoleModel &roleModel)
{
    QMutexLocker locker(&m_lock);
    m_roleModel = roleModel;
}

void NVPropsSDK::postOrderNotification() {}
void NVPropsSDK::props_logout() {}
void NVPropsSDK::props_openPropsShop() {}
void NVPropsSDK::props_openResourceStore() {}
void NVPropsSDK::props_openSuperDiscount() {}

QString NVPropsSDK::devicesInfo() const
{
    QMutexLocker locker(&m_lock);
    return m_devicesInfo;
}

QString NVPropsSDK::platformId() const
{
    QMutexLocker locker(&m_lock);
    return m_platformId;
}

NVJSuperRoleModel NVPropsSDK::roleModel() const
{
    QMutexLocker locker(&m_lock);
    return m_roleModel;
}
