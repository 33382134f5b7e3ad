#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>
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

    static void didFinishLaunching();
    static void loadLoginViewResultSuccess(LoginSuccess success, LoginFailed failed);
    static void loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                                      const QString &productName, const QString &productDesc,
                                      const QString &attach, PaySuccess success, PayFailed faild);
    static void LoginOut();
    static void SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName, const QString &roleLevel,
                                          const QString &zoneId, const QString &zoneName, const QString &attach,
                                          RoleReport block);
    static void applicationHandleOpenURL(const QUrl &url);
    static void applicationOpenURLSourceApplicationAnnotation(const QUrl &url, const QString &sourceApplication,
                                                              const QVariant &annotation);
    static void applicationOpenURLOptions(const QUrl &url, const QVariantMap &options);
    static int applicationSupportedInterfaceOrientationsForWindow(QWidget *window);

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
        virtual void openURL(const QUrl &) {}
        virtual int supportedInterfaceOrientations() { return 0; }
    };
    static void setReplacementForTesting(Replacement *replacement);
};
