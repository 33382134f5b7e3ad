/*
 * Runs the request layer of both network managers, props and core, against a local fake service.
 * Most tests take a twin and a method from a data table, send through one helper and collect the
 * callbacks in an Outcome, so the same expectations hold for GET and POST on either side. They
 * cover headers, encoding, the mapping of replies and errors to callbacks, the toast for code 400,
 * the reply cap and the time-out. Identifier sources and toasts are shared state: init resets the
 * sources before each test, and toast tests clear the lists. An Outcome must stay alive until its
 * request has ended.
 */
#include "Dispatch.h"
#include "FakeService.h"
#include "Json.h"
#include "NVJHDataFormat.h"
#include "NVJHNetworkManager.h"
#include "NVJHUUID.h"
#include "PropertyList.h"
#include "SNVJHNetworkManager.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UrlSession.h"

#include <QJsonObject>
#include <QTest>

namespace {

enum class Twin { Props, Core };

// Both managers expose the same layer type, which lets one test body serve either of them.
ServiceRequestLayer &layerOf(Twin twin)
{
    return twin == Twin::Props ? NVJHNetworkManager::layer() : SNVJHNetworkManager::layer();
}

// Each twin is paired with its own toast; a message turning up in the other one is an error.
StatusToast &toastOf(Twin twin)
{
    return twin == Twin::Props ? StatusToast::props() : StatusToast::core();
}

// Collects what the two callbacks of one request receive.
struct Outcome {
    // The callbacks write into this object through a captured this. It therefore must not be moved
    // or destroyed while its request is running, which is why the tests wait before leaving its
    // scope.
    QList<QJsonValue> replies;
    QStringList failures;
    bool allOnMain = true;

    ServiceRequestLayer::Success success()
    {
        return [this](const QJsonValue &reply) {
            // Once a callback has arrived on another thread the flag stays false, whatever thread
            // later ones use.
            allOnMain = allOnMain && Dispatch::isMainThread();
            replies.append(reply);
        };
    }
    ServiceRequestLayer::Failure failure()
    {
        return [this](const QString &message) {
            allOnMain = allOnMain && Dispatch::isMainThread();
            failures.append(message);
        };
    }
    int calls() const { return int(replies.size() + failures.size()); }
    // Returns as soon as the first callback has come. To notice a second one, a test drains the
    // events afterwards and then compares the lists.
    bool wait() { return TestSupport::waitFor([this] { return calls() > 0; }); }
};

void send(Twin twin, const QByteArray &method, const QString &url, const QJsonObject &params, Outcome &outcome)
{
    // Whatever is not exactly "GET" is sent as POST.
    if (method == "GET")
        layerOf(twin).getWithURL(url, params, outcome.success(), outcome.failure());
    else
        layerOf(twin).PostWithURL(url, params, outcome.success(), outcome.failure());
}

void addTwinMethodRows()
{
    // The columns have to exist before the first row is added. The _data slots that need nothing
    // but twin and method share this table.
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("props GET") << Twin::Props << QByteArray("GET");
    QTest::newRow("props POST") << Twin::Props << QByteArray("POST");
    QTest::newRow("core GET") << Twin::Core << QByteArray("GET");
    QTest::newRow("core POST") << Twin::Core << QByteArray("POST");
}

} // namespace

// Needed for Twin to travel through a test column, and placed at global scope because the macro
// specialises a Qt template and cannot stand inside the unnamed namespace.
Q_DECLARE_METATYPE(Twin)

class ServiceRequestLayerTest : public QObject
{
    Q_OBJECT
private slots:
    // The core's default device identifier source needs the keyring; one test covers it.
    void init()
    {
        // QTest calls init before every test function and every data row. The sources are static
        // and outlive a test, so one installed by an earlier row would otherwise put its header
        // into the next request.
        SNVJHNetworkManager::setDevicesInfoSource([] { return QStringLiteral("DEVICE-UUID"); });
        NVJHNetworkManager::setDevicesInfoSource(nullptr);
        NVJHNetworkManager::setPlatformIdSource(nullptr);
        SNVJHNetworkManager::setPlatformIdSource(nullptr);
    }

