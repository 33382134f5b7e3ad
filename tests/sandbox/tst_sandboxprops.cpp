#include "SandboxFixture.h"

#include "AggregationSignature.h"
#include "Json.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVPropsRequestParams.h"
#include "PercentEncoding.h"
#include "PropsSignature.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "Value.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

namespace {

// demo001's first sub-account signed in and its role reported to the aggregation service:
// the role record as the props SDK holds it.
NVJSuperRoleModel reportedRole(SandboxFixture &f)
{
    const QString user =
        f.aggregationSignIn(f.checkIn("demo001", "xh100001")).value("data").toObject().value("super_user_id").toString();
    const QString key = Settings::value("aggregation", "sign_key");
    const QJsonObject reply =
        f.postForm(f.sandbox().aggregationBase() + "/role/index",
                   {{"super_user_id", user}, {"game_id", "1001"}, {"service_id", "S1"}, {"service_name", "一区"},
                    {"role_id", "R7"}, {"role_name", "勇者"}, {"role_level", "25"}, {"random", "12345"},
                    {"sign", AggregationSignature::roleSign(user, "1001", "S1", "12345", key)}})
            .json();
    NVJSuperRoleModel role;
    role.super_user_id = user;
    role.superrole_id = Value::text(reply.value("data").toObject().value("role_id"));
    role.role_id = "R7";
    role.service_id = "S1";
    role.service_name = "一区";
    role.role_name = "勇者";
    role.role_level = "25";
    role.game_id = "1001";
    role.platform_id = "256";
    return role;
}

QString query(const QJsonObject &fields)
{
    QList<QByteArray> pairs;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        pairs << PercentEncoding::form(it.key()) + '=' + PercentEncoding::form(Value::text(it.value()));
    return QString::fromLatin1(pairs.join('&'));
}

SandboxClient::Form form(const QJsonObject &fields)
{
    SandboxClient::Form pairs;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        pairs.append({it.key(), Value::text(it.value())});
    return pairs;
}

// What one view-model request handed to its blocks.
template <typename Result>
struct Outcome {
    std::optional<Result> result;
    QString failure;
    bool done = false;
    std::function<void(const Result &)> success()
    {
        return [this](const Result &r) {
            result = r;
            done = true;
        };
    }
    NVPropsRequest::FailureBlock failed()
    {
        return [this](const QString &message) {
            failure = message;
            done = true;
        };
    }
    bool wait() { return TestSupport::waitFor([this] { return done; }); }
};

std::shared_ptr<NVJHPropsModel> loadPropsMenu(NVJHPropsGiftsViewModel &model, const NVJSuperRoleModel &role,
                                              const QString &menuId)
{
    Outcome<NVMenuTable> loaded;
    model.loadMenuDataWithDic({{"game_id", role.game_id}, {"server_id", role.service_id},
                               {"role_id", role.superrole_id}, {"menu_id", menuId}},
                              loaded.success(), loaded.failed());
    loaded.wait();
    return loaded.result ? menuRecord<NVJHPropsModel>(*loaded.result, menuId) : nullptr;
}

QMap<QString, qint64> redDots(NVJHPropsGiftsViewModel &model, const NVJSuperRoleModel &role)
{
    Outcome<QList<NVRedlistItem>> dots;
    model.getBootRedlistStatusWithInfoModel(role, dots.success(), dots.failed());
    dots.wait();
    QMap<QString, qint64> byMenu;
    for (const NVRedlistItem &item : dots.result.value_or(QList<NVRedlistItem>()))
        byMenu.insert(item.menu_id, item.red_status);
    return byMenu;
}

Outcome<QList<Items>> claimDayGift(NVJHPropsGiftsViewModel &model, const NVJSuperRoleModel &role,
                                   const QString &menuId)
{
    Outcome<QList<Items>> claim;
    model.dayGiftImageGetByMenuID(menuId, role, claim.success(), claim.failed());
    claim.wait();
    return claim;
}

} // namespace

// The props service of the sandbox, through the props SDK's own requests where they exist.
class SandboxPropsTest : public QObject
{
    Q_OBJECT
private slots:
    void bootAnswersMenusAndTimersOfAReportedRoleOnly()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        const QString boot = f.sandbox().propsBase() + "/boot/index?";

