/*
 * Checks how the core handles role reports, orders and the shop entry points, from the page's JSON
 * message to the service request, the channel SDK, the props SDK and the shell's delegate. Each
 * test builds its own fixture, and most bring it to the state they need by launching, signing in
 * and reporting a role. They then route a service reply, call the core and wait for the recorded
 * effect. The manual clock is moved between calls because the core ignores repeats that come too
 * soon.
 */
#include "CoreFixture.h"
#include "Json.h"
#include "StatusToast.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
// The service and role fields deliberately differ from those of the reported role (S-other and 999
// against S1 and R7), so an order request shows whether the core used the accepted role or the
// page's values.
QString propsOrder(const QString &gameOrder = "G-1")
{
    return QString::fromUtf8(Json::pretty(QJsonObject{{"super_user_id", "someone"}, {"good_id", "P5"},
                                                      {"good_name", "月卡"},         {"game_order_sn", gameOrder},
                                                      {"money", "30"},              {"service_id", "S-other"},
                                                      {"service_name", "别区"},      {"role_id", "999"},
                                                      {"role_name", "别人"},         {"remark", ""}}));
}

// The message and the order id are sent with every code, so a refused order carries an id as well,
// and a test with a refusal code shows that the code decides, not the presence of an id.
void routeOrder(FakeService &service, const QByteArray &code, const QString &orderId = "A")
{
    service.route("/order/index", FakeReply::json(QJsonDocument(QJsonObject{
                                      {"code", QString::fromLatin1(code)},
                                      {"msg", "下单失败"},
                                      {"data", QJsonObject{{"order_id", orderId}}}})));
}
} // namespace

class CoreRoleOrderTest : public QObject
{
    Q_OBJECT
private slots:
    // The request must carry the signed-in user and a valid signature, and the id from the
    // service's reply must reach the layers behind it.
    void roleReportIsSignedAndAcceptedRolesReachEveryLayer()
    {
        CoreFixture f;
        f.launch();
        f.signIn("U1");
        f.reportRole();

        // With no request recorded, value(0) gives an empty one, so the checks below fail instead
        // of reading past the end.
        const FakeRequest request = f.aggregation.requestsTo("/role/index").value(0);
        const QString random = request.formValue("random");
        QCOMPARE(random.size(), 5);
        // The adjacent literals join at compile time, so the hashed text is "U11001S1", then the
        // five random characters, then the key. The order of the parts belongs to the signature.
        QCOMPARE(request.formValue("sign"), CoreFixture::md5("U1" "1001" "S1" + random + CoreFixture::signKey()));
        // Some values differ from the page's message: the user id is U1 instead of "from-page",
        // and money and experience are both "1" where the page sent a text and an empty string.
        const QList<QPair<QString, QString>> expected{
            {"super_user_id", "U1"}, {"game_id", "1001"},    {"service_id", "S1"}, {"service_name", "一区"},
            {"role_id", "R7"},       {"role_name", "勇者"},   {"role_level", "30"}, {"power_value", "900"},
            {"describe", ""},        {"money", "1"},         {"experience", "1"},  {"os_type", "2"}};
        for (const auto &field : expected)
            QCOMPARE(request.formValue(field.first), field.second);
        // The twelve fields above plus random and sign make 14, so an extra field fails the test
        // too.
        QCOMPARE(request.form.size(), 14);

        // Accepted: the props SDK holds the role with the aggregation role id, the channel
        // is told that id, and the shell hears of it with the whole reply.
        QCOMPARE(f.propsSdk.lastRole.superrole_id, QString("88"));
        QCOMPARE(f.propsSdk.lastRole.platform_id, QString("256"));
        QCOMPARE(f.channel.roleArguments, (QStringList{"88", "勇者", "30", "S1", "一区", ""}));
        QCOMPARE(f.delegate.lastObject.value("code").toString(), QString("200"));
        QCOMPARE(f.core()->roleLevel(), QString("30"));
    }

