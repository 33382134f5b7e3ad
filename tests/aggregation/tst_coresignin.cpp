#include "AlertController.h"
#include "CoreFixture.h"
#include "NVJHUUID.h"
#include "Pasteboard.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QTest>

namespace {
AlertController *presentedAlert()
{
    ViewController *root = Window::applicationWindow()->rootViewController();
    return root ? qobject_cast<AlertController *>(root->presentedViewController()) : nullptr;
}
} // namespace

class CoreSignInTest : public QObject
{
    Q_OBJECT
private slots:
    void signInIsRegisteredAndReportedWithTheAggregationIds()
    {
        CoreFixture f;
        f.launch();
        f.time.clock().setDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        f.signIn("U1", "tok-123456");

        const FakeRequest request = f.aggregation.requestsTo("/login/index").value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        const QList<QPair<QString, QString>> expected{{"game_id", "1001"},     {"token", "channel-sign"},
                                                      {"platform_id", "256"}, {"uid", "player"},
                                                      {"channel_code", "1700000000"}, {"os_type", "2"}};
        for (const auto &field : expected)
            QCOMPARE(request.formValue(field.first), field.second);
        QCOMPARE(request.form.size(), expected.size());

        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("login"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"channel_id", "256"},
                                                     {"super_user_id", "U1"},
                                                     {"token", "tok-123456"},
                                                     {"auth", "1"},
                                                     {"birthday", "2007-10-12"}}));
        QCOMPARE(f.channel.calls, (QStringList{"didFinishLaunching", "login"}));
        QCOMPARE(f.propsSdk.calls.value(0), QString("init 256 device"));
    }

    void enterCheckAnswersOneOrZero()
    {
        CoreFixture f;
        f.launch();
        f.core()->nvjh_canEnterGameWithServiceID("S1", "一区");
        QCOMPARE(StatusToast::core().last(), QString("未检测到您的登录信息"));
        f.signIn("U1");
        f.core()->nvjh_canEnterGameWithServiceID("S1", " ");
        QCOMPARE(StatusToast::core().last(), QString("区服名为空"));
        QVERIFY(f.aggregation.requestsTo("/login/enter").isEmpty());

        f.aggregation.route("/login/enter", FakeReply::json(QJsonDocument(QJsonObject{{"code", 200}})));
        f.core()->nvjh_canEnterGameWithServiceID("S1", "一区");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("canEnter"); }));
        QCOMPARE(f.delegate.lastText, QString("1"));
        const FakeRequest request = f.aggregation.requestsTo("/login/enter").value(0);
        QCOMPARE(request.formValue("super_user_id"), QString("U1"));
        QCOMPARE(request.formValue("service_name"), QString("一区"));
        QCOMPARE(request.formValue("game_id"), QString("1001"));

        f.aggregation.route("/login/enter", FakeReply::json(QJsonDocument(QJsonObject{{"code", "403"}, {"msg", "区服维护中"}})));
        f.core()->nvjh_canEnterGameWithServiceID("S1", "一区");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.count("canEnter") == 2; }));
        QCOMPARE(f.delegate.lastText, QString("0"));
        QVERIFY(TestSupport::waitFor([] { return StatusToast::core().last() == "区服维护中"; }));
    }

    void birthdayUsesTheCalendarYear()
    {
        // 2007-12-31 belongs to the first week of 2008.
        TestSupport::ManualClockScope time;
        time.clock().setDateTime(QDateTime(QDate(2027, 3, 1), QTime(12, 0)));
        const QString stamp = JHLCoreEntity::rofGetExpectTimestamp(-19, -2, -1);
        QCOMPARE(JHLCoreEntity::getTimeFromTimestamp(stamp), QString("2007-12-31"));
    }

    void refusedAndIncompleteRepliesNeverReachThePage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedUserId");
        QTest::newRow("other code") << QByteArray(R"({"code":"500","msg":"账号已冻结"})") << true << "账号已冻结"
                                    << "";
        QTest::newRow("no token") << QByteArray(R"({"code":"200","msg":"ok","data":{"super_user_id":"U9"}})")
                                  << true << "ok" << "";
        QTest::newRow("no user id") << QByteArray(R"({"code":200,"data":{"token":"abcdefgh"}})") << true << "登录失败"
                                    << "";
        QTest::newRow("data not an object") << QByteArray(R"({"code":"200","data":"U9"})") << true << "登录失败"
                                            << "";
        QTest::newRow("short token") << QByteArray(R"({"code":"200","data":{"super_user_id":"U9","token":"12345"}})")
                                     << false << "" << "U9";
    }
    void refusedAndIncompleteRepliesNeverReachThePage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, alert);
        QFETCH(QString, message);
        QFETCH(QString, storedUserId);
        CoreFixture f;
        f.launch();
        f.aggregation.route("/login/index", 200, reply);
        f.core()->nvjh_superLoginCallBackWithGame_id("1001", "t", "256", "u", "", f.aggregation.url("/login/index"));
        QVERIFY(f.aggregation.waitForRequests(2));
        if (alert) {
            QVERIFY(TestSupport::waitFor([] { return presentedAlert() != nullptr; }));
            AlertController *shown = presentedAlert();
            QCOMPARE(shown->title(), QString());
            QCOMPARE(shown->message(), message);
            QVERIFY(shown->tapAction("复制设备码"));
            QCOMPARE(Pasteboard::generalPasteboard().string(), NVJHUUID::uuidForDevice());
        } else {
            QVERIFY(TestSupport::waitFor([&] { return f.core()->super_user_id() == storedUserId; }));
        }
        f.time.advance(10);
        QVERIFY(!f.delegate.calls.contains("login"));
        QCOMPARE(f.core()->super_user_id(), storedUserId);
    }

    void signInStartIsGuardedForOneSecond()
    {
        CoreFixture f;
        f.core()->nvjh_lightLoginStart();
        f.core()->nvjh_lightLoginStart();
        f.time.advance(999);
        f.core()->nvjh_lightLoginStart();
        QCOMPARE(f.channel.calls.count("login"), 1);
        f.time.advance(1);
        f.core()->nvjh_lightLoginStart();
        QCOMPARE(f.channel.calls.count("login"), 2);
    }

    void logoutClearsTheSessionAndAnswersOnce()
    {
        CoreFixture f;
        f.launch();
        f.signIn();
        f.reportRole();
        f.delegate.calls.clear();

        f.core()->nvjh_logout();
        QCOMPARE(f.delegate.calls, QStringList{"logout"});
        QCOMPARE(f.delegate.lastText, QString("success"));
        QVERIFY(f.channel.calls.contains("LoginOut"));
        QCOMPARE(f.propsSdk.calls.count("logout"), 1);
        QCOMPARE(f.core()->super_user_id(), QString(""));
        QVERIFY(f.core()->roleModel().role_id.isEmpty());

        // A cashier closing after the logout has no order left to name.
        f.core()->nvjhChannel_getPaySuccessCallBack({});
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("paySuccess"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", ""}, {"cpOrder", ""}}));

        const int before = f.aggregation.requestCount();
        f.core()->nvjh_superRoleUpdate(f.roleMessage());
        QCOMPARE(StatusToast::core().last(), QString("未检测到您的登录信息"));
        f.time.advance(10);
        QCOMPARE(f.aggregation.requestCount(), before);
    }

    void channelLogoutFromTheUserCentreReachesTheShell()
    {
        CoreFixture f;
        f.launch();
        f.signIn();
        f.delegate.calls.clear();
        f.channel.loginFailed(-1, "cancelled");
        f.time.advance(10);
        QVERIFY(TestSupport::waitFor([] { return true; }, 50));
        QVERIFY(f.delegate.calls.isEmpty());
        f.channel.loginFailed(-9, "注销");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("logout"); }));
        QVERIFY(!f.channel.calls.contains("LoginOut"));
        QCOMPARE(f.core()->super_user_id(), QString(""));
    }
};

H5HOST_TEST(CoreSignInTest)

#include "tst_coresignin.moc"
