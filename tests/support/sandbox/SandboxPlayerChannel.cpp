/*
 * Answers the channel SDK's calls from a test without showing a screen. Sign-in blocks on the
 * sandbox and calls its success block before returning, so client must be set beforehand. A
 * payment just stores its arguments and success block, and a later payment replaces both.
 */
#include "SandboxPlayerChannel.h"

#include "ShareVale.h"

void SandboxPlayerChannel::loadLoginViewResultSuccess(TJmsSDK::LoginSuccess success, TJmsSDK::LoginFailed)
{
    const LoginResult signedIn = SandboxCalls::passwordSignIn("demo001", "demo1234").result;
    ShareVale::sharedInstance()->setUserName(signedIn.userName);
    const QJsonObject row = client->checkIn("demo001", "xh100001");
    ShareVale::sharedInstance()->setSubUserName(row.value("username").toString());
    // Both names are in ShareVale before this runs, so code called from the block can already read
    // them.
    success(row.value("login_time"), row.value("username"), row.value("sign"), QJsonValue(signedIn.rzStatus));
}

void SandboxPlayerChannel::SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName,
                                                     const QString &roleLevel, const QString &zoneId,
                                                     const QString &zoneName, const QString &,
                                                     TJmsSDK::RoleReport block)
{
    // The two outcomes are folded into the block's one number: 1 when the report succeeds, 0 when
    // it fails, with the message dropped.
    TJLoginAPI::SetRoleInfoWithInfoDic(
        {{"roleId", roleId},
         {"roleName", roleName},
         {"roleLevel", roleLevel},
         {"zoneId", zoneId},
         {"zoneName", zoneName}},
        [block] { block(1); }, [block](const QString &) { block(0); });
}

void SandboxPlayerChannel::loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                                                 const QString &name, const QString &, const QString &attach,
                                                 TJmsSDK::PaySuccess success, TJmsSDK::PayFailed)
{
    payArguments = {roleId, money, serverId, name, attach};
    paySuccess = std::move(success);
}
