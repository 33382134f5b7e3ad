/*
 * Drives one player session from the page's JavaScript through the core and checks what comes back
 * to the page. Fake services answer the HTTP requests, while a replaced channel SDK holds the
 * core's result blocks until the test calls them in the player's place. The steps build on each
 * other: sign-in yields the super user id that the role report sends, and logout comes last
 * because it reloads the page.
 */
#include "HostTestSupport.h"

#include "FakeService.h"
#include "Settings.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The player's side of the channel SDK: keeps the sign-in and cashier result blocks.
struct PlayerChannel : TJmsSDK::Replacement {
    TJmsSDK::LoginSuccess loginSuccess;
    TJmsSDK::PaySuccess paySuccess;
    TJmsSDK::PayFailed payFailed;
    int logouts = 0;
    // Only the success block is kept, so a sign-in here can finish but not be refused.
    void loadLoginViewResultSuccess(TJmsSDK::LoginSuccess success, TJmsSDK::LoginFailed) override
    {
        loginSuccess = std::move(success);
    }
    void loadToPayVCWithroleid(const QString &, const QString &, const QString &, const QString &, const QString &,
                               const QString &, TJmsSDK::PaySuccess success, TJmsSDK::PayFailed failed) override
    {
        paySuccess = std::move(success);
        payFailed = std::move(failed);
    }
    void LoginOut() override { ++logouts; }
    void SetUserInfoDataWithRoleId(const QString &, const QString &, const QString &, const QString &,
                                   const QString &, const QString &, TJmsSDK::RoleReport block) override
    {
        // Answers inside the call itself, so a role report needs no further step from the test.
        block(1);
    }
};

QJsonObject object(const QString &text)
{
    // Text that isn't a JSON object gives an empty object, whose "action" matches nothing.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject reply(const QJsonObject &data)
{
    return QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}};
}

} // namespace

// The page's requests through the real aggregation core to fake services and back.
class RoadsTest : public QObject
{
    Q_OBJECT
private slots:
    void signInRoleOrderAndLogoutReachThePage()
    {
        FakeService aggregation;
        FakeService props;
        // Addresses, channel and the "/init" answer are set before launch, so requests made from
        // launch onwards find the fakes.
        Settings::setOverride("services", "aggregation_base", aggregation.baseUrl());
        Settings::setOverride("services", "props_base", props.baseUrl());
        PlayerChannel channel;
        TJmsSDK::setReplacementForTesting(&channel);
        aggregation.route("/init", FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}})));
        JHLCoreEntity::sharedInstance()->applicationDidFinishLaunchingWithOptions({});
        auto screen = HostTest::gameScreen();
        // The body is pasted in as JavaScript source, so it must be an expression: a quoted
        // literal or a JSON.stringify call.
        auto post = [&](const QString &body) { HostTest::evaluate(screen->wkWebView(), "post(" + body + ")"); };
        // Without a break in the loop, the latest message with that action wins. On timeout the
        // result is an empty object, which fails the caller's comparison.
        auto lastCallback = [&](const QString &action) {
            QJsonObject found;
            TestSupport::waitFor([&] {
                for (const QString &text : HostTest::received(screen.get())) {
                    if (object(text).value("action").toString() == action)
                        found = object(text);
                }
                return !found.isEmpty();
            }, 15000);
            return found;
        };

        aggregation.route("/login/index", FakeReply::json(QJsonDocument(
                                              reply({{"super_user_id", "U9"}, {"token", "tok-123456"}}))));
        post("'{\"action\":\"login\"}'");
        // The block is set once the core has asked for the sign-in view; it can't be called before
        // that.
        QVERIFY(TestSupport::waitFor([&] { return bool(channel.loginSuccess); }));
        channel.loginSuccess(QJsonValue(1700000000), QJsonValue("player"), QJsonValue("sign"), QJsonValue(1));
        QCOMPARE(lastCallback("loginNotify").value("data").toObject(),
                 (QJsonObject{{"super_user_id", "U9"}, {"token", "tok-123456"}}));

        aggregation.route("/role/index", FakeReply::json(QJsonDocument(reply({{"role_id", 88}}))));
        post("JSON.stringify({action:'uploadGameRoleInfo', data:{role_id:'R7', role_name:'勇者', role_level:'30',"
             "service_id:'S1', service_name:'一区', power_value:'900'}})");
        // The page gets an empty string, not the service's role_id 88.
        QCOMPARE(lastCallback("uploadGameRoleInfo").value("data"), QJsonValue(""));
        // value(0) gives a default request if none arrived, so the checks below fail instead of
        // reading out of range.
        const FakeRequest role = aggregation.requestsTo("/role/index").value(0);
        QCOMPARE(role.form.size(), 14);
        // The page never sent U9 with the role; it comes from the "/login/index" reply.
        QCOMPARE(role.formValue("super_user_id"), QString("U9"));
        QCOMPARE(role.formValue("role_name"), QString("勇者"));
        QCOMPARE(role.formValue("sign").size(), 32);

        aggregation.route("/order/index", FakeReply::json(QJsonDocument(reply({{"order_id", "A1"}}))));
        post("JSON.stringify({action:'pay', data:{good_id:'P5', good_name:'月卡', money:'30', game_order_sn:'G-1',"
             "remark:'', role_id:'R7', role_name:'勇者', role_level:'30', service_id:'S1', service_name:'一区'}})");
        QVERIFY(TestSupport::waitFor([&] { return bool(channel.paySuccess); }, 15000));
        QCOMPARE(aggregation.requestsTo("/order/index").value(0).formValue("game_order_sn"), QString("G-1"));
        channel.paySuccess("ok", "30");
        // A1 from the order reply fills both order_id and channel_order, while cp_order returns
        // the page's own G-1.
        QCOMPARE(lastCallback("payNotify").value("data").toObject(),
                 (QJsonObject{{"status", "1"}, {"order_id", "A1"}, {"channel_order", "A1"}, {"cp_order", "G-1"}}));

        // The marker lives only in the current document. Before the reload the two typeof results
        // read "numberobject"; "undefinedobject" needs a new document whose script has already set
        // up received.
        HostTest::evaluate(screen->wkWebView(), "window.marker = 1");
        post("'{\"action\":\"logout\"}'");
        QVERIFY(TestSupport::waitFor([&] { return channel.logouts == 1; }));
        QVERIFY(TestSupport::waitFor([&] {
            return HostTest::evaluate(screen->wkWebView(), "typeof window.marker + typeof window.received").toString()
                == "undefinedobject";
        }, 20000));
        // The replacement is a local of this function, so the SDK must let go of it before it is
        // destroyed.
        TJmsSDK::setReplacementForTesting(nullptr);
    }
};

H5HOST_TEST(RoadsTest)

#include "tst_roads.moc"
