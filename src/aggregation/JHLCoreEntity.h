#pragma once

#include "JHLCoreEntityDelegate.h"
#include "NVJFunPayModel.h"
#include "NVJHLightChannelDelegate.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsSDK.h"
#include "RawURL.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Button;
class QWidget;
class SNVDetectParam;
class SNVJHTool;

// The aggregation core: the one object the host shell talks to. It starts the other
// layers at launch, registers sign-ins, roles and orders with the aggregation service,
// guards its entry points against repeated calls and reports to its delegate.
//
// The public operations are virtual so that a test can install a core of its own with
// setSharedInstanceForTesting() and observe what the shell calls.
class JHLCoreEntity : public QObject, public NVJHLightChannelDelegate, public NVPropsSDKDelegate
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
    // Whether an order asked now is taken: none is asked within a second of the last.
    bool takesOrders() const { return !m_isPayData; }
    virtual void nvjh_openGmShop();
    virtual void nvjh_openResourceStore();
    virtual void nvjh_openSuperDiscount();
    virtual void nvjh_canEnterGameWithServiceID(const QString &serviceID, const QString &serviceName);
    // The game page (re)loads: until it signs in again it hears no payment result.
    virtual void nvjh_gamePageLoading();
    // The page ran the payment result of the order (paid: "1", else "2"): it has heard it.
    virtual void nvjh_payResultHeard(const QString &orderId, bool paid);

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
    virtual bool applicationHandleOpenURL(const RawURL &url);
    virtual bool applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                               const QVariant &annotation);
    virtual bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &options);

    // From the channel adapter.
    void nvjhChannel_LightGetChannelLoginCallBack(const QJsonObject &login) override;
    void nvjhChannel_getUpdateRoleCallBack(const QJsonObject &result) override;
    void nvjhChannel_getPaySuccessCallBack(const QJsonObject &result, const NVJHChannelOrderInfo &order) override;
    void nvjhChannel_getPayFailCallBack(const QJsonObject &result, const NVJHChannelOrderInfo &order) override;
    void nvjhChannel_logOutCallBack(const QString &result) override;
    void nvjhChannel_sessionReplaced() override;

    // From the props SDK.
    void props_order(const QString &orderJson) override;
    void props_rechargeCallBack(const QString &request) override;

    // The listener, or nullptr once a listener that is a QObject has gone.
    JHLCoreEntityDelegate *delegate() const;
    QString platform_id() const { return m_platform_id; }
    QString super_user_id() const { return m_super_user_id; }
    QString roleLevel() const { return m_roleLevel; }
    const NVJSuperRoleModel &roleModel() const { return m_roleModel; }
    // The last order the service accepted with an order id.
    const NVJFunPayModel &payModel() const { return m_payModel; }
    QJsonObject loginResponse() const { return m_loginResponse; }
    QJsonObject rolesurperdic() const { return m_rolesurperdic; }
    SNVDetectParam &detect();
    SNVJHTool &tool();
    // The age badge, made on first read.
    Button *ageBtn();

    // Years, months and days added to now, as whole seconds since 1970 in decimal text.
    static QString rofGetExpectTimestamp(int year, int month, int day);
    // Seconds since 1970 as a "yyyy-MM-dd" date in the device's time zone.
    static QString getTimeFromTimestamp(const QString &timestamp);

protected:
    JHLCoreEntity() = default;
    ~JHLCoreEntity() override;

private:
    // The core as a reply or a queued hop sees it: there only while the core lives and no
    // logout has ended the sign-in session in which the request or hop began.
    class Session
    {
    public:
        explicit Session(JHLCoreEntity *core)
            : m_core(core)
            , m_generation(core->m_sessionGeneration)
        {
        }
        JHLCoreEntity *get() const
        {
            return m_core && m_core->m_sessionGeneration == m_generation ? m_core.data() : nullptr;
        }

    private:
        QPointer<JHLCoreEntity> m_core;
        quint64 m_generation;
    };

    void initBaseDatas();
    void clearSignInState();
    void setAgeButton();
    void ageBtnClick();
    void presentSignInFailure(const QString &message);
    // getPayFailCallBack with result, after the hops the channel's failures take.
    void tellPayFailure(const QJsonObject &result);
    // The registration got no reply: the player is told, and may send it again or give the
    // sign-in up (the channel session ends, so the player never looks signed in alone).
    void presentSignInUnanswered(const QString &message, const std::function<void()> &retry);
    // Sets flag and clears it again after delayMs; false when it was already set.
    bool enterGuard(bool &flag, qint64 delayMs);

    JHLCoreEntityDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QString m_platform_id;
    QString m_super_user_id;
    QJsonObject m_loginResponse;
    QJsonObject m_rolesurperdic;
    NVJSuperRoleModel m_roleModel;
    QString m_roleLevel;
    NVJFunPayModel m_payModel;
    bool m_isLogin = false;
    bool m_isRoleReport = false;
    bool m_isPayData = false;
    bool m_isOpenGiftProps = false;
    bool m_isOpenHallProps = false;
    bool m_isOpenDiscountProps = false;
    bool m_isStartTimer = false;
    // The session whose sign-in start waits for the start-up notice, if any.
    std::optional<quint64> m_loginWaitingSession;
    // Bumped by every logout, so replies to an earlier session are dropped.
    quint64 m_sessionGeneration = 0;
    SNVDetectParam *m_detect = nullptr;
    SNVJHTool *m_tool = nullptr;
    QPointer<Button> m_ageBtn;
};
