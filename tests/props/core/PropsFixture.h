#pragma once

#include "FakeService.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsWindowLink.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>

// The windows layer as the props core sees it: every call recorded, windows kept as open
// until dismissed or closed, each with its close block.
struct RecordingWindows : NVPropsWindowLink {
    struct Open {
        QString group;
        QStringList menus; // menu ids
        int index = 0;
        CloseBlock close;
    };
    QList<Open> open;
    QStringList calls; // "show 2 @1 [11,15,12]", "dismiss 1", "noSet", "lucky", "limitTime", "limitBuy 2", "popUps"
    Block luckyGet, limitTimeGo, limitBuyGo;

    RecordingWindows() { NVPropsWindowLink::setShared(this); }
    ~RecordingWindows() override { NVPropsWindowLink::setShared(nullptr); }

    void showWindow(const QString &group, const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &menus, int index,
                    CloseBlock close) override;
    bool hasOpenWindow(const QString &group) const override;
    void dismissWindows(const QString &group) override;
    void dismissAllWindows() override;
    void showNoSetPop() override { calls << "noSet"; }
    void showLuckyGift(Block get) override;
    void showLimitTimePop(Block go) override;
    void showLimitBuyPop(const QList<NVJHTLFitems> &items, Block go) override;
    void dismissPopUps() override { calls << "popUps"; }

    // The window of group closes by itself (its close button, or a recharge with 1).
    void close(const QString &group, int code);
    QStringList shown() const; // the "show ..." calls only
    int openCount(const QString &group) const;
    QString lastRole; // role_name of the last window shown
};

// A props service on 127.0.0.1 with the settings pointing at it, and the manual clock.
struct PropsServiceFixture {
    FakeService service;
    TestSupport::ManualClockScope time;
    static constexpr const char *kKey = "0123456789abcdef0123456789abcdef";

    PropsServiceFixture();
    ~PropsServiceFixture();
    void advance(qint64 ms) { time.advance(ms); }
    // Answers "/boot/index" with data.
    void boot(const QJsonObject &data);
    int count(const QString &path) const { return int(service.requestsTo(path).size()); }
    bool waitFor(const QString &path, int n) const;
};

NVJSuperRoleModel propsRole(const QString &level = QStringLiteral("25"));
// {code 200, data: {menu_list, time, luck_get 0}}.
QJsonObject bootData(const QStringList &menuList, const QJsonObject &time = {});
QJsonObject ok(const QJsonObject &data = {});
QString md5(const QString &text);
