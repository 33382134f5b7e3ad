#pragma once

#include "RawURL.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

// The channel SDK's public face, called by the channel adapter only. Its result blocks
// run on the main queue.
class TJmsSDK
{
public:
    // Login time, user name, sign and real-name status, as the sign-in window reports them.
    using LoginSuccess = std::function<void(const QJsonValue &loginTime, const QJsonValue &userName,
                                            const QJsonValue &sign, const QJsonValue &realNameStatus)>;
    using LoginFailed = std::function<void(qint64 code, const QString &message)>;
    using PaySuccess = std::function<void(const QString &message, const QString &amount)>;
    using PayFailed = std::function<void(const QString &message, qint64 code, const QString &amount)>;
    // 1 reported, 0 refused or failed, 2 not sent because a field is empty.
    using RoleReport = std::function<void(qint64 result)>;

    // The failure blocks of the sign-in window and the cashier: the code as they have it.
    using ScreenLoginFailed = std::function<void(const QString &message, const QJsonValue &code)>;
    using ScreenPayFailed = std::function<void(const QString &message, const QJsonValue &code, const QString &amount)>;
    // What the facade gives those screens: the adapter's block with the code read as an integer.
    static ScreenLoginFailed loginFailedRelay(LoginFailed failed);
    static ScreenPayFailed payFailedRelay(PayFailed failed);

    // Installs the process URL cache (4 MiB in memory, 32 MiB on disk in "nsurlcache") once.
    static void didFinishLaunching();
    static void loadLoginViewResultSuccess(LoginSuccess success, LoginFailed failed);
    // The order's result reaches success or faild once, while the page is signed in as the
    // account that made it; context is kept with the order, for setPayResultRevival.
    static void loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                                      const QString &productName, const QString &productDesc,
                                      const QString &attach, PaySuccess success, PayFailed faild,
                                      const QJsonObject &context = {});
    // How an order kept from an earlier run finds its blocks again, from the context its
    // cashier was opened with.
    using PayResultRevival = std::function<void(const QJsonObject &context, PaySuccess &success, PayFailed &faild)>;
    static void setPayResultRevival(PayResultRevival revival);
    // The page has heard loginNotify for the account signed in now: results kept for it are due.
    static void loginNotified();
    // The game page (re)loads: it hears no result until it has signed in again.
    static void gamePageLoading();
    // The page ran the payment result of the game order: it counts as heard from now on.
    static void payResultHeard(const QString &cpExtend, bool paid);
    // The application quits: the payment book stops asking and telling, and every open cashier
    // leaves before the network session ends (what is owed is told at the next start).
    static void applicationWillTerminate();
    // Ends the session: hides the floating button, stops its heartbeat, closes every screen
    // of the session (cashier, sign-in windows with their forms and picker, user centre),
    // tells the server, and switches off the next automatic sign-in (loginStyle 2).
    static void LoginOut();
    // The sign-in window chose a sub-account: its session begins. One of another account or
    // sub-account still going ends first as a logout ends it, without a word to the server
    // or a change to the next automatic sign-in: its screens close (not the sign-in window
    // doing this sign-in) and the replaced-session listener hears it, all before the new
    // sign-in's success is reported.
    static void beginSession(const QString &account, const QString &subAccount);
    using SessionReplaced = std::function<void()>;
    static void setSessionReplacedListener(SessionReplaced listener);
    static void SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName, const QString &roleLevel,
                                          const QString &zoneId, const QString &zoneName, const QString &attach,
                                          RoleReport block);
    // The URL the application was opened with, as its text: the scheme "TarvoCmsAliPayScheme"
    // followed by the game id, in any case; host "safepay" is a returning payment, a host
    // holding "TARVO_QUICK" the game-box app's quick sign-in ("TARVO_QUICK&<name>&<password>").
    static void applicationHandleOpenURL(const RawURL &url);
    static void applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                              const QVariant &annotation);
    static void applicationOpenURLOptions(const RawURL &url, const QVariantMap &options);
    // From Info.plist's UISupportedInterfaceOrientations: 26 portrait and landscape, 2 portrait
    // only, else 24 landscape.
    static int applicationSupportedInterfaceOrientationsForWindow(QWidget *window);

    // The channel's URL scheme: "TarvoCmsAliPayScheme" followed by the game id.
    static QString urlScheme();

    // Test hook: a stand-in that receives every operation instead (nullptr: the SDK itself).
    class Replacement
    {
    public:
        virtual ~Replacement() = default;
        virtual void didFinishLaunching() {}
        virtual void loadLoginViewResultSuccess(LoginSuccess, LoginFailed) {}
        virtual void loadToPayVCWithroleid(const QString &, const QString &, const QString &, const QString &,
                                           const QString &, const QString &, PaySuccess, PayFailed)
        {
        }
        virtual void LoginOut() {}
        virtual void SetUserInfoDataWithRoleId(const QString &, const QString &, const QString &, const QString &,
                                               const QString &, const QString &, RoleReport)
        {
        }
        virtual void openURL(const RawURL &) {}
        virtual int supportedInterfaceOrientations() { return 0; }
    };
    static void setReplacementForTesting(Replacement *replacement);

private:
    static void handleOpenURL(const RawURL &url);
    static void closeSessionScreens();
};
