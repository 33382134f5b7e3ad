/*
 * Sends the channel server's account requests and keeps the list of remembered accounts. A request
 * function fills a parameter map, then hands a transport one handler for the reply and one for a
 * failed request. ShareVale is the shared state: sign-in replies write the token and game-box
 * address there, and later calls read the account name, game and token back, so those must be set
 * first. Key letters belong to each endpoint: "c" is the device kind at sign-in but the game id at
 * logout.
 */
#include "TJLoginAPI.h"
#include "Keychain.h"
#include "Log.h"
#include "NetWorkManager.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "TamHrzNetTool.h"
#include "UserDefaults.h"

using namespace TJAPICommon;

namespace TJLoginAPI {

namespace {

// Both strings name data already stored on the device; changing either makes the remembered
// accounts or their passwords unreachable.
const QString kAccounts = QStringLiteral("TJ_accounts");
const QString kAccountPasswordPrefix = QStringLiteral("TJ_pwd_");

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// The fields the sign-in calls share: "c" device kind, "d" game id, "e" advertising
// identifier, "f" channel id, "x" application id.
void putDeviceAndGame(QVariantMap &p)
{
    // These five keys are taken in any map passed here, so callers put their own values under
    // others, such as "z", "b", "h", "i" and "tk".
    put(p, "c", store().phoneType());
    put(p, "d", store().gameID());
    put(p, "e", advertisingIdentifier());
    put(p, "f", store().chanelid());
    put(p, "x", store().appID());
}

// Takes the path relative to the base address, as the TJEndpoints constants spell it.
void postScrambled(const char *path, const QVariantMap &parameters, NetWorkManager::Success success,
                   NetWorkManager::Failure failure)
{
    NetWorkManager::sharedInstance().PostCouponURL(QString::fromUtf8(path), parameters, std::move(success),
                                                   std::move(failure));
}

// The sign-in window's calls: a reply that decodes to nothing (not gzip, not framed, not
// JSON, past the size cap) is no answer, so it fails as an unreachable server does, not as
// a refusal whose empty text the player would never see.
void postSignIn(const char *path, const QVariantMap &parameters, NetWorkManager::Success success,
                NetWorkManager::Failure failure)
{
    // The failure handler is needed twice, inside the reply handler and as the transport's own, so
    // it is copied, while success is moved.
    postScrambled(
        path, parameters,
        [success = std::move(success), failure](const QJsonValue &reply) {
            if (!reply.isObject()) {
                if (failure)
                    failure(UrlResponse());
                // Without this return an unusable reply would be reported as a failure and then
                // handed to success as well.
                return;
            }
            if (success)
                success(reply);
        },
        failure);
}

} // namespace

void doPhoneYzmLoginWithNumber(const QString &number, const QString &code,
                               std::function<void(const LoginResult &)> success, FailedWithCode failed)
{
    QVariantMap p;
    put(p, "z", number);
    putDeviceAndGame(p);
    put(p, "h", store().version());
    put(p, "i", code);
    // The token kept from this reply is what doNoPwdLoginWithSuccess() sends later. A refusal
    // draws on the reply's "x" and "z", and "z" is also the status key.
    postSignIn(TJEndpoints::Login_telregister, p,
                  onStatus<LoginResult>("z", std::move(success), refusedWith(failed, "x", "z"),
                                        [](const QJsonValue &reply) {
                                            store().setLoginToken(text(reply, "tk"));
                                            store().setIosWapBoxUrl(text(reply, "url"));
                                        }),
                  unreachableOr(failed, kServerError));
}

// Unlike the phone sign-in, only the game-box address is stored from the reply here; the session
// token is left as it was.
void LonginWithUsername(const QString &userName, const QString &passWorld,
                        std::function<void(const LoginResult &)> success, FailedWithCode failed)
{
    QVariantMap p;
    put(p, "z", userName);
    put(p, "b", passWorld);
    putDeviceAndGame(p);
    postSignIn(TJEndpoints::Login_dologin, p,
                  onStatus<LoginResult>("z", std::move(success), refusedWith(failed, "x", "z"),
                                        [](const QJsonValue &reply) { store().setIosWapBoxUrl(text(reply, "url")); }),
                  unreachableOr(failed, kServerError));
}

void registerNewWithUsername(const QString &userName, const QString &passWorld,
                             std::function<void(const RegisterResult &)> success, Failed failed)
{
    QVariantMap p;
    put(p, "z", userName);
    put(p, "b", passWorld);
    putDeviceAndGame(p);
    put(p, "h", store().version());
    // This refusal draws on "d", not "x" as in the two sign-ins, and the caller's handler takes no
    // code.
    postSignIn(TJEndpoints::Login_register, p,
                  onStatus<RegisterResult>("z", std::move(success), refusedWith(failed, "d")),
                  failedWith(failed, kServerError));
}

void getSdkCodeWithNumber(const QString &number, const QString &name, const QString &type,
                          std::function<void(const TJBaseResponse &)> success, Failed failed)
{
    QVariantMap p;
    put(p, "sj", number);
    put(p, "username", name);
    put(p, "type", type);
    // Success says the fixed text, whatever the reply's own.
    auto sent = [success = std::move(success)](const TJBaseResponse &) {
        // The caller gets a new record with only mesage filled; code stays null even if the server
        // sent one.
        TJBaseResponse response;
        response.mesage = QStringLiteral("验证码已发送");
        if (success)
            success(response);
    };
    // This request goes through TamHrzNetTool instead of NetWorkManager, and its status stands
    // under "a" with the refusal text under "b".
    TamHrzNetTool::sharedTool().PostWithURLString(QString::fromUtf8(TJEndpoints::Sdkhome_yzm), p,
                                                  onStatus<TJBaseResponse>("a", sent, refusedWith(failed, "b")),
                                                  failedWith(failed, kServerError));
}

void postRealNameToServerWithRealName(const QString &realName, const QString &userNumber,
                                      std::function<void(const rzResult &)> success, Failed failed)
{
    QVariantMap p;
    put(p, "r", realName);
    put(p, "id", userNumber);
    // The check is made for the account stored in ShareVale, not for one passed in, so the player
    // must already be signed in.
    put(p, "i", store().userName());
    put(p, "g", store().gameID());
    postScrambled(TJEndpoints::Login_idcheck, p, onStatus<rzResult>("z", std::move(success), refusedWith(failed, "b")),
                  failedWith(failed, kServerError));
}

void GetNoticeWithSuccess(std::function<void(const GetNotice &)> success, FailedWithCode failed)
{
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "b", store().chanelid());
    put(p, "c", store().gameID());
    // The refusal text is fixed, so the caller can tell refusals apart only by the reply's "code".
    postScrambled(TJEndpoints::Sdkmsg_getmsg, p,
                  onStatus<GetNotice>("code", std::move(success),
                                      refusedWithText(failed, QStringLiteral("获取失败"), "code")),
                  failedWith(failed, kServerError));
}

