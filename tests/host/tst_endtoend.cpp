#include "AppDelegate.h"
#include "FakeService.h"
#include "HostViewController.h"
#include "JHLCoreEntity.h"
#include "NVPropsSDK.h"
#include "Screen.h"
#include "Settings.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// A game page of our own: CallbackFromIOS keeps every argument in session storage, so
// the record survives the reload after a logout.
const QByteArray kGamePage = "<!doctype html><html><head><meta charset='utf-8'></head><body><script>"
                             "var store = window.sessionStorage;"
                             "store.setItem('loads', String(Number(window.sessionStorage.getItem('loads') || '0') + 1));"
                             "function callbacks() { return JSON.parse(store.getItem('callbacks') || '[]'); }"
                             "function CallbackFromIOS(text) { var list = callbacks(); list.push(text);"
                             "  store.setItem('callbacks', JSON.stringify(list)); }"
                             "function post(action, data) { window.webkit.messageHandlers.eventComplete"
                             "  .postMessage(JSON.stringify({action: action, data: data})); }"
                             "</script></body></html>";

struct Channel : TJmsSDK::Replacement {
    TJmsSDK::LoginSuccess loginSuccess;
    TJmsSDK::PaySuccess paySuccess;
    TJmsSDK::PayFailed payFailed;
    QStringList payArguments;
    int logouts = 0;
    void loadLoginViewResultSuccess(TJmsSDK::LoginSuccess s, TJmsSDK::LoginFailed) override { loginSuccess = s; }
    void loadToPayVCWithroleid(const QString &roleId, const QString &money, const QString &, const QString &,
                               const QString &, const QString &attach, TJmsSDK::PaySuccess s,
                               TJmsSDK::PayFailed f) override
    {
        payArguments = {roleId, money, attach};
        paySuccess = s;
        payFailed = f;
    }
    void LoginOut() override { ++logouts; }
    void SetUserInfoDataWithRoleId(const QString &, const QString &, const QString &, const QString &,
                                   const QString &, const QString &, TJmsSDK::RoleReport block) override
    {
        block(1);
    }
};

struct Props : NVPropsSDK {
    int paySuccessPosts = 0;
    void postOrderNotification() override { ++paySuccessPosts; }
};

QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// The page's requests through the real web engine, the host shell and the real
// aggregation core to a fake aggregation service, and the answers back to the page.
class EndToEndTest : public QObject
{
    Q_OBJECT

    TestSupport::ManualClockScope *time = nullptr;
    FakeService *aggregation = nullptr;
    Channel *channel = nullptr;
    Props *props = nullptr;
    AppDelegate *app = nullptr;

    WebView *webView() { return app->gameViewController()->wkWebView(); }

    QVariant eval(const QString &script) { return TestSupport::evaluate(webView(), script, 10000); }

    // The callbacks the page received, parsed.
    QList<QJsonObject> callbacks()
    {
        QList<QJsonObject> list;
        const QJsonArray texts = QJsonDocument::fromJson(eval("JSON.stringify(callbacks())").toString().toUtf8()).array();
        for (const QJsonValue &text : texts)
            list << QJsonDocument::fromJson(text.toString().toUtf8()).object();
        return list;
    }

    bool waitForCallback(const QString &action, int count = 1)
    {
        return TestSupport::waitFor(
            [&] {
                int seen = 0;
                for (const QJsonObject &callback : callbacks())
                    seen += callback.value("action").toString() == action;
                return seen >= count;
            },
            10000);
    }

    QJsonObject lastCallback() { return callbacks().value(callbacks().size() - 1); }

    void post(const QString &action, const QJsonObject &data = {})
    {
        eval(QStringLiteral("post('%1', %2)").arg(action, QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))));
    }

    void signInAndReportRole()
    {
        post("login");
        QVERIFY(TestSupport::waitFor([&] { return bool(channel->loginSuccess); }, 10000));
        channel->loginSuccess(QJsonValue(1700000000), QJsonValue("player"), QJsonValue("channel-sign"), QJsonValue(1));
        QVERIFY(waitForCallback("loginNotify"));
        time->advance(1000);
        post("uploadGameRoleInfo", {{"role_id", "R7"}, {"service_id", "S1"}, {"service_name", "一区"},
                                    {"role_name", "勇者"}, {"role_level", "30"}, {"power_value", "900"}});
        QVERIFY(waitForCallback("uploadGameRoleInfo"));
        time->advance(1000);
    }