    void coreDeviceIdentifierHeaderByDefault()
    {
        if (qEnvironmentVariableIsEmpty("H5HOST_TEST_KEYRING"))
            QSKIP("needs the test keyring session");
        NVJHUUID::setFingerprintForTesting([] { return QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD"); });
        // Removes the stub that init installed, so the core falls back to its own identifier
        // source, which here yields the fingerprint set above.
        SNVJHNetworkManager::setDevicesInfoSource(nullptr);
        FakeService service;
        service.route("/init", 200, "{}");
        Outcome outcome;
        SNVJHNetworkManager::PostWithURL(service.url("/init"), {}, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        QCOMPARE(service.lastRequest().header("devicesInfo"), QByteArray("0A1B2C3D-0000-4000-8000-00000000ABCD"));
        // The props twin has no identifier until its facade installs one.
        Outcome props;
        NVJHNetworkManager::PostWithURL(service.url("/init"), {}, props.success(), props.failure());
        QVERIFY(props.wait());
        // Absent is not the same as empty: without a source the header must not be sent at all.
        QVERIFY(!service.lastRequest().hasHeader("devicesInfo"));
    }

    void sevenHeadersOnEveryRequest_data() { addTwinMethodRows(); }
    void sevenHeadersOnEveryRequest()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        FakeService service;
        service.route("/role/index", 200, R"({"code":"200"})");
        // Both sources go in before the request is sent and replace what init left behind.
        layerOf(twin).setPlatformIdSource([] { return QStringLiteral("p-42"); });
        layerOf(twin).setDevicesInfoSource([] { return QStringLiteral("DEVICE-UUID"); });

        Outcome outcome;
        send(twin, method, service.url("/role/index"), {{"a", "1"}}, outcome);
        QVERIFY(outcome.wait());
        // A copy of the request is kept, since the second request below becomes the new last one.
        const FakeRequest seen = service.lastRequest();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.header("gameId"), QByteArray("1001"));
        QCOMPARE(seen.header("platformId"), QByteArray("p-42"));
        QCOMPARE(seen.header("packageName"), Bundle::identifier().toUtf8());
        // The comparison above would also pass if both sides were empty, so the identifier is
        // checked for content as well.
        QVERIFY(!seen.header("packageName").isEmpty());
        QCOMPARE(seen.header("osType"), QByteArray("2"));
        QCOMPARE(seen.header("deviceName"), NVJHDataFormat::getCurrentDeviceModel().toUtf8());
        QCOMPARE(seen.header("sdkVersion"), QByteArray("2.2.6"));
        QCOMPARE(seen.header("devicesInfo"), QByteArray("DEVICE-UUID"));
        if (method == "POST") {
            QCOMPARE(seen.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
            // The length counts the bytes of the encoded body, not the characters of the original
            // parameters.
            QCOMPARE(seen.header("Content-Length"), QByteArray::number(seen.body.size()));
        }

        // Without a source, the header is left out.
        layerOf(twin).setPlatformIdSource(nullptr);
        Outcome second;
        send(twin, method, service.url("/role/index"), {{"a", "1"}}, second);
        QVERIFY(second.wait());
        QVERIFY(!service.lastRequest().hasHeader("platformId"));
        // Shows that only the header without a source is dropped, not the whole set.
        QVERIFY(service.lastRequest().hasHeader("osType"));
    }

    void valuesReachTheServiceUnchanged_data() { addTwinMethodRows(); }
    void valuesReachTheServiceUnchanged()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        FakeService service;
        service.route("/shop/index", 200, "{}");
        // The separators themselves appear in keys and values. Unescaped, "a b&c=d+e" would break
        // into two items, and a lone "+" would be read back as a space.
        const QJsonObject params{{"name", "a b&c=d+e"}, {"k&=y", "中文 角色"}, {"level", 12}, {"plus", "+"}};
        Outcome outcome;
        send(twin, method, service.url("/shop/index"), params, outcome);
        QVERIFY(outcome.wait());
        const FakeRequest seen = service.lastRequest();
        const auto items = method == "GET" ? seen.query : seen.form;
        // Four parameters must give four items; a separator that slipped through unescaped would
        // raise the count.
        QCOMPARE(items.size(), 4);
        for (auto it = params.begin(); it != params.end(); ++it) {
            const QString value = method == "GET" ? seen.queryValue(it.key()) : seen.formValue(it.key());
            // level is a JSON number, for which toString() returns a null string, so its expected
            // text is written out.
            QCOMPARE(value, it.key() == "level" ? QString("12") : it.value().toString());
        }
        QCOMPARE(seen.path, QString("/shop/index"));
    }

    void getUrlsAndFormText()
    {
        FakeService service;
        service.route("/notice/index", 200, "{}");
        service.route("/boot/index", 200, "{}");

        Outcome bare;
        SNVJHNetworkManager::getWithURL(service.url("/boot/index"), bare.success(), bare.failure());
        QVERIFY(bare.wait());
        // Without parameters the address must not gain a query of its own.
        QVERIFY(service.lastRequest().rawQuery.isEmpty());

        // A query written by the caller is kept; a space in it is encoded on the way.
        Outcome written;
        NVJHNetworkManager::getWithURL(service.url("/notice/index?uid=u 1&age=12"), written.success(),
                                       written.failure());
        QVERIFY(written.wait());
        QCOMPARE(service.lastRequest().queryValue("uid"), QString("u 1"));
        QCOMPARE(service.lastRequest().queryValue("age"), QString("12"));

        Outcome one;
        NVJHNetworkManager::getWithURL(service.url("/boot/index"), {{"k", "v"}}, one.success(), one.failure());
        QVERIFY(one.wait());
        // Compares the raw query, so a stray separator before or after the single pair would show.
        QCOMPARE(service.lastRequest().rawQuery, QByteArray("k=v"));

        QCOMPARE(NVJHNetworkManager::dealWithParam({}), QString(""));
        // A space becomes %20, not "+", and the "=" inside a value becomes %3D, so it cannot be
        // taken for the one between key and value.
        QCOMPARE(NVJHNetworkManager::dealWithParam({{"a b", "x=y"}}), QString("a%20b=x%3Dy"));
    }

    void postCode400ShowsMessageInItsLayersToast_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");
        // The code counts as 400 both as text and as a number; this row and the next take one form
        // each.
        QTest::newRow("props, text 400") << Twin::Props << QByteArray(R"({"code":"400","msg":"参数错误"})")
                                         << QStringList{"参数错误"};
        QTest::newRow("core, number 400") << Twin::Core << QByteArray(R"({"code":400,"msg":"签名错误"})")
                                          << QStringList{"签名错误"};
        // A 400 reply without msg still shows a toast, with the text "(null)" in place of the
        // message.
        QTest::newRow("core, 400 without msg") << Twin::Core << QByteArray(R"({"code":"400"})")
                                               << QStringList{"(null)"};
        QTest::newRow("props, 200") << Twin::Props << QByteArray(R"({"code":"200","msg":"ok"})") << QStringList{};
        // Only a code at the top level of an object counts, so the 400 inside this list shows
        // nothing.
        QTest::newRow("core, list body") << Twin::Core << QByteArray(R"([{"code":"400"}])") << QStringList{};
    }

