/*
 * Passes the channel adapter's calls on to the sign-in window, cashier, floating button, user
 * centre and order book, and ties them to one session. The screens are reached through registered
 * links that may be absent; sign-in and payment then report a failure instead. A session starts in
 * beginSession and ends in LoginOut or when another sub-account replaces it, and both endings
 * share the code that closes the session's screens. Addresses the application is opened with all
 * pass through one handler, which tells returning payments from quick sign-ins.
 */
#include "TJmsSDK.h"

#include "Dispatch.h"
#include "Log.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJCashierLink.h"
#include "TJFloatingButtonLink.h"
#include "TJLoginAPI.h"
#include "TJLoginWindowLink.h"
#include "TJPayOrderBook.h"
#include "TJPaymentReturnLink.h"
#include "TJQuickLoginHandOver.h"
#include "TJSession.h"
#include "TJUserCentreLink.h"
#include "URLCache.h"
#include "Value.h"

namespace {
TJmsSDK::Replacement *g_replacement = nullptr;

constexpr qint64 kMemoryCapacity = 4 * 1024 * 1024;
constexpr qint64 kDiskCapacity = 32 * 1024 * 1024;
}

void TJmsSDK::setReplacementForTesting(Replacement *replacement)
{
    g_replacement = replacement;
}

// Swaps the arguments, since the window reports the message first and the adapter expects the code
// first. The result can be called even when the adapter gave no block, where calling an empty
// std::function would throw.
TJmsSDK::ScreenLoginFailed TJmsSDK::loginFailedRelay(LoginFailed failed)
{
    return [failed = std::move(failed)](const QString &message, const QJsonValue &code) {
        if (failed)
            failed(Value::integerValue(code), message);
    };
}

TJmsSDK::ScreenPayFailed TJmsSDK::payFailedRelay(PayFailed failed)
{
    return [failed = std::move(failed)](const QString &message, const QJsonValue &code, const QString &amount) {
        if (failed)
            failed(message, Value::integerValue(code), amount);
    };
}

void TJmsSDK::didFinishLaunching()
{
    if (g_replacement)
        return g_replacement->didFinishLaunching();
    // A cache already installed is kept, so calling this again does not replace it.
    if (!URLCache::sharedURLCache())
        URLCache::setSharedURLCache(new URLCache(kMemoryCapacity, kDiskCapacity, QStringLiteral("nsurlcache")));
    // Orders left unfinished by an earlier run are read now, and resume when their maker signs in.
    TJPayOrderBook::shared();
}

void TJmsSDK::loadLoginViewResultSuccess(LoginSuccess success, LoginFailed failed)
{
    if (g_replacement)
        return g_replacement->loadLoginViewResultSuccess(std::move(success), std::move(failed));
    if (TJLoginWindowLink *window = TJLoginWindowLink::shared()) {
        window->loadAlterLoginVCResultSuccess(
            [success = std::move(success)](const QJsonValue &loginTime, const QJsonValue &userName,
                                           const QJsonValue &sign, const QJsonValue &realNameStatus) {
                if (success)
                    success(loginTime, userName, sign, realNameStatus);
            },
            loginFailedRelay(std::move(failed)));
        return;
    }
    qCWarning(lcChannel) << "channel sign-in is not available: no sign-in window is registered";
    // Posted rather than called directly, so a caller on the main thread has returned before its
    // failure block runs.
    Dispatch::mainAsync([failed = std::move(failed)] {
        if (failed)
            failed(-1, QStringLiteral("渠道登录暂不可用"));
    });
}

void TJmsSDK::loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                                    const QString &productName, const QString &productDesc, const QString &attach,
                                    PaySuccess success, PayFailed faild, const QJsonObject &context)
{
    if (g_replacement)
        return g_replacement->loadToPayVCWithroleid(roleId, money, serverId, productName, productDesc, attach,
                                                    std::move(success), std::move(faild));
    if (TJCashierLink *cashier = TJCashierLink::shared()) {
        // The cashier takes the server before the money and attach before the product texts,
        // unlike this method. All of them are QString, so the compiler would not notice a swap.
        cashier->loadToPayVCWithroleid(roleId, serverId, money, attach, productName, productDesc, std::move(success),
                                       payFailedRelay(std::move(faild)), context);
        return;
    }
    qCWarning(lcChannel) << "channel cashier is not available in this build";
    Dispatch::mainAsync([faild = std::move(faild), money] {
        if (faild)
            faild(QStringLiteral("渠道支付暂不可用"), -1, money);
    });
}