private slots:
    void init()
    {
        TestSupport::resetProcessState();
        time = new TestSupport::ManualClockScope;
        aggregation = new FakeService;
        channel = new Channel;
        props = new Props;
        TJmsSDK::setReplacementForTesting(channel);
        NVPropsSDK::setSharedInstanceForTesting(props);
        Settings::setOverride("services", "aggregation_base", aggregation->baseUrl());
        Settings::setOverride("services", "props_base", aggregation->baseUrl());
        Settings::setOverride("game", "page_url", aggregation->url("/game"));
        aggregation->route("/game", FakeReply::text(kGamePage, 200, "text/html; charset=utf-8"));
        aggregation->route("/init", FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}})));
        aggregation->route("/login/index", FakeReply::json(QJsonDocument(QJsonObject{
                                               {"code", "200"},
                                               {"data", QJsonObject{{"super_user_id", "U1"}, {"token", "tok-123456"}}}})));
        aggregation->route("/role/index", FakeReply::json(QJsonDocument(
                                              QJsonObject{{"code", "200"}, {"data", QJsonObject{{"role_id", "88"}}}})));
        aggregation->route("/order/index", FakeReply::json(QJsonDocument(
                                               QJsonObject{{"code", "200"}, {"data", QJsonObject{{"order_id", "A-1"}}}})));

        app = new AppDelegate;
        app->applicationDidFinishLaunchingWithOptions({});
        time->advance(AppDelegate::LaunchPauseMs);
        QVERIFY(app->gameViewController());
        QVERIFY(TestSupport::waitFor([&] { return eval("typeof post").toString() == "function"; }, 20000));
    }

    void cleanup()
    {
        delete app;
        TJmsSDK::setReplacementForTesting(nullptr);
        TestSupport::resetProcessState();
        delete props;
        delete channel;
        delete aggregation;
        delete time;
    }

    void signInRoleAndPaymentRoads()
    {
        signInAndReportRole();

        const FakeRequest login = aggregation->requestsTo("/login/index").value(0);
        QCOMPARE(login.formValue("token"), QString("channel-sign"));
        QCOMPARE(login.formValue("uid"), QString("player"));
        const QJsonObject loginNotify = callbacks().value(0);
        QCOMPARE(loginNotify, (QJsonObject{{"action", "loginNotify"},
                                           {"data", QJsonObject{{"super_user_id", "U1"}, {"token", "tok-123456"}}}}));

        const FakeRequest role = aggregation->requestsTo("/role/index").value(0);
        QCOMPARE(role.form.size(), 14);
        QCOMPARE(role.formValue("super_user_id"), QString("U1"));
        QCOMPARE(role.formValue("role_id"), QString("R7"));
        QCOMPARE(role.formValue("money"), QString("1"));
        QCOMPARE(role.formValue("sign"), md5("U1" "1001" "S1" + role.formValue("random")
                                             + Settings::value("aggregation", "sign_key")));
        QCOMPARE(lastCallback(), (QJsonObject{{"action", "uploadGameRoleInfo"}, {"data", ""}}));

        post("pay", {{"money", "30"}, {"good_name", "月卡"}, {"remark", "r"}, {"good_id", "P5"},
                     {"game_order_sn", "G-9"}});
        QVERIFY(TestSupport::waitFor([&] { return bool(channel->paySuccess); }, 10000));
        const FakeRequest order = aggregation->requestsTo("/order/index").value(0);
        QCOMPARE(order.form.size(), 17);
        QCOMPARE(order.formValue("role_id"), QString("R7"));
        QCOMPARE(order.formValue("sign"), md5("U1" "256" "G-9" "1001" + order.formValue("random")
                                              + Settings::value("aggregation", "sign_key")));
        QCOMPARE(channel->payArguments, (QStringList{"88", "30", "A-1"}));

        channel->paySuccess("ok", "30");
        QVERIFY(waitForCallback("payNotify"));
        QCOMPARE(lastCallback(), (QJsonObject{{"action", "payNotify"},
                                              {"data", QJsonObject{{"status", "1"}, {"order_id", "A-1"},
                                                                   {"channel_order", "A-1"}, {"cp_order", "G-9"}}}}));
        QCOMPARE(props->paySuccessPosts, 1);
        channel->payFailed("cancelled", 3, "30");
        QVERIFY(waitForCallback("payNotify", 2));
        QCOMPARE(lastCallback().value("data").toObject().value("status").toString(), QString("2"));
        QCOMPARE(props->paySuccessPosts, 1);
    }

    void logoutAnswersAndReloadsThePage()
    {
        signInAndReportRole();
        QCOMPARE(eval("window.sessionStorage.getItem('loads')").toString(), QString("1"));
        post("logout");
        QVERIFY(waitForCallback("clientlogout"));
        QVERIFY(TestSupport::waitFor([&] { return eval("window.sessionStorage.getItem('loads')").toString() == "2"; }, 20000));
        QCOMPARE(channel->logouts, 1);
        int logoutCallbacks = 0;
        for (const QJsonObject &callback : callbacks())
            logoutCallbacks += callback.value("action").toString() == "clientlogout";
        QCOMPARE(logoutCallbacks, 1);
        QCOMPARE(JHLCoreEntity::sharedInstance()->super_user_id(), QString(""));
    }
};

H5HOST_TEST(EndToEndTest)

#include "tst_endtoend.moc"
