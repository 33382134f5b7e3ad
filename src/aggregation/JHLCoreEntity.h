#pragma once

#include "JHLCoreEntityDelegate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QWidget;

// The aggregation core: the one object the host shell talks to. It starts the other
// layers at launch, registers sign-ins, roles and orders with the aggregation service,
// guards its entry points against repeated calls and reports to its delegate.
//
// The public operations are virtual so that a test can install a core of its own with
// setSharedInstanceForTesting() and observe what the shell calls.
class JHLCoreEntity : public QObject
{
    Q_OBJECT
public:
    static JHLCoreEntity *sharedInstance();
    // Test hooks: replace the shared core (nullptr puts the real one back; not owned),
    // and bring the real one back to its launch state.
    static void setSharedInstanceForTesting(JHLCoreEntity *core);
    static void resetForTesting();

    // The shell becomes the delegate; the core becomes the delegate of the channel
    // adapter and of the props SDK.
    virtual void nvjh_setStartLoginListener(JHLCoreEntityDelegate *listener);

    virtual void nvjh_lightLoginStart();
    virtual void nvjh_superLoginCallBackWithGame_id(const QString &game_id, const QString &token,
                                                    const QString &platform_id, const QString &uid,
                                                    const QString &channel_code, const QString &url);
    virtual void nvjh_logout();
    virtual void nvjh_superRoleUpdate(const QString &roleJson);
    virtual void nvjh_superOrder(const QString &orderJson);
    virtual void nvjh_openGmShop();
    virtual void nvjh_openResourceStore();
    virtual void nvjh_openSuperDiscount();
    virtual void nvjh_canEnterGameWithServiceID(const QString &serviceID, const QString &serviceName);

    // Application hooks, passed on to the channel adapter.
    virtual bool applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    virtual void applicationWillResignActive();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void applicationDidBecomeActive();
    virtual void applicationWillTerminate();
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &error);
    virtual void applicationDidReceiveRemoteNotification(const QVariantMap &userInfo);
    virtual int applicationSupportedInterfaceOrientationsForWindow(QWidget *window);
    virtual bool applicationHandleOpenURL(const QUrl &url);
    virtual bool applicationOpenURLSourceApplicationAnnotation(const QUrl &url, const QString &sourceApplication,
                                                               const QVariant &annotation);
    virtual bool applicationOpenURLOptions(const QUrl &url, const QVariantMap &options);

    JHLCoreEntityDelegate *delegate() const { return m_delegate; }
    QString platform_id() const { return m_platform_id; }
    QString super_user_id() const { return m_super_user_id; }

protected:
    JHLCoreEntity() = default;
    ~JHLCoreEntity() override = default;

private:
    JHLCoreEntityDelegate *m_delegate = nullptr;
    QString m_platform_id;
    QString m_super_user_id;
};
