#pragma once

#include "SandboxFixture.h"
#include "TJmsSDK.h"

#include <QStringList>

// The channel SDK's screens, played by the player against the sandbox: the sign-in window
// signs in demo001 with its password and picks its first sub-account; role reports go to the
// channel server; the cashier is only recorded, and a test ends it as the player would.
struct SandboxPlayerChannel : TJmsSDK::Replacement {
    SandboxClient *client = nullptr;
    // Role id, money, server id, product name and the aggregation order id the cashier got.
    QStringList payArguments;
    // The cashier's success block: the test runs it where the player would pay.
    TJmsSDK::PaySuccess paySuccess;

    void loadLoginViewResultSuccess(TJmsSDK::LoginSuccess success, TJmsSDK::LoginFailed) override;
    void SetUserInfoDataWithRoleId(const QString &roleId, const QString &roleName, const QString &roleLevel,
                                   const QString &zoneId, const QString &zoneName, const QString &,
                                   TJmsSDK::RoleReport block) override;
    void loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &serverId,
                               const QString &name, const QString &, const QString &attach, TJmsSDK::PaySuccess success,
                               TJmsSDK::PayFailed) override;
};
