/*
 * Drives the sandbox's channel server through sign-in, registration, real-name, sub-account,
 * play-time, password-reset and user-centre calls and compares the exact answers. Each test builds
 * its own SandboxFixture and then speaks either through SandboxCalls and TJLoginAPI, whose
 * callbacks fill an Outcome, or through channel posts whose JSON is read field by field. Time
 * moves only when a test advances the fixture's clock, so expiry needs no real waiting. Some
 * application calls take the current user from the shared ShareVale, so a test sets the name there
 * before making them.
 */
#include "SandboxFixture.h"

#include "ShareVale.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Asks for the shared instance on each use. A reference kept between tests would outlive the
// instance that cleanup destroys.
ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// Lists an account's sub-accounts in game 3001. A success carries code 1 and the rows in data; a
// refusal carries its text in msg.
QJsonObject subAccounts(SandboxFixture &f, const QString &account)
{
    return f.channel("login/xiaohao", {{"z", account}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"}, {"t", "ios"}});
}

// Tells the server which sub-account the player enters with. The reply's a is 1 when it is
// accepted and 0 or -1 when not, with the text in b. It must go by channelPlain, since this path
// cannot read the body that f.channel sends.
QJsonObject check(SandboxFixture &f, const QString &account, const QString &sub)
{
    return f.channelPlain("Index/adddllog", {{"username", account}, {"cpsId", "demo"}, {"gid", "3001"},
                                             {"xh", sub}, {"login_device", "3"}, {"imeil", "idfa"}});
}

} // namespace

// The channel server's sign-in calls, through the application's own channel calls and
// transports.
class SandboxChannelTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so a user name left in the
    // store does not reach the next one.
    void cleanup() { ShareVale::distroyInstance(); }

    // A code belongs to one phone and one purpose, the second argument of requestCode: 8 signs in,
    // 5 resets a password, 4 binds a phone. It ends with a successful sign-in, with the fifth
    // wrong try, or 300 seconds after it was issued.
    void phoneCodeSignInTakesTheIssuedCodeOnceBeforeItExpires()
    {
        SandboxFixture f;
        const QString phone = "13900000009";
        QCOMPARE(SandboxCalls::requestCode("1390000", "8").message, QString("请输入正确的手机号"));
        QCOMPARE(SandboxCalls::requestCode(phone, "8").result.mesage, QString("验证码已发送"));
        // One wrong try leaves the code usable, as the sign-in with the right one below shows.
        QCOMPARE(SandboxCalls::phoneSignIn(phone, "000000").message, QString("验证码错误"));

        const auto signedIn = SandboxCalls::phoneSignIn(phone, "123456");
        QVERIFY(signedIn.succeeded);
        QCOMPARE(signedIn.result.userName, phone);
        // The account was created by this sign-in, so the password comes from the server and not
        // from the user. It has to meet the six-character minimum that registration enforces.
        QVERIFY(signedIn.result.urserPwd.size() >= 6);
        QCOMPARE(signedIn.result.rz, QString("1")); // a new account is asked for its real name
        // The successful sign-in used the code up, so the right digits are now answered as if no
        // code had been asked for.
        QCOMPARE(SandboxCalls::phoneSignIn(phone, "123456").message, QString("请先获取验证码"));

        SandboxCalls::requestCode(phone, "8");
        // The clock takes milliseconds, so this is 300 seconds. The code is already refused at
        // exactly that age, which makes the limit exclusive.
        f.time.advance(300 * 1000);
        QCOMPARE(SandboxCalls::phoneSignIn(phone, "123456").message, QString("验证码已过期，请重新获取"));

        // A code for a password reset does not sign in.
        SandboxCalls::requestCode("13800000001", "5");
        // The digits are right and the phone is a known one; the purpose alone differs, and the
        // answer is the same as for a phone without a code.
        QCOMPARE(SandboxCalls::phoneSignIn("13800000001", "123456").message, QString("请先获取验证码"));
        // Five wrong tries use a code up.
        SandboxCalls::requestCode(phone, "8");
        // Tries one to four get the plain refusal. The fifth gets its own message and discards the
        // code, so the correct digits after it find nothing to match.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(SandboxCalls::phoneSignIn(phone, "000000").message, QString("验证码错误"));
        QCOMPARE(SandboxCalls::phoneSignIn(phone, "000000").message, QString("验证码错误次数过多，请重新获取"));
        QCOMPARE(SandboxCalls::phoneSignIn(phone, "123456").message, QString("请先获取验证码"));
    }

    void passwordSignIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");   // empty: refused
        QTest::addColumn<QString>("refusal");
        // Compared for refused rows only; the 1 in the accepted rows is not checked.
        QTest::addColumn<int>("code");
        QTest::newRow("name") << "demo001" << "demo1234" << "demo001" << "" << 1;
        // A phone number is resolved to its owner, so the result names demo001 and not the number
        // that was typed.
        QTest::newRow("phone as name") << "13800000001" << "demo1234" << "demo001" << "" << 1;
        QTest::newRow("wrong password") << "demo001" << "demo12345" << "" << "密码错误" << -2;
        QTest::newRow("unknown name") << "nobody99" << "demo1234" << "" << "用户不存在" << -1;
    }

    void passwordSignIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        QFETCH(int, code);
        SandboxFixture f;
        const auto outcome = SandboxCalls::passwordSignIn(name, password);
        // Tells an answer that never came from a refusal, which also leaves succeeded false.
        QVERIFY(outcome.done);
        QCOMPARE(outcome.succeeded, !account.isEmpty());
        if (outcome.succeeded) {
            QCOMPARE(outcome.result.userName, account);
            QCOMPARE(outcome.result.urserPwd, password);
            QVERIFY(!outcome.result.sid.isEmpty());
            // Read from the store and not from the result, unlike the checks above.
            QVERIFY(store().iosWapBoxUrl().endsWith("/gamebox"));
        } else {
            QCOMPARE(outcome.message, refusal);
            QCOMPARE(outcome.code.toInt(), code);
        }
    }

    // The suggested name is not taken by being suggested, and a refused attempt does not take it
    // either: the same name fails with a short password and then registers. Only the success makes
    // it a duplicate.
    void registrationTakesAFreeNameAndAProperPassword()
    {
        SandboxFixture f;
        const QJsonObject suggestion = f.channel("login/oneRegister", {{"z", "2001"}});
        QCOMPARE(suggestion.value("z").toInt(), 1);
        const QString name = suggestion.value("b").toString();
        QVERIFY(name.startsWith("tj"));

        // Waits before returning because the callbacks report into this local outcome; the caller
        // gets it once an answer is in.
        auto registerAccount = [](const QString &n, const QString &p) {
            SandboxCalls::Outcome<RegisterResult> outcome;
            TJLoginAPI::registerNewWithUsername(n, p, outcome.success(), outcome.failed());
            outcome.wait();
            return outcome;
        };
        // Five characters, one under the minimum. The name is valid here, so the password rule
        // alone decides.
        QCOMPARE(registerAccount(name, "12345").message, QString("密码不能少于6位"));
        QCOMPARE(registerAccount("ab", "secret1").message, QString("用户名须为6-16位字母、数字或下划线"));
        const auto registered = registerAccount(name, "secret1");
        QVERIFY(registered.succeeded);
        QCOMPARE(registered.result.userName, name);
        QCOMPARE(registerAccount(name, "secret1").message, QString("用户名已存在"));
        // Names from the seed data count as taken just like those registered during the test.
        QCOMPARE(registerAccount("demo001", "secret1").message, QString("用户名已存在"));
        QVERIFY(SandboxCalls::passwordSignIn(name, "secret1").succeeded);
    }

    void realNameCheckVerifiesTheAccount()
    {
        SandboxFixture f;
        const auto before = SandboxCalls::passwordSignIn("demo002", "demo1234");
        QCOMPARE(before.result.rz, QString("1"));
        QVERIFY(before.result.isMustRZ);

        // realName has no account argument: the call is made for the user name in the store, so
        // this must come first.
        store().setUserName("demo002");
        // Each row breaks one rule. The last character of a number follows from the other 17: for
        // 11010519491231002X their weighted sum is 167, which leaves 2 modulo 11 and so gives X,
        // not the 1 of the first row. The two rows with bad dates end in a correct check
        // character, so the date alone gets them refused.
        const struct {
            const char *name;
            const char *number;
            const char *refusal;
        } refused[] = {
            {"张三", "110105194912310021", "身份证号码不正确"},  // check character
            {"张三", "110105194902300020", "身份证号码不正确"},  // 30 February
            {"张三", "110105203001010028", "身份证号码不正确"},  // born in the future
            {"张三", "11010519491231002", "身份证号码不正确"},   // 17 characters
            {"Zhang San", "11010519491231002X", "请输入正确的姓名"},
            {"张", "11010519491231002X", "请输入正确的姓名"},
        };
        for (const auto &r : refused)
            QCOMPARE(SandboxCalls::realName(QString::fromUtf8(r.name), r.number).message, QString::fromUtf8(r.refusal));

        // The number ends in a small x, which is accepted like the capital.
        const auto verified = SandboxCalls::realName("张三", "11010519491231002x");
        QVERIFY(verified.succeeded);
        // The two flags run opposite ways: rzStatus 1 means verified, while rz 1 in a sign-in
        // result means the check is still due. A fresh sign-in is needed to see rz turn to 0.
        QCOMPARE(verified.result.rzStatus, QString("1"));
        const auto after = SandboxCalls::passwordSignIn("demo002", "demo1234");
        QCOMPARE(after.result.rz, QString("0"));
        QVERIFY(!after.result.isMustRZ);

        // A minor's number limits the play time.
        QCOMPARE(SandboxCalls::realName("李四", "110105201006010036").result.lmitTime, QString("90"));
        // The name and number passed a moment ago; with an unknown account in the store they are
        // refused for the account.
        store().setUserName("nobody99");
        QCOMPARE(SandboxCalls::realName("张三", "11010519491231002X").message, QString("用户不存在"));
    }

    void subAccountsAreListedAddedAndChecked()
    {
        SandboxFixture f;
        const QJsonObject list = subAccounts(f, "demo001");
        QCOMPARE(list.value("code").toInt(), 1);
        const QJsonArray rows = list.value("data").toArray();
        QCOMPARE(rows.size(), 3);
        for (const QJsonValue &row : rows) {
            QCOMPARE(row.toObject().value("sign").toString().size(), 32);
            QVERIFY(!row.toObject().value("login_time").toString().isEmpty());
            // No sub-account has been entered yet, so none is marked as the last one used.
            QCOMPARE(row.toObject().value("lasttime").toInt(), 0);
        }
        QCOMPARE(subAccounts(f, "nobody99").value("msg").toString(), QString("用户不存在"));

        // Expected a and b for each choice: 1 is accepted, -1 is a frozen sub-account, and 0
        // covers a sub-account that is not the account's own as well as an unknown account.
        const struct {
            const char *account;
            const char *sub;
            int a;
            const char *b;
        } checks[] = {
            {"demo001", "xh100002", 1, "登录成功"},
            {"demo001", "xh100003", -1, "该小号已被冻结，请联系客服"},
            {"demo001", "xh100004", 0, "小号不存在"}, // another account's
            {"demo001", "xh999999", 0, "小号不存在"},
            {"nobody99", "xh100002", 0, "用户不存在"},
        };
        for (const auto &c : checks) {
            const QJsonObject reply = check(f, c.account, c.sub);
            QCOMPARE(reply.value("a").toInt(), c.a);
            QCOMPARE(reply.value("b").toString(), QString::fromUtf8(c.b));
        }
        // Only the accepted check leaves a mark. The frozen xh100003 was tried after xh100002 and
        // still reads 0.
        for (const QJsonValue &row : subAccounts(f, "demo001").value("data").toArray()) {
            const QJsonObject sub = row.toObject();
            QCOMPARE(sub.value("lasttime").toInt(), sub.value("username") == "xh100002" ? 1 : 0);
        }

        auto add = [&](const QString &name) {
            return f.channel("login/addxiaohao", {{"z", "demo001"}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"},
                                                  {"x", name}, {"t", "ios"}});
        };
        // The name has exactly eight characters, the longest allowed. The limit counts characters
        // and not bytes, since these eight take 24 bytes in UTF-8.
        const QJsonObject added = add("八个字的小号名字");
        QCOMPARE(added.value("code").toInt(), 1);
        // The reply to an addition is the whole list, the three seeded rows plus the new one,
        // which comes last.
        QCOMPARE(added.value("data").toArray().size(), 4);
        QCOMPARE(added.value("data").toArray().last().toObject().value("nickname").toString(), QString("八个字的小号名字"));
        QCOMPARE(add("八个字的小号名字").value("msg").toString(), QString("小号名称已存在"));
        QCOMPARE(add("九个字的小号名字呀").value("msg").toString(), QString("名称不能超过8个字符"));
        QCOMPARE(add("").value("code").toInt(), 0);
        const QString newSub = added.value("data").toArray().last().toObject().value("username").toString();
        subAccounts(f, "demo001");
        QCOMPARE(check(f, "demo001", newSub).value("a").toInt(), 1);
    }

    void noticeRoleReportHeartbeatAndLogout()
    {
        SandboxFixture f;
        store().setUserName("demo003");
        store().setSubUserName("xh100005");

        SandboxCalls::Outcome<GetNotice> notice;
        TJLoginAPI::GetNoticeWithSuccess(notice.success(), notice.failedWithCode());
        QVERIFY(notice.wait());
        QVERIFY(!notice.result.content.isEmpty());
        QCOMPARE(notice.result.noticeId, QString("1"));

        auto reportRole = [](const QVariantMap &role) {
            // The success block of this call takes no argument, so the outcome is marked by hand
            // instead of through success().
            SandboxCalls::Outcome<bool> outcome;
            TJLoginAPI::SetRoleInfoWithInfoDic(role, [&outcome] { outcome.done = outcome.succeeded = true; },
                                               outcome.failed());
            outcome.wait();
            return outcome;
        };
        const QVariantMap role{{"roleId", "88"}, {"roleName", "勇者"}, {"roleLevel", "30"},
                               {"zoneId", "S1"}, {"zoneName", "一区"}};
        QVERIFY(reportRole(role).succeeded);
        // The user in the store is still demo003, so a role reported for this sub-account does not
        // fit the account and is refused.
        store().setSubUserName("xh100001"); // demo001's
        QCOMPARE(reportRole(role).message, QString("信息错误"));

        // The minor's 90 minutes: 45 heartbeats of 2 minutes, the last one ends play.
        for (int i = 0; i < 44; ++i)
            QCOMPARE(f.channel("login/setTime", {{"n", "demo003"}, {"g", "3001"}}).value("z").toInt(), 1);
        // Stays empty until the block is called, which tells a missing answer from an empty
        // message.
        std::optional<QString> ended;
        // The 45th heartbeat goes through the application's own call. The 44 before it used up 88
        // of the 90 minutes, so this one reaches the limit and brings the message.
        TJLoginAPI::doUploadUserOlineTimeBlock([&ended](const QString &message) { ended = message; });
        QVERIFY(TestSupport::waitFor([&] { return ended.has_value(); }));
        QVERIFY(ended->contains("游戏时间已用完"));
        QCOMPARE(SandboxCalls::passwordSignIn("demo003", "demo1234").code.toInt(), -3);

        // Logout ends the checked-in sign: the aggregation service refuses it afterwards.
        const QJsonObject row = f.checkIn("demo001", "xh100001");
        // Logout acts for the user in the store, which is still demo003 here; the sign to be ended
        // was issued to demo001.
        store().setUserName("demo001");
        TJLoginAPI::LonginOutSendToService();
        // The emptied user name is the signal that the logout has gone through; the sign is tried
        // only after that.
        QVERIFY(TestSupport::waitFor([] { return store().userName().isEmpty(); }));
        QCOMPARE(f.aggregationSignIn(row).value("msg").toString(), QString("登录验证失败，请重新登录"));
    }

    void passwordResetNeedsAKnownPhoneAndItsCode()
    {
        SandboxFixture f;
        QCOMPARE(SandboxCalls::requestCode("13900000000", "5").message, QString("该手机号未注册"));
        // Purpose 4 is for binding, which needs a phone no account holds. The same number is
        // accepted on the next line for a reset.
        QCOMPARE(SandboxCalls::requestCode("13800000001", "4").message, QString("该手机号已被绑定"));
        QVERIFY(SandboxCalls::requestCode("13800000001", "5").succeeded);
        auto reset = [&](const QString &phone, const QString &code, const QString &password) {
            return f.channel("Sdkhome/forgetpassword", {{"phone", phone}, {"yzm", code}, {"password", password}});
        };
        // This and the next two refusals leave the code alive: a short password, one wrong code
        // and an unregistered phone. The reset after them still succeeds with the code requested
        // above.
        QCOMPARE(reset("13800000001", "123456", "12345").value("b").toString(), QString("密码不能少于6位"));
        QCOMPARE(reset("13800000001", "654321", "newpass1").value("b").toString(), QString("验证码错误"));
        QCOMPARE(reset("13900000000", "123456", "newpass1").value("b").toString(), QString("该手机号未注册"));
        const QJsonObject done = reset("13800000001", "123456", "newpass1");
        QCOMPARE(done.value("a").toInt(), 1);
        QVERIFY(SandboxCalls::passwordSignIn("demo001", "newpass1").succeeded);
        QCOMPARE(SandboxCalls::passwordSignIn("demo001", "demo1234").message, QString("密码错误"));
    }

    void userCentreCallsKeepTheAccountsPhoneAndSubAccounts()
    {
        SandboxFixture f;
        const QVariantMap home{{"username", "demo001"}, {"appid", "2001"}, {"gid", "3001"}, {"cpsId", "demo"}};
        QJsonObject reply = f.channel("sdkhome/index", home);
        QCOMPARE(reply.value("a").toInt(), 1);
        const QJsonObject user = reply.value("c").toObject().value("uinfo").toObject();
        QCOMPARE(user.value("user_login").toString(), QString("demo001"));
        // The first three and last four digits stay, so 13800000001 is shown as 138****0001.
        QCOMPARE(user.value("mobile").toString(), QString("138****0001"));
        QCOMPARE(user.value("money").toInt(), 1000);
        QVERIFY(user.value("vippic").toString().endsWith("/images/vip3.png"));
        QCOMPARE(reply.value("c").toObject().value("coupon").toObject().value("count").toInt(), 2);
        QCOMPARE(f.channel("sdkhome/index", {{"username", "demo001"}, {"gid", "9"}}).value("b").toString(),
                 QString("游戏不存在"));
        QCOMPARE(f.get(user.value("avatar").toString()).status, 200);

        // Unbinding: the code goes to the bound phone, asked for by the account's name.
        QCOMPARE(f.channelPlain("Sdkhome/yzm", {{"sj", ""}, {"username", "demo001"}, {"type", "7"}}).value("a").toInt(), 1);
        // A wrong code neither unbinds the phone nor uses up the code, which works on the next
        // call.
        QCOMPARE(f.channel("Sdkhome/jiebang", {{"username", "demo001"}, {"code", "111111"}}).value("b").toString(),
                 QString("验证码错误"));
        QCOMPARE(f.channel("Sdkhome/jiebang", {{"username", "demo001"}, {"code", "123456"}}).value("a").toInt(), 1);
        QVERIFY(f.sandbox().accounts().byName("demo001")->phone.isEmpty());
        QCOMPARE(f.channelPlain("Sdkhome/yzm", {{"sj", ""}, {"username", "demo001"}, {"type", "7"}}).value("b").toString(),
                 QString("该账号未绑定手机号"));

        // Binding: a free phone and its code.
        const auto bind = [&](const QString &tel, const QString &code) {
            return f.channel("Sdkhome/bdtel", {{"username", "demo001"}, {"tel", tel}, {"newcode", code}});
        };
        // The number belongs to another account and is refused for that, although no code was
        // requested for it either. The free number below gets as far as the missing code.
        QCOMPARE(bind("13800000002", "123456").value("b").toString(), QString("该手机号已被绑定"));
        QCOMPARE(bind("13900000001", "123456").value("b").toString(), QString("请先获取验证码"));
        SandboxCalls::requestCode("13900000001", "4");
        QCOMPARE(bind("13900000001", "123456").value("a").toInt(), 1);
        QCOMPARE(f.sandbox().accounts().byName("demo001")->phone, QString("13900000001"));
        // No code was requested for this number, yet the answer names the phone already bound:
        // that rule is checked before the code.
        QCOMPARE(bind("13900000003", "123456").value("b").toString(), QString("请先解绑原手机号"));

        // Sub-accounts with the role last reported, renamed with the account's own checks.
        const QJsonArray rows = f.channel("Sdkhome/myxiaohao", home).value("c").toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toObject().value("rolename").toString(), QString("剑影"));
        const auto rename = [&](const QString &sub, const QString &nickname) {
            return f.channel("Sdkhome/editxiaohao", {{"username", "demo001"}, {"gid", "3001"}, {"appid", "2001"},
                                                     {"xiaohao", sub}, {"nickname", nickname}});
        };
        QCOMPARE(rename("xh100001", "勇者二号").value("b").toString(), QString("小号名称已存在"));
        QCOMPARE(rename("xh100004", "别人的").value("b").toString(), QString("小号不存在"));
        QCOMPARE(rename("xh100001", "一二三四五六七八九").value("b").toString(), QString("名称不能超过8个字符"));
        QCOMPARE(rename("xh100001", "勇者一号").value("a").toInt(), 1);
        QCOMPARE(rename("xh100001", "新名字").value("a").toInt(), 1);
        // Read from the sandbox's own accounts, so the rename is seen in the stored data and not
        // just in a reply.
        QCOMPARE(f.sandbox().accounts().byName("demo001")->subAccounts.first().nickname, QString("新名字"));
    }

    void bodiesPagesAndGamesAreCheckedAsTheServerDoes()
    {
        SandboxFixture f;
        const QString base = f.sandbox().channelBase();
        // Each call has one transport; a body in the other form cannot be read.
        QCOMPARE(f.postForm(base + "login/dologin", {{"z", "demo001"}, {"b", "demo1234"}}).status, 400);
        // The reverse case: a path that reads plain bodies gets the other form, and the helper
        // finds no object in the answer.
        QCOMPARE(f.channel("Index/adddllog", {{"username", "demo001"}}), QJsonObject());
        QCOMPARE(f.post(base + "login/dologin", "text/html", "not a channel body").status, 400);
        QCOMPARE(f.postForm(base + "login/unknown", {}).status, 404);
        // A proper call still works after the unreadable bodies and the unknown path.
        QCOMPARE(subAccounts(f, "demo001").value("code").toInt(), 1);
        QCOMPARE(f.channel("login/xiaohao", {{"z", "demo001"}, {"c", "9"}}).value("msg").toString(),
                 QString("游戏不存在"));
        QCOMPARE(f.channel("login/oneRegister", {{"z", "9"}}).value("b").toString(), QString("应用不存在"));

        for (const char *page : {"Agreement/xieyi", "Agreement/Information2", "Agreement/rw"}) {
            const SandboxFixture::Reply reply = f.get(base + page);
            QCOMPARE(reply.status, 200);
            QVERIFY2(reply.body.contains("<title>"), page);
        }
        QCOMPARE(f.get(base + "Agreement/none").status, 404);
    }
};

H5HOST_TEST(SandboxChannelTest)

#include "tst_sandboxchannel.moc"
