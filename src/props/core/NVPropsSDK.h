#pragma once

#include "NVJSuperRoleModel.h"

#include <QMutex>
#include <QObject>
#include <QString>

// What the props SDK asks of the aggregation core.
class NVPropsSDKDelegate
{
public:
    virtual ~NVPropsSDKDelegate() = default;
    // The order JSON text of a props purchase.
    virtual void props_order(const QString &orderJson) = 0;
    // Always "openChargeView": the gift window was closed to go to the game's recharge page.
    virtual void props_rechargeCallBack(const QString &request) = 0;
};

// The props SDK's single entry point. The public operations are virtual so that a test
// can install a facade of its own with setSharedInstanceForTesting().
class NVPropsSDK : public QObject
{
    Q_OBJECT
public:
    static NVPropsSDK *sharedInstance();
    // Test hooks: replace the shared facade (nullptr: the real one; not owned), and bring
    // the real one back to its launch state.
    static void setSharedInstanceForTesting(NVPropsSDK *facade);
    static void resetForTesting();

    NVPropsSDKDelegate *delegate() const { return m_delegate; }
    virtual void setDelegate(NVPropsSDKDelegate *delegate) { m_delegate = delegate; }

    // Set-up at launch: stores the device identifier and the platform id that the props
    // request layer sends as headers.
    virtual void props_initDatasWithDevicesInfo(const QString &devicesInfo, const QString &PlatformId);
    virtual void props_roleUpdateWithRoleModel(const NVJSuperRoleModel &roleModel);
    virtual void postOrderNotification();
    virtual void props_logout();
    virtual void props_openPropsShop();
    virtual void props_openResourceStore();
    virtual void props_openSuperDiscount();

    QString devicesInfo() const;
    QString platformId() const;
    NVJSuperRoleModel roleModel() const;

protected:
    NVPropsSDK() = default;

private:
    NVPropsSDKDelegate *m_delegate = nullptr;
    mutable QMutex m_lock;
    QString m_devicesInfo;
    QString m_platformId;
    NVJSuperRoleModel m_roleModel;
};
