/*
 * Adapts the channel SDK's facade to the delegate of the aggregation core. Requests go straight to
 * TJmsSDK, while sign-in, role and payment answers come back through CoreQueues::globalThenMain,
 * so the delegate hears them on the main thread and after the call that caused them. One shared
 * instance holds the delegate, which may be null; each answer checks it at the moment of delivery.
 * Launching has to come first, as it registers the windows and the payment and session handlers
 * the facade works with.
 */
#include "libNVJHLightChannel.h"

#include "Clock.h"
#include "CoreQueues.h"
#include "Log.h"
#include "SNVJHNetworkManager.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJSession.h"
#include "TJSuTabBarVC.h"
#include "TJmsSDK.h"
#include "TestHooks.h"
#include "Value.h"

namespace {

const QString kSuccess = QStringLiteral("success");

QJsonObject statusSuccess()
{
    return QJsonObject{{QStringLiteral("status"), kSuccess}};
}

// What an order's result needs to reach the game again, kept with the channel's record of it
// so that a result found after a restart names the same order.
QJsonObject resultContext(const NVJHChannelOrderInfo &orderInfo)
{
    // The order number is kept twice, as the field and as the entry the game passed in params,
    // since orderInfoFromContext has to refill both places.
    return QJsonObject{{QStringLiteral("gameOrderSn"), orderInfo.gameOrderSn},
                       {QStringLiteral("game_order_sn"), orderInfo.params.value(QStringLiteral("game_order_sn"))}};
}

NVJHChannelOrderInfo orderInfoFromContext(const QJsonObject &context)
{
    // Only the two order numbers come back. Price, role, service and goods names keep their
    // defaults, so a delegate handling a revived result cannot count on them.
    NVJHChannelOrderInfo orderInfo;
    orderInfo.gameOrderSn = Value::text(context.value(QStringLiteral("gameOrderSn")));
    orderInfo.params.insert(QStringLiteral("game_order_sn"), context.value(QStringLiteral("game_order_sn")));
    return orderInfo;
}

// Both results send the same dictionary; only the method tells them apart. Each names the
// order its cashier was opened for, whatever orders came after it.
void resultBlocks(const NVJHChannelOrderInfo &orderInfo, TJmsSDK::PaySuccess &success, TJmsSDK::PayFailed &faild)
{
    const QJsonObject result = statusSuccess();
    // The order is captured by value because the cashier reports long after the caller's object
    // may be gone. The delegate is looked up inside the queued block, so one set or cleared
    // meanwhile is respected.
    success = [result, orderInfo](const QString &, const QString &) {
        CoreQueues::globalThenMain([result, orderInfo] {
            if (NVJHLightChannelDelegate *delegate = libNVJHLightChannel::sharedInstance()->delegate())
                delegate->nvjhChannel_getPaySuccessCallBack(result, orderInfo);
        });
    };
    faild = [result, orderInfo](const QString &, qint64, const QString &) {
        CoreQueues::globalThenMain([result, orderInfo] {
            if (NVJHLightChannelDelegate *delegate = libNVJHLightChannel::sharedInstance()->delegate())
                delegate->nvjhChannel_getPayFailCallBack(result, orderInfo);
        });
    };
}

} // namespace

libNVJHLightChannel *libNVJHLightChannel::sharedInstance()
{
    // Made on first use and never deleted, which is why the callbacks below can capture this
    // without a lifetime check. The reset hook is registered once, together with the instance.
    static libNVJHLightChannel *adapter = [] {
        TestHooks::onReset([] { libNVJHLightChannel::resetForTesting(); });
        return new libNVJHLightChannel;
    }();
    return adapter;
}

void libNVJHLightChannel::resetForTesting()
{
    // Resets the instance in place instead of replacing it, as queued callbacks may still hold its
    // pointer; they then find a null delegate and do nothing.
    libNVJHLightChannel *adapter = sharedInstance();
    adapter->m_delegate = nullptr;
    adapter->m_platformId.clear();
    adapter->m_loginUrl.clear();
    adapter->m_orderUrl.clear();
}

QString libNVJHLightChannel::platformId() const
{
    return QStringLiteral("256");
}

QString libNVJHLightChannel::loginUrl() const
{
    return ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/login/index");
}

QString libNVJHLightChannel::orderUrl() const
{
    return ServiceRequestLayer::aggregationBaseURL() + QStringLiteral("/order/index");
}

void libNVJHLightChannel::nvjhChannel_lightLoginStart()
{
    TJmsSDK::loadLoginViewResultSuccess(
        [this](const QJsonValue &loginTime, const QJsonValue &userName, const QJsonValue &sign, const QJsonValue &) {
            const QJsonObject login{{QStringLiteral("token"), Value::text(sign)},
                                    {QStringLiteral("uid"), Value::text(userName)},
                                    {QStringLiteral("channel_code"), Value::text(loginTime)}};
            // A logout on the way ends this sign-in: it is not registered.
            const TJSession::Ticket session;
            CoreQueues::globalThenMain([this, login, session] {
                // The ticket was taken when the channel reported the sign-in, but is checked only
                // here, since a logout can happen while this block waits in the queue.
                if (m_delegate && session.isLive())
                    m_delegate->nvjhChannel_LightGetChannelLoginCallBack(login);
            });
        },
        [this](qint64 code, const QString &) {
            // -9 is a logout in the channel's user centre; every other failure stays with the channel.
            if (code != -9)
                return;
            CoreQueues::globalThenMain([this] {
                if (m_delegate)
                    m_delegate->nvjhChannel_logOutCallBack(kSuccess);
            });
        });
}