void LonginOutSendToService()
{
    // The letters differ from the sign-in's: here "d" is the advertising identifier and "b" the
    // device kind, so putDeviceAndGame() cannot fill this map.
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "b", store().phoneType());
    put(p, "c", store().gameID());
    put(p, "e", store().chanelid());
    put(p, "f", store().appID());
    put(p, "h", store().version());
    put(p, "d", advertisingIdentifier());
    // Only while no sign-in has set a name since: a late answer never wipes the next session's.
    const quint64 session = store().userNameSerial();
    // The serial is taken before sending and compared when the answer comes. If a new sign-in has
    // changed it in between, the two differ and the new name stays. The reply's content is not
    // looked at, and a failed request leaves the stored name in place.
    postScrambled(TJEndpoints::Login_logout, p,
        [session](const QJsonValue &) {
            if (store().userNameSerial() == session)
                store().setUserName(QStringLiteral(""));
        },
        [](const UrlResponse &) {});
}

void SetRoleInfoWithInfoDic(const QVariantMap &infoDic, std::function<void()> success, Failed failed)
{
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "b", store().gameID());
    // A key missing from infoDic yields an invalid QVariant, which put() receives as an absent
    // value.
    put(p, "c", infoDic.value("roleId"));
    put(p, "d", infoDic.value("roleName"));
    put(p, "e", infoDic.value("roleLevel"));
    put(p, "f", infoDic.value("zoneId"));
    put(p, "x", infoDic.value("zoneName"));
    put(p, "h", infoDic.value("ext"));
    put(p, "i", store().appID());
    put(p, "xh", store().subUserName());
    // The caller's block takes no argument, so this wrapper drops the record and allows for an
    // empty block.
    auto reported = [success = std::move(success)](const TJBaseResponse &) {
        if (success)
            success();
    };
    postScrambled(TJEndpoints::User_setRole, p,
                  onStatus<TJBaseResponse>("code", reported, refusedWithText(failed, QStringLiteral("信息错误"))),
                  failedWith(failed, kServerError));
}