    void postCode400ShowsMessageInItsLayersToast()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        FakeService service;
        service.route("/order/index", 200, body);
        Outcome outcome;
        layerOf(twin).PostWithURL(service.url("/order/index"), {{"a", "1"}}, outcome.success(), outcome.failure());
        QVERIFY(outcome.wait());
        // Lets anything still queued arrive, such as a late toast or a second callback, before the
        // counts are compared.
        TestSupport::drainEvents();
        // Code 400 is the service's own answer, not a transport error: success still receives the
        // full reply, and the toast comes on top of it.
        QCOMPARE(outcome.replies.size(), 1);
        QVERIFY(outcome.failures.isEmpty());
        // Dereferencing the parse result requires a decodable body, which every row of this test
        // has.
        QCOMPARE(outcome.replies[0], *Json::parse(body));
        QCOMPARE(toastOf(twin).shown(), shown);
        QVERIFY(toastOf(twin == Twin::Props ? Twin::Core : Twin::Props).shown().isEmpty());
        QVERIFY(outcome.allOnMain);
        StatusToast::core().clear();
        StatusToast::props().clear();
    }

    // A reply that says nothing about what the service did (a proxy's error page, an empty or
    // undecodable body) fails as a transport failure does, never reaching success as nothing.
    void repliesThatAreNoAnswerFail_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        const QByteArray page = "<html><head><title>%1</title></head><body><center><h1>%1</h1></center>"
                                "<hr><center>nginx</center></body></html>";
        const QString unknown = "网络请求发生未知错误，请稍后再试！";
        // The HTTP status takes precedence over the body: the 502 JSON row fails although its body
        // is valid and says code 200. Only 500 has a text of its own; the other replies share the
        // general one.
        const struct {
            const char *name;
            int status;
            QByteArray body;
            QString failure;
        } replies[] = {
            {"502 HTML", 502, QByteArray(page).replace("%1", "502 Bad Gateway"), unknown},
            {"504 HTML", 504, QByteArray(page).replace("%1", "504 Gateway Time-out"), unknown},
            {"500 HTML", 500, QByteArray(page).replace("%1", "500 Internal Server Error"), "服务器异常！"},
            {"502 JSON", 502, R"({"code":"200","data":{}})", unknown},
            {"empty 200", 200, QByteArray(), unknown},
            {"undecodable 200", 200, "<html>busy</html>", unknown},
        };
        const struct {
            const char *name;
            Twin twin;
            QByteArray method;
        } requests[] = {{"props GET", Twin::Props, "GET"},
                        {"props POST", Twin::Props, "POST"},
                        {"core GET", Twin::Core, "GET"},
                        {"core POST", Twin::Core, "POST"}};
        // Crosses four requests with six replies, giving 24 rows named like "core POST, empty
        // 200".
        for (const auto &request : requests)
            for (const auto &reply : replies)
                QTest::addRow("%s, %s", request.name, reply.name)
                    << request.twin << request.method << reply.status << reply.body << reply.failure;
    }
    void repliesThatAreNoAnswerFail()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        toastOf(twin).clear();
        FakeService service;
        service.route("/login/index", status, body, "text/html");
        Outcome outcome;
        send(twin, method, service.url("/login/index"), {{"uid", "1"}}, outcome);
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        // Comparing the whole list also proves that failure was called exactly once.
        QCOMPARE(outcome.failures, QStringList{failure});
        QVERIFY(outcome.replies.isEmpty());
        QVERIFY(outcome.allOnMain);
        // These failures reach the caller through the callback alone; the layer shows no toast for
        // them.
        QVERIFY(toastOf(twin).shown().isEmpty());
    }

    // A service that streams without end: the reply is aborted at the network layer's cap and
    // the request fails as any transport failure does.
    void aReplyPastTheCapFailsAsATransportFailure_data() { addTwinMethodRows(); }
    void aReplyPastTheCapFailsAsATransportFailure()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        // 256 MiB, chosen against the cap: the check at the end only means something while the cap
        // plus a quarter of this stays below the total.
        constexpr qint64 total = 256 * 1024 * 1024;
        TestSupport::ManualClockScope time; // no time-out cuts in
        FakeService service;
        service.route("/shop/index", FakeReply::streamed(total));
        Outcome outcome;
        send(twin, method, service.url("/shop/index"), {{"uid", "1"}}, outcome);
        // The wait gets a larger limit of its own because the reply has to stream up to the cap
        // before the request can fail.
        QVERIFY(TestSupport::waitFor([&] { return outcome.calls() > 0; }, 60000));
        TestSupport::drainEvents();
        QCOMPARE(outcome.failures, QStringList{"网络请求发生未知错误，请稍后再试！"});
        QVERIFY(outcome.replies.isEmpty());
        // Past the cap only what the sockets' buffers took meanwhile (tens of megabytes on a
        // loaded machine), far from the whole stream.
        QVERIFY2(service.streamedBytes() < UrlSession::maxReplyBytes() + total / 4,
                 qPrintable(QString::number(service.streamedBytes())));
    }

    void stalledServiceTimesOutAfterThreeSeconds_data() { addTwinMethodRows(); }
    void stalledServiceTimesOutAfterThreeSeconds()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        TestSupport::ManualClockScope time;
        FakeService service;
        service.setStallAll(true);
        Outcome outcome;
        send(twin, method, service.url("/login/index"), {{"uid", "1"}}, outcome);
        // The request must have reached the service before the clock moves, so that the time-out
        // under test is that of a request already waiting for its reply.
        QVERIFY(service.waitForRequests(1));
        // One millisecond short of three seconds nothing may have been reported; the single step
        // after it reaches 3000 and triggers the failure.
        time.advance(2999);
        QCOMPARE(outcome.calls(), 0);
        time.advance(1);
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        QCOMPARE(outcome.failures, QStringList{"网络请求超时，请稍后重试！"});
        QVERIFY(outcome.replies.isEmpty());
        QVERIFY(outcome.allOnMain);
    }

    void refusedPortFailsWithTheConnectText_data() { addTwinMethodRows(); }
    void refusedPortFailsWithTheConnectText()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, method);
        const QString url = QStringLiteral("http://127.0.0.1:%1/init").arg(FakeService::refusedPort());
        // Missing callbacks are skipped, never called.
        if (method == "GET")
            layerOf(twin).getWithURL(url, {}, nullptr, nullptr);
        else
            layerOf(twin).PostWithURL(url, {}, nullptr, nullptr);
        Outcome outcome;
        send(twin, method, url, {{"game_id", "1001"}}, outcome);
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        // The same text that errorTexts expects for code -1004.
        QCOMPARE(outcome.failures, QStringList{"服务器连接失败！"});
        QVERIFY(outcome.allOnMain);
    }

    void baseAddressesAreSettings()
    {
        // The trailing slash is removed and an address without one stays as it is, so a path that
        // begins with "/" can be appended to either.
        Settings::setOverride("services", "aggregation_base", "http://127.0.0.1:1/");
        Settings::setOverride("services", "props_base", "http://127.0.0.1:2");
        QCOMPARE(SNVJHNetworkManager::aggregationBaseURL(), QString("http://127.0.0.1:1"));
        QCOMPARE(NVJHNetworkManager::propsBaseURL(), QString("http://127.0.0.1:2"));
    }

    void errorTexts()
    {
        // Codes without a text of their own, here -1008, -1 and 0, fall back to the general
        // message.
        const QList<QPair<qint64, QString>> table{
            {-1001, "网络请求超时，请稍后重试！"}, {-1002, "不支持的URL！"},
            {-1003, "未能找到指定的服务器！"},     {-1004, "服务器连接失败！"},
            {-1005, "连接丢失，请稍后重试！"},     {-1009, "互联网连接似乎是离线！"},
            {-1012, "操作无法完成！"},             {500, "服务器异常！"},
            {-1008, "网络请求发生未知错误，请稍后再试！"}, {-1, "网络请求发生未知错误，请稍后再试！"},
            {0, "网络请求发生未知错误，请稍后再试！"},
        };
        for (const auto &[code, text] : table)
            QCOMPARE(SNVJHNetworkManager::showErrorInfoWithStatusCode(code), text);
        // 401 is an exception to that fallback: it gives a null string, so a caller must be ready
        // for a missing text.
        QVERIFY(NVJHNetworkManager::showErrorInfoWithStatusCode(401).isNull());
    }
};

H5HOST_TEST(ServiceRequestLayerTest)

#include "tst_networkmanager.moc"
