/*
 * Checks the channel's sign-in and payment calls against a fake server: which path and keys a call
 * sends, how a reply's fields become records, and what text and code the caller gets on a refusal,
 * an unreadable reply or an unreachable server. A test stores a reply under its path, makes the
 * call and waits until a block fills an Answer, while requests are read back from the server as
 * decoded parameters. The player's names and token live in the shared ShareVale store, which calls
 * read from and some replies write to. init therefore sets the names and cleanup destroys the
 * instance.
 */
#include "DeviceInfo.h"
#include "GameDetail.h"
#include "FakeChannelServer.h"
#include "Keychain.h"
#include "PayWay.h"
#include "QuickPay.h"
#include "NetWorkManager.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJLoginAPI.h"
#include "TJPayAPI.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserDefaults.h"
#include "WeiXinInfo.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

namespace {

// Looked up at each use and not kept, because cleanup destroys the instance and a stored reference
// would dangle.
ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// What the blocks of one call received.
struct Answer {
    QString block; // "success", "failed" or "" while none ran
    // The text handed to the failed block, or one that a test's own success block chooses to keep.
    QString message;
    // Undefined differs even from a JSON null, so a block that brought no code can be told from
    // one that brought an empty one.
    QJsonValue code = QJsonValue(QJsonValue::Undefined);

    // The returned block holds the address of this Answer, so the Answer must stay where it is
    // until the call has reported. Clearing it by assignment is fine, as that keeps the address.
    TJAPICommon::Failed failed()
    {
        return [this](const QString &m) { set("failed", m); };
    }
    // Like failed(), but the code keeps its JSON type, so a test can tell the number -1 from a
    // text.
    TJAPICommon::FailedWithCode failedWithCode()
    {
        return [this](const QString &m, const QJsonValue &c) {
            set("failed", m);
            code = c;
        };
    }
    // The block's name is what wait() watches. Without a second argument the message is emptied as
    // well; the code is left as it was.
    void set(const QString &which, const QString &m = QString())
    {
        block = which;
        message = m;
    }
    // Long enough for a sanitized build to inflate a reply of a few megabytes on a busy machine.
    bool wait() { return TestSupport::waitFor([this] { return !block.isEmpty(); }, 20000); }
    // Sets the server's reply to path, clears this answer, makes the call and waits for a block.
    bool answer(FakeChannelServer &server, const QString &path, const QJsonObject &reply, const std::function<void()> &call)
    {
        // The reply has to be in place before the call goes out. The old answer must be cleared
        // first too, since a block name left over from the last call would end the wait at once.
        server.reply(path, reply);
        *this = {};
        call();
        return wait();
    }
};

// Asked of DeviceInfo instead of written out, so the expected requests fit whatever identifier the
// machine reports.
const QString kIdfa = DeviceInfo::advertisingIdentifier();

} // namespace

class ChannelCallsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The requests checked below carry player01 and sub01, which reach them from the store and
        // not through arguments.
        store().setUserName("player01");
        store().setSubUserName("sub01");
    }

    void cleanup() { ShareVale::distroyInstance(); }

    // Each row makes one call with empty blocks, and the request that arrives is compared as a
    // whole, so a surplus key fails just as a missing one does. A new call needs a row with its
    // path, its form and the complete set of its keys.
    void eachCallSendsItsKeysToItsPath()
    {
        const QString version = DeviceInfo::systemVersion();
        // The part that the sign-in calls have in common; the rows add their own keys through
        // with().
        const QJsonObject device{{"c", "3"}, {"d", "3001"}, {"e", kIdfa}, {"f", "demo"}, {"x", "2001"}};
        // Takes the base by value, so the shared objects stay as they are. For a key present in
        // both, the value from `more` wins.
        auto with = [](QJsonObject object, const QJsonObject &more) {
            for (auto it = more.begin(); it != more.end(); ++it)
                object.insert(it.key(), it.value());
            return object;
        };
        const QJsonObject webOrder{{"p", "100"}, {"xx", "9.5"}, {"b", "95"}, {"cid", "c1"}, {"c", "player01"},
                                   {"d", "r1"}, {"e", "s1"}, {"f", "3001"}, {"x", "o1"}, {"y", "desc"},
                                   {"j", "2001"}, {"k", "demo"}, {"tr", "sub01"}, {"h", kIdfa},
                                   {"l", "gem"}, {"n", "cp1"}, {"os", "ios"}};
        // Wallet orders carry much the same values under other letters: the player is f here and c
        // in webOrder, r1 moves from d to x, and s1 from e to h. The order number is left to the
        // rows, which add it as m.
        const QJsonObject walletOrder{{"p", "100"}, {"b", "95"}, {"cid", "c1"}, {"c", kIdfa}, {"d", "2001"},
                                      {"e", "demo"}, {"f", "player01"}, {"x", "r1"}, {"h", "s1"},
                                      {"j", "3001"}, {"k", "gem"}, {"l", "desc"}, {"y", "cp1"},
                                      {"tr", "sub01"}, {"os", "ios"}};
        const QJsonObject coins{{"b", "60"}, {"c", "player01"}, {"os", "ios"}, {"h", kIdfa}, {"j", "3001"},
                                {"k", "demo"}};
        struct Row {
            const char *name;
            std::function<void()> call;
            QString path;
            // Whether the parameters travel in scrambled form. Most paths do, while some, such as
            // Sdkhome/yzm and Sdkhome/mycoupon, go plain.
            bool scrambled;
            QJsonObject sent;
        };
        // A null argument and an empty one are different cases. The null name drops z from the
        // registration and the null coupon drops cid from the voucher order, while the empty user
        // name of the verification code is sent as "". An empty path means the base address
        // itself.
        const std::vector<Row> rows = {
            {"phone-code sign-in", [] { TJLoginAPI::doPhoneYzmLoginWithNumber("13800000000", "1234", {}, {}); },
             "Login/telregister", true, with(device, {{"z", "13800000000"}, {"h", version}, {"i", "1234"}})},
            {"password sign-in", [] { TJLoginAPI::LonginWithUsername("player01", "pw", {}, {}); },
             "login/dologin", true, with(device, {{"z", "player01"}, {"b", "pw"}})},
            {"registration, name absent", [] { TJLoginAPI::registerNewWithUsername(QString(), "pw", {}, {}); },
             "login/register", true, with(device, {{"b", "pw"}, {"h", version}})},
            {"verification code", [] { TJLoginAPI::getSdkCodeWithNumber("13800000000", "", "8", {}, {}); },
             "Sdkhome/yzm", false, {{"sj", "13800000000"}, {"username", ""}, {"type", "8"}}},
            {"real-name check", [] { TJLoginAPI::postRealNameToServerWithRealName("张三", "110101199001011234", {}, {}); },
             "login/idcheck", true, {{"r", "张三"}, {"id", "110101199001011234"}, {"i", "player01"}, {"g", "3001"}}},
            {"notice", [] { TJLoginAPI::GetNoticeWithSuccess({}, {}); },
             "Sdkmsg/getmsg", true, {{"z", "player01"}, {"b", "demo"}, {"c", "3001"}}},
            {"logout", [] { TJLoginAPI::LonginOutSendToService(); },
             "login/logout", true, {{"z", "player01"}, {"b", "3"}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"},
                                    {"h", version}, {"d", kIdfa}}},
            {"role report without ext",
             [] { TJLoginAPI::SetRoleInfoWithInfoDic({{"roleId", "r1"}, {"roleName", "勇者"}, {"roleLevel", "9"},
                                                      {"zoneId", "z1"}, {"zoneName", "一区"}}, {}, {}); },
             "User/setRole", true, {{"z", "player01"}, {"b", "3001"}, {"c", "r1"}, {"d", "勇者"}, {"e", "9"},
                                    {"f", "z1"}, {"x", "一区"}, {"i", "2001"}, {"xh", "sub01"}}},
            {"heartbeat", [] { TJLoginAPI::doUploadUserOlineTimeBlock({}); },
             "login/setTime", true, {{"n", "player01"}, {"g", "3001"}}},
            {"no-password sign-in, no token", [] { TJLoginAPI::doNoPwdLoginWithSuccess({}, {}); },
             "Login/auto_login", true, with(device, {{"z", "player01"}, {"b", ""}})},
            {"coins by Alipay", [] { TJPayAPI::doBuyPtbByAlipayWithMoney("60", {}, {}); },
             "Alipay/alipay", true, with(coins, {{"z", "zfb"}})},
            {"coins by WeChat", [] { TJPayAPI::doBuyPtbByWxWithMoney("60", {}, {}); },
             "Wxh5ptb/wxpay", true, with(coins, {{"z", "wx"}})},
            {"web-page order",
             [] { TJPayAPI::doH5PayWithMoney("100", "95", "c1", "o1", "9.5", "zfb", "r1", "s1", "gem", "desc", "cp1", {}, {}); },
             "H5pay/pay", true, with(webOrder, {{"z", "zfb"}})},
            {"Alipay-app order",
             [] { TJPayAPI::doAlipayAppPayWithMoney("100", "95", "c1", "o1", "9.5", "r1", "s1", "gem", "desc", "cp1",
                                                    "Alipayappother/apppayios", {}, {}); },
             "Alipayappother/apppayios", false, with(webOrder, {{"z", "zfb"}})},
            {"official WeChat order",
             [] { TJPayAPI::doWxPayWithMoney("100", "95", "c1", "o1", "9.5", "r1", "s1", "gem", "desc", "cp1",
                                             "wxh5/h5pay", {}, {}); },
             "wxh5/h5pay", true, with(webOrder, {{"z", "wx"}})},
            {"platform coins: discount under xx, no order number",
             [] { TJPayAPI::doPtbPayWithMoney("100", "95", "c1", "o1", "9.5", "r1", "s1", "gem", "desc", "cp1", {}, {}); },
             "Ttbpaynew/ttbnew", true, with(walletOrder, {{"z", "ptb"}, {"xx", "9.5"}, {"m", "o1"}})},
            {"vouchers, coupon absent",
             [] { TJPayAPI::doDjqPayWithMoney("100", "95", QString(), "o2", "r1", "s1", "gem", "desc", "cp1", {}, {}); },
             "Ttbpaynew/djqpay", true, [&] { QJsonObject o = with(walletOrder, {{"z", "djq"}, {"m", "o2"}}); o.remove("cid"); return o; }()},
            {"star coins",
             [] { TJPayAPI::doStarsPayWithMoney("100", "95", "c1", "o3", "r1", "s1", "gem", "desc", "cp1", {}, {}); },
             "Ttbpaynew/starcoinpay", true, with(walletOrder, {{"z", "xb"}, {"m", "o3"}})},
            {"cashier pay ways", [] { TJPayAPI::getPayWays({}, {}, {}); },
             "pay/getPayWayios", true, {{"zz", "player01"}, {"z", "2001"}, {"b", "3001"}, {"bb", "demo"}, {"os", "ios"}}},
            {"status poll names its order", [] { TJPayAPI::getUserSuccessWithOrderNumber("o1", {}, {}); },
             "Pay/getUserSuccess", true, {{"z", "player01"}, {"x", "o1"}}},
            {"status poll of another account's order", [] { TJPayAPI::getUserSuccessWithCpExtend("g1", {}, {}, "maker01"); },
             "Pay/getUserSuccess", true, {{"z", "maker01"}, {"y", "g1"}}},
            {"coupons for an order", [] { TJPayAPI::getCouponsWithMoney("6", {}); },
             "pay/getcoupons", true, {{"z", "player01"}, {"b", "2001"}, {"e", "3001"}, {"f", "demo"}, {"mm", "6"}}},
            {"coin balance", [] { TJPayAPI::GetMyPtbMoneyWithsuccess({}, {}); },
             "Ttbpay/getTTB", true, {{"z", "2001"}, {"b", "player01"}}},
            {"voucher balance", [] { TJPayAPI::GetMyDiscountMoneyWithsuccess({}, {}); },
             "Ttbpay/getDJQ", true, {{"z", "2001"}, {"b", "player01"}, {"c", "3001"}}},
            {"customer service", [] { TJPayAPI::GetServiceQQAndPhonesuccess({}, {}); },
             "Service/getkefu", true, {{"z", "2001"}}},
            {"payment records", [] { TJPayAPI::payRecordsWithStatus("1", "2", {}, {}); },
             "pay/payRecords", true, {{"z", "player01"}, {"b", "2001"}, {"c", "1"}, {"d", "2"}}},
            {"older pay ways", [] { TJPayAPI::GetPayWayssuccess({}, {}); },
             "pay/getPayWayios", true, {{"z", "2001"}, {"b", "3001"}, {"h", kIdfa}, {"os", "ios"}}},
            {"game detail, at the base address", [] { TJPayAPI::getGameDetailInfosuccess({}, {}); },
             "", true, {{"z", "2001"}, {"b", "3001"}}},
            {"wallet log page", [] { TJPayAPI::getWalletLogWithPath("Sdkhome/getdjqlog", 2, 3, {}, {}); },
             "Sdkhome/getdjqlog", false, {{"username", "player01"}, {"appid", "2001"}, {"type", "ios"}, {"screen", "2"}, {"pagecode", "3"}}},
            {"coupon offers", [] { TJPayAPI::getCouponLists({}, {}); },
             "Sdkdetail/couponlists", false, {{"username", "player01"}, {"type", "ios"}, {"cpsId", "demo"}, {"gid", "3001"}}},
            {"claim one coupon", [] { TJPayAPI::getCouponWithCid(7, {}, {}); },
             "Sdkdetail/getcoupon", true, {{"cid", 7}, {"username", "player01"}}},
            {"claim every coupon", [] { TJPayAPI::getAllCoupons({}, {}); },
             "Sdkdetail/getcouponall", true, {{"gid", "3001"}, {"username", "player01"}}},
            {"my coupons", [] { TJPayAPI::getMyCouponsWithStatus("0", 1, {}, {}); },
             "Sdkhome/mycoupon", false, {{"username", "player01"}, {"gid", "3001"}, {"cpsId", "demo"}, {"appid", "2001"}, {"status", "0"}, {"pagecode", "1"}}},
        };

        FakeChannelServer server;
        for (const Row &row : rows) {
            store().setUserName("player01"); // the logout's reply clears it
            // An empty object is enough, because the test looks at the request and the blocks
            // passed in are empty.
            server.reply(row.path, QJsonObject{});
            // Cleared for each row, so that the wait below counts this row's request and
            // lastRequest() cannot be the previous row's.
            server.clearRequests();
            row.call();
            QVERIFY2(server.waitForRequests(1), row.name);
            const ChannelRequest request = server.lastRequest();
            QVERIFY2(request.path == row.path, row.name);
            // `decoded` must hold for the plain requests as well, since the parameters are
            // compared next.
            QVERIFY2(request.scrambled == row.scrambled && request.decoded, row.name);
            // Key order plays no part in this comparison, but JSON types do: the coupon's cid is
            // the number 7, and the text "7" would fail.
            if (request.parameters != row.sent)
                QFAIL(qPrintable(QStringLiteral("%1 sent %2").arg(row.name, QString::fromUtf8(QJsonDocument(request.parameters).toJson(QJsonDocument::Compact)))));
        }
    }

    // One call is put through five outcomes: a full success, a success without token and address,
    // a refusal, an unreadable reply and no connection.
    void phoneCodeSignIn()
    {
        FakeChannelServer server;
        LoginResult result;
        Answer answer;
        // The success block reads this by reference, so it has to be changed before a sign-in
        // whose reply should leave another token in the store.
        QString expectedToken = "tk-1";
        auto signIn = [&] {
            answer = {};
            TJLoginAPI::doPhoneYzmLoginWithNumber("13800000000", "1234", [&](const LoginResult &r) {
                // The store is written before success runs.
                QCOMPARE(store().loginToken(), expectedToken);
                result = r;
                answer.set("success");
            }, answer.failedWithCode());
            QVERIFY(answer.wait());
        };

        // The reply mixes texts and numbers. z is "1" here and 1 in the next reply, and both count
        // as success; sid 77 and nrz 2 come out as the texts "77" and "2", and frz "1" sets
        // isMustRZ.
        server.reply("Login/telregister", QJsonObject{{"z", "1"}, {"b", "player01"}, {"c", "pw"}, {"sid", 77},
                                                      {"tk", "tk-1"}, {"url", "http://box"}, {"frz", "1"}, {"nrz", 2}});
        signIn();
        QCOMPARE(answer.block, QString("success"));
        QCOMPARE(result.userName, QString("player01"));
        QCOMPARE(result.urserPwd, QString("pw"));
        QCOMPARE(result.sid, QString("77"));
        QVERIFY(result.isMustRZ);
        QCOMPARE(result.rzStatus, QString("2"));
        QCOMPARE(store().iosWapBoxUrl(), QString("http://box"));

        // Success without "tk" and "url" clears both.
        expectedToken = QString();
        server.reply("Login/telregister", QJsonObject{{"z", 1}});
        signIn();
        // Comparing with QString() in the block would accept an empty text too, as Qt treats null
        // and empty as equal; isNull() makes sure the value is really gone.
        QVERIFY(store().loginToken().isNull());
        QVERIFY(store().iosWapBoxUrl().isNull());
        QVERIFY(!result.isMustRZ);

        server.reply("Login/telregister", QJsonObject{{"z", -1}, {"x", "验证码错误"}});
        signIn();
        QCOMPARE(answer.block, QString("failed"));
        QCOMPARE(answer.message, QString("验证码错误"));
        // A refusal passes on the reply's own z in its own type, here a number, whereas the
        // failures below bring the text "501".
        QCOMPARE(answer.code, QJsonValue(-1));

        // A reply that decodes to nothing is no answer: it fails as an unreachable server does.
        server.replyRaw("Login/telregister", "garbage");
        signIn();
        QCOMPARE(answer.block, QString("failed"));
        QCOMPARE(answer.message, QString("服务器错误"));
        QCOMPARE(answer.code, QJsonValue("501"));

        // No server reached at all: the network is to blame.
        Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
        // The override takes effect on this very call although the fake server still stands, so
        // the base address is read at the call. The code is "501" as for the unreadable reply; the
        // message tells the two apart.
        signIn();
        QCOMPARE(answer.message, QString("网络连接失败，请检查网络后重试"));
        QCOMPARE(answer.code, QJsonValue("501"));
    }

    // Goes through the calls one by one, because they differ in the key that holds the status, in
    // the key that holds the text and in whether that text is passed on at all.
    void statusTestsAndFailureTexts()
    {
        // Each row: the reply, then what the caller sees.
        FakeChannelServer server;
        Answer a;
        auto run = [&](const QString &path, const QJsonObject &reply, const std::function<void()> &call) {
            return a.answer(server, path, reply, call);
        };
        // Used also where a refusal is expected: a call that succeeded by mistake would end the
        // wait and then fail the message check, since the message stays empty.
        auto succeed = [&] { a.set("success"); };

        // The key of the refusal's text changes from call to call: x for the password sign-in, d
        // for the registration, c for the platform coins further down.
        QVERIFY(run("login/dologin", {{"z", "2"}, {"x", "密码错误"}}, [&] {
            TJLoginAPI::LonginWithUsername("player01", "pw", [&](const LoginResult &) { succeed(); }, a.failedWithCode());
        }));
        QCOMPARE(a.message, QString("密码错误"));
        QCOMPARE(a.code, QJsonValue("2"));

        QVERIFY(run("login/register", {{"z", 0}, {"d", "用户名已存在"}}, [&] {
            TJLoginAPI::registerNewWithUsername("player01", "pw", [&](const RegisterResult &) { succeed(); }, a.failed());
        }));
        QCOMPARE(a.message, QString("用户名已存在"));

        // The status is under a here, not z. The success text is not the reply's: b says "ignored"
        // and must not show up.
        QVERIFY(run("Sdkhome/yzm", {{"a", 1}, {"b", "ignored"}}, [&] {
            TJLoginAPI::getSdkCodeWithNumber("138", "", "8", [&](const TJBaseResponse &r) { a.set("success", r.mesage); }, a.failed());
        }));
        QCOMPARE(a.block, QString("success"));
        QCOMPARE(a.message, QString("验证码已发送"));

        // The reply's msg does not reach the caller, who gets a fixed text, while the code is
        // handed on as the number 0.
        QVERIFY(run("Sdkmsg/getmsg", {{"code", 0}, {"msg", "x"}}, [&] {
            TJLoginAPI::GetNoticeWithSuccess([&](const GetNotice &) { succeed(); }, a.failedWithCode());
        }));
        QCOMPARE(a.message, QString("获取失败"));
        QCOMPARE(a.code, QJsonValue(0));

        GetNotice notice;
        // A code given as the text "1" succeeds too, and the numbers inside data come out as
        // texts.
        QVERIFY(run("Sdkmsg/getmsg", {{"code", "1"}, {"data", QJsonObject{{"content", "公告"}, {"status", 1}, {"id", 5}}}}, [&] {
            TJLoginAPI::GetNoticeWithSuccess([&](const GetNotice &n) { notice = n; succeed(); }, a.failedWithCode());
        }));
        QCOMPARE(notice.content, QString("公告"));
        QCOMPARE(notice.status, QString("1"));
        QCOMPARE(notice.noticeId, QString("5"));
        // Without data the status is the text "(null)", not a null string, so a caller that tests
        // it with isNull() or isEmpty() would take it for a real value.
        QCOMPARE(GetNotice::responseWithDic(QJsonObject{{"code", 1}}).status, QString("(null)"));

        // z = 1 means success for the sign-in calls, but here it ends in the failed block, with a
        // text that the reply did not contain.
        QVERIFY(run("User/setRole", {{"z", 1}}, [&] {
            TJLoginAPI::SetRoleInfoWithInfoDic({}, succeed, a.failed());
        }));
        QCOMPARE(a.message, QString("信息错误"));

        // Status 11 is special for the page order: the caller gets the status itself as the
        // message, "11", and b is dropped.
        QVERIFY(run("H5pay/pay", {{"z", 11}, {"b", "全额抵扣"}}, [&] {
            TJPayAPI::doH5PayWithMoney("1", "0", "", "", "", "wx", "", "", "", "", "", [&](const NotifyServer &) { succeed(); }, a.failed());
        }));
        QCOMPARE(a.message, QString("11"));

        // Coin purchases know no status 11.
        QVERIFY(run("Wxh5ptb/wxpay", {{"z", 11}, {"b", "暂停充值"}}, [&] {
            TJPayAPI::doBuyPtbByWxWithMoney("6", [&](const NotifyServer &) { succeed(); }, a.failed());
        }));
        QCOMPARE(a.message, QString("暂停充值"));

        // On success the page order takes its address from c and its message from b.
        NotifyServer page;
        QVERIFY(run("H5pay/pay", {{"z", 1}, {"b", "ok"}, {"c", "http://pay"}}, [&] {
            TJPayAPI::doH5PayWithMoney("1", "1", "", "", "", "wx", "", "", "", "", "", [&](const NotifyServer &n) { page = n; succeed(); }, a.failed());
        }));
        QCOMPARE(page.url, QString("http://pay"));
        QCOMPARE(page.messge, QString("ok"));

        // This path answers with code, data and msg. The z = 0 beside them must not turn the
        // success into a refusal, and in the next reply msg must win over b.
        QVERIFY(run("wxh5/h5pay", {{"code", 1}, {"data", "http://wx"}, {"z", 0}}, [&] {
            TJPayAPI::doWxPayWithMoney("1", "1", "", "", "", "", "", "", "", "", "wxh5/h5pay", [&](const NotifyServer &n) { page = n; succeed(); }, a.failed());
        }));
        QCOMPARE(page.url, QString("http://wx"));
        QVERIFY(run("wxh5/h5pay", {{"code", 2}, {"msg", "关闭"}, {"b", "not this"}}, [&] {
            TJPayAPI::doWxPayWithMoney("1", "1", "", "", "", "", "", "", "", "", "wxh5/h5pay", {}, a.failed());
        }));
        QCOMPARE(a.message, QString("关闭"));
        server.replyRaw("wxh5/h5pay", "garbage");
        // Done by hand, since run() sets JSON objects as replies and this one is raw bytes.
        a = {};
        TJPayAPI::doWxPayWithMoney("1", "1", "", "", "", "", "", "", "", "", "wxh5/h5pay", {}, a.failed());
        QVERIFY(a.wait());
        QCOMPARE(a.message, QString("服务器错误"));
        // A reply that inflates past the codec's limit counts as no reply, whatever it says.
        server.reply("wxh5/h5pay", QJsonObject{{"code", 2}, {"msg", "关闭"}, {"pad", QString(4 << 20, 'a')}});
        // The padding is 4 << 20 = 4194304 equal letters. The reply would otherwise be a valid
        // refusal, so getting the server-error text instead of its msg shows that it was not read.
        a = {};
        TJPayAPI::doWxPayWithMoney("1", "1", "", "", "", "", "", "", "", "", "wxh5/h5pay", {}, a.failed());
        QVERIFY(a.wait());
        QCOMPARE(a.message, QString("服务器错误"));

        QVERIFY(run("Ttbpaynew/ttbnew", {{"z", 3}, {"c", "余额不足"}}, [&] {
            TJPayAPI::doPtbPayWithMoney("1", "1", "", "", "", "", "", "", "", "", [&](const PtbPay &) { succeed(); }, a.failedWithCode());
        }));
        QCOMPARE(a.message, QString("余额不足"));
        QCOMPARE(a.code, QJsonValue(3));

        AlipayInfo alipay;
        QVERIFY(run("Alipayapp/apppayios", {{"z", 1}, {"b", "msg"}, {"c", "signed-order"}}, [&] {
            TJPayAPI::doAlipayAppPayWithMoney("1", "1", "", "", "", "", "", "", "", "", "Alipayapp/apppayios",
                                              [&](const AlipayInfo &i) { alipay = i; succeed(); }, a.failed());
        }));
        QCOMPARE(alipay.signStr, QString("signed-order"));
        // The signed order came from c; z and b of the same reply are left unread, so both of
        // these stay null.
        QVERIFY(alipay.code.isNull() && alipay.mesage.isNull());
    }

    void callsWithoutCallerSendEmptyTextsForAbsentValues()
    {
        FakeChannelServer server;
        server.reply("pay/payRecords", QJsonObject{});
        server.reply("Ttbpay/getTTB", QJsonObject{});
        // A null name and, below, a null status keep their keys and are sent as empty texts,
        // unlike the registration and the voucher order, where a null value drops its key.
        store().setUserName(QString());
        TJPayAPI::payRecordsWithStatus(QString(), "1", {}, {});
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.lastRequest().parameters, (QJsonObject{{"z", ""}, {"b", "2001"}, {"c", ""}, {"d", "1"}}));
        TJPayAPI::GetMyPtbMoneyWithsuccess({}, {});
        // The requests are not cleared between the two calls, so the second one is awaited as
        // number 2.
        QVERIFY(server.waitForRequests(2));
        QCOMPARE(server.lastRequest().parameters, (QJsonObject{{"z", "2001"}, {"b", ""}}));
    }

    // These calls share one reply form: code for the status, data for the content, msg for the
    // refusal's text. Decoys such as a b beside msg check that the letter keys outside data are
    // not used.
    void callsWithoutCallerReadCodeDataAndMsg()
    {
        FakeChannelServer server;
        Answer a;
        auto run = [&](const QString &path, const QJsonObject &reply, const std::function<void()> &call) {
            return a.answer(server, path, reply, call);
        };

        HelpQQAndTel help;
        // b and z are looked up inside data, and the code as the text "1" counts as success.
        QVERIFY(run("Service/getkefu", {{"code", "1"}, {"data", QJsonObject{{"b", "800012345"}, {"z", "400-820"}}}}, [&] {
            TJPayAPI::GetServiceQQAndPhonesuccess([&](const HelpQQAndTel &h) { help = h; a.set("success"); }, a.failed());
        }));
        QCOMPARE(help.QQ, QString("800012345"));
        QCOMPARE(help.TEL, QString("400-820"));
        QVERIFY(run("Service/getkefu", {{"code", 0}, {"msg", "应用不存在"}, {"b", "not this"}}, [&] {
            TJPayAPI::GetServiceQQAndPhonesuccess({}, a.failed());
        }));
        QCOMPARE(a.message, QString("应用不存在"));

        OrderRecords records;
        // The second amount is a number in the reply and must reach the record as the text "30".
        const QJsonArray rows{QJsonObject{{"z", "PR1"}, {"b", "6.00"}}, QJsonObject{{"z", "PR2"}, {"b", 30}}};
        QVERIFY(run("pay/payRecords", {{"code", 1}, {"data", rows}}, [&] {
            TJPayAPI::payRecordsWithStatus("0", "1", [&](const OrderRecords &r) { records = r; a.set("success"); }, a.failed());
        }));
        QCOMPARE(records.dataArray.size(), 2);
        QCOMPARE(records.dataArray.at(1).amount, QString("30"));
        QVERIFY(run("pay/payRecords", {{"code", 0}, {"msg", "用户不存在"}}, [&] {
            TJPayAPI::payRecordsWithStatus("0", "1", {}, a.failed());
        }));
        QCOMPARE(a.message, QString("用户不存在"));

        // The older pay-way call hands on the "d" of the first way coded 2.
        QJsonValue d;
        // The codes are 1, then the text "2", then the number 2. The match accepts the text form
        // and stops there, so "0.8" is handed on and "later" is not.
        const QJsonArray ways{QJsonObject{{"z", 1}, {"d", "a"}}, QJsonObject{{"z", "2"}, {"d", "0.8"}},
                              QJsonObject{{"z", 2}, {"d", "later"}}};
        QVERIFY(run("pay/getPayWayios", {{"code", 1}, {"data", ways}}, [&] {
            TJPayAPI::GetPayWayssuccess([&](const QJsonValue &v) { d = v; a.set("success"); }, a.failed());
        }));
        QCOMPARE(d, QJsonValue("0.8"));
        QVERIFY(run("pay/getPayWayios", {{"code", 2}, {"msg", "暂无支付方式"}}, [&] {
            TJPayAPI::GetPayWayssuccess({}, a.failed());
        }));
        QCOMPARE(a.message, QString("暂无支付方式"));
        // Without a way coded 2 neither block runs; a second call, answered after it, shows
        // the first reply was read.
        int asked = 0;
        // The reply depends on a count: the first request gets a list without a way coded 2, the
        // later ones get the full list.
        server.reply("pay/getPayWayios", [&](const ChannelRequest &) {
            return ++asked == 1 ? QJsonObject{{"code", 1}, {"data", QJsonArray{QJsonObject{{"z", 1}, {"d", "a"}}}}}
                                : QJsonObject{{"code", 1}, {"data", ways}};
        });
        Answer none;
        server.clearRequests();
        TJPayAPI::GetPayWayssuccess([&](const QJsonValue &) { none.set("success"); }, none.failed());
        // The first request must have arrived before the second call is made; otherwise the two
        // could swap their places in the count and their replies.
        QVERIFY(server.waitForRequests(1));
        a = {};
        TJPayAPI::GetPayWayssuccess([&](const QJsonValue &) { a.set("success"); }, a.failed());
        QVERIFY(a.wait());
        QCOMPARE(a.block, QString("success"));
        QVERIFY(none.block.isEmpty());

        QJsonValue detail;
        QVERIFY(run("", {{"code", 1}, {"data", QJsonObject{{"f", "演示游戏"}}}}, [&] {
            TJPayAPI::getGameDetailInfosuccess([&](const QJsonValue &v) { detail = v; a.set("success"); }, a.failed());
        }));
        // The content of data is handed on as JSON, not turned into a record.
        QCOMPARE(detail, QJsonValue(QJsonObject{{"f", "演示游戏"}}));
        QVERIFY(run("", {{"code", 0}, {"msg", "游戏不存在"}}, [&] { TJPayAPI::getGameDetailInfosuccess({}, a.failed()); }));
        QCOMPARE(a.message, QString("游戏不存在"));

        // The two empty calls neither ask nor answer.
        server.clearRequests();
        Answer empty;
        auto block = [&](const QJsonValue &) { empty.set("success"); };
        TJPayAPI::getGiffCodeForInfoid("7", block, empty.failed());
        TJPayAPI::GetGamePresentHtmlsuccess(block, empty.failed());
        // An ordinary call gives the test a point to stop at: once it has been answered, a count
        // of 1 shows that the two calls before it sent nothing.
        QVERIFY(run("Service/getkefu", {{"code", 0}}, [&] { TJPayAPI::GetServiceQQAndPhonesuccess({}, a.failed()); }));
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(empty.block.isEmpty());
    }

    void transportFailureTexts()
    {
        Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
        // An Answer for each call, so that they can be started together and waited for afterwards
        // without mixing up their texts.
        Answer login, role, noPwd, djq;
        TJLoginAPI::LonginWithUsername("p", "pw", {}, login.failedWithCode());
        TJLoginAPI::SetRoleInfoWithInfoDic({}, {}, role.failed());
        TJLoginAPI::doNoPwdLoginWithSuccess({}, noPwd.failedWithCode());
        TJPayAPI::doDjqPayWithMoney("1", "1", "", "", "", "", "", "", "", {}, djq.failedWithCode());
        Answer help, records, ways, detail;
        TJPayAPI::GetServiceQQAndPhonesuccess({}, help.failed());
        TJPayAPI::payRecordsWithStatus("0", "1", {}, records.failed());
        TJPayAPI::GetPayWayssuccess({}, ways.failed());
        TJPayAPI::getGameDetailInfosuccess({}, detail.failed());
        QVERIFY(login.wait() && role.wait() && noPwd.wait() && djq.wait());
        QVERIFY(help.wait() && records.wait() && ways.wait() && detail.wait());
        for (const Answer *a : {&help, &records, &ways, &detail})
            QCOMPARE(a->message, QString("无法连接服务器"));
        // One cause, several texts: the password sign-in blames the network, the role report and
        // the voucher order name a server error, and the no-password sign-in shares the text of
        // the four calls above. The codes checked are "501" in both cases.
        QCOMPARE(login.message, QString("网络连接失败，请检查网络后重试"));
        QCOMPARE(login.code, QJsonValue("501"));
        QCOMPARE(role.message, QString("服务器错误"));
        QCOMPARE(noPwd.message, QString("无法连接服务器"));
        QCOMPARE(djq.message, QString("服务器错误"));
        QCOMPARE(djq.code, QJsonValue("501"));
    }

    void logoutClearsTheNameOnAnyReplyOnly()
    {
        FakeChannelServer server;
        {
            // Manual time is kept to this block, so the part below waits in real time again.
            TestSupport::ManualClockScope time;
            server.stall("login/logout");
            TJLoginAPI::LonginOutSendToService();
            QVERIFY(server.waitForRequests(1));
            // The stalled server has the request but gives no answer. Moving the clock by the
            // client's own limit brings the timeout without a real wait, and a logout that got no
            // reply must leave the name alone.
            time.advance(NetWorkManager::kTimeoutMs);
            QCOMPARE(store().userName(), QString("player01"));
        }

        // z = 0 stands for a refusal in other calls; here the name is cleared all the same,
        // because the reply counts and not its status.
        server.reply("login/logout", QJsonObject{{"z", 0}});
        TJLoginAPI::LonginOutSendToService();
        QVERIFY(TestSupport::waitFor([] { return store().userName() == ""; }));
        // The comparison with "" would hold for a null string too, so this checks that the name is
        // an empty text and not null.
        QVERIFY(!store().userName().isNull());
    }

    // A logout answered only after the next sign-in (the same account, or another) leaves the
    // new session's name; answered before it, it clears the name.
    void aLateLogoutAnswerLeavesTheNextSessionsName_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("another account") << "player02";
        QTest::newRow("the same account again") << "player01";
        QTest::newRow("no sign-in meanwhile") << "";
    }
    void aLateLogoutAnswerLeavesTheNextSessionsName()
    {
        QFETCH(QString, next);
        FakeChannelServer server;
        store().setUserName("player01");
        // The reply is held back until releaseHeld(), which leaves room for a sign-in between the
        // request and its answer.
        server.hold("login/logout", QJsonObject{{"z", 0}});
        TJLoginAPI::LonginOutSendToService();
        QVERIFY(server.waitForRequests(1));
        // Setting the name stands for the next sign-in. With the same account the text does not
        // change, so comparing names could not tell the two sessions apart, yet the name must
        // survive in that row as well.
        if (!next.isEmpty())
            store().setUserName(next);
        server.releaseHeld();
        // Without a new sign-in the late answer still belongs to the current session and has to
        // clear the name.
        if (next.isEmpty()) {
            QVERIFY(TestSupport::waitFor([] { return store().userName().isEmpty(); }));
            return;
        }
        // A call answered after the held one has been handed its reply.
        server.reply("User/setRole", QJsonObject{{"z", 1}});
        bool answered = false;
        // Either block will do, as the call serves as a mark in time. Without it the name could be
        // checked before the logout's reply was handled, and the test would pass too early.
        TJLoginAPI::SetRoleInfoWithInfoDic({}, [&] { answered = true; }, [&](const QString &) { answered = true; });
        QVERIFY(TestSupport::waitFor([&] { return answered; }));
        QVERIFY(TestSupport::waitFor([&] { return server.requestCount() == 2; }));
        QCOMPARE(store().userName(), next);
    }

    void heartbeatReportsTheEndOfPlayTime()
    {
        FakeChannelServer server;
        QStringList messages;
        // Returns once the request has reached the server, which is before its reply is handled;
        // the messages therefore need waits of their own.
        auto beat = [&](const QJsonObject &reply) {
            server.reply("login/setTime", reply);
            server.clearRequests();
            TJLoginAPI::doUploadUserOlineTimeBlock([&](const QString &m) { messages << m; });
            return server.waitForRequests(1);
        };
        QVERIFY(beat({{"z", -2}, {"b", "今日游戏时间已用完"}}));
        QVERIFY(TestSupport::waitFor([&] { return messages.size() == 1; }));
        // No block may run for this reply. The end of the test shows it: had "ignored" been
        // reported, it would be the second message, which is expected to be null.
        QVERIFY(beat({{"z", 1}, {"b", "ignored"}}));
        // The status as a text counts too, and without b the block still runs, with a null
        // message.
        QVERIFY(beat({{"z", "-2"}}));
        QVERIFY(TestSupport::waitFor([&] { return messages.size() == 2; }));
        QCOMPARE(messages.at(0), QString("今日游戏时间已用完"));
        QVERIFY(messages.at(1).isNull());
    }

    void noPasswordSignInSendsAndRenewsTheToken()
    {
        store().setLoginToken("old-token");
        FakeChannelServer server;
        server.reply("Login/auto_login", QJsonObject{{"z", 1}, {"tk", "new-token"}});
        Answer a;
        TJLoginAPI::doNoPwdLoginWithSuccess([&](const LoginResult &) { a.set("success"); }, a.failedWithCode());
        QVERIFY(a.wait());
        // With a token in the store the request carries it as tk, a key that the table's row
        // without a token does not expect. The tk of the reply then takes its place in the store.
        QCOMPARE(server.lastRequest().value("tk"), QJsonValue("old-token"));
        QCOMPARE(store().loginToken(), QString("new-token"));
    }

    void noSecretReachesTheLog()
    {
        // The message handler is a plain function pointer, so its lambda cannot capture and needs
        // a static list. The list outlives a run and is cleared for that reason.
        static QStringList logged;
        logged.clear();
        // The categories are switched on, because with their messages filtered out the search for
        // secrets would have little to look through.
        QLoggingCategory::setFilterRules("h5host.*=true");
        const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { logged << m; });

        FakeChannelServer server;
        // The replies carry secrets of their own, so what is logged about answers is tested as
        // well as what is logged about requests.
        server.reply("Login/telregister", QJsonObject{{"z", 1}, {"c", "pw-secret"}, {"tk", "tk-secret"}, {"sid", "sid-secret"}});
        server.reply("login/idcheck", QJsonObject{{"z", 0}, {"b", "身份证号有误"}});
        server.reply("login/setTime", QJsonObject{{"z", 1}, {"tk", "tk-secret"}});
        Answer signIn, realName;
        TJLoginAPI::doPhoneYzmLoginWithNumber("13800000000", "1234", [&](const LoginResult &) { signIn.set("success"); },
                                              signIn.failedWithCode());
        TJLoginAPI::postRealNameToServerWithRealName("张三", "110101199001011234", {}, realName.failed());
        TJLoginAPI::doUploadUserOlineTimeBlock({});
        // Kept in a bool and checked later: a failing QVERIFY returns from the test at once, which
        // would leave the message handler and the filter rules in place for the tests after it.
        const bool answered = signIn.wait() && realName.wait() && server.waitForRequests(3);
        // Requests are never logged with their parameters, even when refused before sending.
        Answer login;
        bool refused = false;
        TJLoginAPI::LonginWithUsername("p", "pw-secret", {}, login.failedWithCode());
        // The QDateTime is what gets this body refused. It stands beside an identity number, which
        // must not turn up in the message logged about the refusal.
        NetWorkManager::sharedInstance().POST(server.baseUrl() + "x", {{"id", "110101199001011234"}, {"bad", QDateTime()}},
                                              {}, [&](const UrlResponse &) { refused = true; });
        const bool finished = login.wait() && TestSupport::waitFor([&] { return refused; });

        // Put back before the first check, so that a failure below cannot leave them changed.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(answered && finished);
        QVERIFY(!logged.isEmpty()); // the heartbeat and the refused body do log
        for (const QString &line : std::as_const(logged)) {
            for (const char *secret : {"pw-secret", "tk-secret", "sid-secret", "110101199001011234", "张三"})
                QVERIFY2(!line.contains(QString::fromUtf8(secret)), qPrintable(line));
        }
    }

    void rememberedAccountsKeepPasswordsOutOfTheList()
    {
        LoginResult first, second;
        first.userName = "alice";
        first.urserPwd = "pw-a";
        second.userName = "bob";
        second.urserPwd = "pw-b";
        TJLoginAPI::userLoginInfoWriteToLocal(first);
        TJLoginAPI::userLoginInfoWriteToLocal(second);
        // Saving alice a second time must replace her password and still leave one entry for her
        // in the list.
        first.urserPwd = "pw-a2";
        TJLoginAPI::userLoginInfoWriteToLocal(first);
        QCOMPARE(TJLoginAPI::rememberedAccounts(), (QStringList{"bob", "alice"}));
        QCOMPARE(TJLoginAPI::rememberedPassword("alice"), QString("pw-a2"));
        // The three passwords share the start "pw-", so one search of the defaults file covers
        // them, including the one that was replaced.
        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("pw-"));
        // The passwords are kept in the keychain under TJ_pwd_ plus the name. cleanup does not
        // reach them there, so they are removed by hand.
        for (const char *name : {"alice", "bob"})
            Keychain::removeGenericPassword(ShareVale::keychainService(), QStringLiteral("TJ_pwd_") + name);
    }

    // Feeds replies straight to the records, without a server. The fields of a record are compared
    // as one list of texts, so a mismatch is reported by its index in that list.
    void replyRecords()
    {
        // The flag is set by the number 1 and by the text "1"; 0 leaves it off, and so does a
        // reply without the key.
        QVERIFY(!LoginResult::responseWithDic(QJsonObject{{"frz", 0}}).isMustRZ);
        QVERIFY(LoginResult::responseWithDic(QJsonObject{{"frz", 1}}).isMustRZ);
        QVERIFY(rzResult::responseWithDic(QJsonObject{{"frz", "1"}}).isMustRZ);
        // A null JSON value gives a record with null texts and the flag off, so callers can read
        // the fields without checking the reply's type first.
        const LoginResult empty = LoginResult::responseWithDic(QJsonValue());
        QVERIFY(empty.code.isNull() && empty.userName.isNull() && !empty.isMustRZ);
        // The letters have no common meaning: b is the user name here, the order in PtbPay and the
        // address in QuickPay, so a mapping cannot be carried over from one record to another.
        const RegisterResult reg = RegisterResult::responseWithDic(QJsonObject{{"z", 1}, {"b", "u"}, {"c", "p"}, {"d", "m"}});
        QCOMPARE(QStringList({reg.code, reg.userName, reg.userPwd, reg.mesage}), QStringList({"1", "u", "p", "m"}));
        const PtbPay ptb = PtbPay::responseWithDic(QJsonObject{{"z", 1}, {"b", "order"}, {"c", "m"}});
        QCOMPARE(QStringList({ptb.code, ptb.orderID, ptb.mesage}), QStringList({"1", "order", "m"}));
        QVERIFY(AlipayInfo::responseWithDic(QJsonObject{{"z", 1}, {"b", "m"}}).code.isNull());

        // The b outside data is a decoy that must lose to the one inside. The code at the top is
        // left unread, which is why help.code is null below.
        const HelpQQAndTel help = HelpQQAndTel::responseWithDic(QJsonObject{
            {"code", 1}, {"b", "outside"}, {"data", QJsonObject{{"b", "qq"}, {"z", "tel"}, {"d", "m"}, {"c", 10}, {"e", "1"}}}});
        QCOMPARE(QStringList({help.QQ, help.TEL, help.mesage, help.ttbRate, help.libaoShow}),
                 QStringList({"qq", "tel", "m", "10", "1"}));
        QVERIFY(help.code.isNull());

        // One type serves for the list and for its rows: the outer record holds dataArray, whose
        // entries are records with the order's fields. The numeric create_time becomes a text.
        const OrderRecords records = OrderRecords::responseWithDic(QJsonObject{{"data", QJsonArray{
            QJsonObject{{"z", "PR1"}, {"b", "6.00"}, {"paytype", "支付宝"}, {"create_time", 1795140000}, {"d", "2026-11-22 12:00:00"}},
            QJsonObject{{"z", "PR2"}}}}});
        QCOMPARE(records.dataArray.size(), 2);
        const OrderRecords &first = records.dataArray.first();
        QCOMPARE(QStringList({first.orderID, first.amount, first.Paytype, first.creatSinceTime, first.creatTime}),
                 QStringList({"PR1", "6.00", "支付宝", "1795140000", "2026-11-22 12:00:00"}));
        QCOMPARE(records.dataArray.at(1).orderID, QString("PR2"));
        // A key missing from a row gives a null text; the row itself still counts.
        QVERIFY(records.dataArray.at(1).amount.isNull());
        // An object where the array should be yields no rows, even though its own keys look like a
        // row's.
        QVERIFY(OrderRecords::responseWithDic(QJsonObject{{"data", QJsonObject{{"z", "PR1"}}}}).dataArray.isEmpty());

        // The outer record reads code and msg and the inner ones read z and b, but they fill the
        // same two fields. The outer z is there to show that the levels are not mixed.
        const PayWay ways = PayWay::responseWithDic(QJsonObject{
            {"code", 1}, {"msg", "ok"}, {"z", "not this"}, {"data", QJsonArray{QJsonObject{{"z", 2}, {"b", "支付宝网页支付"}}}}});
        QCOMPARE(QStringList({ways.code, ways.mesage}), QStringList({"1", "ok"}));
        QCOMPARE(ways.data.size(), 1);
        QCOMPARE(QStringList({ways.data.first().code, ways.data.first().mesage}), QStringList({"2", "支付宝网页支付"}));

        const QuickPay quick = QuickPay::responseWithDic(QJsonObject{{"z", 1}, {"b", "http://pay"}, {"c", "m"}, {"d", "o1"}});
        QCOMPARE(QStringList({quick.code, quick.url, quick.mesage, quick.orderID}), QStringList({"1", "http://pay", "m", "o1"}));

        // The outer z must be passed over: the icon's address is the z inside data.
        const GameDetail game = GameDetail::responseWithDic(QJsonObject{
            {"z", "outside"}, {"data", QJsonObject{{"z", "icon.png"}, {"b", "d"}, {"e", "http://dl"}, {"f", "演示游戏"}}}});
        QCOMPARE(QStringList({game.iconURL, game.desc, game.downLoadURL, game.gameName}),
                 QStringList({"icon.png", "d", "http://dl", "演示游戏"}));

        const WeiXinInfo wx = WeiXinInfo::responseWithDic(QJsonObject{{"data", QJsonObject{
            {"appid", "wxa"}, {"noncestr", "n"}, {"package", "Sign=WXPay"}, {"partnerid", "p"}, {"prepayid", "pp"},
            {"sign", "s"}, {"timestamp", 1795140000}}}});
        QCOMPARE(QStringList({wx.appid, wx.noncestr, wx.package, wx.partnerid, wx.prepayid, wx.sign, wx.timestamp}),
                 QStringList({"wxa", "n", "Sign=WXPay", "p", "pp", "s", "1795140000"}));
        // A missing timestamp becomes the text "(null)", as the notice's status does, where the
        // other records checked here give null strings for missing keys.
        QCOMPARE(WeiXinInfo::responseWithDic(QJsonObject{{"data", QJsonObject{}}}).timestamp, QString("(null)"));
    }
};

H5HOST_TEST(ChannelCallsTest)
#include "tst_channelcalls.moc"