void doUploadUserOlineTimeBlock(std::function<void(const QString &message)> block)
{
    QVariantMap p;
    put(p, "n", store().userName());
    put(p, "g", store().gameID());
    postScrambled(TJEndpoints::Login_setTime, p,
        [block](const QJsonValue &reply) {
            // The status only: the whole reply may carry account data.
            qCInfo(lcChannel).noquote() << "心跳返回 = z:" << text(reply, "z");
            // Only -2 reaches the block; any other status is just logged. Each reply with -2 calls
            // it again, so the block must bear being run more than once. A failed request does
            // nothing, so a lost connection does not end play.
            if (status(reply, "z") == -2 && block)
                block(text(reply, "b"));
        },
        [](const UrlResponse &) {});
}

// Signs in from the stored account name and token, so both must be in ShareVale beforehand. The
// token in the reply replaces the one sent, and the next automatic sign-in uses that. It posts
// directly, without the check for an unusable reply that postSignIn() makes.
void doNoPwdLoginWithSuccess(std::function<void(const LoginResult &)> success, FailedWithCode failed)
{
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "b", QStringLiteral(""));
    putDeviceAndGame(p);
    put(p, "tk", store().loginToken());
    postScrambled(TJEndpoints::Login_auto_login, p,
                  onStatus<LoginResult>("z", std::move(success), refusedWith(failed, "x", "z"),
                                        [](const QJsonValue &reply) { store().setLoginToken(text(reply, "tk")); }),
                  failedWith(failed, kCannotConnect));
}

void userLoginInfoWriteToLocal(const LoginResult &result)
{
    if (result.userName.isEmpty())
        return;
    QStringList accounts = rememberedAccounts();
    // Removing before appending keeps names unique and moves the latest to the end: A, B, C with A
    // signing in again becomes B, C, A.
    accounts.removeAll(result.userName);
    accounts.append(result.userName);
    UserDefaults::standard().setValue(kAccounts, accounts);
    UserDefaults::standard().synchronize();
    // A null password leaves the one already in the keychain untouched; an empty but non-null one
    // is written over it.
    if (!result.urserPwd.isNull())
        Keychain::setGenericPassword(ShareVale::keychainService(), kAccountPasswordPrefix + result.userName,
                                     result.urserPwd.toUtf8());
}

QStringList rememberedAccounts()
{
    // Before the first account is remembered the value is missing and the list comes back empty.
    return UserDefaults::standard().value(kAccounts).toStringList();
}

QString rememberedPassword(const QString &userName)
{
    const auto data = Keychain::genericPassword(ShareVale::keychainService(), kAccountPasswordPrefix + userName);
    // A name without a keychain entry gives a null text, so a caller can tell it apart with
    // isNull().
    return data ? QString::fromUtf8(*data) : QString();
}

} // namespace TJLoginAPI
