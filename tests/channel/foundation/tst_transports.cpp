/*
 * Sends requests through NetWorkManager and TamHrzNetTool to a fake channel server and checks what
 * goes out and what comes back. A typical test sets a reply for a path, posts with the two
 * callbacks of an Outcome, runs the event loop until one of them has counted itself, then compares
 * the result and the request the server recorded. Replies arrive asynchronously, so the wait has
 * to come before the comparisons. TJPayAPI and TJEndpoints are tested on top of the same replies
 * and settings.
 */
#include "FakeChannelServer.h"
#include "NetWorkManager.h"
#include "TJEndpoints.h"
#include "TJPayAPI.h"
#include "TamHrzNetTool.h"
#include "TestRegistry.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>

namespace {

// Counts both callbacks separately, so a test can tell a single success from a success followed by
// a failure. The reply starts as Undefined, which differs even from a JSON null.
struct Outcome {
    int successes = 0;
    int failures = 0;
    QJsonValue reply = QJsonValue(QJsonValue::Undefined);
    UrlResponse error;

    // The callback keeps a bare pointer to this Outcome, so the object must be neither moved nor
    // destroyed while a request can still call back.
    NetWorkManager::Success success()
    {
        return [this](const QJsonValue &value) {
            ++successes;
            reply = value;
        };
    }
    NetWorkManager::Failure failure()
    {
        return [this](const UrlResponse &e) {
            ++failures;
            error = e;
        };
    }
    bool done() const { return successes + failures > 0; }
};

} // namespace

class ChannelTransportTest : public QObject
{
    Q_OBJECT
private slots:
    void scrambledPostRoundTrip()
    {
        FakeChannelServer server;
        server.reply("login/dologin", QJsonObject{{"z", 1}, {"x", "欢迎😀"}});
        Outcome outcome;
        // The null QString is expected to vanish: the server must see z and n but no "absent", and
        // 7 must still be a number.
        NetWorkManager::sharedInstance().PostCouponURL(
            "login/dologin", {{"z", "player01"}, {"n", 7}, {"absent", QString()}}, outcome.success(),
            outcome.failure());
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.successes, 1);
        QCOMPARE(outcome.reply.toObject(), (QJsonObject{{"z", 1}, {"x", "欢迎😀"}}));

