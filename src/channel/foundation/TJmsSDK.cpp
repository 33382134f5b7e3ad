#include "TJmsSDK.h"

#include "Dispatch.h"
#include "Log.h"
#include "PropertyList.h"
#include "Screen.h"

namespace {
TJmsSDK::Replacement *g_replacement = nullptr;
}

void TJmsSDK::setReplacementForTesting(Replacement *replacement)
{
    g_replacement = replacement;
}

void TJmsSDK::didFinishLaunching()
{
    if (g_replacement)
        return g_replacement->didFinishLaunching();
}

void TJmsSDK::loadLoginViewResultSuccess(LoginSuccess success, LoginFailed failed)
{
    if (g_replacement)
        return g_replacement->loadLoginViewResultSuccess(std::move(success), std::move(failed));
    qCWarning(lcChannel) << "channel sign-in is not available in this build";
    Dispatch::mainAsync([failed = std::move(failed)] {
        if (failed)
            failed(-1, QStringLiteral("渠道登录暂不可用"));
    });
}

void TJmsSDK::loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                                    const QString &productName, const QString &productDesc, const QString &attach,
                                    PaySuccess success, PayFailed faild)
{
    if (g_replacement)
        return g_replacement->loadToPayVCWithroleid(roleId, money, serverId, productName, productDesc, attach,
                                                    std::move(success), std::move(faild));
    qCWarning(lcChannel) << "channel cashier is not available in this build";
}

void TJmsSDK::LoginOut()
{
    if (g_replacement)
        return g_replacement->LoginOut();
}

void TJmsSDK::SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName, const QString &roleLevel,
                                        const QString &zoneId, const QString &zoneName, const QString &attach,
                                        RoleReport block)
{
    if (g_replacement)
        return g_replacement->SetUserInfoDataWithRoleId(roleId, roleName, roleLevel, zoneId, zoneName, attach,
                                                        std::move(block));
    Dispatch::mainAsync([block = std::move(block)] {
        if (block)
            block(0);
    });
}

void TJmsSDK::applicationHandleOpenURL(const QUrl &url)
{
    if (g_replacement)
        g_replacement->openURL(url);
}

void TJmsSDK::applicationOpenURLSourceApplicationAnnotation(const QUrl &url, const QString &, const QVariant &)
{
    if (g_replacement)
        g_replacement->openURL(url);
}

void TJmsSDK::applicationOpenURLOptions(const QUrl &url, const QVariantMap &)
{
    if (g_replacement)
        g_replacement->openURL(url);
}

int TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(QWidget *)
{
    if (g_replacement)
        return g_replacement->supportedInterfaceOrientations();
    bool portrait = false;
    bool landscape = false;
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
