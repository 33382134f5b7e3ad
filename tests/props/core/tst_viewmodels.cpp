/*
 * Runs the props view models against a local fake HTTP service and checks both ends: the fields a
 * request carries, and the block, text and toasts its reply leads to. A test sets a route, starts
 * a call with the blocks of an Outcome, waits, then reads the recorded requests or results. The
 * route has to be set before the call, and the Outcome has to outlive the request, because its
 * blocks write into it. Settings and toasts are reached through static calls and outlast a single
 * test, so init() sets them up again before every test and data row.
 */
#include "FakeService.h"
#include "NVEventHandleViewModel.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsRequestParams.h"
#include "NVResourcesPropsModel.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QTest>

namespace {

// The sign values in the data rows hold for this key together with the fixed random text from
// init(). Changing either means computing all of them again.
const char *const kKey = "0123456789abcdef0123456789abcdef";

// Gives every field a different value, so that two swapped fields show up in the sent form. The
// names shift on the way out: superrole_id is sent as role_id, role_id as player_id, and
// service_id as server_id.
NVJSuperRoleModel role()
{
    NVJSuperRoleModel r;
    r.platform_id = "7";
    r.super_user_id = "u100";
    r.superrole_id = "sr200";
    r.role_id = "r300";
    r.service_id = "s1";
    r.role_name = "剑客";
    r.game_id = "1001";
    return r;
}

// What the two blocks of one request received.
struct Outcome {
    QStringList successes; // a short description of what success got
    QStringList failures;
    // Adds both lists, so a request that runs its success and its failure block, or one of them
    // twice, gives 2.
    int calls() const { return int(successes.size() + failures.size()); }
    // Ends at the first block that runs. A test that must rule out a second one has to drain the
    // event loop afterwards.
    bool wait() { return TestSupport::waitFor([this] { return calls() > 0; }); }
    // The returned block keeps a bare pointer to this Outcome. It must not go out of scope while
    // the request is still on its way.
    NVPropsRequest::FailureBlock failure()
    {
        return [this](const QString &message) { failures << message; };
    }
    template <typename T>
    std::function<void(const T &)> success(std::function<QString(const T &)> describe)
    {
        // Turns a result of any type into a short text, so results of different view model calls
        // can be compared as strings in one table. T cannot be deduced from a lambda, which is why
        // callers name it.
        return [this, describe](const T &value) { successes << describe(value); };
    }
};

QString count(const QList<Items> &items)
{
    return QStringLiteral("items:%1").arg(items.size());
}

// QJsonObject returns its keys sorted, so the order in the reply does not matter: order_id and
// remark give "keys:order_id,remark", and an empty object gives "keys:".
QString keys(const QJsonObject &object)
{
    return QStringLiteral("keys:") + object.keys().join(',');
}

// Makes the comparison independent of the order in which fields were sent. If a name occurs twice,
// the later value replaces the earlier one.
QMap<QString, QString> fields(const QList<QPair<QString, QString>> &pairs)
{
    QMap<QString, QString> map;
    for (const auto &pair : pairs)
        map.insert(pair.first, pair.second);
    return map;
}

using Call = std::function<void(Outcome &)>;

} // namespace

// Needed to put a Call into a data column and fetch it again. It stands outside the unnamed
// namespace because the macro requires global scope.
Q_DECLARE_METATYPE(Call)

class PropsViewModelsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<NVJHPropsGiftsViewModel> m_gifts;
    std::unique_ptr<NVEventHandleViewModel> m_events;

    // The data functions build their lambdas before init() runs for a row. Going through this
    // accessor finds the view model of the current row at call time, where a stored reference
    // would point to one that is already gone or not yet made.
    NVJHPropsGiftsViewModel &gifts() { return *m_gifts; }
    NVEventHandleViewModel &events() { return *m_events; }

