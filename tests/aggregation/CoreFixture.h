#pragma once

#include "FakeService.h"
#include "JHLCoreEntity.h"
#include "NVPropsSDK.h"
#include "TJmsSDK.h"
#include "TestSupport.h"

#include <QJsonObject>
#include <QStringList>
#include <memory>

// A channel SDK that records what the adapter asks and keeps the result blocks, so a
// test plays the player's side of the sign-in window and the cashier.
struct FakeChannel : TJmsSDK::Replacement {
    QStringList calls;
    TJmsSDK::LoginSuccess loginSuccess;
    TJmsSDK::LoginFailed loginFailed;
    TJmsSDK::PaySuccess paySuccess;
    TJmsSDK::PayFailed payFailed;
    QStringList payArguments;  // role id, money, server id, product name, product description, attach
    QStringList roleArguments; // role id, name, level, zone id, zone name, attach
    qint64 roleResult = 1;

    void didFinishLaunching() override { calls << "didFinishLaunching"; }
    void loadLoginViewResultSuccess(TJmsSDK::LoginSuccess s, TJmsSDK::LoginFailed f) override
    {
        calls << "login";
        loginSuccess = std::move(s);
        loginFailed = std::move(f);
    }
    void loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                               const QString &name, const QString &desc, const QString &attach, TJmsSDK::PaySuccess s,
                               TJmsSDK::PayFailed f) override
    {
        calls << "pay";
        payArguments = {roleId, money, serverId, name, desc, attach};
        paySuccess = std::move(s);
        payFailed = std::move(f);
    }
    void LoginOut() override { calls << "LoginOut"; }
    void SetUserInfoDataWithRoleId(const QString &roleId, const QString &name, const QString &level,
                                   const QString &zoneId, const QString &zoneName, const QString &attach,
                                   TJmsSDK::RoleReport block) override
    {
        calls << "setRole";
        roleArguments = {roleId, name, level, zoneId, zoneName, attach};
        block(roleResult);
    }
    void openURL(const RawURL &url) override { calls << "openURL " + url.text(); }
};

// A props SDK that records the calls of the core.
struct FakeProps : NVPropsSDK {
    QStringList calls;
    NVJSuperRoleModel lastRole;
    void props_initDatasWithDevicesInfo(const QString &devicesInfo, const QString &platformId) override
    {
        calls << "init " + platformId + (devicesInfo.size() == 36 ? " device" : " no-device");
    }
    void props_roleUpdateWithRoleModel(const NVJSuperRoleModel &role) override
    {
        calls << "role";
        lastRole = role;
    }
    void postOrderNotification() override { calls << "paySuccess"; }
    void props_logout() override { calls << "logout"; }
    void props_openPropsShop() override { calls << "openGift"; }
    void props_openResourceStore() override { calls << "openMall"; }
    void props_openSuperDiscount() override { calls << "openDiscount"; }
};

// The host shell's side: every delegate call, in order.
struct RecordingDelegate : JHLCoreEntityDelegate {
    QStringList calls;
    QJsonObject lastObject;
    QString lastText;
    void nvjh_LightGetChannelLoginCallBack(const QJsonObject &o) override { record("login", o); }
    void getUpdateRoleCallBack(const QJsonObject &o) override { record("role", o); }
    void canEnterListenCallBack(const QString &t) override { record("canEnter", t); }
    void getPaySuccessCallBack(const QJsonObject &o) override { record("paySuccess", o); }
    void getPayFailCallBack(const QJsonObject &o) override { record("payFail", o); }
    void logOutCallBack(const QString &t) override { record("logout", t); }
    void rechargeCallBack(const QString &t) override { record("recharge", t); }

private:
    void record(const QString &name, const QJsonObject &o)
    {
        calls << name;
        lastObject = o;
    }
    void record(const QString &name, const QString &t)
    {
        calls << name;
        lastText = t;
    }
};

// The core wired to fake services, a fake channel and a fake props SDK, on the manual
// clock, with the application window showing a root view controller.
class CoreFixture
{
public:
    CoreFixture();
    ~CoreFixture();

    JHLCoreEntity *core() const { return JHLCoreEntity::sharedInstance(); }
    // Runs the start-up the application delegate runs.
    void launch();
    // Signs in through the fake channel; the aggregation service answers userId and token.
    void signIn(const QString &userId = "U1", const QString &token = "tok-123456");
    // Reports an accepted role (aggregation role id "88").
    void reportRole();
    static QString md5(const QString &text);
    static QString signKey();
    QString roleMessage(const QJsonObject &overrides = {}) const;
    // Waits until count replies to path (on any service) have been handed to their
    // requester, then settles the work they queued.
    bool waitForReply(const QString &path, int count = 1);
    // Runs the hops through the global queue and the main-queue work they queue.
    static void settle();

    TestSupport::ManualClockScope time;
    FakeService aggregation;
    FakeService props;
    FakeChannel channel;
    FakeProps propsSdk;
    RecordingDelegate delegate;
    // Paths of the replies the URL session has handed over, in order.
    QStringList handledReplies;

private:
    QObject m_replyWatch;
};
