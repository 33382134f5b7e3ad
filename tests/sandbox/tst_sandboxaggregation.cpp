/*
 * Checks how the sandbox answers signed form requests: which ones it accepts, and which refusal
 * message each bad one gets. The helpers build a role or order form that is already correctly
 * signed, so a test can spoil a single field and see which check stops it. The accepted path runs
 * in a fixed order: a sub-account is checked in, signs in to get its super_user_id, reports its
 * role, then orders. The refusal test walks the same path first, so that its bad requests fail for
 * the intended reason. Secret comparison and the startup and age notices are tested on their own.
 */
#include "SandboxFixture.h"

#include "AggregationSignature.h"
#include "SecretMatch.h"
#include "Settings.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Used as a default argument below, so the setting is read again at each call that leaves the key
// out, not once at load time.
QString signKey()
{
    return Settings::value("aggregation", "sign_key");
}

// The sign covers the user, game_id, service_id and random, and the literals passed to roleSign
// must stay equal to those fields. Name, level and power are outside it, so a test can change them
// and still get past the signature check.
SandboxFixture::Form roleForm(const QString &user, const QString &key = signKey())
{
    return {{"super_user_id", user}, {"game_id", "1001"}, {"service_id", "S1"}, {"service_name", "一区"},
            {"role_id", "R7"}, {"role_name", "勇者"}, {"role_level", "30"}, {"power_value", "900"},
            {"describe", ""}, {"money", "1"}, {"experience", "1"}, {"random", "12345"},
            {"sign", AggregationSignature::roleSign(user, "1001", "S1", "12345", key)}, {"os_type", "2"}};
}

// The signed values are the user, platform_id, order number, game_id and random. Neither money nor
// role_id is among them: an order changed to role R8 still carries a valid sign and is refused for
// the role instead.
SandboxFixture::Form orderForm(const QString &user, const QString &orderSn, const QString &money = "30",
                               const QString &key = signKey())
{
    return {{"good_id", "P5"}, {"good_name", "月卡"}, {"platform_id", "256"}, {"game_id", "1001"},
            {"game_order_sn", orderSn}, {"package", "com.example.h5host"}, {"super_user_id", user},
            {"power_value", "900"}, {"money", money}, {"service_id", "S1"}, {"service_name", "一区"},
            {"role_id", "R7"}, {"role_name", "勇者"}, {"remark", ""}, {"os_type", "2"}, {"random", "54321"},
            {"sign", AggregationSignature::orderSign(user, "256", orderSn, "1001", "54321", key)}};
}

// Works on its own copy of the form and leaves the sign as it was, so changing a signed field
// makes the sign stale. That is how the "changed after signing" cases arise. A key the form lacks
// is not added; the form comes back unchanged.
SandboxFixture::Form with(SandboxFixture::Form form, const QString &key, const QString &value)
{
    for (auto &pair : form) {
        if (pair.first == key)
            pair.second = value;
    }
    return form;
}

} // namespace