        const QJsonObject reply = f.get(boot + query(NVPropsRequestParams::roleQuery(role))).json();
        QCOMPARE(reply.value("code").toString(), QString("200"));
        const QJsonObject data = reply.value("data").toObject();
        QVERIFY(data.value("menu_list").toArray().contains(QJsonValue("11")));
        QCOMPARE(data.value("luck_get").toInt(), 0);
        const QJsonObject time = data.value("time").toObject();
        for (const char *key : {"luck_time", "shop_time", "online_time_report", "bug_time"})
            QVERIFY2(time.value(key).toInt() >= 1, key);
        QVERIFY(!time.value("level_list").toArray().isEmpty());

        // Another server, an unknown role, another game.
        const QList<QPair<QString, QString>> strangers{
            {"server_id", "S2"}, {"role_id", "999"}, {"game_id", "7"}, {"player_id", "R8"}};
        for (const auto &[key, value] : strangers) {
            QJsonObject other = NVPropsRequestParams::roleQuery(role);
            other.insert(key, value);
            const QJsonObject refused = f.get(boot + query(other)).json();
            QCOMPARE(refused.value("code").toString(), QString("400"));
            QVERIFY2(!refused.value("msg").toString().isEmpty(), qPrintable(key));
        }
    }

    void everySignedRequestWithABadSignatureIsRefused()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        const QString base = f.sandbox().propsBase();
        const QString key = NVPropsRequestParams::signKey();
        const QString wrongKey = "00000000000000000000000000000000";

        const auto claim = [&](const QString &menu, const QString &good) {
            return NVPropsRequestParams::signedSet(role, menu, good, good);
        };
        const auto online = [&](const QString &signKey) {
            return QJsonObject{{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                               {"player_level", "25"}, {"random", "11111"},
                               {"sign", PropsSignature::onlineSign("1001", role.superrole_id, "S1", "11111", signKey)}};
        };
        const auto level = [&](const QString &signKey) {
            return QJsonObject{
                {"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"}, {"platform_id", "256"},
                {"level", "25"}, {"random", "22222"},
                {"sign", PropsSignature::levelSign("1001", role.superrole_id, "S1", "256", "25", "22222", signKey)}};
        };
        const auto crash = [&](const QString &signKey) {
            return QJsonObject{{"osType", "2"}, {"osVersion", "12"}, {"time", "1767268800"}, {"channelId", "256"},
                               {"gameId", "1001"}, {"crashLog", "unrecognised selector"}, {"crashType", "202"},
                               {"sign", PropsSignature::crashSign("1001", "256", "1767268800", "12", signKey)}};
        };
        const auto resigned = [](QJsonObject fields, const QString &field, const QString &value) {
            fields.insert(field, value);
            return fields;
        };

        struct Case {
            const char *name;
            QString path;
            bool post;
            QJsonObject good;
            QJsonObject bad;
        };
        const QList<Case> cases{
            {"day gift", "/getprop/daymenu", true, claim("3", "1"), resigned(claim("3", "1"), "menu_id", "4")},
            {"order", "/neworder/index", true, claim("7", "701"), resigned(claim("7", "701"), "good_id", "702")},
            {"lucky gift", "/boot/luck", true, claim("1", "1"), resigned(claim("1", "1"), "remarks", "2")},
            {"online report", "/boot/online", false, online(key), online(wrongKey)},
            {"level gift", "/boot/level", false, level(key), resigned(level(key), "level", "45")},
            {"crash report", "/crash/index", true, crash(key), crash(wrongKey)},
        };
        for (const Case &c : cases) {
            const auto send = [&](const QJsonObject &fields) {
                return c.post ? f.postForm(base + c.path, form(fields)).json()
                              : f.get(base + c.path + "?" + query(fields)).json();
            };
            const QJsonObject refused = send(c.bad);
            QCOMPARE(refused.value("code").toString(), QString("400"));
            QVERIFY2(refused.value("msg").toString() == QString("签名错误"), c.name);
            QVERIFY2(send(c.good).value("code").toString() == QString("200"), c.name);
        }
        // role_name is sent, not signed.
        QCOMPARE(f.postForm(base + "/neworder/index", form(resigned(claim("7", "701"), "role_name", "别人")))
                     .json()
                     .value("code")
                     .toString(),
                 QString("200"));
    }

    void dailyGiftIsClaimedOnceADayAndTheNextLoadsShowIt()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        NVJHPropsGiftsViewModel model;

        const auto before = loadPropsMenu(model, role, "3");
        QVERIFY(before);
        QCOMPARE(before->day_gift_get, 0);
        QCOMPARE(before->server_id, QString("S1"));
        QCOMPARE(redDots(model, role).value("3"), 1);

        const auto claim = claimDayGift(model, role, "3");
        QVERIFY(claim.result);
        QVERIFY(!claim.result->isEmpty());
        QVERIFY(claim.result->first().icon.startsWith(f.sandbox().propsBase() + "/images/"));

        QCOMPARE(loadPropsMenu(model, role, "3")->day_gift_get, 1);
        const auto dots = redDots(model, role);
        QCOMPARE(dots.value("3"), 0);
        QCOMPARE(dots.value("4"), 1);
        QCOMPARE(loadPropsMenu(model, role, "4")->day_gift_get, 0);

        const auto again = claimDayGift(model, role, "3");
        QVERIFY(!again.result);
        QVERIFY(!again.failure.isEmpty());

        // The next day the gift waits again.
        f.time.advance(24 * 3600 * 1000);
        QCOMPARE(loadPropsMenu(model, role, "3")->day_gift_get, 0);
        QCOMPARE(redDots(model, role).value("3"), 1);
        QVERIFY(claimDayGift(model, role, "3").result);
    }

    void everyMenuLoadsAsItsRecordWithCountdownsOnTheSandboxClock()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        NVJHPropsGiftsViewModel model;
        const QJsonArray menus = f.get(f.sandbox().propsBase() + "/boot/index?"
                                       + query(NVPropsRequestParams::roleQuery(role)))
                                     .json()
                                     .value("data")
                                     .toObject()
                                     .value("menu_list")
                                     .toArray();
        QCOMPARE(menus.size(), 14);
        for (const QJsonValue &id : menus) {
            Outcome<NVMenuTable> loaded;
            model.loadMenuDataWithDic({{"game_id", "1001"}, {"server_id", "S1"}, {"role_id", role.superrole_id},
                                       {"menu_id", id}},
                                      loaded.success(), loaded.failed());
            QVERIFY(loaded.wait());
            const auto record = loaded.result.value_or(NVMenuTable()).value(id.toString());
            QVERIFY2(record, qPrintable(id.toString()));
            QVERIFY(!record->title.isEmpty());
            QCOMPARE(record->menu_id, id.toString());
            QCOMPARE(record->role_id, role.superrole_id);
        }

        // The limit-buy offers count down with the clock (the fixture's clock stands at noon).
        const auto offers = [&] { return loadPropsMenu(model, role, "7")->menu_info.list; };
        const qint64 first = offers().first().lost_time;
        QVERIFY(first > 0);
        f.time.advance(30 * 60 * 1000);
        QCOMPARE(offers().first().lost_time, first - 30 * 60);
    }

    void onlineReportLevelGiftAndLuckyGiftFollowTheRole()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        const QString base = f.sandbox().propsBase();
        const QString key = NVPropsRequestParams::signKey();
        const auto get = [&](const QString &path, const QJsonObject &fields) {
            return f.get(base + path + "?" + query(fields)).json().value("data").toObject();
        };
        const auto online = [&] {
            return get("/boot/online", {{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                                        {"player_level", "25"}, {"random", "11111"},
                                        {"sign", PropsSignature::onlineSign("1001", role.superrole_id, "S1", "11111",
                                                                            key)}});
        };
        const auto turntableSteps = [&] {
            QList<int> open;
            const QJsonObject menu = get("/newmenu/index", {{"game_id", "1001"}, {"server_id", "S1"},
                                                            {"role_id", role.superrole_id}, {"menu_id", "15"}});
            const QJsonObject list = menu.value("menu_info").toObject().value("list").toObject();
            for (const QJsonValue &rule : list.value("rules").toArray())
                open << rule.toObject().value("is_open").toInt();
            return open;
        };

        // The first report starts the day's online time; a step reached is told once.
        QCOMPARE(online().value("bug_time").toInt(), 0);
        QCOMPARE(turntableSteps(), QList<int>({0, 0, 0, 0}));
        f.time.advance(6 * 60 * 1000);
        QCOMPARE(online().value("bug_time").toInt(), 1);
        QCOMPARE(online().value("bug_time").toInt(), 0);
        QCOMPARE(turntableSteps(), QList<int>({1, 0, 0, 0}));
        f.time.advance(10 * 60 * 1000);
        QCOMPARE(online().value("bug_time").toInt(), 1);
        QCOMPARE(online().value("online_times").toString(), QString::number(16 * 60));

        const auto level = [&](const QString &value) {
            return get("/boot/level",
                       {{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                        {"platform_id", "256"}, {"level", value}, {"random", "22222"},
                        {"sign", PropsSignature::levelSign("1001", role.superrole_id, "S1", "256", value, "22222",
                                                           key)}});
        };
        QCOMPARE(level("30").value("title").toString(), QString("进阶冲级礼包"));
        QVERIFY(!level("30").value("items").toArray().isEmpty());
        QVERIFY(level("31").value("items").toArray().isEmpty());

        const auto luck = [&] {
            return f.postForm(base + "/boot/luck", form(NVPropsRequestParams::signedSet(role, "1", "1", "1"))).json();
        };
        const auto luckGet = [&] { return get("/boot/index", NVPropsRequestParams::roleQuery(role)).value("luck_get"); };
        QCOMPARE(luckGet().toInt(), 0);
        QCOMPARE(luck().value("code").toString(), QString("200"));
        QCOMPARE(luckGet().toInt(), 1);
        QCOMPARE(luck().value("code").toString(), QString("400"));
    }

    void orderAnswersWhatTheAggregationServiceTakes()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = reportedRole(f);
        NVJHPropsGiftsViewModel model;

        Outcome<QJsonObject> order;
        model.commonChargeWithMenuID("7", "702", "702", role, order.success(), order.failed());
        QVERIFY(order.wait());
        QVERIFY(order.result);
        const QJsonObject o = *order.result;
        const QStringList tenKeys{"super_user_id", "good_id",    "good_name", "game_order_sn", "money",
                                  "service_id",    "service_name", "role_id",  "role_name",     "remark"};
        for (const QString &key : tenKeys)
            QVERIFY2(o.contains(key), qPrintable(key));
        QCOMPARE(o.value("order_id"), o.value("game_order_sn"));
        QCOMPARE(o.value("good_name").toString(), QString("强化特惠礼包"));
        QCOMPARE(o.value("money").toString(), QString("18"));
        QCOMPARE(o.value("remark").toString(), QString("702"));

        // A tier of the resource store, and a second order with its own number.
        Outcome<QJsonObject> tier;
        RPList gold;
        gold.ID = "1103";
        model.postInfiniteOrderMenuID("11", gold, role, tier.success(), tier.failed());
        QVERIFY(tier.wait());
        QCOMPARE(tier.result.value_or(QJsonObject()).value("money").toString(), QString("98"));
        QVERIFY(tier.result->value("order_id") != o.value("order_id"));

        Outcome<QJsonObject> unknown;
        model.commonChargeWithMenuID("7", "799", "799", role, unknown.success(), unknown.failed());
        QVERIFY(unknown.wait());
        QVERIFY(!unknown.result);

        // The aggregation service takes the order as the core sends it on.
        const QString key = Settings::value("aggregation", "sign_key");
        const QString sn = o.value("game_order_sn").toString();
        const QJsonObject placed =
            f.postForm(f.sandbox().aggregationBase() + "/order/index",
                       {{"good_id", o.value("good_id").toString()}, {"good_name", o.value("good_name").toString()},
                        {"platform_id", "256"}, {"game_id", "1001"}, {"game_order_sn", sn},
                        {"super_user_id", o.value("super_user_id").toString()}, {"money", o.value("money").toString()},
                        {"service_id", o.value("service_id").toString()},
                        {"service_name", o.value("service_name").toString()},
                        {"role_id", o.value("role_id").toString()}, {"role_name", o.value("role_name").toString()},
                        {"remark", o.value("remark").toString()}, {"random", "54321"},
                        {"sign", AggregationSignature::orderSign(o.value("super_user_id").toString(), "256", sn,
                                                                 "1001", "54321", key)}})
                .json();
        QCOMPARE(placed.value("code").toString(), QString("200"));
    }

    void picturesAreServedFromTheSandboxOnly()
    {
        SandboxFixture f;
        const QString images = f.sandbox().propsBase() + "/images/";
        const auto picture = f.get(images + "treasure_chest.svg");
        QCOMPARE(picture.status, 200);
        QBuffer buffer;
        buffer.setData(picture.body);
        QImageReader reader(&buffer);
        QVERIFY(!reader.read().isNull());
        for (const char *name : {"missing.svg", "..%2Fboot.json", "%2E%2E%2F%2E%2E%2Faccounts.json"})
            QCOMPARE(f.get(images + name).status, 404);
    }
};

H5HOST_TEST(SandboxPropsTest)

#include "tst_sandboxprops.moc"
