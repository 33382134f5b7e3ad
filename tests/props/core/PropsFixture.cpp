/*
 * Stands in for the windows layer and the props service, so that tests of the boot engine can run
 * without real windows or network. The recorder logs calls as short strings and keeps open windows
 * with their close blocks, which run when a test or the engine closes them. The service fixture
 * redirects the settings to a local fake service and fixes the random part of signatures. Small
 * builders supply the role and the reply envelopes that tests compare against.
 */
#include "PropsFixture.h"

#include "NVJHCountdown.h"
#include "NVPropsRequestParams.h"
#include "Settings.h"
#include "StatusToast.h"
#include "UserDefaults.h"

#include <QCryptographicHash>
#include <QJsonDocument>

void RecordingWindows::showWindow(const QString &group, const NVJSuperRoleModel &role,
                                  const QList<NVJHMenuItem> &menus, int index, CloseBlock close)
{
    QStringList ids;
    for (const NVJHMenuItem &item : menus)
        ids << item.menu_id;
    calls << QStringLiteral("show %1 @%2 [%3]").arg(group).arg(index).arg(ids.join(','));
    lastRole = role.role_name;
    open.append({group, ids, index, std::move(close)});
}

bool RecordingWindows::hasOpenWindow(const QString &group) const
{
    return openCount(group) > 0;
}

int RecordingWindows::openCount(const QString &group) const
{
    int n = 0;
    for (const Open &window : open)
        n += window.group == group;
    return n;
}

void RecordingWindows::dismissWindows(const QString &group)
{
    calls << "dismiss " + group;
    // Walks backwards because takeAt moves the later entries down, and those have been visited
    // already. The entry leaves the list before its close block runs, so a block that asks
    // hasOpenWindow no longer finds it.
    for (int i = int(open.size()) - 1; i >= 0; --i) {
        if (open[i].group != group)
            continue;
        const Open window = open.takeAt(i);
        if (window.close)
            window.close(0);
    }
}

void RecordingWindows::dismissAllWindows()
{
    calls << "dismissAll";
    // The list is emptied before the first close block runs: a block sees no open windows, and one
    // it opens itself stays in the list.
    const QList<Open> windows = std::exchange(open, {});
    for (const Open &window : windows)
        if (window.close)
            window.close(0);
}

void RecordingWindows::showLuckyGift(Block get)
{
    calls << "lucky";
    luckyGet = std::move(get);
}

void RecordingWindows::showLimitTimePop(Block go)
{
    calls << "limitTime";
    limitTimeGo = std::move(go);
}

void RecordingWindows::showLimitBuyPop(const QList<NVJHTLFitems> &items, Block go)
{
    calls << QStringLiteral("limitBuy %1").arg(items.size());
    limitBuyGo = std::move(go);
}

void RecordingWindows::close(const QString &group, int code)
{
    for (int i = 0; i < open.size(); ++i) {
        if (open[i].group == group) {
            // Takes just the first window of the group and logs nothing in calls, unlike a
            // dismissal. With no such window the call does nothing.
            const Open window = open.takeAt(i);
            if (window.close)
                window.close(code);
            return;
        }
    }
}

QStringList RecordingWindows::shown() const
{
    QStringList out;
    for (const QString &call : calls)
        if (call.startsWith("show "))
            out << call;
    return out;
}

PropsServiceFixture::PropsServiceFixture()
{
    Settings::setOverride("services", "props_base", service.baseUrl());
    Settings::setOverride("props", "sign_key", kKey);
    // A fixed random part makes signatures predictable: tests hash the joined values followed by
    // 12345 and kKey.
    NVPropsRequestParams::setRandomSourceForTesting([] { return QStringLiteral("12345"); });
    // Toasts and stored day keys outlive a single fixture. A day key left by an earlier test would
    // keep its offer from starting in the next one.
    StatusToast::props().clear();
    UserDefaults::standard().remove("kShowShopTime");
    UserDefaults::standard().remove("kShowBugTime");
}

PropsServiceFixture::~PropsServiceFixture()
{
    // Countdowns end while their clock is still installed.
    NVJHCountdown::resetForTesting();
}

void PropsServiceFixture::boot(const QJsonObject &data)
{
    service.route("/boot/index", FakeReply::json(QJsonDocument(ok(data))));
}

bool PropsServiceFixture::waitFor(const QString &path, int n) const
{
    // At least n requests satisfy the wait, so a test that needs an exact number must also check
    // count.
    return TestSupport::waitFor([&] { return count(path) >= n; });
}

NVJSuperRoleModel propsRole(const QString &level)
{
    NVJSuperRoleModel r;
    r.platform_id = "7";
    r.super_user_id = "77";
    r.superrole_id = "sr200";
    r.role_id = "r300";
    r.game_id = "1001";
    r.service_id = "s1";
    r.service_name = "一区";
    r.role_name = "剑客";
    r.role_level = level;
    r.power_value = "100";
    r.describe = "d";
    r.money = "0";
    r.experience = "0";
    return r;
}

QJsonObject bootData(const QStringList &menuList, const QJsonObject &time)
{
    return QJsonObject{{"menu_list", QJsonArray::fromStringList(menuList)}, {"time", time}, {"luck_get", 0}};
}

QJsonObject ok(const QJsonObject &data)
{
    return QJsonObject{{"code", 200}, {"msg", "ok"}, {"data", data}};
}

QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