// The aggregation service and the props service's age notice, over HTTP.
class SandboxAggregationTest : public QObject
{
    Q_OBJECT
private slots:
    // The comparison every signature, token, password and code check of the sandbox uses.
    void secretsMatchOnlyWhole_data()
    {
        // Qt Test runs secretsMatchOnlyWhole once per row. QFETCH looks columns up by name and
        // type, so these must agree with the variables there.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("match");
        const QString sign = "5f2b8c1e9d4a7b3c6e0f1a2b3c4d5e6f";
        QTest::newRow("same") << sign << sign << true;
        QTest::newRow("last character") << sign.chopped(1) + "0" << sign << false;
        QTest::newRow("first character") << "6" + sign.mid(1) << sign << false;
        // The sign has 32 characters, so this is all of it but the last: a comparison that stopped
        // at the end of the shorter string would accept it.
        QTest::newRow("a prefix") << sign.left(31) << sign << false;
        QTest::newRow("longer") << sign + "0" << sign << false;
        QTest::newRow("empty given") << "" << sign << false;
        QTest::newRow("both empty") << "" << "" << true;
        QTest::newRow("case") << sign.toUpper() << sign << false;
        QTest::newRow("chinese password") << "密码123" << "密码123" << true;
        // Three characters against two. A comparison of C strings would stop at the NUL and call
        // them equal.
        QTest::newRow("nul inside") << QString("ab") + QChar(0) << "ab" << false;
    }
    void secretsMatchOnlyWhole()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFETCH(bool, match);
        QCOMPARE(SecretMatch::equals(given, expected), match);
    }

    void signInRoleAndOrderOfACheckedInSubAccount()
    {
        // Each test makes its own fixture and starts with no orders, which is why order number G-1
        // is accepted here and again in the refusal test.
        SandboxFixture f;
        const QJsonObject row = f.checkIn("demo001", "xh100001");
        const QJsonObject login = f.aggregationSignIn(row);
        // The code is compared as a string. toString() gives an empty string for a JSON number, so
        // a numeric 200 would fail.
        QCOMPARE(login.value("code").toString(), QString("200"));
        const QString user = login.value("data").toObject().value("super_user_id").toString();
        QVERIFY(!user.isEmpty());
        QVERIFY(login.value("data").toObject().value("token").toString().size() >= 6);
        // The same sub-account signs in as the same aggregation user.
        QCOMPARE(f.aggregationSignIn(f.checkIn("demo001", "xh100001")).value("data").toObject().value("super_user_id"),
                 QJsonValue(user));

        const QString base = f.sandbox().aggregationBase();
        const QJsonObject role = f.postForm(base + "/role/index", roleForm(user)).json();
        QCOMPARE(role.value("code").toString(), QString("200"));
        const QJsonValue roleId = role.value("data").toObject().value("role_id");
        QVERIFY(roleId.isDouble());
        // Reporting the role again at level 31 must return the same data, role_id included: an
        // update, not a second role. The level is not signed, so the old sign still holds.
        QCOMPARE(f.postForm(base + "/role/index", with(roleForm(user), "role_level", "31")).json().value("data"),
                 role.value("data"));

        const QJsonObject order = f.postForm(base + "/order/index", orderForm(user, "G-1")).json();
        QCOMPARE(order.value("code").toString(), QString("200"));
        QVERIFY(!order.value("data").toObject().value("order_id").toString().isEmpty());

        // The enter check carries no sign; the refusal test shows that it does look up the user.
        const QJsonObject enter = f.postForm(base + "/login/enter", {{"game_id", "1001"}, {"super_user_id", user},
                                                                     {"service_id", "S1"}, {"service_name", "一区"}})
                                      .json();
        QCOMPARE(enter.value("code").toString(), QString("200"));
    }

    void refusalsCarryCode400AndTheReason()
    {
        SandboxFixture f;
        const QString base = f.sandbox().aggregationBase();
        const QJsonObject row = f.checkIn("demo001", "xh100001");
        const QString user = f.aggregationSignIn(row).value("data").toObject().value("super_user_id").toString();
        // The id goes into the later forms and their signs, so an empty one stops the test here,
        // before it can show up as misleading refusals.
        QVERIFY(!user.isEmpty());
        // The role and order G-1 must be accepted before the cases run. Without the role, orders
        // would be refused as unreported; without G-1, there would be no used number to repeat.
        QCOMPARE(f.postForm(base + "/role/index", roleForm(user)).json().value("code").toString(), QString("200"));
        QCOMPARE(f.postForm(base + "/order/index", orderForm(user, "G-1")).json().value("code").toString(),
                 QString("200"));

        const QString wrongKey(32, QLatin1Char('0'));
        // A sub-account listed but never checked in by the picker.
        QJsonObject listedOnly = f.checkIn("demo001", "xh100002");
        // Runs after the check-in on purpose: listedOnly keeps the sign and login_time from before
        // this call, and the second case presents them as outdated.
        f.channel("login/xiaohao", {{"z", "demo001"}, {"c", "3001"}});
        // The unknown game is sent with a bad token too, yet the game is the reason expected. G-2
        // can appear in several order cases because none of them is accepted.
        const struct {
            const char *name;
            QString path;
            SandboxFixture::Form form;
            QString msg;
        } cases[] = {
            {"token that is not the sign", "/login/index",
             {{"game_id", "1001"}, {"token", "forged-token"}, {"platform_id", "256"},
              {"uid", "xh100001"}, {"channel_code", row.value("login_time").toString()}},
             "登录验证失败，请重新登录"},
            {"sign issued again since the check", "/login/index",
             {{"game_id", "1001"}, {"token", listedOnly.value("sign").toString()}, {"platform_id", "256"},
              {"uid", "xh100002"}, {"channel_code", listedOnly.value("login_time").toString()}},
             "登录验证失败，请重新登录"},
            {"unknown game", "/login/index",
             {{"game_id", "9"}, {"token", "t"}, {"platform_id", "256"}, {"uid", "xh100001"}}, "游戏不存在"},
            {"role signed with another key", "/role/index", roleForm(user, wrongKey), "签名错误"},
            {"role field changed after signing", "/role/index", with(roleForm(user), "service_id", "S2"), "签名错误"},
            {"role of an unknown user", "/role/index", roleForm("999999"), "用户不存在"},
            {"role without a name", "/role/index", with(roleForm(user), "role_name", ""), "缺少参数role_name"},
            {"order signed with another key", "/order/index", orderForm(user, "G-2", "30", wrongKey), "签名错误"},
            {"order number changed after signing", "/order/index", with(orderForm(user, "G-2"), "game_order_sn", "G-3"),
             "签名错误"},
            {"order of a role never reported", "/order/index", with(orderForm(user, "G-2"), "role_id", "R8"),
             "角色未上报"},
            {"order without an amount", "/order/index", orderForm(user, "G-2", "0"), "金额错误"},
            {"order number used before", "/order/index", orderForm(user, "G-1"), "订单号重复"},
            {"enter check of an unknown user", "/login/enter",
             {{"game_id", "1001"}, {"super_user_id", "999999"}, {"service_id", "S1"}, {"service_name", "一区"}},
             "用户不存在"},
        };
        for (const auto &c : cases) {
            const QJsonObject reply = f.postForm(base + c.path, c.form).json();
            // QVERIFY2 names the failing case, and returns from the test at once, so the cases
            // after it are not run.
            QVERIFY2(reply.value("code").toString() == "400", c.name);
            QVERIFY2(reply.value("msg").toString() == c.msg, qPrintable(QString(c.name) + ": " + reply.value("msg").toString()));
        }
    }

    void startupAndAgeNotices()
    {
        SandboxFixture f;
        const QJsonObject init = f.postForm(f.sandbox().aggregationBase() + "/init",
                                            {{"platform_id", "256"}, {"game_id", "1001"}, {"os_type", "2"}})
                                     .json();
        QCOMPARE(init.value("code").toString(), QString("200"));
        const QJsonObject notice = init.value("data").toObject().value("notice_data").toObject();
        QCOMPARE(notice.value("notice_type").toString(), QString("1"));
        QVERIFY(!notice.value("notice_title").toString().isEmpty());
        QCOMPARE(f.postForm(f.sandbox().aggregationBase() + "/init", {{"platform_id", "256"}, {"game_id", "7"}})
                     .json()
                     .value("code")
                     .toString(),
                 QString("400"));

        const QJsonObject age = f.get(f.sandbox().propsBase() + "/notice/index?game_id=1001&platform_id=256").json();
        QCOMPARE(age.value("code").toString(), QString("200"));
        QVERIFY(!age.value("data").toObject().value("title").toString().isEmpty());
        QVERIFY(!age.value("data").toObject().value("content").toString().isEmpty());
        // The game is the same as in the accepted request and only the platform differs, so the
        // message has to name the platform.
        QCOMPARE(f.get(f.sandbox().propsBase() + "/notice/index?game_id=1001&platform_id=1").json().value("msg"),
                 QJsonValue("平台不存在"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class
// definition.
H5HOST_TEST(SandboxAggregationTest)

#include "tst_sandboxaggregation.moc"
