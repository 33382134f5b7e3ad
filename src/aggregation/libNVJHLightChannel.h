#pragma once

#include "NVJHChannelOrderInfo.h"
#include "NVJHChannelRoleInfo.h"
#include "NVJHLightChannelDelegate.h"
#include "RawURL.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QWidget;

// The one place where the aggregation core meets the channel SDK: it opens the channel's
// sign-in window and cashier, reports roles, signs out, passes application hooks on and
// maps every channel result to a delegate call on the main thread.
class libNVJHLightChannel
{
public:
    static libNVJHLightChannel *sharedInstance();

    // Always "256".
    QString platformId() const;
    // The aggregation service's base address followed by "/login/index" and "/order/index".
    QString loginUrl() const;
    QString orderUrl() const;
    // Store the value; the getters above keep their fixed answers whatever was stored.
    void setPlatformId(const QString &platformId) { m_platformId = platformId; }
    void setLoginUrl(const QString &loginUrl) { m_loginUrl = loginUrl; }
    void setOrderUrl(const QString &orderUrl) { m_orderUrl = orderUrl; }

    NVJHLightChannelDelegate *delegate() const { return m_delegate; }
    void setDelegate(NVJHLightChannelDelegate *delegate) { m_delegate = delegate; }
    void nvjhChannel_setStartLoginListener(NVJHLightChannelDelegate *delegate) { m_delegate = delegate; }

    void nvjhChannel_lightLoginStart();
    void nvjhChannel_superRoleUpdate(const NVJHChannelRoleInfo &roleInfo);
    void nvjhChannel_superOrder(const NVJHChannelOrderInfo &orderInfo);
    // Signs out of the channel, then answers nvjhChannel_logOutCallBack at once.
    void nvjhChannel_logout();
    // Ends the channel session of a sign-in the game never heard of, without a logout answer.
    void nvjhChannel_dropSignIn();
    // The page has heard loginNotify for the channel's signed-in account.
    void nvjhChannel_loginNotified();
    // The game page (re)loads and has not signed in yet.
    void nvjhChannel_gamePageLoading();
    // The page ran the payment result of the order.
    void nvjhChannel_payResultHeard(const QString &orderId, bool paid);

    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate();
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &) {}
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &) {}
    void applicationDidReceiveRemoteNotification(const QVariantMap &) {}
    int applicationSupportedInterfaceOrientationsForWindow(QWidget *window);
    bool applicationHandleOpenURL(const RawURL &url);
    bool applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                       const QVariant &annotation);
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &options);

    // Whole seconds since 1970 as decimal text.
    static QString getCurrentTimes();

    static void resetForTesting();

private:
    libNVJHLightChannel() = default;
    NVJHLightChannelDelegate *m_delegate = nullptr;
    QString m_platformId;
    QString m_loginUrl;
    QString m_orderUrl;
};
