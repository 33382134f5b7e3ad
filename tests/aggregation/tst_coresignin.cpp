/*
 * Exercises sign-in, role, order and logout handling of the core against a fake aggregation
 * service, a recording channel and a recording page delegate, which the tests reach through
 * CoreFixture. A typical case launches the fixture, sets the service's reply with route(), starts
 * an action on the core or the channel, waits for the outcome and compares the recorded calls.
 * Routes are set before the action that sends the request, and recorded calls are cleared where an
 * exact list is compared later. Timers follow the fixture's manual clock, so a test moves time
 * with advance() in milliseconds, while network replies arrive through the event loop and need
 * waitFor().
 */
#include "AlertController.h"
#include "CoreFixture.h"
#include "NVJHUUID.h"
#include "Pasteboard.h"
#include "ServiceRequestLayer.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QTest>

namespace {
// Looks at whatever controller is on top at the moment of the call, so it gives null while no root
// controller is set, while nothing is presented, or while a controller that is no alert lies on
// top. Tests poll it through waitFor() and then call it once more for the pointer. The application
// window itself must exist, as it is used without a check.
AlertController *presentedAlert()
{
    ViewController *root = Window::applicationWindow()->rootViewController();
    return root ? qobject_cast<AlertController *>(root->topmostViewController()) : nullptr;
}
} // namespace

