/*
 * Exercises the sandbox's props service: menus, daily gifts, orders, draws, paid tiers, the coin
 * shop and pictures. Requests go either through the SDK's view models, whose blocks fill an
 * Outcome, or as raw GETs and form posts built from signed field sets. Buying takes two steps, a
 * props order and then its acceptance by the aggregation service, and payProps does both. Each
 * test works on a fixture with a reported role and moves its clock by hand, since online time,
 * countdowns and daily limits all follow that clock.
 */
#include "SandboxFixture.h"

#include "AggregationSignature.h"
#include "Json.h"
#include "NVEventHandleViewModel.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVPropsRequestParams.h"
#include "PercentEncoding.h"
#include "PropsSignature.h"
#include "RasterPicture.h"
#include "RemoteImageLoader.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "Value.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

namespace {

// Writes the fields as a query string in form encoding. QJsonObject iterates in key order, so the
// pairs come out sorted and not in the order they were written.
QString query(const QJsonObject &fields)
{
    QList<QByteArray> pairs;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        pairs << PercentEncoding::form(it.key()) + '=' + PercentEncoding::form(Value::text(it.value()));
    return QString::fromLatin1(pairs.join('&'));
}

// The same fields as pairs for a form post. They are left unencoded here, while query() encodes
// its own.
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
    // Empty until the success block runs, which tells a refusal from a success that carries an
    // empty list.
    std::optional<Result> result;
    QString failure;
    bool done = false;
    // The block holds the address of this Outcome, so the object must stay where it is until the
    // answer has arrived. The helpers below copy it only after wait().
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
    // A refusal counts as an answer too: true says that one of the blocks ran, not that the
    // request succeeded.
    bool wait() { return TestSupport::waitFor([this] { return done; }); }
};

// Loads one menu through the view model and picks its record out of the returned table. The result
// is null when the request failed.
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

// Red-dot state by menu id. QMap::value answers 0 for a menu without an entry, so no entry reads
// the same as no dot, and a failed request gives an empty map.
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

// Claims a menu's daily gift and returns the whole outcome, so callers can look at the items or at
// the refusal text.
Outcome<QList<Items>> claimDayGift(NVJHPropsGiftsViewModel &model, const NVJSuperRoleModel &role,
                                   const QString &menuId)
{
    Outcome<QList<Items>> claim;
    model.dayGiftImageGetByMenuID(menuId, role, claim.success(), claim.failed());
    claim.wait();
    return claim;
}

// The fields with one changed after signing.
QJsonObject tampered(QJsonObject fields, const QString &field, const QString &value)
{
    // The sign field stays as computed from the old value, so changing a signed field makes the
    // set invalid.
    fields.insert(field, value);
    return fields;
}

// A props order of the role for a menu's good, taken by the aggregation service (which is
// how the props service learns it is paid); the props order, empty when either refused.
QJsonObject payProps(SandboxFixture &f, const NVJSuperRoleModel &role, const QString &menuId, const QString &goodId)
{
    // The good id is also sent as remarks, which suits goods without a choice of props.
    const QJsonObject o = f.postForm(f.sandbox().propsBase() + "/neworder/index",
                                     form(NVPropsRequestParams::signedSet(role, menuId, goodId, goodId)))
                              .json()
                              .value("data")
                              .toObject();
    // Ordering alone buys nothing. The order counts as paid once the aggregation service accepts
    // it, so a refusal there empties the result.
    return f.takeOrder(o).value("code").toString() == "200" ? o : QJsonObject();
}

// The data of a menu as the props service answers it.
QJsonObject menuData(SandboxFixture &f, const NVJSuperRoleModel &role, const QString &menuId)
{
    return f.propsMenuInfo(role, menuId);
}

// A claim, draw or exchange of the signed set; the reply.
QJsonObject claimAt(SandboxFixture &f, const NVJSuperRoleModel &role, const QString &path, const QString &menuId,
                    const QString &goodId, const QString &remarks)
{
    // The full reply is returned and not just its data, because refusals are read from code and
    // msg.
    return f.postForm(f.sandbox().propsBase() + path,
                      form(NVPropsRequestParams::signedSet(role, menuId, goodId, remarks)))
        .json();
}

// Shop calls name no menu or good, so they carry the shorter signed set of the role alone.
QJsonObject shopAt(SandboxFixture &f, const NVJSuperRoleModel &role, const QString &path)
{
    return f.postForm(f.sandbox().propsBase() + path, form(NVPropsRequestParams::shopSet(role))).json();
}

} // namespace

// The props service of the sandbox, through the props SDK's own requests where they exist.
class SandboxPropsTest : public QObject
{
    Q_OBJECT
private slots:
    // Boot data is given only when server, role, game and player all fit the reported role. Each
    // stranger below differs from it in a single field.
    void bootAnswersMenusAndTimersOfAReportedRoleOnly()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const QString boot = f.sandbox().propsBase() + "/boot/index?";

        const QJsonObject reply = f.get(boot + query(NVPropsRequestParams::roleQuery(role))).json();
        QCOMPARE(reply.value("code").toString(), QString("200"));
        const QJsonObject data = reply.value("data").toObject();
        // Menu ids are JSON strings; a numeric 11 in the list would not match.
        QVERIFY(data.value("menu_list").toArray().contains(QJsonValue("11")));
        // The lucky gift has not been taken yet; after a claim this field reads 1.
        QCOMPARE(data.value("luck_get").toInt(), 0);
        const QJsonObject time = data.value("time").toObject();
        // None of the timers may be zero or missing, as toInt() gives 0 for an absent key.
        for (const char *key : {"luck_time", "shop_time", "online_time_report", "bug_time"})
            QVERIFY2(time.value(key).toInt() >= 1, key);
        QVERIFY(!time.value("level_list").toArray().isEmpty());