void TJmsSDK::LoginOut()
{
    if (g_replacement)
        return g_replacement->LoginOut();
    // First, so nothing the closing screens do (and no late reply) acts for the old session.
    TJSession::end();
    closeSessionScreens();
    if (TJLoginWindowLink *window = TJLoginWindowLink::shared())
        window->closeWithSession();
    TJLoginAPI::LonginOutSendToService();
    ShareVale::sharedInstance()->setLoginStyle(2);
}

// Leaves the sign-in window alone, because beginSession calls this while that window is still
// completing the new sign-in; LoginOut closes it separately. A link that is not registered is
// skipped.
void TJmsSDK::closeSessionScreens()
{
    if (TJFloatingButtonLink *button = TJFloatingButtonLink::shared()) {
        button->hide();
        button->cancelHeartbeat();
    }
    if (TJCashierLink *cashier = TJCashierLink::shared())
        cashier->closeWithSession();
    if (TJUserCentreLink *centre = TJUserCentreLink::shared())
        centre->closeWithSession();
}

namespace {
TJmsSDK::SessionReplaced &sessionReplacedListener()
{
    // A function-local static is built on first use, so the listener can be set at any point of
    // the program's start.
    static TJmsSDK::SessionReplaced listener;
    return listener;
}
} // namespace

void TJmsSDK::setSessionReplacedListener(SessionReplaced listener)
{
    sessionReplacedListener() = std::move(listener);
}

void TJmsSDK::beginSession(const QString &account, const QString &subAccount)
{
    // False means no other session was going or the same sub-account signed in again, so the open
    // screens stay. Otherwise the ticket change has already happened, and the screens close before
    // the listener hears of it.
    if (!TJSession::begin(account, subAccount))
        return;
    qCInfo(lcChannel) << "a sign-in into another sub-account ends the session it replaces";
    closeSessionScreens();
    if (sessionReplacedListener())
        sessionReplacedListener()();
}

void TJmsSDK::setPayResultRevival(PayResultRevival revival)
{
    // An empty revival has to be passed on as nullptr: wrapped in the lambda below, it would look
    // set and throw when called.
    if (!revival) {
        TJPayOrderBook::shared().setRevival(nullptr);
        return;
    }
    // The adapter's blocks and the order book's have different types, so the revival fills local
    // ones that are then handed over. The failure block goes through the same relay as a fresh
    // payment, which reads its code as an integer.
    TJPayOrderBook::shared().setRevival(
        [revival](const QJsonObject &context, TJPayOrder::Success &success, TJPayOrder::Failed &faild) {
            PaySuccess paySuccess;
            PayFailed payFailed;
            revival(context, paySuccess, payFailed);
            success = std::move(paySuccess);
            faild = payFailedRelay(std::move(payFailed));
        });
}

void TJmsSDK::loginNotified()
{
    TJPayOrderBook::shared().loginNotified();
}

void TJmsSDK::gamePageLoading()
{
    TJPayOrderBook::shared().signedOut();
}

void TJmsSDK::payResultHeard(const QString &cpExtend, bool paid)
{
    TJPayOrderBook::shared().pageRan(cpExtend, paid);
}

void TJmsSDK::applicationWillTerminate()
{
    // The book is told first, so closing the cashier happens with the book already stopped, and
    // the flush comes last to cover what that closing leaves behind.
    TJPayOrderBook::shared().applicationWillTerminate();
    if (TJCashierLink *cashier = TJCashierLink::shared())
        cashier->closeWithSession();
    TJPayOrderBook::shared().flush();
}