    void rejectedOrIncompleteRolesChangeNothing()
    {
        CoreFixture f;
        f.launch();
        f.signIn();
        f.aggregation.route("/role/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", "201"}})));
        f.core()->nvjh_superRoleUpdate(f.roleMessage());
        // A rejected role brings no delegate call to wait for; the stored reply is the sign that
        // the answer has been handled.
        QVERIFY(TestSupport::waitFor([&] { return !f.core()->rolesurperdic().isEmpty(); }));
        f.time.advance(1000);
        QVERIFY(f.core()->roleModel().role_id.isEmpty());
        QVERIFY(!f.delegate.calls.contains("role"));
        // The reply itself is kept even when its role is refused, so a filled reply does not mean
        // that there is a current role.
        QCOMPARE(f.core()->rolesurperdic().value("code").toString(), QString("201"));

        // Incomplete messages are stopped before any request, and the toast is there as soon as
        // the call returns, hence no wait.
        f.core()->nvjh_superRoleUpdate(f.roleMessage({{"role_name", ""}}));
        QCOMPARE(StatusToast::core().last(), QString("角色名为空"));
        f.time.advance(1000);
        // Text that does not parse ends in the same message as a role without a service id.
        f.core()->nvjh_superRoleUpdate("not json");
        QCOMPARE(StatusToast::core().last(), QString("区服ID为空"));
        // Only the first, complete message reached the service.
        QCOMPARE(f.aggregation.requestsTo("/role/index").size(), 1);
    }

    // Follows one order from the page's message through the signed request to the cashier, then
    // plays both results of that cashier.
    void orderUsesTheAcceptedRoleAndOpensTheCashier()
    {
        CoreFixture f;
        f.launch();
        f.signIn("U1");
        f.reportRole();
        routeOrder(f.aggregation, "200", "A");
        f.core()->props_order(propsOrder("G-1"));
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.contains("pay"); }));

        const FakeRequest request = f.aggregation.requestsTo("/order/index").value(0);
        const QString random = request.formValue("random");
        // The signed parts differ from those of a role report: user, platform, game order and game
        // id, here "U1256G-11001", before the random text and the key.
        QCOMPARE(request.formValue("sign"),
                 CoreFixture::md5("U1" "256" "G-1" "1001" + random + CoreFixture::signKey()));
        const QList<QPair<QString, QString>> expected{
            {"good_id", "P5"},       {"good_name", "月卡"},       {"platform_id", "256"},  {"game_id", "1001"},
            {"game_order_sn", "G-1"}, {"package", "com.h5host.demo"}, {"super_user_id", "U1"}, {"power_value", "900"},
            {"money", "30"},         {"service_id", "S1"},         {"service_name", "一区"}, {"role_id", "R7"},
            {"role_name", "勇者"},    {"remark", ""},               {"os_type", "2"}};
        for (const auto &field : expected)
            QCOMPARE(request.formValue(field.first), field.second);
        // Fifteen fields are listed; random and sign bring the form to 17.
        QCOMPARE(request.form.size(), 17);
        // The channel gets the aggregation role id 88, while the order request above carried the
        // game's own R7. The product name serves as the description too, and the order id travels
        // as the attachment.
        QCOMPARE(f.channel.payArguments, (QStringList{"88", "30", "S1", "月卡", "月卡", "A"}));

        f.channel.paySuccess("ok", "30");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("paySuccess"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", "A"}, {"cpOrder", "G-1"}}));
        QCOMPARE(f.propsSdk.calls.count("paySuccess"), 1);

        // The failure block of the same cashier is played after its success to see that it names
        // the same order. The props SDK is not told of a failure, so its count stays at 1.
        f.channel.payFailed("cancelled", 3, "30");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("payFail"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", "A"}, {"cpOrder", "G-1"}}));
        QCOMPARE(f.propsSdk.calls.count("paySuccess"), 1);
    }

    // Order A opened the cashier; order B, placed while it was open, was refused by the
    // cashier. B's failure named B, and A's later payment named B as well.
    void eachResultNamesTheOrderItsCashierWasOpenedFor()
    {
        CoreFixture f;
        f.launch();
        f.signIn("U1");
        f.reportRole();
        routeOrder(f.aggregation, "200", "A");
        f.core()->props_order(propsOrder("G-A"));
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.count("pay") == 1; }));
        // The fake channel keeps only the latest blocks, so A's success block is copied before B's
        // cashier overwrites it.
        const TJmsSDK::PaySuccess paidA = f.channel.paySuccess;

        // Without this step the core would take B for a repeat of A and refuse it without a
        // request.
        f.time.advance(1000);
        routeOrder(f.aggregation, "200", "B");
        f.core()->props_order(propsOrder("G-B"));
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.count("pay") == 2; }));
        f.channel.payFailed("收银台已打开", 3, "30");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("payFail"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", "B"}, {"cpOrder", "G-B"}}));

        // A refused order after A does not take its place either.
        f.time.advance(1000);
        routeOrder(f.aggregation, "500", "C");
        f.core()->props_order(propsOrder("G-C"));
        // The third reply in total, after A's and B's; once it is settled, C has had its chance to
        // replace the current order.
        QVERIFY(f.waitForReply("/order/index", 3));

        // A's player pays last, after B has failed and C was refused, and the result must still
        // name A and G-A.
        paidA("ok", "30");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("paySuccess"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", "A"}, {"cpOrder", "G-A"}}));
    }

    // An order accepted without an order id opened the cashier for "(null)" and reported it
    // paid: it is a failure the page hears for its own game order, and no cashier opens.
    void anAcceptedOrderWithoutAnIdIsAFailure_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("no data") << QJsonValue();
        QTest::newRow("data not an object") << QJsonValue("x");
        QTest::newRow("no order_id") << QJsonValue(QJsonObject{{"id", "A"}});
        QTest::newRow("null order_id") << QJsonValue(QJsonObject{{"order_id", QJsonValue::Null}});
        QTest::newRow("empty order_id") << QJsonValue(QJsonObject{{"order_id", ""}});
        // The literal text "(null)" counts as a missing id, although it is a non-empty string.
        QTest::newRow("(null) order_id") << QJsonValue(QJsonObject{{"order_id", "(null)"}});
    }
    void anAcceptedOrderWithoutAnIdIsAFailure()
    {
        QFETCH(QJsonValue, data);
        CoreFixture f;
        f.launch();
        f.signIn("U1");
        f.reportRole();
        QJsonObject reply{{"code", "200"}, {"msg", "下单成功"}};
        if (!data.isUndefined())
            reply.insert("data", data);
        f.aggregation.route("/order/index", FakeReply::json(QJsonDocument(reply)));
        // Emptied so that the list checked below holds nothing from the sign-in or the role
        // report.
        StatusToast::core().clear();
        f.core()->props_order(propsOrder("G-9"));
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("payFail"); }));
        // The order id is reported as empty, and the page recognises its order by cpOrder alone.
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", ""}, {"cpOrder", "G-9"}}));
        // The toast comes through the core's queues, the page's answer at once.
        QVERIFY(TestSupport::waitFor([] { return !StatusToast::core().shown().isEmpty(); }));
        // The player sees a failure text, not the reply's own msg, which speaks of success.
        QCOMPARE(StatusToast::core().shown(), QStringList{"下单失败"});
        // Gives delayed work two seconds to come due before the absence of a cashier and a payment
        // is checked.
        f.time.advance(2000);
        QVERIFY(!f.channel.calls.contains("pay"));
        QVERIFY(!f.delegate.calls.contains("paySuccess"));
    }

    void refusedOrdersShowTheServerMessageAndOpenNoCashier()
    {
        CoreFixture f;
        f.launch();
        f.signIn();
        // No role has been reported yet, so the order ends in a toast without reaching the
        // service.
        f.core()->nvjh_superOrder(propsOrder());
        QCOMPARE(StatusToast::core().last(), QString("role_id为空"));
        f.time.advance(1000);

        f.reportRole();
        routeOrder(f.aggregation, "500");
        f.core()->nvjh_superOrder(propsOrder());
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::core().last() == "下单失败"; }));
        QVERIFY(!f.channel.calls.contains("pay"));
        // A refused order is no current order.
        QVERIFY(f.core()->payModel().superOrderID.isEmpty());

        // The request layer shows a "400" message itself; the player sees it once.
        f.time.advance(1000);
        // The "500" order left the same text behind; without clearing, one new toast could not be
        // told from two.
        StatusToast::core().clear();
        routeOrder(f.aggregation, "400");
        f.core()->nvjh_superOrder(propsOrder());
        // This is the second reply, not the third, because the order without a role was never
        // sent. The wait also settles queued work, so a duplicate toast would be in the list by
        // now.
        QVERIFY(f.waitForReply("/order/index", 2));
        QCOMPARE(StatusToast::core().shown(), QStringList{"下单失败"});
        QVERIFY(!f.channel.calls.contains("pay"));
    }

    // Orders and shop openings have guards of different lengths, and the clock steps below probe
    // both sides of each.
    void entryPointsActOncePerGuardInterval()
    {
        CoreFixture f;
        f.launch();
        f.signIn();
        f.reportRole();
        routeOrder(f.aggregation, "201");
        f.core()->nvjh_superOrder(propsOrder());
        f.time.advance(500);
        // A second order while the first is placed is not placed, and the page hears so for it.
        f.core()->nvjh_superOrder(propsOrder("G-2"));
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("payFail"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", ""}, {"cpOrder", "G-2"}}));
        // The clock is now 1200 ms past the first order, and an order is accepted again; at 500 ms
        // it was not.
        f.time.advance(700);
        f.core()->nvjh_superOrder(propsOrder());
        QVERIFY(TestSupport::waitFor([&] { return f.aggregation.requestsTo("/order/index").size() == 2; }));
        QCOMPARE(f.delegate.calls.count("payFail"), 1);

        // The calls fall at 0, 600 and 1200 ms and the clock ends at 1800. A single opening means
        // that the shop guard lasts longer than 1200 ms.
        for (int i = 0; i < 3; ++i) {
            f.core()->nvjh_openGmShop();
            f.core()->nvjh_openResourceStore();
            f.core()->nvjh_openSuperDiscount();
            f.time.advance(600);
        }
        QCOMPARE(f.propsSdk.calls.count("openGift"), 1);
        // At 2000 ms after the first opening the gift shop and the discount open again, so the
        // refused calls in between did not push the guard past this point.
        f.time.advance(200);
        f.core()->nvjh_openGmShop();
        f.core()->nvjh_openSuperDiscount();
        QCOMPARE(f.propsSdk.calls.count("openGift"), 2);
        // The mall was not called again. That all three opened at the same moment in the first
        // round shows that one entry point does not block another.
        QCOMPARE(f.propsSdk.calls.count("openMall"), 1);
        QCOMPARE(f.propsSdk.calls.count("openDiscount"), 2);
    }

    void propsRechargeReachesTheShell()
    {
        CoreFixture f;
        // Works without launch, sign-in or role, and reaches the delegate before the call returns.
        // The argument is not passed on: the shell hears "openChargeView" whatever the props side
        // sent.
        f.core()->props_rechargeCallBack("anything");
        QCOMPARE(f.delegate.calls, QStringList{"recharge"});
        QCOMPARE(f.delegate.lastText, QString("openChargeView"));
    }
};

H5HOST_TEST(CoreRoleOrderTest)

#include "tst_coreroleorder.moc"