        // Another server, an unknown role, another game.
        const QList<QPair<QString, QString>> strangers{
            {"server_id", "S2"}, {"role_id", "999"}, {"game_id", "7"}, {"player_id", "R8"}};
        for (const auto &[key, value] : strangers) {
            // Starts again from the right query for each stranger, so that one wrong field does
            // not carry over into the next case.
            QJsonObject other = NVPropsRequestParams::roleQuery(role);
            other.insert(key, value);
            const QJsonObject refused = f.get(boot + query(other)).json();
            QCOMPARE(refused.value("code").toString(), QString("400"));
            QVERIFY2(!refused.value("msg").toString().isEmpty(), qPrintable(key));
        }
    }

    // Each request is sent with a bad signature and then with the right one. The order matters:
    // the good request would fail if the refused one had already claimed the gift.
    void everySignedRequestWithABadSignatureIsRefused()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const QString base = f.sandbox().propsBase();
        const QString key = NVPropsRequestParams::signKey();
        const QString wrongKey = "00000000000000000000000000000000";

        // Passes the good id as remarks too, as these three requests need no separate value there.
        const auto claim = [&](const QString &menu, const QString &good) {
            return NVPropsRequestParams::signedSet(role, menu, good, good);
        };
        // The signature covers the game, role, server and random value. player_level is sent along
        // but is not among the signed values, so this request is spoiled by its key and not by
        // that field.
        const auto online = [&](const QString &signKey) {
            return QJsonObject{{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                               {"player_level", "25"}, {"random", "11111"},
                               {"sign", PropsSignature::onlineSign("1001", role.superrole_id, "S1", "11111", signKey)}};
        };
        // Here the level is signed, so the bad copy can change it from 25 to 45 and keep the old
        // signature.
        const auto level = [&](const QString &signKey) {
            return QJsonObject{
                {"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"}, {"platform_id", "256"},
                {"level", "25"}, {"random", "22222"},
                {"sign", PropsSignature::levelSign("1001", role.superrole_id, "S1", "256", "25", "22222", signKey)}};
        };
        // Signs the game, channel, time and system version; the log text and the crash type travel
        // unsigned.
        const auto crash = [&](const QString &signKey) {
            return QJsonObject{{"osType", "2"}, {"osVersion", "12"}, {"time", "1767268800"}, {"channelId", "256"},
                               {"gameId", "1001"}, {"crashLog", "unrecognised selector"}, {"crashType", "202"},
                               {"sign", PropsSignature::crashSign("1001", "256", "1767268800", "12", signKey)}};
        };

        // One request in two versions, with the method it uses: post sends the fields as a form
        // body, otherwise they go into the query.
        struct Case {
            const char *name;
            QString path;
            bool post;
            QJsonObject good;
            QJsonObject bad;
        };
        const QList<Case> cases{
            {"day gift", "/getprop/daymenu", true, claim("3", "1"), tampered(claim("3", "1"), "menu_id", "4")},
            {"order", "/neworder/index", true, claim("7", "701"), tampered(claim("7", "701"), "good_id", "702")},
            {"lucky gift", "/boot/luck", true, claim("1", "1"), tampered(claim("1", "1"), "remarks", "2")},
            {"online report", "/boot/online", false, online(key), online(wrongKey)},
            {"level gift", "/boot/level", false, level(key), tampered(level(key), "level", "45")},
            {"crash report", "/crash/index", true, crash(key), crash(wrongKey)},
        };
        for (const Case &c : cases) {
            // Sends either version by the same route, so good and bad differ in nothing but their
            // fields.
            const auto send = [&](const QJsonObject &fields) {
                return c.post ? f.postForm(base + c.path, form(fields)).json()
                              : f.get(base + c.path + "?" + query(fields)).json();
            };
            const QJsonObject refused = send(c.bad);
            QCOMPARE(refused.value("code").toString(), QString("400"));
            // Checks the text as well as the code, since 400 is also the answer to other refusals.
            // The case name is printed when it fails.
            QVERIFY2(refused.value("msg").toString() == QString("签名错误"), c.name);
            QVERIFY2(send(c.good).value("code").toString() == QString("200"), c.name);
        }
        // role_name is sent, not signed.
        QCOMPARE(f.postForm(base + "/neworder/index", form(tampered(claim("7", "701"), "role_name", "别人")))
                     .json()
                     .value("code")
                     .toString(),
                 QString("200"));
    }

    // A daily gift is tracked per menu and per day: claiming the one in menu 3 leaves menu 4 open,
    // and a new day brings it back.
    void dailyGiftIsClaimedOnceADayAndTheNextLoadsShowIt()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        NVJHPropsGiftsViewModel model;

        const auto before = loadPropsMenu(model, role, "3");
        QVERIFY(before);
        QCOMPARE(before->day_gift_get, 0);
        QCOMPARE(before->server_id, QString("S1"));
        // Every menu offers its daily gift, so the gift alone puts up no dot; nor do packs on sale.
        const auto fresh = redDots(model, role);
        // The gift is unclaimed at this point, so a dot here would mean that the gift by itself
        // lights one.
        QCOMPARE(fresh.value("3"), 0);
        QCOMPARE(fresh.value("7"), 0);

        const auto claim = claimDayGift(model, role, "3");
        QVERIFY(claim.result);
        QVERIFY(!claim.result->isEmpty());
        // The service sends complete picture addresses on its own host, so a client can load them
        // as they are.
        QVERIFY(claim.result->first().icon.startsWith(f.sandbox().propsBase() + "/images/"));

        QCOMPARE(loadPropsMenu(model, role, "3")->day_gift_get, 1);
        // Read after menu 3 was claimed: the neighbouring menu keeps its own state.
        QCOMPARE(loadPropsMenu(model, role, "4")->day_gift_get, 0);

        const auto again = claimDayGift(model, role, "3");
        // The second claim has to arrive by the failure block, with a text to show.
        QVERIFY(!again.result);
        QVERIFY(!again.failure.isEmpty());

        // The next day the gift waits again.
        f.time.advance(24 * 3600 * 1000);
        QCOMPARE(loadPropsMenu(model, role, "3")->day_gift_get, 0);
        QVERIFY(claimDayGift(model, role, "3").result);
    }

    // Loads each listed menu except the first through the view model and checks the fields the
    // records share, then follows one countdown.
    void everyMenuLoadsAsItsRecordWithCountdownsOnTheSandboxClock()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        NVJHPropsGiftsViewModel model;
        const QJsonArray menus = f.get(f.sandbox().propsBase() + "/boot/index?"
                                       + query(NVPropsRequestParams::roleQuery(role)))
                                     .json()
                                     .value("data")
                                     .toObject()
                                     .value("menu_list")
                                     .toArray();
        QCOMPARE(menus.size(), 15);
        QCOMPARE(menus.first(), QJsonValue("1")); // the lucky gift, which has no menu page
        // Starts at 1 to pass over the lucky gift checked above, for which there is no page to
        // load.
        for (qsizetype i = 1; i < menus.size(); ++i) {
            const QJsonValue id = menus.at(i);
            Outcome<NVMenuTable> loaded;
            model.loadMenuDataWithDic({{"game_id", "1001"}, {"server_id", "S1"}, {"role_id", role.superrole_id},
                                       {"menu_id", id}},
                                      loaded.success(), loaded.failed());
            QVERIFY(loaded.wait());
            // The table is keyed by menu id, and a missing id gives a null record, which the next
            // line catches and names.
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
        // lost_time counts seconds while the clock is moved in milliseconds, so half an hour takes
        // 1800 off.
        QCOMPARE(offers().first().lost_time, first - 30 * 60);
    }

    // Follows what the role's online time, its level and the lucky gift change in the answers.
    // Online time is counted by the fixture's clock, and the level gift depends on the level sent
    // with the request.
    void onlineReportLevelGiftAndLuckyGiftFollowTheRole()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const QString base = f.sandbox().propsBase();
        const QString key = NVPropsRequestParams::signKey();
        // Returns the data object alone. A reply without one gives an empty object, whose fields
        // then read as 0 or as empty text.
        const auto get = [&](const QString &path, const QJsonObject &fields) {
            return f.get(base + path + "?" + query(fields)).json().value("data").toObject();
        };
        // Each call is a new report with the same fields; what differs between two answers comes
        // from the clock and from earlier reports.
        const auto online = [&] {
            return get("/boot/online", {{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                                        {"player_level", "25"}, {"random", "11111"},
                                        {"sign", PropsSignature::onlineSign("1001", role.superrole_id, "S1", "11111",
                                                                            key)}});
        };
        // Reads the is_open flag of each step of menu 15 in order, loading the menu afresh on each
        // call.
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
        // No time has passed since the first report, so none of the four steps is reached.
        QCOMPARE(turntableSteps(), QList<int>({0, 0, 0, 0}));
        // Six minutes are past the first step, which takes five, and short of the second.
        f.time.advance(6 * 60 * 1000);
        QCOMPARE(online().value("bug_time").toInt(), 1);
        // The same step again without time passing: bug_time falls back to 0, though the step
        // stays open in the menu below.
        QCOMPARE(online().value("bug_time").toInt(), 0);
        QCOMPARE(turntableSteps(), QList<int>({1, 0, 0, 0}));
        f.time.advance(10 * 60 * 1000);
        // Ten minutes more make 16, which reaches another step, and that one is announced once in
        // its turn.
        QCOMPARE(online().value("bug_time").toInt(), 1);
        // The day's total in seconds, sent as text: 6 and 10 minutes give 960.
        QCOMPARE(online().value("online_times").toString(), QString::number(16 * 60));

        // Asks for the gift of a level. The value goes into both the field and the signature, so
        // the two always agree.
        const auto level = [&](const QString &value) {
            return get("/boot/level",
                       {{"game_id", "1001"}, {"role_id", role.superrole_id}, {"server_id", "S1"},
                        {"platform_id", "256"}, {"level", value}, {"random", "22222"},
                        {"sign", PropsSignature::levelSign("1001", role.superrole_id, "S1", "256", value, "22222",
                                                           key)}});
        };
        QCOMPARE(level("30").value("title").toString(), QString("进阶冲级礼包"));
        QVERIFY(!level("30").value("items").toArray().isEmpty());
        // A level without a gift gives an empty list, whereas 30 has one of its own.
        QVERIFY(level("31").value("items").toArray().isEmpty());

        const auto luck = [&] {
            return f.postForm(base + "/boot/luck", form(NVPropsRequestParams::signedSet(role, "1", "1", "1"))).json();
        };
        // Reads the flag from the boot data, which shows that the claim is remembered beyond its
        // own reply.
        const auto luckGet = [&] { return get("/boot/index", NVPropsRequestParams::roleQuery(role)).value("luck_get"); };
        QCOMPARE(luckGet().toInt(), 0);
        QCOMPARE(luck().value("code").toString(), QString("200"));
        QCOMPARE(luckGet().toInt(), 1);
        // The lucky gift is given once; the repeat is correctly signed and is refused all the
        // same.
        QCOMPARE(luck().value("code").toString(), QString("400"));
    }

    // Orders through the SDK and hands the answer to the aggregation service unchanged, so the
    // fields checked here are the ones that service works with.
    void orderAnswersWhatTheAggregationServiceTakes()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        NVJHPropsGiftsViewModel model;

        Outcome<QJsonObject> order;
        model.commonChargeWithMenuID("7", "702", "702", role, order.success(), order.failed());
        QVERIFY(order.wait());
        QVERIFY(order.result);
        const QJsonObject o = *order.result;
        // The fields that must be present; their presence is checked here and the values of a few
        // of them below.
        const QStringList tenKeys{"super_user_id", "good_id",    "good_name", "game_order_sn", "money",
                                  "service_id",    "service_name", "role_id",  "role_name",     "remark"};
        for (const QString &key : tenKeys)
            QVERIFY2(o.contains(key), qPrintable(key));
        // The order number is given under two names, and both must hold the same value.
        QCOMPARE(o.value("order_id"), o.value("game_order_sn"));
        QCOMPARE(o.value("good_name").toString(), QString("强化特惠礼包"));
        QCOMPARE(o.value("money").toString(), QString("18"));
        // The remarks sent with the order come back here, under the singular name.
        QCOMPARE(o.value("remark").toString(), QString("702"));

        // A tier of the resource store, and a second order with its own number.
        Outcome<QJsonObject> tier;
        // Only the ID is set: the tier is named by its id, and the price in the answer comes from
        // the service.
        RPList gold;
        gold.ID = "1103";
        model.postInfiniteOrderMenuID("11", gold, role, tier.success(), tier.failed());
        QVERIFY(tier.wait());
        QCOMPARE(tier.result.value_or(QJsonObject()).value("money").toString(), QString("98"));
        // Order numbers must not repeat, since payment is matched to one particular order.
        QVERIFY(tier.result->value("order_id") != o.value("order_id"));

        // 799 is not a good of menu 7, so the request has to end in the failure block with no
        // result.
        Outcome<QJsonObject> unknown;
        model.commonChargeWithMenuID("7", "799", "799", role, unknown.success(), unknown.failed());
        QVERIFY(unknown.wait());
        QVERIFY(!unknown.result);

        // The aggregation service takes the order as the core sends it on.
        QCOMPARE(f.takeOrder(o).value("code").toString(), QString("200"));
    }

    // The remarks of an order hold the good id followed by the chosen props, divided by bars. The
    // wrong number of picks asks the player to choose; the right number with a repeated or foreign
    // prop is refused as not in the pack.
    void aPackOrderNamesItsPicksAndIsBoughtOnce()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const auto order = [&](const QString &menu, const QString &good, const QString &remarks) {
            return f.postForm(f.sandbox().propsBase() + "/neworder/index",
                              form(NVPropsRequestParams::signedSet(role, menu, good, remarks)))
                .json();
        };
        // Pack 202 gives two of its four optional props.
        const struct {
            QString remarks;
            QString msg; // empty: ordered
        } cases[] = {
            {"202", "请先选择自选道具"},
            {"202|3001", "请先选择自选道具"},
            {"202|3001|3001", "自选道具不在礼包中"},
            {"202|3001|9999", "自选道具不在礼包中"},
            {"202|3001|3002|3003", "请先选择自选道具"},
            {"202|3001|3002", ""},
        };
        // Pack 202 is the second row of menu 2, and its optional_gift lists the props to choose
        // from.
        const QJsonArray pool = menuData(f, role, "2").value("list").toArray().at(1).toObject().value("optional_gift").toArray();
        QCOMPARE(pool.size(), 4);
        for (const auto &c : cases) {
            // Works on a copy, so the table keeps its written form for the failure message. With i
            // = 0 the text 3001 becomes the mid of the first prop in the pool; 9999 matches
            // nothing and stays foreign.
            QString remarks = c.remarks;
            // The seed's own prop ids stand for 3001 to 3004.
            for (int i = 0; i < pool.size(); ++i)
                remarks.replace(QString("300%1").arg(i + 1), pool.at(i).toObject().value("mid").toString());
            const QJsonObject reply = order("2", "202", remarks);
            QVERIFY2(reply.value("code").toString() == (c.msg.isEmpty() ? "200" : "400"), qPrintable(c.remarks));
            // An accepted order has a message of its own, which stands in for the empty text in
            // the table.
            QCOMPARE(reply.value("msg").toString(), c.msg.isEmpty() ? QString("下单成功") : c.msg);
        }
        // A pack without a choice orders with its good_id alone; once paid, not again.
        QVERIFY(!payProps(f, role, "2", "201").isEmpty());
        // Refused because the order before it was paid; an unpaid order would not block a second
        // one.
        QCOMPARE(order("2", "201", "201").value("msg").toString(), QString("该礼包已购买"));
        QVERIFY(!payProps(f, role, "7", "701").isEmpty());
        QCOMPARE(order("7", "701", "701").value("msg").toString(), QString("该礼包已购买"));
    }

    // Sends each request first with one field altered after signing and then as signed. The
    // fifteen cases share one role and are worked through in the order listed, so a later one can
    // build on what an earlier one granted.
    void everyClaimDrawAndShopCallChecksItsSignature()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const QString base = f.sandbox().propsBase();
        // What makes each good request acceptable: paid tiers (86 yuan today) and ten minutes online.
        for (const auto &[menu, good] : QList<QPair<QString, QString>>{{"3", "301"}, {"11", "1101"}, {"14", "1401"}})
            QVERIFY(!payProps(f, role, menu, good).isEmpty());
        f.postForm(base + "/getprop/daymenu", form(NVPropsRequestParams::signedSet(role, "3", "1", "1")));
        // Ten minutes cover both online-time cases: the first step of menu 15 needs five, the free
        // column of menu 8 needs ten.
        f.time.advance(10 * 60 * 1000);

        // Keeps good id and remarks apart, because several of these requests put something else
        // into remarks, such as a number of draws.
        const auto claim = [&](const QString &menu, const QString &good, const QString &remarks) {
            return NVPropsRequestParams::signedSet(role, menu, good, remarks);
        };
        struct Case {
            const char *path;
            QJsonObject good;
            QString field; // the field the tampered copy changes
            QString value;
        };
        // In this order: the step grants the online-time draw, the super draw completes the centre gift.
        const QList<Case> cases{
            {"/getprop/welfare", claim("12", "1", "1"), "remarks", "5"},
            {"/getprop/superwelfare", claim("13", "1", "1"), "good_id", "2"},
            {"/getprop/superprop", claim("13", "1", "2005"), "menu_id", "12"},
            {"/getprop/bugsnum", claim("15", "15011", "1"), "good_id", "15012"},
            {"/getprop/bug", claim("15", "1", "1"), "player_id", "R8"},
            {"/getprop/privilege", claim("3", "301", "301"), "remarks", "302"},
            {"/getprop/cumulative", claim("6", "6011", "601"), "good_id", "6012"},
            {"/getprop/online", claim("8", "801", "801"), "super_user_id", "1"},
            {"/getprop/holiday", claim("10", "1001", "10011"), "remarks", "10012"},
            {"/getprop/infinite", claim("11", "1101", "1101"), "platform_id", "257"},
            {"/getprop/supportpower", claim("14", "1401", "1401"), "game_id", "1002"},
            {"/shop/coins", NVPropsRequestParams::shopSet(role), "random", "99999"},
            {"/shop/signin", NVPropsRequestParams::shopSet(role), "server_id", "S2"},
            {"/shop/gift", NVPropsRequestParams::shopSet(role), "role_id", "999"},
            {"/shop/exchange", claim("97", "7", "1"), "good_id", "8"},
        };
        for (const Case &c : cases) {
            // The altered copy would be a well-formed request if its signature fitted, so the text
            // must name the signature and not some other reason.
            const QJsonObject refused = f.postForm(base + c.path, form(tampered(c.good, c.field, c.value))).json();
            QCOMPARE(refused.value("code").toString(), QString("400"));
            QVERIFY2(refused.value("msg").toString() == QString("签名错误"), c.path);
            // The untouched set succeeds right afterwards, so the refused copy used up nothing.
            const QJsonObject accepted = f.postForm(base + c.path, form(c.good)).json();
            QVERIFY2(accepted.value("code").toString() == QString("200"),
                     qPrintable(QString(c.path) + ": " + accepted.value("msg").toString()));
        }
        // Three sign-ins (a day each) open the luxury gift, signed as a claim.
        for (int day = 0; day < 2; ++day) {
            // The first sign-in was the /shop/signin case above, so two further days make three.
            f.time.advance(24 * 3600 * 1000);
            QCOMPARE(shopAt(f, role, "/shop/signin").value("code").toString(), QString("200"));
        }
        const QJsonObject badLoop =
            f.postForm(base + "/shop/loopgift", form(tampered(claim("96", "1", "1"), "good_id", "2"))).json();
        QCOMPARE(badLoop.value("msg").toString(), QString("签名错误"));
        // The same gift with a fitting signature; the refused copy before it did not count as a
        // claim.
        QCOMPARE(claimAt(f, role, "/shop/loopgift", "96", "1", "1").value("code").toString(), QString("200"));
        // The recommended games ask for nothing.
        const QJsonArray games = f.get(base + "/shop/index").json().value("data").toArray();
        QVERIFY(!games.isEmpty());
        // The picture must be a complete address on this server.
        QVERIFY(games.first().toObject().value("game_bigico").toString().startsWith(base + "/images/"));
    }

    // Runs the same draws in two new sandboxes and expects the same prizes in the same order.
    // Along the way it checks that draws count down, stop at zero and return the next day.
    void turntableDrawsCountDownToARefusalAndFollowTheSeed()
    {
        // Lives outside the loop because the first run's prizes must outlast its fixture to be
        // compared with the second's.
        QList<QString> firstRun;
        for (int run = 0; run < 2; ++run) {
            SandboxFixture f;
            const NVJSuperRoleModel role = f.reportedRole();
            // Three draws are available at the start of the day, which is why asking for five
            // fails as a whole.
            QCOMPARE(menuData(f, role, "12").value("welfare_nums").toInt(), 3);
            // Five at once is more than is left; nothing is spent.
            QCOMPARE(claimAt(f, role, "/getprop/welfare", "12", "1", "5").value("msg").toString(), QString("抽奖次数不足"));
            QList<QString> prizes;
            // left is the number remaining after each draw, so the loop draws three times and
            // expects 2, 1 and 0.
            for (int left = 2; left >= 0; --left) {
                const QJsonObject drawn = claimAt(f, role, "/getprop/welfare", "12", "1", "1");
                QCOMPARE(drawn.value("code").toString(), QString("200"));
                const QJsonArray list = drawn.value("data").toObject().value("list").toArray();
                QCOMPARE(list.size(), 1);
                prizes << list.first().toObject().value("mid").toString();
                // The ledger must have recorded the very prizes that were sent to the player.
                QCOMPARE(f.sandbox().propsLedger().lastPrizes(role.superrole_id, "12"), list);
                QCOMPARE(menuData(f, role, "12").value("welfare_nums").toInt(), left);
            }
            const QJsonObject refused = claimAt(f, role, "/getprop/welfare", "12", "1", "1");
            QCOMPARE(refused.value("code").toString(), QString("400"));
            QCOMPARE(refused.value("msg").toString(), QString("抽奖次数不足"));

            // The online-time turntable: no draw before a step is claimed, and each step once.
            QCOMPARE(claimAt(f, role, "/getprop/bug", "15", "1", "1").value("code").toString(), QString("400"));
            // No time has been spent online yet, so the first step cannot be claimed.
            QCOMPARE(claimAt(f, role, "/getprop/bugsnum", "15", "15011", "1").value("msg").toString(),
                     QString("在线时长不足"));
            // Exactly five minutes are enough for the step, so its limit is inclusive.
            f.time.advance(5 * 60 * 1000);
            QCOMPARE(claimAt(f, role, "/getprop/bugsnum", "15", "15011", "1").value("code").toString(), QString("200"));
            QCOMPARE(claimAt(f, role, "/getprop/bugsnum", "15", "15011", "1").value("code").toString(), QString("400"));
            const QJsonObject turntable = menuData(f, role, "15").value("list").toObject();
            // The claimed step has turned into one draw, while is_get keeps it from being claimed
            // again.
            QCOMPARE(turntable.value("bugs_nums").toInt(), 1);
            QCOMPARE(turntable.value("rules").toArray().first().toObject().value("is_get").toInt(), 1);
            // This uses up the one draw, so the same request on the next line is refused.
            QCOMPARE(claimAt(f, role, "/getprop/bug", "15", "1", "1").value("code").toString(), QString("200"));
            QCOMPARE(claimAt(f, role, "/getprop/bug", "15", "1", "1").value("code").toString(), QString("400"));

            // The next day the seeded draws are back.
            f.time.advance(24 * 3600 * 1000);
            // The used-up count returns to three without any claim.
            QCOMPARE(menuData(f, role, "12").value("welfare_nums").toInt(), 3);
            // The first run records its prizes and the second is held against them.
            if (run == 0)
                firstRun = prizes;
            else
                QCOMPARE(prizes, firstRun);
        }
    }

    // Follows a purchase from order to payment to claim and reads the menus again after each step.
    // Buying lasts, claiming is per day, and the money spent counts toward other menus for that
    // day.
    void claimsAndPaidOrdersShowOnTheNextLoad()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        // Loads the menu anew on each call, so a check sees the state after the step just before
        // it. Rows count from 0.
        const auto tier = [&](const QString &menu, int row) {
            return menuData(f, role, menu).value("list").toArray().at(row).toObject();
        };

        // A privilege tier is claimed only once bought, then once a day.
        QCOMPARE(claimAt(f, role, "/getprop/privilege", "3", "301", "301").value("msg").toString(),
                 QString("请先激活"));
        QCOMPARE(tier("3", 0).value("is_buy").toInt(), 0);
        // An order placed but never taken for payment buys nothing.
        f.postForm(f.sandbox().propsBase() + "/neworder/index",
                   form(NVPropsRequestParams::signedSet(role, "3", "301", "301")));
        // The order exists by now, but no payment was taken, so the tier still reads as not
        // bought.
        QCOMPARE(tier("3", 0).value("is_buy").toInt(), 0);
        QVERIFY(!payProps(f, role, "3", "301").isEmpty());
        QCOMPARE(tier("3", 0).value("is_buy").toInt(), 1);
        // Paying for one tier leaves its neighbour alone.
        QCOMPARE(tier("3", 1).value("is_buy").toInt(), 0);
        // Bought is not claimed: the reward waits until it is asked for.
        QCOMPARE(tier("3", 0).value("is_get").toInt(), 0);
        const QJsonObject claimed = claimAt(f, role, "/getprop/privilege", "3", "301", "301");
        QVERIFY(!claimed.value("data").toObject().value("list").toArray().isEmpty());
        QCOMPARE(tier("3", 0).value("is_get").toInt(), 1);
        QCOMPARE(claimAt(f, role, "/getprop/privilege", "3", "301", "301").value("code").toString(), QString("400"));

        // The 12 yuan count toward today's cumulative charge and the holiday packs.
        const QJsonObject charge = menuData(f, role, "6");
        // Amounts are sent as text. The 12 come from tier 301 alone, since the unpaid order for
        // the same tier does not count.
        QCOMPARE(charge.value("total_money").toString(), QString("12"));
        QCOMPARE(charge.value("list").toArray().first().toObject().value("total_money").toString(), QString("12"));
        const QJsonArray rows = charge.value("list").toArray().first().toObject().value("list").toArray();
        // The first reward is within reach of the 12 yuan and the second asks for more.
        QCOMPARE(rows.at(0).toObject().value("is_open").toInt(), 1);
        QCOMPARE(rows.at(1).toObject().value("is_open").toInt(), 0);
        QCOMPARE(claimAt(f, role, "/getprop/cumulative", "6", "6011", "601").value("code").toString(), QString("200"));
        const QJsonObject after = menuData(f, role, "6").value("list").toArray().first().toObject();
        QCOMPARE(after.value("list").toArray().at(0).toObject().value("is_get").toInt(), 1);

        // A limit-buy pack shows as bought; a resource tier's first claim adds its one-off rewards.
        QVERIFY(!payProps(f, role, "7", "701").isEmpty());
        QCOMPARE(tier("7", 0).value("is_buy").toInt(), 1);
        QVERIFY(!payProps(f, role, "11", "1101").isEmpty());
        // Payment opens a resource tier at once; no time online is needed for it.
        QCOMPARE(tier("11", 0).value("is_open").toInt(), 1);
        // Kept for its size, to be compared with the claim made a day later.
        const QJsonArray first = claimAt(f, role, "/getprop/infinite", "11", "1101", "1101").value("data").toObject()
                                     .value("list").toArray();
        QCOMPARE(tier("11", 0).value("prop_get").toInt(), 1);

        // The next day the claims wait again; what was bought stays bought.
        f.time.advance(24 * 3600 * 1000);
        // A new day clears the claim but not the purchase, so the tier can be claimed again
        // without another order.
        QCOMPARE(tier("3", 0).value("is_get").toInt(), 0);
        QCOMPARE(tier("3", 0).value("is_buy").toInt(), 1);
        QCOMPARE(tier("11", 0).value("prop_get").toInt(), 0);
        const QJsonArray daily = claimAt(f, role, "/getprop/infinite", "11", "1101", "1101").value("data").toObject()
                                     .value("list").toArray();
        // The one-off rewards came with the first claim only, so the later list must be shorter.
        QVERIFY(first.size() > daily.size());
        // This total covers the current day, so yesterday's payments are gone from it.
        QCOMPARE(menuData(f, role, "6").value("total_money").toString(), QString("0"));
    }

    // Cells of a tier open column by column, the first by online time and the second once today's
    // charge is high enough as well. A claim takes whatever is open and not yet taken, so the same
    // request can succeed again after another cell opens.
    void onlineTierCellsOpenByTimeAndTodaysChargeAndAreClaimedOnce()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const auto cells = [&] {
            QStringList states; // per cell of the first tier: "-" locked, "o" open, "x" claimed
            const QJsonObject menu = menuData(f, role, "8");
            // is_get is tested first, so a claimed cell shows as x whatever its is_open says.
            for (const QJsonValue &rule : menu.value("list").toArray().first().toObject().value("pay_rules").toArray())
                states << (rule.toObject().value("is_get").toInt() ? "x" : rule.toObject().value("is_open").toInt() ? "o" : "-");
            return states.join("");
        };
        // Counts the rewards in a reply; a refusal without a list gives 0.
        const auto rewards = [](const QJsonObject &reply) { return reply.value("data").toObject().value("list").toArray().size(); };
        QCOMPARE(menuData(f, role, "8").value("horizontal_title").toArray().size(), 3);
        QCOMPARE(cells(), QString("---"));
        QCOMPARE(claimAt(f, role, "/getprop/online", "8", "801", "801").value("msg").toString(), QString("在线时长不足"));

        // Ten minutes online open the free column; the claim takes it alone, once.
        f.time.advance(10 * 60 * 1000);
        // The time condition is met from here on, and the other two columns still wait for a
        // charge.
        QCOMPARE(cells(), QString("o--"));
        QCOMPARE(rewards(claimAt(f, role, "/getprop/online", "8", "801", "801")), 1);
        QCOMPARE(cells(), QString("x--"));
        // No other cell is open, so there is nothing left for this claim to take.
        QCOMPARE(claimAt(f, role, "/getprop/online", "8", "801", "801").value("msg").toString(), QString("今日已领取"));

        // Today's 30 yuan open the second column, which the next claim takes.
        QVERIFY(!payProps(f, role, "3", "302").isEmpty());
        // Tier 302 is the only payment in this test, so today's total is its price.
        QCOMPARE(menuData(f, role, "8").value("total_money").toString(), QString("30"));
        QCOMPARE(cells(), QString("xo-"));
        // One reward and not two: the free cell taken earlier is not paid out again.
        QCOMPARE(rewards(claimAt(f, role, "/getprop/online", "8", "801", "801")), 1);
        QCOMPARE(cells(), QString("xx-"));
    }

    // A tier of the resource store can open in two ways, by payment or, where it has a free
    // period, by time online. free_times counts the seconds still missing.
    void aResourceTierWithAFreePeriodOpensAfterThatLongOnline()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const auto store = [&](int row) { return menuData(f, role, "11").value("list").toArray().at(row).toObject(); };
        const auto claim = [&] { return claimAt(f, role, "/getprop/infinite", "11", "1101", "1101"); };

        // The bronze tier opens after half an hour online today and counts down to it.
        QCOMPARE(store(0).value("free_times").toInt(), 1800);
        QCOMPARE(store(0).value("is_open").toInt(), 0);
        QCOMPARE(claim().value("msg").toString(), QString("请先激活"));
        f.time.advance(10 * 60 * 1000);
        // 1800 seconds less the 600 just spent online leave 1200.
        QCOMPARE(store(0).value("free_times").toInt(), 1200);
        f.time.advance(20 * 60 * 1000);
        QCOMPARE(store(0).value("is_open").toInt(), 1);
        // Opened by time, so the tier counts as open and can be claimed without being bought.
        QCOMPARE(store(0).value("is_buy").toInt(), 0);
        QCOMPARE(store(0).value("free_times").toInt(), 0);
        QCOMPARE(claim().value("code").toString(), QString("200"));
        QCOMPARE(store(0).value("prop_get").toInt(), 1);

        // A tier without a free period waits for its order.
        QCOMPARE(store(3).value("is_open").toInt(), 0);
        // Zero here means that there is no free period. On its own it does not say that a tier is
        // open; is_open has to be read for that.
        QCOMPARE(store(3).value("free_times").toInt(), 0);
        QCOMPARE(claimAt(f, role, "/getprop/infinite", "11", "1104", "1104").value("msg").toString(),
                 QString("请先激活"));
    }

    // Menus 3, 4 and 5 each have their own way to open a tier: today's charge, time online or a
    // purchase, and the charge over a longer time. A single payment of 98 yuan is followed through
    // all three.
    void privilegeTiersOpenByTopUpOrTimeOnline()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const auto tier = [&](const QString &menu, int row) {
            return menuData(f, role, menu).value("list").toArray().at(row).toObject();
        };
        // These claims send the tier id as good id and as remarks, so one argument serves for
        // both.
        const auto claim = [&](const QString &path, const QString &menu, const QString &id) {
            return claimAt(f, role, path, menu, id, id);
        };

        // The menu's dot shows while one of its tiers waits to be claimed.
        NVJHPropsGiftsViewModel model;
        // Asks the service again each time, so the dot reflects the latest claim or payment.
        const auto dot = [&] { return redDots(model, role).value("4"); };

        // The week card opens free after ten minutes online today and counts down to it.
        QCOMPARE(dot(), 0);
        QCOMPARE(tier("4", 0).value("refresh_time").toInt(), 600);
        // The second tier has its own wait, an hour against the week card's ten minutes.
        QCOMPARE(tier("4", 1).value("refresh_time").toInt(), 3600);
        QCOMPARE(claim("/getprop/privilege4", "4", "401").value("msg").toString(), QString("请先激活"));
        f.time.advance(10 * 60 * 1000);
        QCOMPARE(tier("4", 0).value("is_open").toInt(), 1);
        QCOMPARE(tier("4", 0).value("is_buy").toInt(), 0);
        QCOMPARE(tier("4", 0).value("refresh_time").toInt(), 0);
        // The ten minutes count toward both waits: 3600 less 600 leaves 3000.
        QCOMPARE(tier("4", 1).value("refresh_time").toInt(), 3000);
        // The week card is open and unclaimed now; claiming it puts the dot out again.
        QCOMPARE(dot(), 1);
        QCOMPARE(claim("/getprop/privilege4", "4", "401").value("code").toString(), QString("200"));
        QCOMPARE(tier("4", 0).value("is_get").toInt(), 1);
        QCOMPARE(dot(), 0);

        // The other, bought before it opens: bought but not open, and claimable.
        QVERIFY(!payProps(f, role, "4", "402").isEmpty());
        QCOMPARE(tier("4", 1).value("is_buy").toInt(), 1);
        // Its hour is not over, so is_open stays 0; the purchase alone is what makes the claim
        // below succeed.
        QCOMPARE(tier("4", 1).value("is_open").toInt(), 0);
        QCOMPARE(dot(), 1);
        QCOMPARE(claim("/getprop/privilege4", "4", "402").value("code").toString(), QString("200"));
        QCOMPARE(dot(), 0);

        // Its 98 yuan open the daily privileges up to 98 today and the monthly card of 68,
        // which count what was charged today and all along.
        const QJsonObject daily = menuData(f, role, "3");
        // The payment was made in menu 4 and still counts here, since the total covers everything
        // charged today.
        QCOMPARE(daily.value("total_money").toString(), QString("98"));
        for (const QJsonValue &row : daily.value("list").toArray())
            QCOMPARE(row.toObject().value("is_open").toInt(), 1);
        QCOMPARE(tier("5", 0).value("is_open").toInt(), 1);
        // The second monthly tier needs more than 98 yuan, so its claim below is refused.
        QCOMPARE(tier("5", 1).value("is_open").toInt(), 0);
        QCOMPARE(claim("/getprop/privilege5", "5", "501").value("code").toString(), QString("200"));
        QCOMPARE(claim("/getprop/privilege5", "5", "502").value("msg").toString(), QString("请先激活"));

        // The next day the daily top-up starts again; the month's stays.
        f.time.advance(24 * 3600 * 1000);
        QCOMPARE(menuData(f, role, "3").value("total_money").toString(), QString("0"));
        // The tier had opened by yesterday's charge, so it closes when the daily total returns to
        // 0.
        QCOMPARE(tier("3", 0).value("is_open").toInt(), 0);
        QCOMPARE(claim("/getprop/privilege", "3", "301").value("msg").toString(), QString("请先激活"));
        QCOMPARE(menuData(f, role, "5").value("total_money").toString(), QString("98"));
        // The same card was claimed the day before: its reward can be claimed again each day while
        // the charge still counts.
        QCOMPARE(claim("/getprop/privilege5", "5", "501").value("code").toString(), QString("200"));
    }

    // The balance changes with exchanges, sign-ins and the luxury gift; a refused exchange must
    // leave it as it was.
    void coinShopExchangesMoveTheBalance()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        const auto coins = [&] { return shopAt(f, role, "/shop/coins").value("data").toObject(); };
        // The states of the four steps in order: 0 is not reached, 1 can be taken, 2 is taken. The
        // first three are the sign-in days and the last is the luxury gift.
        const auto steps = [&] {
            QList<int> status;
            for (const QJsonValue &step : coins().value("gift").toArray())
                status << step.toObject().value("gift_status").toInt();
            return status;
        };
        const auto exchange = [&](const QString &row) { return claimAt(f, role, "/shop/exchange", "97", row, "1"); };

        QCOMPARE(coins().value("coins").toString(), QString("30"));
        QCOMPARE(steps(), QList<int>({1, 0, 0, 0}));
        QCOMPARE(exchange("8").value("msg").toString(), QString("Novu币不足"));
        // Row 7 costs 20 of the 30 coins, so 10 remain; row 8 costs more than 30 and was refused
        // before it.
        QCOMPARE(exchange("7").value("data").toObject().value("coins").toString(), QString("10"));
        QCOMPARE(coins().value("coins").toString(), QString("10"));
        QCOMPARE(shopAt(f, role, "/shop/gift").value("data").toArray().first().toObject().value("status").toInt(), 1);
        QCOMPARE(exchange("7").value("msg").toString(), QString("已兑换"));
        // There is no row 99, which is refused without touching the coins, as the next line shows.
        QCOMPARE(exchange("99").value("code").toString(), QString("400"));
        QCOMPARE(coins().value("coins").toString(), QString("10"));

        // A sign-in a day earns coins; three open the luxury gift.
        QCOMPARE(shopAt(f, role, "/shop/signin").value("code").toString(), QString("200"));
        QCOMPARE(shopAt(f, role, "/shop/signin").value("msg").toString(), QString("今日已签到"));
        // The second sign-in of the day was refused, so a single step has moved on.
        QCOMPARE(steps(), QList<int>({2, 0, 0, 0}));
        // One sign-in of three: the luxury gift is still shut, although the request is properly
        // signed.
        QCOMPARE(claimAt(f, role, "/shop/loopgift", "96", "1", "1").value("code").toString(), QString("400"));
        for (int day = 0; day < 2; ++day) {
            f.time.advance(24 * 3600 * 1000);
            shopAt(f, role, "/shop/signin");
        }
        // The third sign-in makes the luxury gift available, which shows as 1 until it is claimed.
        QCOMPARE(steps(), QList<int>({2, 2, 2, 1}));
        QCOMPARE(claimAt(f, role, "/shop/loopgift", "96", "1", "1").value("code").toString(), QString("200"));
        QCOMPARE(steps(), QList<int>({2, 2, 2, 2}));
        // 80 more than the 10 left by the exchange, earned by the three sign-ins and the luxury
        // gift together.
        QCOMPARE(coins().value("coins").toString(), QString("90"));
    }

    // Repeats draws and shop calls through the SDK's view models, to show that their own requests
    // and parsing fit what the service answers.
    void theSdksTurntableAndShopRequestsGetTheirAnswers()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        NVEventHandleViewModel turntables;
        NVJHPropsGiftsViewModel shop;

        Outcome<QList<Items>> five;
        // The second argument is the number of draws. Five are more than the three available, so
        // the refusal has to come through the failure block.
        turntables.getpropWelfareWithMenuID("12", "5", role, "/getprop/welfare", five.success(), five.failed());
        QVERIFY(five.wait());
        QCOMPARE(five.failure, QString("抽奖次数不足"));
        // A new Outcome for each request: the earlier one is already marked done and would end the
        // wait at once.
        Outcome<QList<Items>> one;
        turntables.getpropWelfareWithMenuID("12", "1", role, "/getprop/welfare", one.success(), one.failed());
        QVERIFY(one.wait());
        QCOMPARE(one.result.value_or(QList<Items>()).size(), 1);
        QVERIFY(one.result->first().icon.startsWith(f.sandbox().propsBase() + "/images/"));

        Outcome<QList<NVJHVoucherListModel>> games;
        shop.getShopListWithSuccessBlock(games.success(), games.failed());
        QVERIFY(games.wait());
        QVERIFY(!games.result.value_or(QList<NVJHVoucherListModel>()).isEmpty());
        QVERIFY(!games.result->first().game_name.isEmpty());

        Outcome<QList<NVJHShopGiftModel>> rows;
        shop.getShopGiftListWithUserInfo(role, rows.success(), rows.failed());
        QVERIFY(rows.wait());
        // The first row offered is 7, the one affordable with the starting 30 coins, so it can be
        // passed straight on to the exchange.
        QCOMPARE(rows.result.value_or(QList<NVJHShopGiftModel>()).first().ID, QString("7"));
        Outcome<QJsonValue> exchanged;
        shop.shopExchangeWithUserInfo(role, rows.result->first().ID, exchanged.success(), exchanged.failed());
        QVERIFY(exchanged.wait());
        // 30 coins less the 20 that row 7 costs.
        QCOMPARE(exchanged.result.value_or(QJsonValue()).toObject().value("coins").toString(), QString("10"));
        Outcome<QJsonValue> coins;
        shop.getShopCoinsWithUserInfo(role, coins.success(), coins.failed());
        QVERIFY(coins.wait());
        QCOMPARE(coins.result.value_or(QJsonValue()).toObject().value("gift").toArray().size(), 4);
    }

    void picturesAreServedFromTheSandboxOnly()
    {
        SandboxFixture f;
        const QString images = f.sandbox().propsBase() + "/images/";
        // As PNG pictures drawn from the art: a server's pictures are raster pictures only.
        const auto picture = f.get(images + "treasure_chest.png");
        QCOMPARE(picture.status, 200);
        // Decoding the body proves that it really is a picture, which status 200 alone would not.
        QCOMPARE(RasterPicture::decode(picture.body, RemoteImageLoader::DefaultMaxPixels, QSize()).size(), QSize(288, 288));
        // The SVG name is refused because pictures go out as PNG only. %2E and %2F are an encoded
        // dot and slash; names that lead out of the picture folder are answered like a missing
        // file.
        for (const char *name : {"missing.png", "treasure_chest.svg", "..%2Fboot.json", "%2E%2E%2F%2E%2E%2Faccounts.json"})
            QCOMPARE(f.get(images + name).status, 404);
    }
};

H5HOST_TEST(SandboxPropsTest)

#include "tst_sandboxprops.moc"
