#pragma once

#include "ChannelScreens.h"
#include "SandboxFixture.h"
#include "TJSuTabBarVC.h"

#include <QPointer>
#include <QStringList>

class TJSuUserVC;

// The user centre presented on a phone-sized screen against the sandbox, signed in as account.
struct UserCentreStage {
    explicit UserCentreStage(const QString &account = QStringLiteral("demo001"));
    ~UserCentreStage();

    TJSuTabBarVC *open();
    TJSuUserVC *mine() const;
    void settle() { stage.settle(); }
    // The calls the sandbox received on path so far.
    int callsTo(const QString &path);

    SandboxFixture sandbox;
    ChannelScreens::Stage stage;
    QPointer<TJSuTabBarVC> centre;
};