void libNVJHLightChannel::nvjhChannel_superRoleUpdate(const NVJHChannelRoleInfo &roleInfo)
{
    // The delegate's success answer is queued before the role is reported and does not depend on
    // it: the code the channel returns is only logged.
    CoreQueues::globalThenMain([this] {
        if (m_delegate)
            m_delegate->nvjhChannel_getUpdateRoleCallBack(statusSuccess());
    });
    TJmsSDK::SetUserInfoDataWithRoleId(roleInfo.roleId, roleInfo.roleName, roleInfo.roleLevel, roleInfo.serviceId,
                                       roleInfo.serviceName, QString(QLatin1String("")), [](qint64 code) {
                                           qCInfo(lcCore).noquote() << QStringLiteral("上报角色code:%1").arg(code);
                                       });
}

void libNVJHLightChannel::nvjhChannel_superOrder(const NVJHChannelOrderInfo &orderInfo)
{
    TJmsSDK::PaySuccess success;
    TJmsSDK::PayFailed faild;
    resultBlocks(orderInfo, success, faild);
    // The context goes along with the order so that the channel can hand it back after a restart,
    // when the two blocks given here no longer exist; the handler set with setPayResultRevival
    // then builds new ones from it.
    TJmsSDK::loadToPayVCWithroleid(orderInfo.roleId, orderInfo.payMoney, orderInfo.serviceId, orderInfo.goodName,
                                   orderInfo.goodName, orderInfo.gameOrderSn, std::move(success), std::move(faild),
                                   resultContext(orderInfo));
}

void libNVJHLightChannel::nvjhChannel_logout()
{
    TJmsSDK::LoginOut();
    // Unlike the queued logout answer in nvjhChannel_lightLoginStart, this one is given directly,
    // so the delegate has been told before the method returns.
    if (m_delegate)
        m_delegate->nvjhChannel_logOutCallBack(kSuccess);
}

void libNVJHLightChannel::nvjhChannel_dropSignIn()
{
    TJmsSDK::LoginOut();
}

void libNVJHLightChannel::nvjhChannel_loginNotified()
{
    TJmsSDK::loginNotified();
}

void libNVJHLightChannel::nvjhChannel_gamePageLoading()
{
    TJmsSDK::gamePageLoading();
}

void libNVJHLightChannel::nvjhChannel_payResultHeard(const QString &orderId, bool paid)
{
    TJmsSDK::payResultHeard(orderId, paid);
}

void libNVJHLightChannel::applicationWillTerminate()
{
    TJmsSDK::applicationWillTerminate();
}

bool libNVJHLightChannel::applicationDidFinishLaunchingWithOptions(const QVariantMap &)
{
    // Everything the facade may call back into is set before didFinishLaunching, so a payment
    // result or session change that comes up while it launches already finds its handler.
    SNVJHNetworkManager::setPlatformIdSource([] { return libNVJHLightChannel::sharedInstance()->platformId(); });
    // The facade opens the sign-in window and the cashier through their links; they live a
    // layer above it.
    TJLoginVC::registerWithSDK();
    TJNewPayVC::registerWithSDK();
    TJSuTabBarVC::registerWithSDK();
    TJmsSDK::setPayResultRevival([](const QJsonObject &context, TJmsSDK::PaySuccess &success,
                                    TJmsSDK::PayFailed &faild) {
        // Revived orders get the same blocks as fresh ones, so the delegate receives both kinds of
        // result through the same two methods.
        resultBlocks(orderInfoFromContext(context), success, faild);
    });
    TJmsSDK::setSessionReplacedListener([] {
        if (NVJHLightChannelDelegate *delegate = libNVJHLightChannel::sharedInstance()->delegate())
            delegate->nvjhChannel_sessionReplaced();
    });
    TJmsSDK::didFinishLaunching();
    return true;
}

int libNVJHLightChannel::applicationSupportedInterfaceOrientationsForWindow(QWidget *window)
{
    return TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(window);
}

bool libNVJHLightChannel::applicationHandleOpenURL(const RawURL &url)
{
    // The answer is true for whatever address comes in, here and in the two variants below; it
    // does not tell whether the channel had a use for it.
    TJmsSDK::applicationHandleOpenURL(url);
    return true;
}

bool libNVJHLightChannel::applicationOpenURLSourceApplicationAnnotation(const RawURL &url,
                                                                        const QString &sourceApplication,
                                                                        const QVariant &annotation)
{
    TJmsSDK::applicationOpenURLSourceApplicationAnnotation(url, sourceApplication, annotation);
    return true;
}

bool libNVJHLightChannel::applicationOpenURLOptions(const RawURL &url, const QVariantMap &options)
{
    TJmsSDK::applicationOpenURLOptions(url, options);
    return true;
}

QString libNVJHLightChannel::getCurrentTimes()
{
    // Counted from the epoch in UTC, so the local time zone does not matter: one minute past
    // midnight UTC on 1 January 1970 gives "60".
    return QString::number(Clock::current().currentDateTime().toSecsSinceEpoch());
}