        const ChannelRequest request = server.lastRequest();
        QCOMPARE(request.raw.method, QByteArray("POST"));
        QCOMPARE(request.raw.header("Content-Type"), QByteArray("text/html"));
        QVERIFY(request.scrambled && request.decoded);
        QCOMPARE(request.parameters, (QJsonObject{{"z", "player01"}, {"n", 7}}));
    }

    // A reply that is no answer (an HTTP error page, an empty or undecodable body) takes the
    // caller's transport-failure road on both transports and in the calls built on them,
    // never the refusal road with an empty text.
    void repliesThatAreNoAnswerTakeTheFailureRoad_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QByteArray page = "<html><head><title>%1</title></head><body><center><h1>%1</h1></center>"
                                "<hr><center>nginx</center></body></html>";
        QTest::newRow("502 HTML") << QByteArray(page).replace("%1", "502 Bad Gateway") << 502;
        QTest::newRow("504 HTML") << QByteArray(page).replace("%1", "504 Gateway Time-out") << 504;
        QTest::newRow("empty 200") << QByteArray() << 200;
        QTest::newRow("undecodable 200") << QByteArray("<html>busy</html>") << 200;
    }
    void repliesThatAreNoAnswerTakeTheFailureRoad()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        FakeChannelServer server;
        // The two direct posts below use the first two paths; the other three get the same bad
        // reply for the TJPayAPI calls.
        for (const char *path : {"Sdkmsg/getmsg", "Sdkhome/yzm", "Ttbpaynew/ttbnew", "pay/getPayWayios", "Ttbpay/getTTB"})
            server.replyRaw(path, body, status);
        Outcome scrambled, plain;
        NetWorkManager::sharedInstance().PostCouponURL("Sdkmsg/getmsg", {}, scrambled.success(), scrambled.failure());
        TamHrzNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", {}, plain.success(), plain.failure());
        QStringList heard;
        TJPayAPI::doPtbPayWithMoney("1", "1", "", "o1", "", "", "", "", "", "", [&](const PtbPay &) { heard << "paid"; },
                                    [&](const QString &message, const QJsonValue &code) {
                                        // toString() gives an empty string for a value that is not
                                        // a string, so the expected "wallet: 服务器错误 501" also
                                        // proves that the code arrives as the string "501" and not
                                        // as a number.
                                        heard << "wallet: " + message + " " + code.toString();
                                    });
        TJPayAPI::getPayWays([&](const QJsonValue &) { heard << "ways"; },
                             [&](const QString &message) { heard << "ways refused: " + message; },
                             [&] { heard << "ways unreachable"; });
        TJPayAPI::GetMyPtbMoneyWithsuccess([&](const GetMyPtbResult &) { heard << "balance"; },
                                           [&](const QString &message) { heard << "balance: " + message; });
        QVERIFY(TestSupport::waitFor([&] { return scrambled.done() && plain.done() && heard.size() == 3; }));
        QCOMPARE(scrambled.failures, 1);
        QCOMPARE(scrambled.error.errorCode, NetWorkManager::NotAnAnswer);
        QCOMPARE(plain.failures, 1);
        // The order in which the answers arrive is not fixed, so the list is sorted before it is
        // compared.
        heard.sort();
        QCOMPARE(heard, (QStringList{"balance: 无法连接服务器", "wallet: 服务器错误 501", "ways unreachable"}));
    }

    void oneLineRepliesDecode()
    {
        FakeChannelServer server;
        server.setOneLineReplies(true);
        // 200 characters of three UTF-8 bytes each give a text of 600 bytes, so this is no short
        // reply that would fit on one line anyway.
        const QJsonObject reply{{"z", 1}, {"b", QString(200, QChar(0x4E2D))}};
        server.reply("login/dologin", reply);
        Outcome outcome;
        NetWorkManager::sharedInstance().PostCouponURL("login/dologin", {}, outcome.success(), outcome.failure());
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.reply.toObject(), reply);
    }

    void parametersThatAreNotJsonAreNotSent()
    {
        FakeChannelServer server;
        server.reply("User/setRole", QJsonObject{{"code", 1}});
        Outcome outcome;
        NetWorkManager::sharedInstance().PostCouponURL("User/setRole", {{"c", QDateTime::currentDateTime()}},
                                                       outcome.success(), outcome.failure());
        QVERIFY(!outcome.done()); // reported on the main queue, not from inside the call
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.failures, 1);
        QCOMPARE(outcome.error.errorCode, NetWorkManager::ParametersNotJSON);
        QVERIFY2(outcome.error.errorText.contains("JSON") && outcome.error.errorText.contains("\"c\""),
                 qPrintable(outcome.error.errorText));
        // Pending events get their turn first; otherwise a request still on its way would be
        // missed by the count of 0.
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 0);
    }

    void scrambledTimeOutAfterTenSeconds()
    {
        // The manual clock must be in place before the request starts, so that the timeout runs on
        // it and no real ten seconds pass.
        TestSupport::ManualClockScope time;
        FakeChannelServer server;
        server.stall("login/setTime");
        Outcome outcome;
        NetWorkManager::sharedInstance().PostCouponURL("login/setTime", {}, outcome.success(), outcome.failure());
        QVERIFY(server.waitForRequests(1));
        // After 9999 ms the request is still open; one more makes 10000, which pins the limit to
        // the millisecond.
        time.advance(9999);
        QVERIFY(!outcome.done());
        time.advance(1);
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.failures, 1);
        QCOMPARE(outcome.error.errorCode, UrlSession::TimedOut);
    }

    void refusedConnectionFails()
    {
        // No server is created here. The override points the base address at one that refuses
        // connections, and it must be set before the posts.
        Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
        Outcome scrambled, plain;
        NetWorkManager::sharedInstance().PostCouponURL("login/logout", {}, scrambled.success(), scrambled.failure());
        TamHrzNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", {}, plain.success(), plain.failure());
        QVERIFY(TestSupport::waitFor([&] { return scrambled.done() && plain.done(); }));
        QCOMPARE(scrambled.failures, 1);
        QCOMPARE(plain.failures, 1);
        QCOMPARE(scrambled.error.errorCode, UrlSession::CannotConnectToHost);
    }

    void plainFormPost()
    {
        FakeChannelServer server;
        server.reply("Sdkhome/yzm", QJsonObject{{"a", 1}});
        Outcome outcome;
        // A null QVariant drops its key while an empty string keeps it, so "gone" is missing from
        // the body but "username=" stays.
        TamHrzNetTool::sharedTool().PostWithURLString(
            "Sdkhome/yzm", {{"sj", "138 0000&0000"}, {"username", ""}, {"type", 8}, {"gone", QVariant()}},
            outcome.success(), outcome.failure());
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.reply.toObject(), (QJsonObject{{"a", 1}}));
        const ChannelRequest request = server.lastRequest();
        QVERIFY(!request.scrambled);
        QCOMPARE(request.raw.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The keys come out in alphabetical order, not as the call lists them. The space becomes
        // %20, not +, and the & inside the value becomes %26, since a bare one would end the
        // field.
        QCOMPARE(request.raw.body, QByteArray("sj=138%200000%260000&type=8&username="));
        // A form body carries no types, so the number 8 reaches the server as the string "8".
        QCOMPARE(request.parameters, (QJsonObject{{"sj", "138 0000&0000"}, {"type", "8"}, {"username", ""}}));
    }

    void plainRepliesTheParserRefuses_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("status 500") << QByteArray("{\"a\":1}") << 500 << QByteArray("application/json")
                                    << TamHrzNetTool::BadServerResponse;
        // The same valid JSON as in the row above, now with status 200, so it is the content type
        // that gets it refused.
        QTest::newRow("plain text") << QByteArray("{\"a\":1}") << 200 << QByteArray("text/plain")
                                    << TamHrzNetTool::CannotDecodeContentData;
        // text/html gets past the content type check, so the error comes from parsing the body and
        // has a code of its own.
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << QByteArray("text/html")
                                  << TamHrzNetTool::CannotParseResponse;
    }

    void plainRepliesTheParserRefuses()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(int, errorCode);
        FakeChannelServer server;
        server.replyRaw("Sdkhome/yzm", body, status, contentType);
        Outcome outcome;
        TamHrzNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", {}, outcome.success(), outcome.failure());
        QVERIFY(TestSupport::waitFor([&] { return outcome.done(); }));
        QCOMPARE(outcome.failures, 1);
        QCOMPARE(outcome.error.errorCode, errorCode);
    }

    void catalogueTakesItsAddressesFromTheSettings()
    {
        Settings::setOverride("services", "channel_base", "http://channel.test/sdkapicoupon2/");
        Settings::setOverride("channel", "referer", "channel.test://");
        Settings::setOverride("channel", "download_page", "http://channel.test/box");
        const QStringList catalogue = TJEndpoints::catalogue();
        // The size, the first six entries and the last one are pinned, so an entry added or lost
        // shows up here.
        QCOMPARE(catalogue.size(), 67);
        QCOMPARE(catalogue.mid(0, 6), (QStringList{"V2.71", "http://channel.test/sdkapicoupon2/", "Qorvan://",
                                                   "channel.test://", "http://channel.test/box", "Index/adddllog"}));
        QCOMPARE(catalogue.last(), QString("Agreement/xieyi"));
        QCOMPARE(TJEndpoints::url(TJEndpoints::Agreement_xieyi), QString("http://channel.test/sdkapicoupon2/Agreement/xieyi"));
    }

    void plainGetAndUnknownMethod()
    {
        FakeChannelServer server;
        server.reply("Server/lists2", QJsonArray{1, 2});
        Outcome get, unknown;
        // This call takes the full address, where PostWithURLString takes a path. The number after
        // the parameters picks the method: 1 sends a GET with the parameters in the query.
        TamHrzNetTool::sharedTool().requestWithURLString(server.baseUrl() + "Server/lists2", {{"page", 2}}, 1,
                                                         get.success(), get.failure());
        // Method 2 is unknown: nothing is sent and neither callback runs, which is why the wait
        // below looks at the other outcome alone.
        TamHrzNetTool::sharedTool().requestWithURLString(server.baseUrl() + "Server/lists2", {}, 2,
                                                         unknown.success(), unknown.failure());
        QVERIFY(TestSupport::waitFor([&] { return get.done(); }));
        QCOMPARE(get.reply.toArray(), (QJsonArray{1, 2}));
        QCOMPARE(server.lastRequest().raw.method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().raw.rawQuery, QByteArray("page=2"));
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(!unknown.done());
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that file, and the
// name of the include follows the file's name.
H5HOST_TEST(ChannelTransportTest)
#include "tst_transports.moc"