private slots:
    void init()
    {
        m_service = std::make_unique<FakeService>();
        Settings::setOverride("services", "props_base", m_service->baseUrl());
        Settings::setOverride("props", "sign_key", kKey);
        // A fixed random text makes the sign repeatable; otherwise no expected value could be
        // written down.
        NVPropsRequestParams::setRandomSourceForTesting([] { return QStringLiteral("12345"); });
        // Toasts of an earlier row would otherwise appear in the exact list comparisons of the
        // next.
        StatusToast::props().clear();
        m_gifts = std::make_unique<NVJHPropsGiftsViewModel>();
        m_events = std::make_unique<NVEventHandleViewModel>();
    }
    void cleanup()
    {
        // The view models go before the service, so none of them outlives the server it is talking
        // to.
        m_gifts.reset();
        m_events.reset();
        m_service.reset();
    }

    void signedRequestsSendTheirExactFields_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("menu");     // empty: the shop set, without menu_id and good_id
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("sign");
        RPList tier;
        tier.ID = "31";
        // The success block is left empty. The test answers with code 500 in all rows, so the
        // failure block is the one that ends the wait.
        QTest::newRow("daily gift") << Call([this](Outcome &o) {
            gifts().dayGiftImageGetByMenuID("2", role(), {}, o.failure());
        }) << "/getprop/daymenu" << "2" << "1" << "1" << "08ef154db91564da1012843aa5cd4ac0";
        // This row and the two after it expect the same sign: their fields are equal and the path
        // is not part of the signed text.
        QTest::newRow("coins") << Call([this](Outcome &o) {
            gifts().getShopCoinsWithUserInfo(role(), {}, o.failure());
        }) << "/shop/coins" << "" << "" << "1" << "2e213d1cacb285de68d8e31656da7df3";
        QTest::newRow("sign-in") << Call([this](Outcome &o) {
            gifts().shopSigninWithUserInfo(role(), {}, o.failure());
        }) << "/shop/signin" << "" << "" << "1" << "2e213d1cacb285de68d8e31656da7df3";
        QTest::newRow("exchange rows") << Call([this](Outcome &o) {
            gifts().getShopGiftListWithUserInfo(role(), {}, o.failure());
        }) << "/shop/gift" << "" << "" << "1" << "2e213d1cacb285de68d8e31656da7df3";
        // The caller passes neither id; 96 and 1 come from the view model. The exchange row
        // likewise gets its menu 97 from there, with the caller's 55 as the good.
        QTest::newRow("luxury step") << Call([this](Outcome &o) {
            gifts().shopLoopgiftWithUserInfo(role(), {}, o.failure());
        }) << "/shop/loopgift" << "96" << "1" << "1" << "6f316dc35c508480c864f79035122cb8";
        QTest::newRow("exchange") << Call([this](Outcome &o) {
            gifts().shopExchangeWithUserInfo(role(), "55", {}, o.failure());
        }) << "/shop/exchange" << "97" << "55" << "1" << "087a1d19fa74f045e9877be8ec87c2ea";
        // The tier's ID is sent twice, as good_id and as remarks. The tier order below uses the
        // same values and so has the same sign, though its path differs.
        QTest::newRow("tier claim") << Call([this, tier](Outcome &o) {
            gifts().getpropInfiniteWithMenuID("11", role(), tier, "/getprop/infinite", {}, o.failure());
        }) << "/getprop/infinite" << "11" << "31" << "31" << "5b8dd4df36c4f4fdc4899dabcdaf7640";
        QTest::newRow("tier order") << Call([this, tier](Outcome &o) {
            gifts().postInfiniteOrderMenuID("11", tier, role(), {}, o.failure());
        }) << "/neworder/index" << "11" << "31" << "31" << "5b8dd4df36c4f4fdc4899dabcdaf7640";
        QTest::newRow("order") << Call([this](Outcome &o) {
            gifts().commonChargeWithMenuID("2", "501", "rk", role(), {}, o.failure());
        }) << "/neworder/index" << "2" << "501" << "rk" << "de2a8ac98a223b3078bf8a4c347cc360";
        // The number of draws travels in remarks, while good_id stays 1.
        QTest::newRow("five draws") << Call([this](Outcome &o) {
            events().getpropWelfareWithMenuID("12", "5", role(), "/getprop/welfare", {}, o.failure());
        }) << "/getprop/welfare" << "12" << "1" << "5" << "124c1c8e6bd856140b62c50d462e052c";
        // The caller's id goes into remarks here, with menu 13 and good 1. In the online step
        // below it goes into good_id, with menu 15 and remarks 1.
        QTest::newRow("centre gift") << Call([this](Outcome &o) {
            events().getsuperpropWelfareWithMID("1301", role(), {}, o.failure());
        }) << "/getprop/superprop" << "13" << "1" << "1301" << "1c4a46c84901a744417396edc1fd180e";
        QTest::newRow("online step") << Call([this](Outcome &o) {
            events().getpropBugsnumWithID("51", role(), {}, o.failure());
        }) << "/getprop/bugsnum" << "15" << "51" << "1" << "4246fa23b1ada572d36d9cece95241d3";
    }
    void signedRequestsSendTheirExactFields()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QString, menu);
        QFETCH(QString, good);
        QFETCH(QString, remarks);
        QFETCH(QString, sign);
        // A refusal is enough, since this test looks at the request and not at what becomes of the
        // reply.
        m_service->route(path, 200, R"({"code":"500","msg":"x"})");
        Outcome outcome;
        call(outcome);
        QVERIFY(outcome.wait());

        const FakeRequest request = m_service->lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, path);
        // The whole map is compared, so a field too many fails just as a missing or wrong one
        // does.
        QMap<QString, QString> expected{{"game_id", "1001"}, {"role_id", "sr200"}, {"role_name", "剑客"},
                                        {"server_id", "s1"}, {"platform_id", "7"}, {"super_user_id", "u100"},
                                        {"player_id", "r300"}, {"remarks", remarks}, {"random", "12345"},
                                        {"sign", sign}};
        // For the shop set the two ids must be absent from the form, not present with empty
        // values.
        if (!menu.isEmpty()) {
            expected.insert("menu_id", menu);
            expected.insert("good_id", good);
        }
        QCOMPARE(fields(request.form), expected);
    }

    void signIgnoresRoleNameAndSignsMissingFieldsAsNull()
    {
        m_service->route("/getprop/daymenu", 200, R"({"code":"500"})");
        NVJSuperRoleModel renamed = role();
        renamed.role_name = "另一个名字";
        NVJSuperRoleModel missing = role();
        // A null QString, as opposed to an empty one, stands for a field the role does not have.
        missing.super_user_id = QString();
        for (const NVJSuperRoleModel &r : {renamed, missing}) {
            // Each request is finished before the next one starts, which fixes the order of the
            // recorded requests read below.
            Outcome outcome;
            gifts().dayGiftImageGetByMenuID("2", r, {}, outcome.failure());
            QVERIFY(outcome.wait());
        }
        const QList<FakeRequest> sent = m_service->requestsTo("/getprop/daymenu");
        QCOMPARE(sent.size(), 2);
        // The same sign as in the daily gift row, although the role name differs; the name itself
        // is still sent as it is.
        QCOMPARE(sent[0].formValue("sign"), QString("08ef154db91564da1012843aa5cd4ac0"));
        QCOMPARE(sent[0].formValue("role_name"), QString("另一个名字"));
        // The missing id is left out of the form and yet changes the sign, so the signed text has
        // to be built from the fields, not from what the form happens to contain.
        QCOMPARE(sent[1].formValue("sign"), QString("19dff21f4c103461ccfd5cf0ed71dc22"));
        QVERIFY(!sent[1].hasFormKey("super_user_id"));
    }

    void baseAddressIsReadWithTheRequestLayersRule()
    {
        // The service would see "//boot/index" as another path.
        for (const char *tail : {"", "/", "//"}) {
            // No slash, one and two at the end of the base address must all lead to the same
            // joined address with a single slash before "boot".
            Settings::setOverride("services", "props_base", m_service->baseUrl() + tail);
            QCOMPARE(NVPropsRequestParams::url("/boot/index"), m_service->baseUrl() + "/boot/index");
        }
    }

    void unsignedRequestsAreGetsWithTheirQuery()
    {
        m_service->route("/newmenu/index", 200, R"({"code":"500"})");
        m_service->route("/shop/index", 200, R"({"code":"500"})");
        m_service->route("/boot/redlist", 200, R"({"code":"500"})");
        // The three requests run at the same time and may arrive in any order. That is why they
        // are looked up by path below instead of by position.
        Outcome menu, shop, red;
        const QJsonObject dic{{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "sr200"}, {"menu_id", "14"}};
        gifts().loadMenuDataWithDic(dic, {}, menu.failure());
        gifts().getShopListWithSuccessBlock({}, shop.failure());
        gifts().getBootRedlistStatusWithInfoModel(role(), {}, red.failure());
        QVERIFY(menu.wait() && shop.wait() && red.wait());

        // value(0) gives a default request if none was recorded, so the comparisons fail with a
        // readable message instead of an index out of range.
        const FakeRequest menuRequest = m_service->requestsTo("/newmenu/index").value(0);
        QCOMPARE(menuRequest.method, QByteArray("GET"));
        // The caller's dictionary becomes the query with nothing added: four keys in, four out.
        QCOMPARE(fields(menuRequest.query),
                 (QMap<QString, QString>{{"game_id", "1001"}, {"server_id", "s1"}, {"role_id", "sr200"}, {"menu_id", "14"}}));
        const FakeRequest shopRequest = m_service->requestsTo("/shop/index").value(0);
        QCOMPARE(shopRequest.method, QByteArray("GET"));
        QVERIFY(shopRequest.rawQuery.isEmpty());
        const FakeRequest redRequest = m_service->requestsTo("/boot/redlist").value(0);
        QCOMPARE(redRequest.method, QByteArray("GET"));
        // The role's ids are renamed here as in the signed forms, but no sign or random field goes
        // along.
        QCOMPARE(fields(redRequest.query), (QMap<QString, QString>{{"game_id", "1001"}, {"role_id", "sr200"},
                                                                   {"server_id", "s1"}, {"player_id", "r300"}}));
    }

    // Which block runs, with what, for each kind of reply: exactly one, always.
    void everyReplyEndsInOneBlock_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // "refuse": a refused connection
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("toasts");

        const Call dayGift = [this](Outcome &o) {
            gifts().dayGiftImageGetByMenuID("2", role(), o.success<QList<Items>>(count), o.failure());
        };
        const Call draw = [this](Outcome &o) {
            events().getpropWelfareWithMenuID("12", "1", role(), "/getprop/welfare", o.success<QList<Items>>(count),
                                              o.failure());
        };
        const Call order = [this](Outcome &o) {
            gifts().commonChargeWithMenuID("2", "501", "rk", role(), o.success<QJsonObject>(keys), o.failure());
        };
        const Call claim = [this](Outcome &o) {
            gifts().getpropWithMenuID("3", "9", "9", role(), "/getprop/privilege", o.success<QJsonObject>(keys),
                                      o.failure());
        };
        // This success block receives a QJsonValue, and the number of coins is read as text, as
        // the reply below sends it.
        const Call coins = [this](Outcome &o) {
            gifts().getShopCoinsWithUserInfo(role(), o.success<QJsonValue>([](const QJsonValue &v) {
                return QStringLiteral("coins:") + v.toObject().value("coins").toString();
            }), o.failure());
        };
        const Call centre = [this](Outcome &o) {
            events().getsuperpropWelfareWithMID("1301", role(), o.success<QJsonObject>(keys), o.failure());
        };
        const Call games = [this](Outcome &o) {
            gifts().getShopListWithSuccessBlock(o.success<QList<NVJHVoucherListModel>>([](const auto &list) {
                QStringList ids;
                for (const auto &game : list)
                    ids << game.ID;
                return QStringLiteral("games:") + ids.join(',');
            }), o.failure());
        };
        // The first two texts are taken from the request layer's constants and follow a change
        // there; the next two are written out and pin the exact wording.
        const QString busy = NVPropsRequest::kFailedText;
        const QString empty = NVPropsRequest::kEmptyText;
        const QString refused = "服务器连接失败！";
        const QString unknown = "网络请求发生未知错误，请稍后再试！";

        // The code is a number here and a text in the next row; both count as success codes. The 3
        // in the list is no record and is skipped, leaving two items.
        QTest::newRow("daily gift 200") << dayGift << "/getprop/daymenu"
            << QByteArray(R"({"code":200,"data":{"list":[{"name":"a"},3,{"name":"b"}]}})") << "items:2" << "" << QStringList();
        // An accepted code with an empty list still ends in the failure block, with the text for
        // an empty result and not the reply's own msg.
        QTest::newRow("daily gift empty") << dayGift << "/getprop/daymenu"
            << QByteArray(R"({"code":"200","msg":"ok","data":{"list":[]}})") << "" << empty << QStringList();
        QTest::newRow("daily gift 500") << dayGift << "/getprop/daymenu"
            << QByteArray(R"({"code":"500","msg":"今日已领取"})") << "" << "今日已领取" << QStringList();
        QTest::newRow("daily gift transport") << dayGift << "/getprop/daymenu" << QByteArray("refuse") << ""
            << refused << QStringList();
        QTest::newRow("draw 200") << draw << "/getprop/welfare"
            << QByteArray(R"({"code":200,"data":{"list":[{"name":"a"},{"name":"b"}]}})") << "items:2" << "" << QStringList();
        QTest::newRow("draw without list") << draw << "/getprop/welfare"
            << QByteArray(R"({"code":"200","data":"none"})") << "" << empty << QStringList();
        // A refused draw also shows its message as a toast, unlike the refused daily gift above,
        // which just hands it to the block.
        QTest::newRow("draw 400") << draw << "/getprop/welfare"
            << QByteArray(R"({"code":"400","msg":"次数不足"})") << "" << "次数不足" << QStringList{"次数不足"};
        // The status is 200, yet a body that is not JSON gets the text for an unknown network
        // error and no toast.
        QTest::newRow("draw not JSON") << draw << "/getprop/welfare" << QByteArray("<html>502</html>") << ""
            << unknown << QStringList();
        QTest::newRow("order 200") << order << "/neworder/index"
            << QByteArray(R"({"code":"200","data":{"order_id":"o1","remark":"rk"}})") << "keys:order_id,remark" << ""
            << QStringList();
        // The list must hold the message exactly once. If two layers each showed it, the
        // comparison would see two entries.
        QTest::newRow("order 400 shown once") << order << "/neworder/index"
            << QByteArray(R"({"code":"400","msg":"参数错误"})") << "" << "参数错误" << QStringList{"参数错误"};
        QTest::newRow("order 500 shown by the view model") << order << "/neworder/index"
            << QByteArray(R"({"code":"500","msg":"库存不足"})") << "" << "库存不足" << QStringList{"库存不足"};
        // Without a msg, the general failure text takes its place both in the block and in the
        // toast.
        QTest::newRow("order without msg") << order << "/neworder/index" << QByteArray(R"({"code":"0"})") << ""
            << busy << QStringList{busy};
        // The accepted code decides: data of the wrong type becomes an empty dictionary, and the
        // claim still counts as granted.
        QTest::newRow("claim 200 data not an object") << claim << "/getprop/privilege"
            << QByteArray(R"({"code":"200","data":[1]})") << "keys:" << "" << QStringList();
        QTest::newRow("claim 300") << claim << "/getprop/privilege"
            << QByteArray(R"({"code":"300","msg":"未达成"})") << "" << "未达成" << QStringList();
        QTest::newRow("coins 200") << coins << "/shop/coins"
            << QByteArray(R"({"code":"200","data":{"coins":"30","gift":[]}})") << "coins:30" << "" << QStringList();
        QTest::newRow("coins transport") << coins << "/shop/coins" << QByteArray("refuse") << "" << refused
            << QStringList();
        QTest::newRow("coins 500") << coins << "/shop/coins" << QByteArray(R"({"code":"500","msg":"维护中"})") << ""
            << "维护中" << QStringList();
        // The success block gets the whole reply, hence the keys code and msg and not those of a
        // data object. This is also the one kind of success in the table that shows a toast.
        QTest::newRow("centre gift 200") << centre << "/getprop/superprop"
            << QByteArray(R"({"code":"200","msg":"ok"})") << "keys:code,msg" << "" << QStringList{"领取成功"};
        QTest::newRow("centre gift 500") << centre << "/getprop/superprop"
            << QByteArray(R"({"code":"500","msg":"已领取"})") << "" << "已领取" << QStringList{"已领取"};
        QTest::newRow("centre gift 400") << centre << "/getprop/superprop"
            << QByteArray(R"({"code":"400","msg":"已领取"})") << "" << "已领取" << QStringList{"已领取"};
        QTest::newRow("games 200") << games << "/shop/index"
            << QByteArray(R"({"code":"200","data":[3,{"id":8,"game_name":"g"},"x"]})") << "games:8" << "" << QStringList();
        // Missing data is an empty list of games and a success, whereas the daily gift treats an
        // empty list as a failure.
        QTest::newRow("games 200 empty") << games << "/shop/index" << QByteArray(R"({"code":"200"})") << "games:"
            << "" << QStringList();
        QTest::newRow("games not JSON") << games << "/shop/index" << QByteArray("oops") << "" << unknown
            << QStringList();
    }
    void everyReplyEndsInOneBlock()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        QFETCH(QStringList, toasts);
        // The address is replaced after init() has built the view models, so it has to be read
        // when the request starts. The next init() puts the service's address back.
        if (body == "refuse")
            Settings::setOverride("services", "props_base",
                                  QStringLiteral("http://127.0.0.1:%1").arg(FakeService::refusedPort()));
        else
            m_service->route(path, 200, body);

        Outcome outcome;
        call(outcome);
        QVERIFY(outcome.wait());
        // wait() returns at the first block. Handling what is still queued gives a second block or
        // a late toast the chance to show up before they are counted.
        TestSupport::drainEvents();
        QCOMPARE(outcome.calls(), 1);
        // value(0) of an empty list is a null string, which compares equal to the empty column of
        // the block that must not run.
        QCOMPARE(outcome.successes.value(0), success);
        QCOMPARE(outcome.failures.value(0), failure);
        QCOMPARE(StatusToast::props().shown(), toasts);
    }

    // A proxy's error page or an empty body is no answer: the request's failure block hears the
    // transport text, and no refusal toast is shown (an order shows its refusals).
    void repliesThatAreNoAnswerTakeTheTransportRoad_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The marker stands in the title and in the heading, and replace() changes both. It works
        // in place, so each row makes its own copy of the page.
        const QByteArray page = "<html><head><title>%1</title></head><body><h1>%1</h1></body></html>";
        QTest::newRow("502 HTML") << 502 << QByteArray(page).replace("%1", "502 Bad Gateway");
        QTest::newRow("504 HTML") << 504 << QByteArray(page).replace("%1", "504 Gateway Time-out");
        // An accepted HTTP status does not help when there is nothing to parse; this row expects
        // the same outcome as the two error pages.
        QTest::newRow("empty 200") << 200 << QByteArray();
    }
    void repliesThatAreNoAnswerTakeTheTransportRoad()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        for (const char *path : {"/neworder/index", "/shop/index", "/getprop/daymenu"})
            m_service->route(path, status, body, "text/html");
        // One request of each kind: an order, which shows refusals as toasts, a plain GET, and a
        // signed claim that stays quiet.
        Outcome order, games, dayGift;
        gifts().commonChargeWithMenuID("2", "501", "rk", role(), order.success<QJsonObject>(keys), order.failure());
        gifts().getShopListWithSuccessBlock(
            games.success<QList<NVJHVoucherListModel>>([](const auto &) { return QStringLiteral("games"); }),
            games.failure());
        gifts().dayGiftImageGetByMenuID("2", role(), dayGift.success<QList<Items>>(count), dayGift.failure());
        QVERIFY(TestSupport::waitFor([&] { return order.calls() && games.calls() && dayGift.calls(); }));
        TestSupport::drainEvents();
        const QStringList unknown{"网络请求发生未知错误，请稍后再试！"};
        QCOMPARE(order.failures, unknown);
        QCOMPARE(games.failures, unknown);
        QCOMPARE(dayGift.failures, unknown);
        QVERIFY(order.successes.isEmpty() && games.successes.isEmpty() && dayGift.successes.isEmpty());
        // The order would show a toast for a refusal by the service, so an empty list proves that
        // these replies are not taken for one.
        QCOMPARE(StatusToast::props().shown(), QStringList());
    }

    // A claim is not sent again while the same claim is on its way, whichever view model asks
    // (a pane drawn again, a window opened since); another claim goes at once, and the claim is
    // free again once its request has ended, in an answer or in a failure.
    void aClaimOnItsWayIsNotSentAgain()
    {
        const FakeReply granted = FakeReply::json(QJsonDocument(QJsonObject{
            {"code", "200"}, {"msg", "领取成功"}, {"data", QJsonObject{{"list", QJsonArray()}}}}));
        // The reply is kept back until releaseHeld(), which keeps the claim on its way for as long
        // as the test needs.
        m_service->route("/getprop/privilege", FakeReply::held(granted));
        // A second view model asks for the same claim, so a guard kept in one instance would not
        // be enough to pass.
        NVJHPropsGiftsViewModel drawnAgain;
        // The good's id is also used as remarks, so two claims differ in both fields or in
        // neither.
        const auto claim = [this](NVJHPropsGiftsViewModel &model, const QString &good, Outcome &o) {
            model.getpropWithMenuID("3", good, good, role(), "/getprop/privilege", o.success<QJsonObject>(keys),
                                    o.failure());
        };
        Outcome first, second, other;
        claim(gifts(), "9", first);
        // Waits until the first claim has reached the service. Without this the second could not
        // be said to overlap with it.
        QVERIFY(TestSupport::waitFor([&] { return m_service->heldCount() == 1; }));
        claim(drawnAgain, "9", second);
        // The first reply is still held, so this failure cannot come from the service; it is given
        // without sending anything.
        QVERIFY(second.wait());
        QCOMPARE(second.failures, QStringList{QString::fromUtf8(NVPropsRequest::kFailedText)});
        claim(drawnAgain, "10", other);
        // A different good id makes another claim, which goes out while the first is still
        // waiting. Both are now held.
        QVERIFY(TestSupport::waitFor([&] { return m_service->heldCount() == 2; }));
        // Three claims were asked for and two were sent: the repeated one for good 9 is missing.
        QCOMPARE(m_service->requestsTo("/getprop/privilege").size(), 2);

        m_service->releaseHeld();
        QVERIFY(first.wait() && other.wait());
        QCOMPARE(first.successes.size(), 1);
        // Answered: the service now has it, and says so to a claim sent again.
        m_service->route("/getprop/privilege", 502, "<html><body>502 Bad Gateway</body></html>", "text/html");
        Outcome again;
        claim(drawnAgain, "9", again);
        QVERIFY(again.wait());
        // One more request shows that the answered claim for good 9 was free again. Its reply is
        // now a 502, so it ends in a failure and prepares the next step.
        QCOMPARE(m_service->requestsTo("/getprop/privilege").size(), 3);
        // Failed: free again too.
        Outcome afterFailure;
        claim(gifts(), "9", afterFailure);
        QVERIFY(afterFailure.wait());
        // The claim that ended in the 502 is free as well and goes out a fourth time.
        QCOMPARE(m_service->requestsTo("/getprop/privilege").size(), 4);
    }

    void menuDataFillsTheTableByMenuId()
    {
        // Answers with the menu_id and title from the query, so each load decides what record it
        // gets back.
        m_service->route("/newmenu/index", [](const FakeRequest &request) {
            const QString menu = request.queryValue("menu_id");
            if (menu == "9")
                return FakeReply::text(R"({"code":"500","msg":"关闭"})", 200, "application/json");
            // The raw string pieces are joined around the values. For menu 14 with the title
            // "first" the data object reads {"id":"14","menu_id":"14","title":"first"}.
            const QByteArray body = R"({"code":"200","data":{"id":")" + menu.toUtf8() + R"(","menu_id":")"
                + menu.toUtf8() + R"(","title":")" + request.queryValue("title").toUtf8() + R"("}})";
            return FakeReply::text(body, 200, "application/json");
        });
        // Waits inside the helper, so the loads run one after another and the table grows in a
        // known order.
        const auto load = [this](const QString &menu, const QString &title, Outcome &outcome) {
            gifts().loadMenuDataWithDic({{"menu_id", menu}, {"title", title}},
                                        outcome.success<NVMenuTable>([](const NVMenuTable &table) {
                                            // The keys are ordered as text, which puts "14" before
                                            // "2" in the results below.
                                            return table.keys().join(',');
                                        }), outcome.failure());
            QVERIFY(outcome.wait());
        };
        Outcome a, b, c, d, e;
        load("14", "first", a);
        load("2", "gifts", b);
        load("16", "unknown", c);
        // Menu 14 is loaded a second time with another title, to see whether its record is
        // replaced.
        load("14", "again", d);
        load("9", "closed", e);
        QCOMPARE(a.successes, QStringList{"14"});
        QCOMPARE(b.successes, QStringList{"14,2"});
        QCOMPARE(c.successes, QStringList{"14,2"}); // nothing stored for 16, the table is still handed over
        QCOMPARE(e.failures, QStringList{"关闭"});
        QVERIFY(menuRecord<NVResourcesPropsModel>(gifts().mDict(), "14"));
        // The later reply took the place of the earlier record.
        QCOMPARE(gifts().mDict().value("14")->title, QString("again"));
        // Just 14 and 2 are stored: the unknown menu 16 and the refused menu 9 leave no entry.
        QCOMPARE(gifts().mDict().size(), 2);

        // A reply after the view model is gone stores nothing and hands over no table.
        Outcome late;
        // Held by a plain pointer so that it can be deleted between the sending of the request and
        // its reply.
        auto *shortLived = new NVJHPropsGiftsViewModel;
        m_service->route("/newmenu/index", 200, R"({"code":"200","data":{}})");
        shortLived->loadMenuDataWithDic({{"menu_id", "2"}},
                                        late.success<NVMenuTable>([](const NVMenuTable &table) {
                                            return QString::number(table.size());
                                        }), late.failure());
        // The event loop has not run since the call, so the reply cannot have been handled before
        // the view model is gone.
        delete shortLived;
        QVERIFY(late.wait());
        // The success block still runs, once, with a table of size 0, so callers are not left
        // waiting.
        QCOMPARE(late.successes, QStringList{"0"});
    }

    void bigTierIdsAreClaimedDigitForDigit()
    {
        // The id is a number in the JSON. Passed through a double it would end in 768 instead of
        // 789, and a different tier would be claimed.
        m_service->route("/newmenu/index", 200,
                         R"({"code":"200","data":{"menu_info":{"list":[{"id":1234567890123456789}]}}})");
        m_service->route("/neworder/index", 200, R"({"code":"500"})");
        Outcome loaded;
        // The description is empty but still added to the list, which is what ends the wait.
        gifts().loadMenuDataWithDic({{"menu_id", "14"}}, loaded.success<NVMenuTable>([](const NVMenuTable &) { return QString(); }), loaded.failure());
        QVERIFY(loaded.wait());
        const auto record = menuRecord<NVResourcesPropsModel>(gifts().mDict(), "14");
        // Checks the pointer and the size first, because the list is indexed directly when
        // ordering.
        QVERIFY(record && record->menu_info.list.size() == 1);

        Outcome ordered;
        gifts().postInfiniteOrderMenuID("14", record->menu_info.list[0], role(), {}, ordered.failure());
        QVERIFY(ordered.wait());
        const FakeRequest request = m_service->lastRequest();
        const QString id = "1234567890123456789";
        QCOMPARE(request.formValue("good_id"), id);
        QCOMPARE(request.formValue("remarks"), id);
        // The signed text in its fixed order: menu, good, platform, super user, super role, role,
        // server, game, remarks, random text, key. No separators stand between them, and the role
        // name is not part of it.
        const QString signText = "14" + id + "7u100sr200r300s11001" + id + "12345" + kKey;
        // The sign is the MD5 of that text in UTF-8, written as lower-case hex.
        QCOMPARE(request.formValue("sign"),
                 QString(QCryptographicHash::hash(signText.toUtf8(), QCryptographicHash::Md5).toHex()));
    }

    void redDotsAndShopRowsMapTheirRecords()
    {
        // Mixed forms on purpose: menu_id as a number and as a text, red_status as a text and
        // missing, and an entry that is no record.
        m_service->route("/boot/redlist", 200,
                         R"({"code":200,"data":{"list":[{"menu_id":2,"red_status":"1"},"x",{"menu_id":"11"}]}})");
        m_service->route("/shop/gift", 200, R"({"code":"200","data":[{"id":7,"coins":50,"items":[{"amount":2}]}]})");
        QList<NVRedlistItem> dots;
        QList<NVJHShopGiftModel> rows;
        Outcome red, shop;
        // Copies the list out for closer checks and adds a marker by hand, since wait() looks at
        // the Outcome's lists alone.
        gifts().getBootRedlistStatusWithInfoModel(role(), [&](const QList<NVRedlistItem> &list) {
            dots = list;
            red.successes << "dots";
        }, red.failure());
        gifts().getShopGiftListWithUserInfo(role(), [&](const QList<NVJHShopGiftModel> &list) {
            rows = list;
            shop.successes << "rows";
        }, shop.failure());
        QVERIFY(red.wait() && shop.wait());
        QCOMPARE(dots.size(), 2);
        // The number 2 becomes the text "2", and the text "1" becomes the number 1.
        QCOMPARE(dots[0].menu_id, QString("2"));
        QCOMPARE(dots[0].red_status, 1);
        // The record without red_status is kept and reads 0; the text entry between the two is
        // dropped.
        QCOMPARE(dots[1].red_status, 0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].ID, QString("7"));
        // value(0) falls back to a default item if the nested list was not mapped, so a mapping
        // error shows as a wrong amount and not as a crash.
        QCOMPARE(rows[0].items.value(0).amount, 2);
    }
};

// As the test class with Q_OBJECT is defined in this source file, its moc output has to be
// included after it.
H5HOST_TEST(PropsViewModelsTest)
#include "tst_viewmodels.moc"