// QTest runs each private slot as a case; a slot whose name ends in _data fills the table for the
// slot of the same name and runs before it. State is not carried from one slot to the next through
// members: a slot that needs the core builds its own fixture.
class CoreSignInTest : public QObject
{
    Q_OBJECT
private slots:
    void signInIsRegisteredAndReportedWithTheAggregationIds()
    {
        CoreFixture f;
        f.launch();
        // The birthday reported below is counted back from this date. Going back 19 years, 2
        // months and 1 day from 2026-12-13 gives 2007-12-13, then 2007-10-13, then 2007-10-12.
        // With the real date the expected value would change daily.
        f.time.clock().setDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        f.signIn("U1", "tok-123456");

        // QList::value(0) gives a default request when none was sent, so the comparison of the
        // method fails cleanly instead of reading past the end of the list.
        const FakeRequest request = f.aggregation.requestsTo("/login/index").value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        const QList<QPair<QString, QString>> expected{{"game_id", "1001"},     {"token", "channel-sign"},
                                                      {"platform_id", "256"}, {"uid", "player"},
                                                      {"channel_code", "1700000000"}, {"os_type", "2"}};
        for (const auto &field : expected)
            QCOMPARE(request.formValue(field.first), field.second);
        // The loop would also pass with additional fields in the form; equal sizes rule out a
        // seventh one.
        QCOMPARE(request.form.size(), expected.size());

        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("login"); }));
        // The whole object is compared, so an extra or renamed key fails as well as a wrong value.
        // The token is the one given to signIn, not the "channel-sign" token that was sent to the
        // service.
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"channel_id", "256"},
                                                     {"super_user_id", "U1"},
                                                     {"token", "tok-123456"},
                                                     {"auth", "1"},
                                                     {"birthday", "2007-10-12"}}));
        // An exact list: the channel was started before it was asked to log in, and an accepted
        // registration does not log it out again.
        QCOMPARE(f.channel.calls, (QStringList{"didFinishLaunching", "login"}));
        QCOMPARE(f.propsSdk.calls.value(0), QString("init 256 device"));
    }

    // The check passes two gates before it asks the service: a signed-in user, then a service name
    // that is not blank. Each gate ends in a toast. After that the reply's code decides: 200
    // answers the page with "1", the 403 used here answers "0" and shows the reply's msg.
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

        // The code is a number here and a string in the refusal below; the core has to read both
        // forms.
        f.aggregation.route("/login/enter", FakeReply::json(QJsonDocument(QJsonObject{{"code", 200}})));
        f.core()->nvjh_canEnterGameWithServiceID("S1", "一区");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("canEnter"); }));
        QCOMPARE(f.delegate.lastText, QString("1"));
        // This is the first request that reached the path. Its user id and service name therefore
        // also show that neither of the two refused calls got out ahead of it: one had no user,
        // the other a blank name.
        const FakeRequest request = f.aggregation.requestsTo("/login/enter").value(0);
        QCOMPARE(request.formValue("super_user_id"), QString("U1"));
        QCOMPARE(request.formValue("service_name"), QString("一区"));
        QCOMPARE(request.formValue("game_id"), QString("1001"));

        f.aggregation.route("/login/enter", FakeReply::json(QJsonDocument(QJsonObject{{"code", "403"}, {"msg", "区服维护中"}})));
        f.core()->nvjh_canEnterGameWithServiceID("S1", "一区");
        // The first answer is still in the recorded calls, so contains() would be true at once;
        // the count waits for the second answer.
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.count("canEnter") == 2; }));
        QCOMPARE(f.delegate.lastText, QString("0"));
        QVERIFY(TestSupport::waitFor([] { return StatusToast::core().last() == "区服维护中"; }));
    }

    void birthdayUsesTheCalendarYear()
    {
        // 2007-12-31 belongs to the first week of 2008.
        TestSupport::ManualClockScope time;
        time.clock().setDateTime(QDateTime(QDate(2027, 3, 1), QTime(12, 0)));
        // From 2027-03-01 the offsets lead to 2008-03-01, then 2008-01-01, then 2007-12-31. A
        // format that takes the year from the week would print 2008-12-31, a birthday a year too
        // late.
        const QString stamp = JHLCoreEntity::rofGetExpectTimestamp(-19, -2, -1);
        QCOMPARE(JHLCoreEntity::getTimeFromTimestamp(stamp), QString("2007-12-31"));
    }

    // The alert column says whether the player is shown an alert, message is its text, and
    // storedUserId is the user id the core holds afterwards. No row lets the page hear of a login.
    void refusedAndIncompleteRepliesNeverReachThePage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedUserId");
        QTest::newRow("other code") << QByteArray(R"({"code":"500","msg":"账号已冻结"})") << true << "账号已冻结"
                                    << "";
        // A screen shown over the game then (a cashier): the alert stands over it.
        QTest::newRow("other code over a screen")
            << QByteArray(R"({"code":"400","msg":"登录验证失败，请重新登录"})") << true << "登录验证失败，请重新登录" << "";
        // A "200" reply without a usable user id or token: its msg is a success text.
        QTest::newRow("token missing") << QByteArray(R"({"code":"200","msg":"ok","data":{"super_user_id":"U9"}})")
                                       << true << "登录失败" << "";
        // The key is present but holds JSON null, which has to count as no token just like an
        // absent key.
        QTest::newRow("token null")
            << QByteArray(R"({"code":"200","msg":"ok","data":{"super_user_id":"U9","token":null}})") << true
            << "登录失败" << "";
        QTest::newRow("user id null")
            << QByteArray(R"({"code":"200","msg":"ok","data":{"super_user_id":null,"token":"abcdefgh"}})") << true
            << "登录失败" << "";
        QTest::newRow("user id missing") << QByteArray(R"({"code":200,"data":{"token":"abcdefgh"}})") << true
                                         << "登录失败" << "";
        QTest::newRow("user id empty") << QByteArray(R"({"code":"200","data":{"super_user_id":"","token":"abcdefgh"}})")
                                       << true << "登录失败" << "";
        // The raw string needs its own delimiter: the text contains a closing bracket followed by
        // a quote, which would end a plain R"( literal early.
        QTest::newRow("token (null)")
            << QByteArray(R"json({"code":"200","data":{"super_user_id":"U9","token":"(null)"}})json") << true
            << "登录失败" << "";
        QTest::newRow("data not an object") << QByteArray(R"({"code":"200","data":"U9"})") << true << "登录失败"
                                            << "";
        // The token of five characters gets a different outcome from an absent one: the user id U9
        // is kept and no alert is expected, yet the page is still not told of a login.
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
        // The row is recognised by the end of its tag, so renaming the tag would silently drop the
        // extra screen. The wait makes sure the screen is fully presented before the alert has to
        // go on top of it.
        if (QByteArray(QTest::currentDataTag()).endsWith("over a screen")) {
            auto *screen = new ViewController;
            Window::applicationWindow()->rootViewController()->presentViewController(screen, false);
            QVERIFY(TestSupport::waitFor([&] { return screen->presentingViewController(); }));
        }
        f.aggregation.route("/login/index", 200, reply);
        // Enters at the registration step directly, as if the channel had already signed the
        // player in.
        f.core()->nvjh_superLoginCallBackWithGame_id("1001", "t", "256", "u", "", f.aggregation.url("/login/index"));
        // The launch sends a request of its own to "/init", so the registration is the second one.
        QVERIFY(f.aggregation.waitForRequests(2));
        if (alert) {
            QVERIFY(TestSupport::waitFor([] { return presentedAlert() != nullptr; }));
            AlertController *shown = presentedAlert();
            // A refused reply gives an alert without a title, its text in the message. An alert
            // for a registration without a proper reply carries "登录失败" as its title instead, as
            // the retry test below checks.
            QCOMPARE(shown->title(), QString());
            QCOMPARE(shown->message(), message);
            QVERIFY(shown->tapAction("复制设备码"));
            QCOMPARE(Pasteboard::generalPasteboard().string(), NVJHUUID::uuidForDevice());
        } else {
            // Nothing visible happens for the short token, so the stored user id is the sign that
            // the reply has been handled.
            QVERIFY(TestSupport::waitFor([&] { return f.core()->super_user_id() == storedUserId; }));
        }
        // Lets short timers run out before the checks that nothing reached the page; without it a
        // late call could be missed.
        f.time.advance(10);
        QVERIFY(!f.delegate.calls.contains("login"));
        QCOMPARE(f.core()->super_user_id(), storedUserId);
    }

    // A registration without a reply, or with one that is no answer (a proxy's error page, an
    // empty body), is told to the player, who sends it again or gives the sign-in up; the game
    // hears nothing until a reply accepts it.
    void aRegistrationWithoutReplyIsToldAndRetriedOrGivenUp_data()
    {
        // The fault is a keyword read by the chain of conditions in the test. A value the chain
        // does not name is taken as an HTTP status, as with "502" and "504". The answer is the
        // label of the button the player taps.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("answer");
        QTest::newRow("time-out, retried") << "time-out" << "重试";
        QTest::newRow("connection dropped, retried") << "dropped" << "重试";
        QTest::newRow("connection refused, given up") << "refused" << "取消";
        QTest::newRow("no TLS on the far end, given up") << "tls" << "取消";
        QTest::newRow("502 HTML, retried") << "502" << "重试";
        QTest::newRow("504 HTML, given up") << "504" << "取消";
        QTest::newRow("empty 200, retried") << "empty" << "重试";
    }
    void aRegistrationWithoutReplyIsToldAndRetriedOrGivenUp()
    {
        QFETCH(QString, fault);
        QFETCH(QString, answer);
        CoreFixture f;
        f.launch();
        // Most faults change the reply of the route, but "refused" and "tls" change the address
        // itself. Those two rows give the sign-in up, because a new route would not help a retry
        // that goes to the same address.
        QString url = f.aggregation.url("/login/index");
        if (fault == "time-out")
            f.aggregation.route("/login/index", FakeReply::stalled());
        else if (fault == "dropped")
            f.aggregation.route("/login/index", FakeReply::dropped());
        else if (fault == "refused")
            url = QString("http://127.0.0.1:%1/login/index").arg(FakeService::refusedPort());
        else if (fault == "tls")
            url.replace("http://", "https://");
        else if (fault == "empty")
            f.aggregation.route("/login/index", 200, QByteArray());
        else
            f.aggregation.route("/login/index", fault.toInt(), "<html><body><h1>" + fault.toLatin1() + " Bad Gateway</h1></body></html>",
                                "text/html");
        f.core()->nvjh_superLoginCallBackWithGame_id("1001", "t", "256", "u", "", url);
        // A stalled reply ends only when the manual clock reaches the time-out. The request has to
        // be on its way first, or the clock would be moved before there is anything to time out.
        if (fault == "time-out") {
            QVERIFY(f.aggregation.waitForRequests(2));
            f.time.advance(ServiceRequestLayer::TimeoutMs);
        }
        QVERIFY(TestSupport::waitFor([] { return presentedAlert() != nullptr; }, 10000));
        AlertController *shown = presentedAlert();
        QCOMPARE(shown->title(), QString("登录失败"));
        QVERIFY(!shown->message().isEmpty());
        QVERIFY(!f.delegate.calls.contains("login"));

        if (answer == "重试") {
            // The new reply is in place before the tap, since the tap sends the registration
            // again.
            f.aggregation.route("/login/index", FakeReply::json(QJsonDocument(QJsonObject{
                                                    {"code", "200"},
                                                    {"data", QJsonObject{{"super_user_id", "U7"}, {"token", "tok-777777"}}}})));
            QVERIFY(shown->tapAction("重试"));
            QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("login"); }));
            QCOMPARE(f.delegate.lastObject.value("super_user_id").toString(), QString("U7"));
            // A retry that succeeds keeps the channel's sign-in; it is giving up that logs the
            // channel out, as the other branch checks.
            QVERIFY(!f.channel.calls.contains("LoginOut"));
        } else {
            QVERIFY(shown->tapAction("取消"));
            QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.contains("LoginOut"); }));
            f.time.advance(10);
            QVERIFY(!f.delegate.calls.contains("login"));
            // The page is not told of a logout: it never heard of the sign-in.
            QVERIFY(!f.delegate.calls.contains("logout"));
        }
    }

    // The first call passes, the second and the one at 999 ms are swallowed, and the one at 1000
    // ms passes. A swallowed call does not start the second anew, or the last one would be
    // swallowed too. The fixture is not launched, so no start-up notice is awaited and the channel
    // is called at once.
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
        // Compared without a wait: the page has its answer when the call returns. The exact list
        // also shows that logging out the channel and the props SDK adds no second answer.
        QCOMPARE(f.delegate.calls, QStringList{"logout"});
        QCOMPARE(f.delegate.lastText, QString("success"));
        QVERIFY(f.channel.calls.contains("LoginOut"));
        QCOMPARE(f.propsSdk.calls.count("logout"), 1);
        QCOMPARE(f.core()->super_user_id(), QString(""));
        QVERIFY(f.core()->roleModel().role_id.isEmpty());

        // A cashier closing after the logout still names its own order.
        NVJHChannelOrderInfo order;
        order.gameOrderSn = "A";
        order.params = QJsonObject{{"game_order_sn", "G-1"}};
        // The order information travels with the result, so the core needs nothing from the
        // session it has just cleared: gameOrderSn "A" becomes order_id, and game_order_sn "G-1"
        // from the params becomes cpOrder.
        f.core()->nvjhChannel_getPaySuccessCallBack({}, order);
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("paySuccess"); }));
        QCOMPARE(f.delegate.lastObject, (QJsonObject{{"order_id", "A"}, {"cpOrder", "G-1"}}));

        const int before = f.aggregation.requestCount();
        // Without a session the role report stops at a toast. The unchanged request count after
        // the clock has moved shows that nothing was sent.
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
        // Code -1, a cancelled login, must be silent. It is raised before the logout of code -9,
        // so a wrong answer to it would show as an additional entry in the list compared below.
        f.channel.loginFailed(-1, "cancelled");
        f.channel.loginFailed(-9, "注销");
        QVERIFY(TestSupport::waitFor([&] { return f.delegate.calls.contains("logout"); }));
        // Every hop has run: only the user-centre logout reached the shell.
        f.settle();
        QCOMPARE(f.delegate.calls, QStringList{"logout"});
        // The channel reported this logout itself, so the core does not send one back to it.
        QVERIFY(!f.channel.calls.contains("LoginOut"));
        QCOMPARE(f.core()->super_user_id(), QString(""));
    }

    void repliesArrivingAfterALogoutAreDropped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fromUserCentre");
        // Three paths with two kinds of logout give six rows.
        for (const char *path : {"/login/index", "/role/index", "/order/index"}) {
            QTest::addRow("%s, page logout", path) << QString(path) << false;
            QTest::addRow("%s, user-centre logout", path) << QString(path) << true;
        }
    }
    void repliesArrivingAfterALogoutAreDropped()
    {
        QFETCH(QString, path);
        QFETCH(bool, fromUserCentre);
        CoreFixture f;
        f.launch();
        // A role report and an order need a signed-in user, while the sign-in row has to begin
        // without one.
        if (path != "/login/index") {
            f.signIn("U1");
            f.reportRole();
        }
        // The player leaves while the request is on its way; the service then accepts it.
        f.aggregation.route(path, [&](const FakeRequest &) {
            // Runs while the fake service handles the request, which puts the logout after the
            // sending and before the reply without depending on timing.
            if (fromUserCentre)
                f.core()->nvjhChannel_logOutCallBack("success");
            else
                f.core()->nvjh_logout();
            // One reply serves all three paths. Its values differ from those of the signed-in
            // session, so a field taken over from it would show in the checks.
            const QJsonObject data{
                {"super_user_id", "U2"}, {"token", "tok-654321"}, {"role_id", 99}, {"order_id", "B"}};
            return FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}}));
        });
        f.delegate.calls.clear();
        f.propsSdk.calls.clear();
        f.channel.calls.clear();
        // Setting up the session may already have had a reply on this path, so the test waits for
        // one more than the present count.
        const int before = f.handledReplies.count(path);

        if (path == "/login/index") {
            f.core()->nvjh_lightLoginStart();
            QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.contains("login"); }));
            f.channel.loginSuccess(QJsonValue(1700000000), QJsonValue("player"), QJsonValue("sign"), QJsonValue(1));
        } else if (path == "/role/index") {
            f.core()->nvjh_superRoleUpdate(f.roleMessage());
        } else {
            f.core()->nvjh_superOrder(R"({"good_id":"P5","good_name":"月卡","game_order_sn":"G-2","money":"30"})");
        }
        // Waits until the client has handled the reply. Checking earlier would pass simply because
        // the reply had not arrived yet.
        QVERIFY(f.waitForReply(path, before + 1));

        QCOMPARE(f.core()->super_user_id(), QString(""));
        QVERIFY(f.core()->roleModel().role_id.isEmpty());
        QVERIFY(f.core()->payModel().superOrderID.isEmpty());
        // One logout and nothing else: the dropped reply leads to no login, no role or order
        // answer and no second logout.
        QCOMPARE(f.delegate.calls, QStringList{"logout"});
        QVERIFY(!f.propsSdk.calls.contains("role"));
        QVERIFY(!f.channel.calls.contains("setRole"));
        QVERIFY(!f.channel.calls.contains("pay"));
        QVERIFY(StatusToast::core().shown().isEmpty());
    }
};

H5HOST_TEST(CoreSignInTest)

#include "tst_coresignin.moc"
