#pragma once

#include "GetNotice.h"
#include "LoginResult.h"
#include "RegisterResult.h"
#include "TJAPICommon.h"
#include "rzResult.h"

#include <QVariantMap>
#include <functional>

// The channel server's sign-in and account calls. Each builds its request from its
// arguments and ShareVale at call time (absent values are left out), tests one status key
// of the reply, and answers on the main queue.
namespace TJLoginAPI {

using TJAPICommon::Failed;
using TJAPICommon::FailedWithCode;

// "Login/telregister"; stores the session token ("tk") and the game-box address ("url").
void doPhoneYzmLoginWithNumber(const QString &number, const QString &code,
                               std::function<void(const LoginResult &)> success, FailedWithCode failed);
// "login/dologin"; stores the game-box address ("url").
void LonginWithUsername(const QString &userName, const QString &passWorld,
                        std::function<void(const LoginResult &)> success, FailedWithCode failed);
// "login/register".
void registerNewWithUsername(const QString &userName, const QString &passWorld,
                             std::function<void(const RegisterResult &)> success, Failed failed);
// "Sdkhome/yzm", plain form post; type is the purpose code ("8" sign-in, "5" reset, "4" bind, "7" unbind).
void getSdkCodeWithNumber(const QString &number, const QString &name, const QString &type,
                          std::function<void(const TJBaseResponse &)> success, Failed failed);
// "login/idcheck".
void postRealNameToServerWithRealName(const QString &realName, const QString &userNumber,
                                      std::function<void(const rzResult &)> success, Failed failed);
// "Sdkmsg/getmsg".
void GetNoticeWithSuccess(std::function<void(const GetNotice &)> success, FailedWithCode failed);
// "login/logout"; any reply clears the stored account name, unless a sign-in has set one since.
void LonginOutSendToService();
// "User/setRole" with the keys roleId, roleName, roleLevel, zoneId, zoneName, ext.
void SetRoleInfoWithInfoDic(const QVariantMap &infoDic, std::function<void()> success, Failed failed);
// "login/setTime"; block gets the server's end-of-play text when the reply's "z" is -2.
void doUploadUserOlineTimeBlock(std::function<void(const QString &message)> block);
// "Login/auto_login" with the stored session token.
void doNoPwdLoginWithSuccess(std::function<void(const LoginResult &)> success, FailedWithCode failed);

// Remembers the record's account: its name appended to the user-defaults list "TJ_accounts"
// (an earlier entry of the same name removed), its password in the keychain.
void userLoginInfoWriteToLocal(const LoginResult &result);
// The remembered account names, oldest first, and the password kept for one of them.
QStringList rememberedAccounts();
QString rememberedPassword(const QString &userName);

} // namespace TJLoginAPI