void TJmsSDK::SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName, const QString &roleLevel,
                                        const QString &zoneId, const QString &zoneName, const QString &attach,
                                        RoleReport block)
{
    if (g_replacement)
        return g_replacement->SetUserInfoDataWithRoleId(roleId, roleName, roleLevel, zoneId, zoneName, attach,
                                                        std::move(block));
    // Shared by the early return and by both server answers, so the check for a missing block
    // stands in one place.
    auto report = [block = std::move(block)](qint64 result) {
        if (block)
            block(result);
    };
    // attach is the one text that may be empty. A report stopped here does not reach the order
    // book either, so the role chosen earlier stays in force there; once past this check the new
    // role counts even if the server then refuses the report.
    if (roleId.isEmpty() || roleName.isEmpty() || roleLevel.isEmpty() || zoneId.isEmpty() || zoneName.isEmpty()) {
        report(2);
        return;
    }
    // The page plays this role now: results of its other roles' orders wait.
    TJPayOrderBook::shared().roleChosen(roleId);
    // A null attach becomes an empty string, so ext is present with a non-null text.
    const QVariantMap info{{QStringLiteral("roleId"), roleId},
                           {QStringLiteral("roleName"), roleName},
                           {QStringLiteral("roleLevel"), roleLevel},
                           {QStringLiteral("zoneId"), zoneId},
                           {QStringLiteral("zoneName"), zoneName},
                           {QStringLiteral("ext"), attach.isNull() ? QStringLiteral("") : attach}};
    TJLoginAPI::SetRoleInfoWithInfoDic(
        info, [report] { report(1); }, [report](const QString &) { report(0); });
}

// Built from the game id at each call, so a link is compared with the id in force when it arrives.
QString TJmsSDK::urlScheme()
{
    return QStringLiteral("TarvoCmsAliPayScheme") + ShareVale::sharedInstance()->gameID();
}

void TJmsSDK::applicationHandleOpenURL(const RawURL &url)
{
    handleOpenURL(url);
}

void TJmsSDK::applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &, const QVariant &)
{
    handleOpenURL(url);
}

void TJmsSDK::applicationOpenURLOptions(const RawURL &url, const QVariantMap &)
{
    handleOpenURL(url);
}

// Never logs the URL: a quick sign-in carries a name and a password.
void TJmsSDK::handleOpenURL(const RawURL &url)
{
    if (g_replacement)
        return g_replacement->openURL(url);
    // Browsers lower-case the scheme before they hand a URL over.
    if (!url.hasScheme(urlScheme()))
        return;
    const QString host = url.host();
    if (host == QLatin1String("safepay")) {
        if (TJPaymentReturnLink *link = TJPaymentReturnLink::shared())
            link->handOverPaymentReturn(url);
        else
            qCInfo(lcChannel) << "a payment result came back while no payment is pending; ignored";
        return;
    }
    // The match is case-sensitive, and QUrl lower-cases hosts, so converting the address to a QUrl
    // before this point would lose the marker.
    if (!host.contains(QLatin1String("TARVO_QUICK")))
        return;
    // Split before decoding, so an encoded "&" stays inside a name or password.
    const QStringList parts = url.encodedHost().split(QLatin1Char('&'));
    if (parts.size() < 2)
        return;
    // For the host "TARVO_QUICK&a%26b&c" the split gives three parts, and decoding them one by one
    // yields the name "a&b" and the password "c".
    const auto decoded = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    // Any local program can open the application's scheme: only the answer to a hand-over
    // the player began is taken, and only for the one sign-in it is for.
    if (!TJQuickLoginHandOver::shared().accept(decoded(parts.at(1)), decoded(parts.last()))) {
        qCWarning(lcChannel) << "a quick sign-in came while no hand-over to the game-box app is pending; refused";
        return;
    }
    // Posted only after the hand-over has accepted the name and password; the notification itself
    // carries neither.
    NotificationCenter::defaultCenter().post(QStringLiteral("SendQuickLogin"));
}

int TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(QWidget *)
{
    if (g_replacement)
        return g_replacement->supportedInterfaceOrientations();
    bool portrait = false;
    bool landscape = false;
    // The flags add up over the list, so the order of entries does not matter.
    // UIInterfaceOrientationPortrait with UIInterfaceOrientationLandscapeLeft sets both, and the
    // upside-down entry counts as portrait because its name contains that word. A missing or empty
    // list sets neither and ends as landscape.
    const QVariantList entries = Bundle::infoValue(QStringLiteral("UISupportedInterfaceOrientations")).toList();
    for (const QVariant &entry : entries) {
        const QString text = entry.toString();
        portrait = portrait || text.contains(QLatin1String("Portrait"));
        landscape = landscape || text.contains(QLatin1String("Left")) || text.contains(QLatin1String("Right"));
    }
    if (portrait && landscape)
        return InterfaceOrientationMask::AllButUpsideDown;
    if (portrait)
        return InterfaceOrientationMask::Portrait;
    return InterfaceOrientationMask::Landscape;
}
