/*
 * Drives the static entry points of TJmsSDK as the adapter does: sign-in, payment, role report,
 * logout, incoming URLs, orientations and launch. The login window, floating button and payment
 * bridge are replaced by small structs that register themselves as the shared link for as long as
 * they live and record what reaches them, while FakeChannelServer answers the requests. Many
 * answers come later through the event loop, so tests wait for a value to change from a start
 * value that no answer uses. ShareVale and TJQuickLoginHandOver are shared state: init() stores
 * the account name that several tests compare with, and cleanup() clears both.
 */
#include "FakeChannelServer.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "Resources.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJFloatingButtonLink.h"
#include "TJLoginWindowLink.h"
#include "TJPaymentReturnLink.h"
#include "TJQuickLoginHandOver.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "URLCache.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looked up at every use and not kept, since cleanup() destroys the instance between tests.
ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// Registers itself while it is in scope, so a test just declares one on the stack. The calls go
// into one list, which lets a test check their order as well as their number.
struct FloatingButton : TJFloatingButtonLink {
    QStringList calls;
    FloatingButton() { setShared(this); }
    ~FloatingButton() override { setShared(nullptr); }
    void hide() override { calls << "hide"; }
    void cancelHeartbeat() override { calls << "cancelHeartbeat"; }
};

// Keeps the two callbacks it is given instead of showing anything, so a test can play the user and
// fire them by hand. They are empty until the window has been opened.
struct LoginWindow : TJLoginWindowLink {
    int opened = 0;
    Success success;
    Failed failed;
    LoginWindow() { setShared(this); }
    ~LoginWindow() override { setShared(nullptr); }
    void loadAlterLoginVCResultSuccess(Success s, Failed f) override
    {
        ++opened;
        success = std::move(s);
        failed = std::move(f);
    }
    void closeWithSession() override { ++closed; }
    int closed = 0;
};

struct PaymentReturn : TJPaymentReturnLink {
    QStringList urls;
    PaymentReturn() { setShared(this); }
    ~PaymentReturn() override { setShared(nullptr); }
    void handOverPaymentReturn(const RawURL &url) override { urls << url.text(); }
};

// Counts the posts that announce a quick sign-in. A post must carry no user info, since the
// credentials are fetched from the hand-over instead; QVERIFY leaves the lambda on failure, so a
// post with user info is not counted.
struct QuickSignInPosts {
    int count = 0;
    QObject context;
    QuickSignInPosts()
    {
        NotificationCenter::defaultCenter().addObserver("SendQuickLogin", &context, [this](const Notification &n) {
            QVERIFY(n.userInfo.isEmpty());
            ++count;
        });
    }
};

// Every entry point of an incoming URL, as the adapter calls them.
void openEverywhere(const QString &text)
{
    // The same URL goes in three times, so one that is accepted each time shows up three times in
    // the records.
    const RawURL url(text);
    TJmsSDK::applicationHandleOpenURL(url);
    TJmsSDK::applicationOpenURLSourceApplicationAnnotation(url, "com.other", {});
    TJmsSDK::applicationOpenURLOptions(url, {});
}

} // namespace

class TJmsSDKTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { store().setUserName("player01"); }

    void cleanup()
    {
        // Each line undoes something a test may have left behind: another resource root, the
        // store, a pending hand-over, and credentials that were handed over but not taken.
        Resources::setRootForTesting(QString());
        ShareVale::distroyInstance();
        TJQuickLoginHandOver::shared().cancel();
        TJQuickLoginHandOver::shared().takeCredentials();
    }

    // With no login window and no payment bridge registered, both calls must still answer, through
    // their failure blocks and with code -1.
    void screensNotBuiltYetReportFailures()
    {
        qint64 loginCode = 0;
        QString loginMessage;
        bool succeeded = false;
        TJmsSDK::loadLoginViewResultSuccess(
            [&](const QJsonValue &, const QJsonValue &, const QJsonValue &, const QJsonValue &) { succeeded = true; },
            [&](qint64 c, const QString &m) {
                loginCode = c;
                loginMessage = m;
            });
        QStringList pay;
        TJmsSDK::loadToPayVCWithroleid("r1", "6.00", "s1", "gem", "gem", "o1", [&](const QString &, const QString &) {
            pay << "success";
        }, [&](const QString &m, qint64 c, const QString &amount) { pay << m << QString::number(c) << amount; });
        QVERIFY(loginMessage.isEmpty() && pay.isEmpty()); // reported later, on the main queue
        QVERIFY(TestSupport::waitFor([&] { return !loginMessage.isEmpty() && !pay.isEmpty(); }));
        QVERIFY(!succeeded);
        QCOMPARE(loginCode, qint64(-1));
        QCOMPARE(loginMessage, QString("渠道登录暂不可用"));
        // The payment failure hands the caller's amount back unchanged after the message and the
        // code.
        QCOMPARE(pay, (QStringList{"渠道支付暂不可用", "-1", "6.00"}));
    }

    // The window has to be registered before the call, which opens it at once. Its callbacks may
    // then be fired several times, and each result is passed on.
    void signInOpensTheRegisteredWindowAndRelaysItsResults()
    {
        LoginWindow window;
        QList<QJsonValue> values;
        QList<QPair<qint64, QString>> failures;
        TJmsSDK::loadLoginViewResultSuccess(
            [&](const QJsonValue &t, const QJsonValue &u, const QJsonValue &g, const QJsonValue &rz) {
                values = {t, u, g, rz};
            },
            [&](qint64 c, const QString &m) { failures.append({c, m}); });
        QCOMPARE(window.opened, 1);
        window.success(QJsonValue("1700000000"), QJsonValue("xh100001"), QJsonValue("sign-1"), QJsonValue("1"));
        QCOMPARE(values, (QList<QJsonValue>{"1700000000", "xh100001", "sign-1", "1"}));
        // The floating button's logout from the user centre comes through the same block.
        window.failed("注销", QJsonValue("-9"));
        window.failed("账号或密码错误", QJsonValue("0"));
        // The order changes on the way: the window reports message then code, the adapter receives
        // code then message.
        QCOMPARE(failures, (QList<QPair<qint64, QString>>{{-9, "注销"}, {0, "账号或密码错误"}}));
    }

    void screenFailuresReachTheAdapterWithAnIntegerCode()
    {
        QList<QPair<qint64, QString>> logins;
        auto login = TJmsSDK::loginFailedRelay([&](qint64 code, const QString &m) { logins.append({code, m}); });
        // The window's code is a JSON value and may be a string or a number. "-9" becomes -9, the
        // number -1 stays as it is, and "x", which is no number, becomes 0.
        login("注销", QJsonValue("-9"));
        login("closed", QJsonValue(-1));
        login("odd", QJsonValue("x"));
        QCOMPARE(logins, (QList<QPair<qint64, QString>>{{-9, "注销"}, {-1, "closed"}, {0, "odd"}}));

        QStringList pay;
        auto payFailed = TJmsSDK::payFailedRelay(
            [&](const QString &m, qint64 code, const QString &amount) { pay << m << QString::number(code) << amount; });
        // Here the order of message, code and amount is kept, and only the code is converted, from
        // "3" to 3.
        payFailed("无法通知服务器", QJsonValue("3"), "6.00");
        QCOMPARE(pay, (QStringList{"无法通知服务器", "3", "6.00"}));
    }

    // The answers are 1 for a report the server accepted, 0 for one it refused or that could not
    // be delivered, and 2 for an empty or absent role field, which is answered without a request.
    void roleReportAnswersFromTheServerOrAtOnceForAnEmptyField()
    {
        FakeChannelServer server;
        server.reply("User/setRole", [](const ChannelRequest &r) {
            return QJsonObject{{"code", r.value("c") == QJsonValue("refused") ? 0 : 1}};
        });
        store().setSubUserName("sub01");
        struct Row {
            const char *name;
            QStringList fields; // role id, name, level, zone id, zone name
            QString attach;
            qint64 expected;
            QJsonValue sentExt; // undefined: nothing sent
        };
        const QStringList full{"r1", "勇者", "12", "z1", "一区"};
        const QList<Row> rows{
            {"reported", full, "a1", 1, "a1"},
            {"empty attachment", full, "", 1, ""},
            {"absent attachment", full, QString(), 1, ""},
            {"empty zone name", {"r1", "勇者", "12", "z1", ""}, "a1", 2, QJsonValue::Undefined},
            {"absent role id", {QString(), "勇者", "12", "z1", "一区"}, "a1", 2, QJsonValue::Undefined},
            {"refused", {"refused", "勇者", "12", "z1", "一区"}, "", 0, ""},
        };
        for (const Row &row : rows) {
            // Cleared for each row, so that the request count below speaks of this row alone.
            server.clearRequests();
            // -1 means no answer yet; it is none of the three results.
            qint64 result = -1;
            const QStringList &f = row.fields;
            TJmsSDK::SetUserInfoDataWithRoleId(f[0], f[1], f[2], f[3], f[4], row.attach,
                                               [&](qint64 r) { result = r; });
            if (row.sentExt.isUndefined()) {
                QCOMPARE(result, row.expected); // at once
                // Gives a request that was wrongly queued the chance to reach the server before
                // the count is read.
                TestSupport::drainEvents();
                QVERIFY2(server.requestCount() == 0, row.name);
                continue;
            }
            QVERIFY2(TestSupport::waitFor([&] { return result != -1; }), row.name);
            QVERIFY2(result == row.expected, row.name);
            const ChannelRequest sent = server.lastRequest();
            QVERIFY2(sent.scrambled, row.name);
            QVERIFY2(sent.value("h") == row.sentExt, row.name);
            QCOMPARE(sent.value("z"), QJsonValue("player01"));
            QCOMPARE(sent.value("d"), QJsonValue(f[1]));
            QCOMPARE(sent.value("x"), QJsonValue(f[4]));
            QCOMPARE(sent.value("xh"), QJsonValue("sub01"));
        }

        // Nothing accepts a connection at this address, so the block must be called from the
        // network failure. Without that answer a caller would wait forever.
        Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
        qint64 unreachable = -1;
        TJmsSDK::SetUserInfoDataWithRoleId("r1", "n", "1", "z1", "一区", "", [&](qint64 r) { unreachable = r; });
        QVERIFY(TestSupport::waitFor([&] { return unreachable != -1; }));
        QCOMPARE(unreachable, qint64(0));
    }

    void logoutTwiceSendsTwoRequestsAndStopsAutomaticSignIn()
    {
        FakeChannelServer server;
        server.reply("login/logout", QJsonObject{{"z", 0}});
        FloatingButton button;
        LoginWindow window;
        // Starts from another style than the 2 expected after logout, so the change is visible.
        store().setLoginStyle(1);

        for (int i = 1; i <= 2; ++i) {
            // Set again for each round, because the reply to the round before has emptied it.
            store().setUserName("player01");
            TJmsSDK::LoginOut();
            // Read before waiting for the reply: the style changes with the call itself, whatever
            // the server says later.
            QCOMPARE(store().loginStyle(), 2u);
            // Any reply, a refusal included, clears the account name.
            QVERIFY(TestSupport::waitFor([] { return store().userName() == ""; }));
            QCOMPARE(server.requestsTo("login/logout").size(), i);
            // The request still carries the name, so it is put together before the name is
            // cleared.
            QCOMPARE(server.lastRequest().value("z"), QJsonValue("player01"));
        }
        // Each logout hides the button first and then stops its heartbeat, and the second does so
        // again although nothing is left to stop.
        QCOMPARE(button.calls, (QStringList{"hide", "cancelHeartbeat", "hide", "cancelHeartbeat"}));
        QCOMPARE(window.closed, 2);
    }

    void incomingURLsOfOtherSchemesAndHostsAreIgnored()
    {
        // A payment result with no payment bridge to take it: dropped.
        QVERIFY(!TJPaymentReturnLink::shared());
        // Has to come before the PaymentReturn below, which registers itself as the bridge.
        openEverywhere("TarvoCmsAliPayScheme3001://safepay?r=1");

        PaymentReturn payment;
        QuickSignInPosts posts;
        // With a hand-over pending, a quick sign-in URL among these can be refused for its scheme
        // alone and not for want of a hand-over.
        TJQuickLoginHandOver::shared().begin();
        // Each URL misses in one respect: another number at the end of the scheme, in either case,
        // a host that is not known, no slashes after the colon, or a different scheme altogether.
        for (const QString text : {"TarvoCmsAliPayScheme9999://safepay?x=1", "tarvocmsalipayscheme9999://safepay",
                                   "TarvoCmsAliPayScheme9999://TARVO_QUICK&n&p", "TarvoCmsAliPayScheme3001://other",
                                   "TarvoCmsAliPayScheme3001:safepay", "h5host://TARVO_QUICK&n&p"})
            openEverywhere(text);
        QVERIFY(payment.urls.isEmpty());
        QCOMPARE(posts.count, 0);
        // The refused URLs, 18 openings in all, have not used up the hand-over.
        QVERIFY(TJQuickLoginHandOver::shared().isPending());

        // A returning payment goes whole to the payment library's hand-back.
        const QString paid = "TarvoCmsAliPayScheme3001://safepay/?%7B%22memo%22%3A%22%22%7D&x=1";
        openEverywhere(paid);
        // One copy for each entry point, with the percent escapes left as they came.
        QCOMPARE(payment.urls, QStringList(3, paid));
        // Browsers lower-case the scheme on the way back: the same return, in any case.
        const QString lowered = "tarvocmsalipayscheme3001://safepay/?x=2";
        payment.urls.clear();
        openEverywhere(lowered);
        QCOMPARE(payment.urls, QStringList(3, lowered));
    }

    void quickSignInIsTakenOnceAndOnlyWhileAHandOverIsPending()
    {
        TestSupport::ManualClockScope time;
        QuickSignInPosts posts;
        TJQuickLoginHandOver &handOver = TJQuickLoginHandOver::shared();
        // The password is stored and compared only where the test has a keyring of its own;
        // elsewhere the account name alone is checked.
        const bool keyring = TestSupport::hasPrivateKeyring();
        if (keyring)
            store().setPassWord("stored-pw");
        // A quick sign-in must not write to the store by itself: the credentials wait in the
        // hand-over until they are taken.
        auto storeUntouched = [&] {
            return store().userName() == "player01" && (!keyring || store().passWord() == "stored-pw");
        };

        // Without a hand-over: refused (any local program can open the scheme).
        openEverywhere("TarvoCmsAliPayScheme3001://TARVO_QUICK&intruder&pw");
        QCOMPARE(posts.count, 0);
        QVERIFY(!handOver.takeCredentials());
        QVERIFY(storeUntouched());

        handOver.begin();
        // Fewer than two parts: nothing taken, still pending.
        TJmsSDK::applicationOpenURLOptions(RawURL("TarvoCmsAliPayScheme3001://TARVO_QUICK"), {});
        QVERIFY(handOver.isPending());
        // The text is split at & first and unescaped afterwards, so the %26 stays inside the
        // password: it comes out as p@s&s. The name is the part after the marker, and the middle
        // part is dropped.
        TJmsSDK::applicationOpenURLOptions(RawURL("TarvoCmsAliPayScheme3001://TARVO_QUICK&Box%E7%8E%A9%E5%AE%B6&mid&p%40s%26s"), {});
        QCOMPARE(posts.count, 1);
        QVERIFY(!handOver.isPending());
        // Once: a second answer is refused and does not replace the first.
        TJmsSDK::applicationOpenURLOptions(RawURL("TarvoCmsAliPayScheme3001://TARVO_QUICK&other&pw"), {});
        QCOMPARE(posts.count, 1);
        QVERIFY(storeUntouched());
        const auto taken = handOver.takeCredentials();
        QVERIFY(taken);
        QCOMPARE(taken->userName, QString("Box玩家"));
        QCOMPARE(taken->passWord, QString("p@s&s"));
        // Taking the credentials also removes them, so a second call finds nothing.
        QVERIFY(!handOver.takeCredentials());

        // An answer after the hand-over expired is refused.
        handOver.begin();
        // Tests both sides of the limit: one millisecond before ExpiryMs the hand-over is still
        // pending, at ExpiryMs it is over.
        time.advance(TJQuickLoginHandOver::ExpiryMs - 1);
        QVERIFY(handOver.isPending());
        time.advance(1);
        TJmsSDK::applicationOpenURLOptions(RawURL("TarvoCmsAliPayScheme3001://TARVO_QUICK&late&pw"), {});
        QCOMPARE(posts.count, 1);
        QVERIFY(!handOver.takeCredentials());
        QVERIFY(storeUntouched());
    }

    // The masks add up from 2 for portrait and 24 for landscape, which is 8 and 16 for its two
    // directions. Either landscape entry brings both directions, so portrait with LandscapeLeft is
    // 2 + 24 = 26. An empty list and a missing one fall back to 24.
    void orientationMaskFollowsTheInfoPropertyList()
    {
        QCOMPARE(TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(nullptr), 26); // the bundle's own

        struct Row {
            QString entries; // <string> elements; "-" for no list at all
            int mask;
        };
        const QList<Row> rows{
            {"<string>UIInterfaceOrientationPortrait</string><string>UIInterfaceOrientationLandscapeLeft</string>", 26},
            {"<string>UIInterfaceOrientationPortrait</string>", 2},
            {"<string>UIInterfaceOrientationLandscapeRight</string>", 24},
            {"", 24},
            {"-", 24},
        };
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/app");
        Resources::setRootForTesting(dir.path());
        // The file is rewritten under the same path for each row, so the mask must be read from it
        // anew on every call; a kept value would fail from the second row on.
        for (const Row &row : rows) {
            QFile file(dir.path() + "/app/Info.plist");
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QString list = row.entries == "-" ? QString()
                : "<key>UISupportedInterfaceOrientations</key><array>" + row.entries + "</array>";
            file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + list
                        + "</dict></plist>").toUtf8());
            // Closed before the call, so that the text is on disk when it is read.
            file.close();
            QVERIFY2(TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(nullptr) == row.mask,
                     qPrintable(row.entries));
        }
    }

    // A second launch must keep the cache object already installed; the last line compares the
    // pointers, not the settings.
    void launchInstallsTheProcessURLCacheOnce()
    {
        TJmsSDK::didFinishLaunching();
        URLCache *cache = URLCache::sharedURLCache();
        QVERIFY(cache);
        QCOMPARE(cache->memoryCapacity(), qint64(4 * 1024 * 1024));
        QCOMPARE(cache->diskCapacity(), qint64(32 * 1024 * 1024));
        QCOMPARE(cache->diskPath(), Bundle::cachesDirectory() + "/nsurlcache");
        QVERIFY(cache->diskPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)));
        TJmsSDK::didFinishLaunching();
        QCOMPARE(URLCache::sharedURLCache(), cache);
    }
};

H5HOST_TEST(TJmsSDKTest)

#include "tst_tjmssdk.moc"
